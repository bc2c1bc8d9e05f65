#include "messages/OutboxLogCopy.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DiskFlush.h"

namespace tidepost {

namespace {
constexpr char kLineEnd[] = "\r\n";
// Room kept behind a copy's bytes for the lines that grow when they change, so that a change costs
// no second copy of the log.
constexpr qsizetype kSpare = 64 * 1024;
}  // namespace

FileError OutboxLogWrite::CarryOut(FileStamp& after) const {
    const QByteArray name = QFile::encodeName(Path);
    struct stat st {};
    const bool exists = ::stat(name.constData(), &st) == 0;
    if (exists ? qint64(st.st_size) != SizeBefore : SizeBefore != 0)
        return {kErrPathFileAccess, QStringLiteral("Path/File access error")};
    FileError err;
    if (Line) {
        err = AppendLineToFile(Path, *Line, kLineEnd);
        if (!err) err = FlushPath(Path);
        // A log the line created has its name kept by the folder too.
        if (!err && !exists) err = FlushFolderOf(Path);
    } else if (Whole) {
        err = WriteFileAtomic(Path, *Whole, Staging);
    } else {
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return FileErrorFromErrno(errno);
        err = SpliceFileAtomic(fd, Path, Splices, Staging);
        ::close(fd);
    }
    if (!err) after = StampOfFile(Path);
    return err;
}

OutboxLogCopy::OutboxLogCopy() : IndexFileCopy(kSpare) {}

OutboxLogWrite OutboxLogCopy::EditLines(const QString& path, const std::vector<IndexLines::Edit>& edits,
                                       const QString& stagingPath) {
    OutboxLogWrite write{path, stagingPath, m_lines.Bytes().size(), {}, {}, {}};
    write.Splices.reserve(edits.size());
    for (const IndexLines::Edit& e : edits) {
        const qsizetype start = m_lines.Start(e.Line);
        write.Splices.push_back(e.Text ? FileSplice{start, m_lines.Text(e.Line).size(), *e.Text}
                                       : FileSplice{start, m_lines.Next(e.Line) - start, {}});
    }
    m_lines.EditInPlace(edits);
    WriteStarted();
    return write;
}

OutboxLogWrite OutboxLogCopy::Replace(const QString& path, QByteArray bytes, const QString& stagingPath) {
    OutboxLogWrite write{path, stagingPath, m_lines.Bytes().size(), {}, bytes, {}};
    Take(path, std::move(bytes), m_stamp);
    WriteStarted();
    return write;
}

FileError OutboxLogCopy::AppendLine(const QString& path, const QByteArray& line, OutboxLogWrite& write) {
    const IndexLines* lines = nullptr;
    if (const FileError err = Current(path, lines)) {
        if (err.number != kErrFileNotFound) return err;
        // A log not yet there is an empty one; the append creates it, in a folder that is there.
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) return {kErrPathNotFound, "Path not found"};
        Take(path, {}, {});
    }
    write = {path, {}, m_lines.Bytes().size(), {}, {}, line};
    m_lines.AppendLines(line + kLineEnd, kLineEnd);
    WriteStarted();
    return {};
}

}  // namespace tidepost
