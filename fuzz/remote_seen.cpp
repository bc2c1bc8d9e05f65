// "RemoteSeen.txt", the remote-configuration packets carried out or begun and the tokens spent: any
// file is read, a packet begun in it can be carried on (a command carried out, one noted as
// sending) and noted whole, and what is written reads back with the commands as noted, then with
// that packet whole, none of its lines of begun or of its commands left, and a token noted still
// spent. A command never reads back both carried out and sending.
#include <QByteArray>
#include <QDateTime>
#include <QRegularExpression>

#include "FuzzWorld.h"
#include "messages/RemoteSeen.h"
#include "support/SettleWrites.h"

TIDEPOST_FUZZ_START_QT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tidepost;
    fuzz::FuzzWorld w;
    w.WriteFile(kRemoteSeenFileName, data, size);
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // A packet the file may name as begun, so that finishing one is reached too.
    static const QRegularExpression begunLine(QStringLiteral("begun;([0-9a-f]{64})"));
    const QRegularExpressionMatch named = begunLine.match(QString::fromLatin1(bytes));
    const QString digest = named.hasMatch() ? named.captured(1) : QString(64, u'a');
    const QString token = QString(32, u'c');

    RemoteSeenFile seen(w.f);
    seen.Load();
    test::SettleWrites(w.f.Writes);
    if (const std::optional<RemoteBegunPacket> begun = seen.Begun(digest)) {
        if (begun->Hour.size() != 10) fuzz::Broken("a begun packet without its hour");
        for (const auto& [index, ok] : begun->Done)
            if (index < 0 || index > 254) fuzz::Broken("a command beyond what a packet holds");
        for (const int index : begun->Sending) {
            if (index < 0 || index > 254) fuzz::Broken("a command sending beyond what a packet holds");
            if (begun->Done.contains(index)) fuzz::Broken("a command both carried out and sending");
        }
    }
    RemoteSeenMatch match;
    if (!seen.Find(digest, token, match) && match.Packet && match.Begun) fuzz::Broken("a packet both whole and begun");

    seen.Note(QDateTime(QDate(2026, 12, 10), QTime(14, 5), Qt::UTC), digest, token, nullptr);
    seen.NoteCommand(digest, 0, true, nullptr);
    seen.NoteSending(digest, 0, nullptr);
    seen.NoteSending(digest, 1, nullptr);
    seen.NoteCommand(digest, 0, false, nullptr);
    test::SettleWrites(w.f.Writes);
    {
        RemoteSeenFile carriedOn(w.f);
        carriedOn.Load();
        test::SettleWrites(w.f.Writes);
        // Absent where the file could not be written, or the bound dropped an old line of begun.
        if (const std::optional<RemoteBegunPacket> begun = carriedOn.Begun(digest)) {
            const auto done = begun->Done.find(0);
            if (done == begun->Done.end() || done->second) fuzz::Broken("a command's last result did not read back");
            if (begun->Sending.contains(0)) fuzz::Broken("a command's result did not take its note's place");
            if (!begun->Sending.contains(1)) fuzz::Broken("a command noted as sending did not read back");
        }
    }
    seen.NoteWhole(digest, nullptr);
    test::SettleWrites(w.f.Writes);

    RemoteSeenFile reread(w.f);
    reread.Load();
    test::SettleWrites(w.f.Writes);
    if (reread.Find(digest, token, match)) return 0;  // not rewritten (a folder in its place)
    if (!match.Packet || match.Begun) fuzz::Broken("the packet noted whole did not read back whole");
    if (!match.Token) fuzz::Broken("the token noted did not read back spent");
    const QByteArray written = w.platform.ReadDataFile(kRemoteSeenFileName);
    if (written.contains("begun;" + digest.toLatin1()) || written.contains("command;" + digest.toLatin1()))
        fuzz::Broken("a whole packet kept its lines of begun or of its commands");
    return 0;
}
