#include "foundation/DebugLogFile.h"

#include <ctime>

#include "foundation/Foundation.h"
#include "foundation/LogFiles.h"
#include "platform/FileFacts.h"
#include "platform/FileStamp.h"
#include "platform/IClock.h"

namespace tidepost {

namespace {

const QString kName = QStringLiteral("DebugLog.txt");

}  // namespace

bool DebugLogFile::LookDue() const {
    const qint64 now = m_f.Os.Clock->MonotonicMs();
    return !m_looked || now - m_lookedAt >= 1000 || now < m_lookedAt;
}

bool DebugLogFile::MayExist() {
    // Once a look has found no file, no line goes to the writer until the next look is due: lines
    // still on their way would otherwise hand on every further line while the data disk's writer
    // is busy (a slow flush), each a job of its own behind the stores. Before the first outcome
    // the lines go, so that none is lost at the start while the file exists.
    const std::optional<bool> exists = m_f.Logs.DebugLogExists();
    if (exists) return *exists || LookDue();
    return m_f.Logs.DebugLooksOnTheirWay() > 0 || LookDue();
}

void DebugLogFile::Append(const QString& line) {
    const bool look = LookDue();
    if (look) {
        m_looked = true;
        m_lookedAt = m_f.Os.Clock->MonotonicMs();
    }
    m_f.Logs.AppendDebugLine(line, look);
}

QString DebugLogFile::Line(const QString& text) const { return LogTimeStamp(m_f.Os.Clock->NowForStamp()) + text; }

bool DebugLogLook::Look(const QString& dataPath) {
    QString folder = dataPath;
    // Without a data folder the name would land in the file system's root.
    if (folder.isEmpty()) return false;
    folder.replace(u'\\', u'/');
    while (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
    if (!m_found.isEmpty() && m_found.startsWith(folder + u'/') && IsFileThere(m_found)) return true;
    m_found.clear();
    const QString exact = folder + u'/' + kName;
    if (IsFileThere(exact)) {
        m_found = exact;
        return true;
    }
    // A name spelt otherwise is found only in a listing; a folder unchanged since its last
    // listing holds no new name.
    const FileStamp stamp = StampOfFile(folder);
    if (!stamp.Exists) return false;
    if (folder == m_listedFolder && stamp.Inode == m_listedInode && stamp.ModifiedNs == m_listedChangeNs) return false;
    // A folder changed within the last second may change again within the same tick of the file
    // system's clock, unseen: it is listed again next time.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const bool settled = stamp.ModifiedNs / 1'000'000'000 + 1 < now.tv_sec;
    m_listedFolder = settled ? folder : QString();
    m_listedInode = stamp.Inode;
    m_listedChangeNs = stamp.ModifiedNs;
    const QString path = DataLogPath(dataPath, kName);
    if (path.isEmpty() || !IsFileThere(path)) return false;
    m_found = path;
    return true;
}

}  // namespace tidepost
