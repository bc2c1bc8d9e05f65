#include "link/cInfoLog.h"

#include <mutex>
#include <optional>

#include "foundation/DataFileText.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/LogFiles.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "link/InfoHandler.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"

namespace tidepost {

namespace {

constexpr QChar kStx = QChar(2);
const QString kLogName = QStringLiteral("InfoLog.txt");
const QString kStagingName = QStringLiteral("InfoLog.tmp");

// The log's name as the writers know it: any spelling of it is the same file to them.
QString LogPath(const QString& dataPath) { return dataPath + u'/' + kLogName; }

// The first `lines` lines of `content` with their line ends. Every kind of line end is counted,
// so that a log edited elsewhere cannot grow past the limit.
QByteArray FirstLines(const QByteArray& content, int lines) {
    int found = 0;
    for (qsizetype i = 0; i < content.size(); ++i) {
        const char c = content.at(i);
        if (c != '\r' && c != '\n') continue;
        if (c == '\r' && i + 1 < content.size() && content.at(i + 1) == '\n') ++i;
        if (++found == lines) return content.left(i + 1);
    }
    return content;
}

QDateTime ReadDate(const QString& text) {
    QDateTime date = QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss");
    // The same stamp without leading zeros, as some writers of the past left it.
    if (!date.isValid()) date = QDateTime::fromString(text, "yyyy-M-d H:m:s");
    return date;
}

// One log line, or nothing when it is not four fields that all convert.
std::optional<InfoLogEntry> ReadLine(const QString& line) {
    const QStringList fields = line.split(kStx);
    if (fields.size() != 4) return std::nullopt;
    InfoLogEntry entry;
    entry.oDate = ReadDate(fields.at(0));
    bool typeOk = false;
    bool numberOk = false;
    const uint type = fields.at(1).trimmed().toUInt(&typeOk);
    const int number = fields.at(2).trimmed().toInt(&numberOk);
    if (!entry.oDate.isValid() || !typeOk || type > 255 || !numberOk || number < -32768 || number > 32767)
        return std::nullopt;
    entry.InfoType = static_cast<quint8>(type);
    entry.InfoNumber = static_cast<qint16>(number);
    entry.InfoMessage = fields.at(3);
    return entry;
}

}  // namespace

namespace {

// The info log's section of a full disk's box.
QString InfoNotSaved(const Foundation& f, const FileError&, const QString&, const QStringList&) {
    return MlText(f, 2564, "(InfoLog.AddInfo) Error: Not enough disk space.") + "\r\n" +
           MlText(f, 2565, "Due to this error, the info can not be saved.");
}

// A full disk is told once an episode of the disk's failures: the log is rewritten at every
// notification, and a box each would bury the operator.
void TellNotWritten(Foundation& f, const QString& path, const FileError& err) {
    if (err.number == kErrDiskFull) {
        f.StoreFailures.Failed(f, path, path, err, path, {}, &InfoNotSaved);
    } else {
        ErrorLog(f).AddLine(
            WithFileErrorText(f, ComposeErrorText("InfoLog.AddInfo", err.number, err.description), err.number));
    }
}

}  // namespace

// The content of the rewrite that waits for the disk. The window thread puts the log here as it
// stands and hands a rewrite over only where none waits; the rewrite takes its copy when it
// starts. So a disk that does not answer holds one copy of the log, not one per notification.
struct cInfoLog::NextWrite {
    std::mutex Mutex;
    std::optional<QByteArray> Content;
};

cInfoLog::cInfoLog(Foundation& f) : m_f(f), m_next(std::make_shared<NextWrite>()) {}

void cInfoLog::Load() {
    const QString dataPath = m_f.gConfiguration.DataPath;
    if (m_state != State::NotRead || dataPath.isEmpty()) return;
    m_state = State::Reading;
    const QString path = LogPath(dataPath);
    auto bytes = std::make_shared<QByteArray>();
    BackgroundWrite read;
    read.Write = [dataPath, bytes] {
        FileError err = ReadFileBytes(DataLogPath(dataPath, kLogName), *bytes);
        // A missing log is an empty one; it is created by the first rewrite.
        if (err.number == kErrFileNotFound) err = {};
        return err;
    };
    read.Receiver = &m_receiver;
    read.Done = [this, bytes, path](const FileError& err) {
        if (err) {
            // The entries that waited are lost, as an entry is whose log cannot be read; the next
            // entry reads the log again.
            m_state = State::NotRead;
            m_content.clear();
            TellNotWritten(m_f, path, err);
            return;
        }
        const bool added = !m_content.isEmpty();
        m_content = FirstLines(m_content + *bytes, kMaxLines);
        m_state = State::Loaded;
        if (added) Write();
        if (m_loaded) m_loaded();
    };
    m_f.Writes.Write(std::move(read));
}

bool cInfoLog::AddInfo(const QDateTime& DateTime, quint8 InfoType, qint16 Number, const QString& InfoText) {
    if (m_f.gConfiguration.DataPath.isEmpty()) {
        TellNotWritten(m_f, {}, {kErrPathNotFound, "Path not found"});
        return false;
    }
    const QString line = DateTime.toString("yyyy-MM-dd HH:mm:ss") + kStx + QString::number(InfoType) + kStx +
                         QString::number(Number) + kStx + CleanInfoText(InfoText) + "\r\n";
    m_content = m_f.Os.Codec.Encode(line) + FirstLines(m_content, kMaxLines - 1);
    if (m_state == State::Loaded) Write();
    else Load();
    return true;
}

void cInfoLog::Write() {
    const QString dataPath = m_f.gConfiguration.DataPath;
    bool waiting = false;
    {
        const std::lock_guard lock(m_next->Mutex);
        waiting = m_next->Content.has_value();
        m_next->Content = m_content;
    }
    if (waiting) return;
    const QString path = LogPath(dataPath);
    BackgroundWrite write;
    write.Paths = {path};
    // The log's readers here read the copy in memory.
    write.ReadersWait = false;
    write.Write = [dataPath, next = m_next] {
        QByteArray content;
        {
            const std::lock_guard lock(next->Mutex);
            if (!next->Content) return FileError{};
            content = std::move(*next->Content);
            next->Content.reset();
        }
        return WriteFileAtomic(DataLogPath(dataPath, kLogName), content, DataLogPath(dataPath, kStagingName));
    };
    write.Receiver = &m_receiver;
    write.Done = [this, path](const FileError& failed) {
        if (failed) TellNotWritten(m_f, path, failed);
        else m_f.StoreFailures.Succeeded(path);
    };
    m_f.Writes.Write(std::move(write));
}

QList<InfoLogEntry> cInfoLog::ReadInfoLog() {
    m_lineCount = 0;
    Load();
    QList<InfoLogEntry> entries;
    const QStringList lines = SplitFileLines(m_f.Os.Codec.Decode(m_content));
    entries.reserve(lines.size());
    for (const QString& line : lines) entries.append(ReadLine(line).value_or(InfoLogEntry{}));
    m_lineCount = static_cast<qint32>(entries.size());
    return entries;
}

}  // namespace tidepost
