#pragma once
// Kept in messages, not remote: a packet arrives as a fetched message (the inbox transfer here) or as
// an EGC (egc), and remote sits beside egc, not under it; messages is the lowest area both receive
// paths reach. The remote area carries the packet's commands out through IRemoteConfig.
#include <QObject>
#include <QString>
#include <deque>
#include <map>
#include <memory>

#include "messages/RemotePacketRun.h"
#include "messages/RemoteSeen.h"

namespace tidepost {

struct Foundation;
struct Messages;

// What a receive path does with a fetched text after the remote configuration has looked at it.
enum class RemoteConfigOutcome {
    NotAPacket,  // no packet: the text is an ordinary message or EGC
    CarriedOut,  // the packet ran: delete it on the transceiver without storing it
    Store,       // not carried out (not allowed, refused, malformed, a copy, its token spent, its note or
                 // a command's record not written): store it as ordinary text
    Leave,       // not yet decided (the transceiver's time is unknown, or the packet's note is on its way
                 // to the disk, or it runs): neither store nor delete; it comes again with the next
                 // download
};

// The remote configuration's state of a program run, kept by the message area.
struct RemoteConfigState {
    explicit RemoteConfigState(Foundation& f) : Seen(f) {}

    // What became of a packet this run once its note was handed over: its note is on its way or
    // it runs (or, once it ran, the lines it logged are), or the packet ran and its log is on the
    // disk, or its note or a command's record could not be written and it stopped.
    enum class Fate { Running, CarriedOut, Refused };
    // By the packet's digest (RemotePacketDigest).
    std::map<QString, Fate> Fates;
    // The owner of "RemoteSeen.txt". No note's outcome reaches the rest of the area once it is
    // gone.
    RemoteSeenFile Seen;
    // The runs of the packets whose notes are on the disk, in that order; the first one runs, so
    // that the lines of two packets never mix in the log.
    std::deque<std::unique_ptr<RemotePacketRun>> Runs;
    // Lets a run go once its end has been heard. Last, so that it goes first.
    QObject Receiver;
};

// The remote-configuration packet of a received message or EGC. A packet is carried out only when
// the setting "AllowRemoteConfig" (default 1) is a number other than 0, the transceiver's UTC
// time is known, its token is good for this hour or the previous one, it reads whole, and neither
// a copy of it nor another packet with its token has been noted before ("RemoteSeen.txt"): a
// token opens one packet only. Every step goes to "RemoteLog.txt"; the outcome of a packet is
// queued as a box and the Forms menu rebuilt, since a command may have written a form.
// `text` must be a whole fetched text (FetchReply::IsWhole): a cut packet would run with a cut
// payload and spend its token, so that the shore's resend were refused.
//
// A packet runs only once its note as begun (digest and token) is on the disk, so that neither a
// copy of it nor its token opens another run, even after a power cut; the window thread does not
// wait for that flush. The first fetch of a new packet hands its note to RemoteSeenFile and
// answers Leave: the packet stays on the transceiver, unstored, and the download goes on. When
// the note is on the disk the packet runs (RemotePacketRun): each command once the one before has
// the outcome of its writes and its record in the file; its outcome is logged and told once the
// last one has, the packet is noted whole, and its lines in "RemoteLog.txt" are flushed after what
// it wrote, on the same writer. Once they are on the disk the next fetch of its text answers
// CarriedOut, once, without running it again (until then Leave); the text fetched after that (a
// lost delete, a copy) is one the file names as whole, kept as a message. Where the disk refused
// the note, or a command's record, the packet stops, the operator is told, and every later fetch
// of it this run answers Store. These answers come from the run's memory (RemoteConfigState)
// before anything else: the packet's token may have run out meanwhile.
//
// A packet begun and not whole (a run cut by a power cut, or stopped by the exit) is finished when
// it is fetched again, this run or a later one: the log says so, and only the commands not
// recorded are carried out, its token checked against the hour it was begun in. So after a cut a
// packet is whole or about to be; one that was whole is refused as carried out. Once the exit has
// been confirmed no packet is noted (it waits on the transceiver for the next start), no note's
// outcome starts its run, and a run stops after the command it is on, since what it writes could
// come after the end's bound for the disk.
RemoteConfigOutcome ReceiveRemoteConfig(Messages& m, const QString& text);

}  // namespace tidepost
