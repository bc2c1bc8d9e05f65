#include "foundation/DebugLogFile.h"

#include <QFile>
#include <sys/stat.h>

#include "foundation/Foundation.h"
#include "foundation/LogFiles.h"
#include "platform/IClock.h"

namespace tidepost {

namespace {

const QString kName = QStringLiteral("DebugLog.txt");

bool IsFile(const QString& path, struct stat* st = nullptr) {
    struct stat own {};
    struct stat& s = st ? *st : own;
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 && S_ISREG(s.st_mode);
}

}  // namespace

bool DebugLogFile::LookDue() const {
    const qint64 now = m_f.Os.Clock->MonotonicMs();
    return !m_looked || now - m_lookedAt >= 1000 || now < m_lookedAt;
}

bool DebugLogFile::MayExist() {
    return m_f.Logs.DebugLogExists().value_or(false) || m_f.Logs.DebugLooksOnTheirWay() > 0 || LookDue();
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
    if (!m_found.isEmpty() && m_found.startsWith(folder + u'/') && IsFile(m_found)) return true;
    m_found.clear();
    const QString exact = folder + u'/' + kName;
    if (IsFile(exact)) {
        m_found = exact;
        return true;
    }
    // A name spelt otherwise is found only in a listing; a folder unchanged since its last
    // listing holds no new name.
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0) return false;
    if (folder == m_listedFolder && st.st_ino == m_listedInode && st.st_mtim.tv_sec == m_listedChange.tv_sec &&
        st.st_mtim.tv_nsec == m_listedChange.tv_nsec)
        return false;
    // A folder changed within the last second may change again within the same tick of the file
    // system's clock, unseen: it is listed again next time.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const bool settled = st.st_mtim.tv_sec + 1 < now.tv_sec;
    m_listedFolder = settled ? folder : QString();
    m_listedInode = st.st_ino;
    m_listedChange = st.st_mtim;
    const QString path = DataLogPath(dataPath, kName);
    if (path.isEmpty() || !IsFile(path)) return false;
    m_found = path;
    return true;
}

}  // namespace tidepost
