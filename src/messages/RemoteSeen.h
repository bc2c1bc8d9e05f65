#pragma once
// Kept in messages beside the packet run (RemoteConfigRun.h), its only user, which both the inbox
// transfer and the EGC transfer reach here.
#include <QDateTime>
#include <QString>

#include "platform/FileError.h"

namespace tidepost {

struct Foundation;

// The remote-configuration packets carried out lately and the tokens they spent. A token covers
// only the hour and the password, so anyone who saw one packet could otherwise send other
// commands with its token while it holds; a token therefore opens one packet only, and a copy of
// a packet never runs twice. The file of the data folder holds one line per entry, each starting
// with the UTC hour the packet ran, "yyyymmddhh", and ";":
//   the SHA-256 of the packet's text from the start marker to the end (ANSI bytes) as 64
//   lower-case hex digits, CR LF (the only kind of line earlier runs wrote); or
//   "token;" and the packet's token as it stood, CR LF.
inline constexpr const char* kRemoteSeenFileName = "RemoteSeen.txt";

// The digest of a packet's text, from the start marker on, in the file's form.
QString RemotePacketDigest(const Foundation& f, const QString& fromStartMarker);

// What the file knows of a packet: a copy of it ran, or another packet with its token did.
struct RemoteSeenMatch {
    bool Packet = false;
    bool Token = false;
};

// Looks the packet's digest and its token up. A missing file lists nothing; a file that cannot be
// read is an error (the caller must not take the packet for new). An empty token matches nothing.
FileError FindRemoteSeen(const Foundation& f, const QString& digest, const QString& token, RemoteSeenMatch& match);

// Lines the file keeps at most: two a packet, so the last 2,000 packets. The shore sends at most
// one packet per token hour, so a spent token goes only after months of hourly packets, whatever
// the transceiver's clock did meanwhile; the file stays near 250 KB.
inline constexpr qsizetype kRemoteSeenMaxLines = 4000;

// Adds the digest and the token (unless empty) under the hour `utcNow` falls in, drops lines in
// neither form and, beyond kRemoteSeenMaxLines, the oldest lines, and rewrites the file
// atomically. No line goes for its age: the transceiver's clock may step back to an hour in
// which a spent token holds again.
FileError RememberRemotePacket(const Foundation& f, const QDateTime& utcNow, const QString& digest,
                               const QString& token);

}  // namespace tidepost
