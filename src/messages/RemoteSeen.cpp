#include "messages/RemoteSeen.h"

#include <QCryptographicHash>
#include <QStringList>
#include <memory>

#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/LogFiles.h"
#include "foundation/UsefullFileRoutines.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/FileFacts.h"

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
const QString kBegunTag = QStringLiteral("begun;");
const QString kCommandTag = QStringLiteral("command;");
const QString kOk = QStringLiteral("ok");
const QString kFailed = QStringLiteral("failed");
const QString kSending = QStringLiteral("begun");
// A packet holds at most 255 commands.
constexpr int kMaxCommandIndex = 254;

// One line of the file, split; Kind None for a line in no form.
struct SeenLine {
    enum Kind { None, Digest, Token, Begun, Command } Type = None;
    QString Hour;
    QString Value;  // the digest, or the token
    int Index = -1;  // a command's
    bool Ok = false;
    bool Sending = false;  // a command's line of one about to send its message, without a result
};

bool IsDigest(QStringView text) { return text.size() == kDigestLength && IsLowerHex(text); }

// Tokens are kept exactly as they stood (the check is case-sensitive); an accepted one is 32
// hexadecimal digits, so anything beyond printable ASCII on a line is damage.
bool IsTokenText(QStringView text) {
    if (text.isEmpty() || text.size() > 64) return false;
    for (QChar c : text)
        if (c < u'!' || c > u'~') return false;
    return true;
}

// "digest;index;ok", "digest;index;failed" or "digest;index;begun".
bool SplitCommand(QStringView rest, SeenLine& seen) {
    const QList<QStringView> parts = rest.split(u';');
    if (parts.size() != 3 || !IsDigest(parts[0])) return false;
    if (parts[1].isEmpty() || parts[1].size() > 3 || !IsDigits(parts[1])) return false;
    const int index = parts[1].toInt();
    if (index > kMaxCommandIndex || (parts[2] != kOk && parts[2] != kFailed && parts[2] != kSending)) return false;
    seen.Value = parts[0].toString();
    seen.Index = index;
    seen.Ok = parts[2] == kOk;
    seen.Sending = parts[2] == kSending;
    return true;
}

SeenLine SplitLine(const QString& line) {
    SeenLine seen;
    if (line.size() <= kHourLength + 1 || line.at(kHourLength) != u';') return seen;
    seen.Hour = line.left(kHourLength);
    if (!IsDigits(seen.Hour)) return seen;
    const QStringView rest = QStringView(line).mid(kHourLength + 1);
    if (IsDigest(rest)) {
        seen.Type = SeenLine::Digest;
        seen.Value = rest.toString();
    } else if (rest.startsWith(kTokenTag) && IsTokenText(rest.mid(kTokenTag.size()))) {
        seen.Type = SeenLine::Token;
        seen.Value = rest.mid(kTokenTag.size()).toString();
    } else if (rest.startsWith(kBegunTag) && IsDigest(rest.mid(kBegunTag.size()))) {
        seen.Type = SeenLine::Begun;
        seen.Value = rest.mid(kBegunTag.size()).toString();
    } else if (rest.startsWith(kCommandTag) && SplitCommand(rest.mid(kCommandTag.size()), seen)) {
        seen.Type = SeenLine::Command;
    }
    return seen;
}

FileError ReadLines(const QString& path, QStringList& lines) {
    lines.clear();
    if (path.isEmpty()) return {kErrPathNotFound, QStringLiteral("Path not found")};
    if (!PathExists(path)) return {};
    QByteArray bytes;
    if (FileError e = ReadFileBytes(path, bytes)) return e;
    for (const QString& line : QString::fromLatin1(bytes).split(QLatin1Char('\n'))) {
        QString l = line;
        if (l.endsWith(u'\r')) l.chop(1);
        if (!l.isEmpty()) lines.append(l);
    }
    return {};
}

