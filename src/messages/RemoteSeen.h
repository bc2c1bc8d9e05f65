#pragma once
// Kept in messages beside the packet run (RemoteConfigRun.h), its only user, which both the inbox
// transfer and the EGC transfer reach here.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "platform/FileError.h"

namespace tidepost {

struct Foundation;

// The remote-configuration packets carried out lately and the tokens they spent. A token covers
// only the hour and the password, so anyone who saw one packet could otherwise send other
// commands with its token while it holds; a token therefore opens one packet only, and a copy of
// a packet never runs twice. A packet is noted as begun before it changes anything, each command
// once its writes came back, and the packet as whole after its last one, so that a run cut short
// (a power cut, the exit) is finished when the packet is fetched again, never left half made. The
// file of the data folder holds one line per entry, each starting with the UTC hour the packet
// was noted, "yyyymmddhh", and ";" (the packet's digest: the SHA-256 of its text from the start
// marker to the end, ANSI bytes, as 64 lower-case hex digits):
//   the digest, CR LF: the packet ran whole (earlier runs wrote it, and the token's line, before
//   the packet ran, the only kinds of line they wrote; it is read as whole all the same); or
//   "token;" and the packet's token as it stood, CR LF; or
//   "begun;" and the digest, CR LF: the packet was begun and has not run whole yet; or
//   "command;", the digest, ";", the command's index in the packet (from 0), ";" and "ok" or
//   "failed", CR LF: that command of a begun packet was carried out, with that result; or "begun"
//   in their place: that command, one that sends a message, was about to send it, and no result
//   came since (earlier runs never wrote it: they send such a command's message again).
inline constexpr const char* kRemoteSeenFileName = "RemoteSeen.txt";

// The digest of a packet's text, from the start marker on, in the file's form.
QString RemotePacketDigest(const Foundation& f, const QString& fromStartMarker);

// A packet begun and not yet noted whole: the hour it was noted (UTC, "yyyymmddhh"), the
// results of its commands carried out since, by their index in the packet, and the commands noted
// as about to send their message that have no result (their message may have gone).
struct RemoteBegunPacket {
    QString Hour;
    std::map<int, bool> Done;
    std::set<int> Sending;
};

// What the file knows of a packet: it ran whole, or another packet with its token was noted, or
// it was begun and is to be finished.
struct RemoteSeenMatch {
    bool Packet = false;
    bool Token = false;
    std::optional<RemoteBegunPacket> Begun;
};

// Lines the file keeps at most, the lines of the commands of begun packets not counted: two a
// packet, so the last 2,000 packets. The shore sends at most one packet per token hour, so a
// spent token goes only after months of hourly packets, whatever the transceiver's clock did
// meanwhile; the file stays near 250 KB.
inline constexpr qsizetype kRemoteSeenMaxLines = 4000;

// The file's one owner, kept by the message area: every note of a packet goes through here.
//
// What the window thread reads: a copy of the file's entries in memory, read by the foundation's
// writer when the start asks (Load), and kept by the notes whose outcome came without error. A
// packet is checked against the copy alone, so that a disk that does not answer never holds a
// reply handler; until the copy is read a packet waits on the transceiver (Ready). A program whose
// start did not ask has the file read at the first packet, which waits meanwhile.
//
// Who writes: the foundation's background writer (Foundation::Writes), in the order the notes
// are handed over; each write reads the file there, changes its lines and rewrites the file
// atomically, so the window thread never waits for the disk. What a reader sees meanwhile: Find
// answers from the notes of begun packets on their way first and then from the copy (a read does
// not wait for these writes), so a begun packet counts from the moment it is handed over; a
// command's or a whole packet's note counts once its outcome came. What counts as on the disk: a
// note once its outcome comes without error (the new file flushed, renamed over the old one, and
// the folder flushed). A note the disk refuses comes back with the error, and is told once an
// episode of the disk's failures (Foundation::StoreFailures) under the key Path().
class RemoteSeenFile {
public:
    explicit RemoteSeenFile(Foundation& f);
    RemoteSeenFile(const RemoteSeenFile&) = delete;
    RemoteSeenFile& operator=(const RemoteSeenFile&) = delete;

    // The file in the data folder, in whatever letter case it exists.
    QString Path() const;

    // Reads the file into memory on the foundation's writer, after the writes handed to it before.
    void Load();
    // The read Load asked for has not come back yet: Find cannot answer.
    bool Loading() const { return m_load == LoadState::Loading; }
    // Whether Find can answer: the read has come back (or failed). A read not asked for yet is
    // asked for now.
    bool Ready();

    // Looks the packet's digest and its token up among the notes on their way and in the copy of
    // the file. A missing file lists nothing; a file that could not be read is an error (the caller
    // must not take the packet for new), and it is read again for the next packet. An empty token
    // matches nothing.
    FileError Find(const QString& digest, const QString& token, RemoteSeenMatch& match);
    // The packet as begun and not whole, from the copy alone (none while it cannot be read).
    std::optional<RemoteBegunPacket> Begun(const QString& digest) const;

    // Notes the packet as begun: its digest (unless noted begun already) and its token (unless
    // empty or noted already), under the hour `utcNow` falls in. Each write also drops lines in no
    // form and, beyond kRemoteSeenMaxLines, the oldest lines. No line goes for its age: the
    // transceiver's clock may step back to an hour in which a spent token holds again. `done`
    // follows on the window thread with the outcome while this owner lives.
    void Note(const QDateTime& utcNow, const QString& digest, const QString& token,
              std::function<void(const FileError&)> done);
    // Notes that the command of that index of a begun packet was carried out, with its result.
    void NoteCommand(const QString& digest, int index, bool ok, std::function<void(const FileError&)> done);
    // Notes that the command of that index of a begun packet is about to send its message; its
    // result, noted later, takes the note's place.
    void NoteSending(const QString& digest, int index, std::function<void(const FileError&)> done);
    // Notes the begun packet as whole: its line of begun becomes that of a whole packet, in its
    // place and under its hour, and its commands' lines go.
    void NoteWhole(const QString& digest, std::function<void(const FileError&)> done);

private:
    struct OnItsWay {
        quint64 Id = 0;
        QString Digest;
        QString Token;
        QString Hour;
    };

    enum class LoadState { NotAsked, Loading, Loaded, Failed };
    // Takes what a read of the file found into the copy.
    void Take(const FileError& err, const QStringList& lines);
    // Hands a change of the file's lines to the writer; `taken` follows a change that came back
    // without error, before `done`.
    void Change(std::function<void(QStringList& lines)> change, std::function<void()> taken,
                std::function<void(const FileError&)> done);
    // Writes the line of a command of a begun packet, `what` its last field, in place of any
    // earlier one of that command; `taken` changes the copy once it is on the disk.
    void NoteCommandLine(const QString& digest, int index, const QString& what,
                         std::function<void(RemoteBegunPacket&)> taken, std::function<void(const FileError&)> done);

    Foundation& m_f;
    LoadState m_load = LoadState::NotAsked;
    FileError m_loadError;
    // The copy: the whole packets, the tokens and the begun packets the file holds, and those of
    // the notes written since.
    QSet<QString> m_digests;
    QSet<QString> m_tokens;
    std::map<QString, RemoteBegunPacket> m_begun;
    QList<OnItsWay> m_onTheirWay;
    quint64 m_lastNote = 0;
    // Receives the notes' outcomes; last, so that it goes first.
    QObject m_receiver;
};

}  // namespace tidepost
