#pragma once
// Kept in messages, not remote: a packet arrives as a fetched message (the inbox transfer here) or as
// an EGC (egc), and remote sits beside egc, not under it; messages is the lowest area both receive
// paths reach. The remote area carries the packet's commands out through IRemoteConfig.
#include <QString>

namespace tidepost {

struct Messages;

// What a receive path does with a fetched text after the remote configuration has looked at it.
enum class RemoteConfigOutcome {
    NotAPacket,  // no packet: the text is an ordinary message or EGC
    CarriedOut,  // the packet ran: delete it on the transceiver without storing it
    Store,       // not carried out (not allowed, refused, malformed, a copy, its token spent): store it as
                 // ordinary text
    Leave,       // the transceiver's time is unknown: neither store nor delete; it comes again
};

// The remote-configuration packet of a received message or EGC. A packet is carried out only when
// the setting "AllowRemoteConfig" (default 1) is a number other than 0, the transceiver's UTC
// time is known, its token is good for this hour or the previous one, it reads whole, and neither
// a copy of it nor another packet with its token has been carried out before ("RemoteSeen.txt"):
// a token opens one packet only. Every step goes to "RemoteLog.txt"; the outcome of a decoded
// packet is queued as a box and the Forms menu rebuilt, since a command may have written a form.
// `text` must be a whole fetched text (FetchReply::IsWhole): a cut packet would run with a cut
// payload and spend its token, so that the shore's resend were refused.
RemoteConfigOutcome ReceiveRemoteConfig(Messages& m, const QString& text);

}  // namespace tidepost