// Beyond the bound the oldest lines go, and only by number: the hour on a line is the
// transceiver's, and a clock that steps forward and back again would otherwise drop a token it
// then makes good. The lines of a begun packet's commands are not counted; they go with its line
// of begun (a packet begun thousands of packets ago is fetched no more).
void KeepWithinBound(QStringList& lines) {
    qsizetype counted = 0;
    for (const QString& line : lines)
        if (SplitLine(line).Type != SeenLine::Command) ++counted;
    if (counted <= kRemoteSeenMaxLines) return;
    QSet<QString> dropped;  // begun packets whose line went
    QStringList kept;
    for (const QString& line : lines) {
        const SeenLine seen = SplitLine(line);
        if (seen.Type == SeenLine::Command) {
            if (!dropped.contains(seen.Value)) kept.append(line);
            continue;
        }
        if (counted > kRemoteSeenMaxLines) {
            --counted;
            if (seen.Type == SeenLine::Begun) dropped.insert(seen.Value);
            continue;
        }
        kept.append(line);
    }
    lines = kept;
}

// Changes the lines of the file at `path` and rewrites it; on the writer's thread, after the
// notes handed over before. Lines in no form go.
FileError ChangeLines(const QString& path, const std::function<void(QStringList&)>& change) {
    QStringList lines;
    if (FileError e = ReadLines(path, lines)) return e;
    QStringList kept;
    for (const QString& line : lines)
        if (SplitLine(line).Type != SeenLine::None) kept.append(line);
    change(kept);
    KeepWithinBound(kept);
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
    m_begun.clear();
    for (const QString& line : lines) {
        const SeenLine seen = SplitLine(line);
        switch (seen.Type) {
        case SeenLine::Digest: m_digests.insert(seen.Value); break;
        case SeenLine::Token: m_tokens.insert(seen.Value); break;
        case SeenLine::Begun: m_begun[seen.Value].Hour = seen.Hour; break;
        case SeenLine::Command:
            if (seen.Sending) m_begun[seen.Value].Sending.insert(seen.Index);
            else m_begun[seen.Value].Done[seen.Index] = seen.Ok;
            break;
        case SeenLine::None: break;
        }
    }
    // A command's line without its packet's line of begun tells nothing to finish.
    std::erase_if(m_begun, [this](const auto& begun) {
        return begun.second.Hour.isEmpty() || m_digests.contains(begun.first);
    });
    // A result, wherever its line stands, tells more than a note that the command was about to send.
    for (auto& begun : m_begun) {
        RemoteBegunPacket& packet = begun.second;
        std::erase_if(packet.Sending, [&packet](int index) { return packet.Done.contains(index); });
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
        if (!token.isEmpty() && note.Token == token) match.Token = true;
    }
    if (m_digests.contains(digest)) match.Packet = true;
    if (!token.isEmpty() && m_tokens.contains(token)) match.Token = true;
    match.Begun = Begun(digest);
    return {};
}

std::optional<RemoteBegunPacket> RemoteSeenFile::Begun(const QString& digest) const {
    if (m_load != LoadState::Loaded) return std::nullopt;
    if (const auto known = m_begun.find(digest); known != m_begun.end()) return known->second;
    for (const OnItsWay& note : m_onTheirWay)
        if (note.Digest == digest) return RemoteBegunPacket{note.Hour, {}, {}};
    return std::nullopt;
}

void RemoteSeenFile::Change(std::function<void(QStringList& lines)> change, std::function<void()> taken,
                            std::function<void(const FileError&)> done) {
    // The file's name in the letter case it has is found on the writer.
    const QString folder = m_f.gConfiguration.DataPath;
    const QString path = folder.isEmpty() ? QString() : folder + u'/' + kRemoteSeenFileName;
    BackgroundWrite write;
    if (!path.isEmpty()) write.Paths = {path};
    // Find answers from memory until the outcome comes: a read need not wait for the flush.
    write.ReadersWait = false;
    write.Write = [path, change = std::move(change)] {
        if (path.isEmpty()) return FileError{kErrPathNotFound, QStringLiteral("Path not found")};
        return ChangeLines(ResolvePath(path), change);
    };
    write.Receiver = &m_receiver;
    write.Done = [this, path, taken = std::move(taken), done = std::move(done)](const FileError& err) {
        if (err) {
            m_f.StoreFailures.Failed(m_f, path, path, err, path, {}, &NoteNotWritten);
        } else {
            m_f.StoreFailures.Succeeded(path);
            if (taken) taken();
        }
        if (done) done(err);
    };
    m_f.Writes.Write(std::move(write));
}

