#include "messages/RemoteSeen.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QStringList>
#include <memory>

#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/LogFiles.h"
#include "foundation/UsefullFileRoutines.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"

namespace tidepost {

namespace {

constexpr qsizetype kHourLength = 10;
constexpr qsizetype kDigestLength = 64;

QString HourText(const QDateTime& utc) { return utc.toString(QStringLiteral("yyyyMMddHH")); }

bool IsLowerHex(QStringView text) {
    for (QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
    return true;
}

bool IsDigits(QStringView text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

const QString kTokenTag = QStringLiteral("token;");

// One line of the file, split; Kind None for a line in neither form.
struct SeenLine {
    enum Kind { None, Digest, Token } Type = None;
    QString Hour;
    QString Value;
};

// Tokens are kept exactly as they stood (the check is case-sensitive); an accepted one is 32
// hexadecimal digits, so anything beyond printable ASCII on a line is damage.
bool IsTokenText(QStringView text) {
    if (text.isEmpty() || text.size() > 64) return false;
    for (QChar c : text)
        if (c < u'!' || c > u'~') return false;
    return true;
}

SeenLine SplitLine(const QString& line) {
    SeenLine seen;
    if (line.size() <= kHourLength + 1 || line.at(kHourLength) != u';') return seen;
    seen.Hour = line.left(kHourLength);
    if (!IsDigits(seen.Hour)) return seen;
    const QString rest = line.mid(kHourLength + 1);
    if (rest.size() == kDigestLength && IsLowerHex(rest)) {
        seen.Type = SeenLine::Digest;
        seen.Value = rest;
    } else if (rest.startsWith(kTokenTag) && IsTokenText(QStringView(rest).mid(kTokenTag.size()))) {
        seen.Type = SeenLine::Token;
        seen.Value = rest.mid(kTokenTag.size());
    }
    return seen;
}

FileError ReadLines(const QString& path, QStringList& lines) {
    lines.clear();
    if (path.isEmpty()) return {kErrPathNotFound, QStringLiteral("Path not found")};
    if (!QFileInfo::exists(path)) return {};
    QByteArray bytes;
    if (FileError e = ReadFileBytes(path, bytes)) return e;
    for (const QString& line : QString::fromLatin1(bytes).split(QLatin1Char('\n'))) {
        QString l = line;
        if (l.endsWith(u'\r')) l.chop(1);
        if (!l.isEmpty()) lines.append(l);
    }
    return {};
}

// Adds a note's lines to the file at `path` and rewrites it; on the writer's thread, after the
// notes handed over before.
FileError AddNote(const QString& path, const QString& hour, const QString& digest, const QString& token) {
    QStringList lines;
    if (FileError e = ReadLines(path, lines)) return e;
    QStringList kept;
    for (const QString& line : lines)
        if (SplitLine(line).Type != SeenLine::None) kept.append(line);
    kept.append(hour + u';' + digest);
    if (IsTokenText(token)) kept.append(hour + u';' + kTokenTag + token);
    // The oldest go first, and only by number: the hour on a line is the transceiver's, and a
    // clock that steps forward and back again would otherwise drop a token it then makes good.
    if (kept.size() > kRemoteSeenMaxLines) kept.remove(0, kept.size() - kRemoteSeenMaxLines);
    QByteArray content;
    for (const QString& line : kept) content += line.toLatin1() + "\r\n";
    return WriteFileAtomic(path, content);
}

// The file's section of the box of the disk's failures: the packet's own outcome is told apart.
QString NoteNotWritten(const Foundation& f, const FileError& e, const QString& file, const QStringList&) {
    return WithFileErrorText(f, ComposeErrorText(QStringLiteral("ReceiveRemoteConfig"), e.number, e.description),
                             e.number, file);
}

}  // namespace

QString RemotePacketDigest(const Foundation& f, const QString& fromStartMarker) {
    return QString::fromLatin1(
        QCryptographicHash::hash(f.Os.Codec.Encode(fromStartMarker), QCryptographicHash::Sha256).toHex());
}

RemoteSeenFile::RemoteSeenFile(Foundation& f) : m_f(f) {}

QString RemoteSeenFile::Path() const { return DataFilePath(m_f, kRemoteSeenFileName); }

void RemoteSeenFile::Load() {
    m_load = LoadState::Loading;
    const auto lines = std::make_shared<QStringList>();
    BackgroundWrite read;
    // Looked up on the writer too: the window thread does not look at the data folder.
    read.Write = [folder = m_f.gConfiguration.DataPath, lines] {
        return ReadLines(folder.isEmpty() ? QString() : ResolvePath(folder + u'/' + kRemoteSeenFileName), *lines);
    };
    read.Receiver = &m_receiver;
    read.Done = [this, lines](const FileError& err) { Take(err, *lines); };
    m_f.Writes.Write(std::move(read));
}

void RemoteSeenFile::Take(const FileError& err, const QStringList& lines) {
    m_loadError = err;
    m_load = err ? LoadState::Failed : LoadState::Loaded;
    if (err) return;
    m_digests.clear();
    m_tokens.clear();
    for (const QString& line : lines) {
        const SeenLine seen = SplitLine(line);
        if (seen.Type == SeenLine::Digest) m_digests.insert(seen.Value);
        if (seen.Type == SeenLine::Token) m_tokens.insert(seen.Value);
    }
}

bool RemoteSeenFile::Ready() {
    if (m_load == LoadState::NotAsked) Load();
    return m_load != LoadState::Loading;
}

FileError RemoteSeenFile::Find(const QString& digest, const QString& token, RemoteSeenMatch& match) {
    match = {};
    if (m_load == LoadState::Failed) {
        const FileError err = m_loadError;
        Load();
        return err;
    }
    for (const OnItsWay& note : m_onTheirWay) {
        if (note.Digest == digest) match.Packet = true;
        if (!token.isEmpty() && note.Token == token) match.Token = true;
    }
    if (m_digests.contains(digest)) match.Packet = true;
    if (!token.isEmpty() && m_tokens.contains(token)) match.Token = true;
    return {};
}

void RemoteSeenFile::Note(const QDateTime& utcNow, const QString& digest, const QString& token,
                          std::function<void(const FileError&)> done) {
    const quint64 id = ++m_lastNote;
    m_onTheirWay.append({id, digest, token});
    // The file's name in the letter case it has is found on the writer.
    const QString folder = m_f.gConfiguration.DataPath;
    const QString path = folder.isEmpty() ? QString() : folder + u'/' + kRemoteSeenFileName;
    BackgroundWrite write;
    if (!path.isEmpty()) write.Paths = {path};
    // Find answers from m_onTheirWay until the outcome comes: a read need not wait for the flush.
    write.ReadersWait = false;
    write.Write = [path, hour = HourText(utcNow), digest, token] {
        return AddNote(path.isEmpty() ? path : ResolvePath(path), hour, digest, token);
    };
    write.Receiver = &m_receiver;
    write.Done = [this, id, path, digest, token, done = std::move(done)](const FileError& err) {
        m_onTheirWay.removeIf([id](const OnItsWay& note) { return note.Id == id; });
        if (!err) {
            m_digests.insert(digest);
            if (IsTokenText(token)) m_tokens.insert(token);
        }
        if (err) m_f.StoreFailures.Failed(m_f, path, path, err, path, {}, &NoteNotWritten);
        else m_f.StoreFailures.Succeeded(path);
        if (done) done(err);
    };
    m_f.Writes.Write(std::move(write));
}

}  // namespace tidepost
