/*
 * Turns a look at a file into a FileStamp. StampOfFile follows a link at the path's end and
 * StampOfEntry does not; each notes the disk use and gives an empty stamp (Exists false) when the
 * look fails. StampOf converts both times to nanoseconds and judges Settled against the wall clock
 * read as it runs. SameState compares every field but Settled.
 */
#include "platform/FileStamp.h"

#include <QFile>
#include <algorithm>
#include <sys/stat.h>
#include <time.h>

#include "platform/DiskUse.h"

namespace tidepost {

namespace {

// Longer than the coarsest clock step of the file systems a data folder may sit on (2 s on FAT).
constexpr qint64 kSettleNs = 3'000'000'000;

qint64 Nanoseconds(const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

}  // namespace

bool FileStamp::SameState(const FileStamp& other) const {
    return Exists == other.Exists && Device == other.Device && Inode == other.Inode && Size == other.Size &&
           ModifiedNs == other.ModifiedNs && ChangedNs == other.ChangedNs;
}

FileStamp StampOf(const struct stat& st) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    FileStamp stamp;
    stamp.Exists = true;
    stamp.Device = st.st_dev;
    stamp.Inode = st.st_ino;
    stamp.Size = st.st_size;
    stamp.ModifiedNs = Nanoseconds(st.st_mtim);
    stamp.ChangedNs = Nanoseconds(st.st_ctim);
    // Measured from the later of the two times. With ModifiedNs at 10 s, ChangedNs at 11.5 s and
    // now at 13 s, only 1.5 s have passed, so the stamp is not settled; at 14.6 s it is.
    stamp.Settled = Nanoseconds(now) - std::max(stamp.ModifiedNs, stamp.ChangedNs) > kSettleNs;
    return stamp;
}

FileStamp StampOfFile(const QString& path) {
    NoteDiskUse("StampOfFile", path);
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return StampOf(st);
}

FileStamp StampOfEntry(const QString& path) {
    NoteDiskUse("StampOfEntry", path);
    struct stat st{};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return StampOf(st);
}

}  // namespace tidepost