void RemoteSeenFile::Note(const QDateTime& utcNow, const QString& digest, const QString& token,
                          std::function<void(const FileError&)> done) {
    const quint64 id = ++m_lastNote;
    const QString hour = HourText(utcNow);
    m_onTheirWay.append({id, digest, token, hour});
    const auto gone = [this, id] { m_onTheirWay.removeIf([id](const OnItsWay& note) { return note.Id == id; }); };
    Change(
        [hour, digest, token](QStringList& lines) {
            bool begun = false, tokenNoted = false;
            for (const QString& line : lines) {
                const SeenLine seen = SplitLine(line);
                if (seen.Type == SeenLine::Begun && seen.Value == digest) begun = true;
                if (seen.Type == SeenLine::Token && seen.Value == token) tokenNoted = true;
            }
            if (!begun) lines.append(hour + u';' + kBegunTag + digest);
            if (IsTokenText(token) && !tokenNoted) lines.append(hour + u';' + kTokenTag + token);
        },
        [this, hour, digest, token] {
            m_begun.try_emplace(digest, RemoteBegunPacket{hour, {}, {}});
            if (IsTokenText(token)) m_tokens.insert(token);
        },
        [gone, done = std::move(done)](const FileError& err) {
            gone();
            if (done) done(err);
        });
}

void RemoteSeenFile::NoteCommand(const QString& digest, int index, bool ok,
                                 std::function<void(const FileError&)> done) {
    NoteCommandLine(digest, index, ok ? kOk : kFailed, [index, ok](RemoteBegunPacket& packet) {
        packet.Sending.erase(index);
        packet.Done[index] = ok;
    }, std::move(done));
}

void RemoteSeenFile::NoteSending(const QString& digest, int index, std::function<void(const FileError&)> done) {
    NoteCommandLine(digest, index, kSending, [index](RemoteBegunPacket& packet) { packet.Sending.insert(index); },
                    std::move(done));
}

void RemoteSeenFile::NoteCommandLine(const QString& digest, int index, const QString& what,
                                     std::function<void(RemoteBegunPacket&)> taken,
                                     std::function<void(const FileError&)> done) {
    const std::optional<RemoteBegunPacket> begun = Begun(digest);
    const QString hour = begun ? begun->Hour : HourText(m_f.gSession.SystemTime());
    const QString line = hour + u';' + kCommandTag + digest + u';' + QString::number(index) + u';' + what;
    Change(
        [digest, index, line](QStringList& lines) {
            // One line per command: its result replaces the note that it was about to send.
            lines.removeIf([&](const QString& l) {
                const SeenLine seen = SplitLine(l);
                return seen.Type == SeenLine::Command && seen.Value == digest && seen.Index == index;
            });
            lines.append(line);
        },
        [this, digest, hour, taken = std::move(taken)] {
            RemoteBegunPacket& packet = m_begun[digest];
            if (packet.Hour.isEmpty()) packet.Hour = hour;
            taken(packet);
        },
        std::move(done));
}

void RemoteSeenFile::NoteWhole(const QString& digest, std::function<void(const FileError&)> done) {
    const std::optional<RemoteBegunPacket> begun = Begun(digest);
    const QString hour = begun ? begun->Hour : HourText(m_f.gSession.SystemTime());
    Change(
        [digest, hour](QStringList& lines) {
            QStringList kept;
            bool whole = false;
            for (const QString& line : lines) {
                const SeenLine seen = SplitLine(line);
                if (seen.Value != digest || seen.Type == SeenLine::Token) {
                    kept.append(line);
                } else if (seen.Type == SeenLine::Begun && !whole) {
                    kept.append(seen.Hour + u';' + digest);
                    whole = true;
                } else if (seen.Type == SeenLine::Digest && !whole) {
                    kept.append(line);
                    whole = true;
                }
            }
            if (!whole) kept.append(hour + u';' + digest);
            lines = kept;
        },
        [this, digest] {
            m_begun.erase(digest);
            m_digests.insert(digest);
        },
        std::move(done));
}

}  // namespace tidepost
