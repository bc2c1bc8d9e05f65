/*
 * Answers SLPv2 service and attribute requests over UDP for the list of simulated services.
 * ReadRequest parses each datagram, Answer decides by scope, the previous-responder list and the
 * multicast flag whether and what to answer, and Out builds the body and then prepends the header
 * once its length is known. Reply can send extra datagrams first and delay the answer with a
 * timer; counters record requests and replies.
 */
#include "sim/SimSlpResponder.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <optional>

namespace tidepost::sim {

namespace {

// The function IDs handled; a request with any other ID goes unanswered.
enum : quint8 { kSrvRqst = 1, kSrvRply = 2, kAttrRqst = 6, kAttrRply = 7 };
// The request-multicast bit of the header flags; multicast requests get no answer where there is
// nothing to report.
constexpr quint16 kMcastFlag = 0x2000;
constexpr quint16 kScopeNotSupported = 4;

struct Request {
    quint8 Function = 0;
    quint16 Flags = 0;
    quint16 Xid = 0;
    QString Language;
    // For both request types these are the previous-responder list, the service type or URL, the
    // scope list, the predicate or tag list, and the SPI.
    QStringList Fields;  // the five strings of a SrvRqst or AttrRqst, in order
};

// Reads a request; nothing when the datagram is cut short or not SLPv2.
std::optional<Request> ReadRequest(const QByteArray& d) {
    qsizetype pos = 0;
    bool ok = true;
    // Past the end, byte sets ok to false and returns 0, so later reads carry the failure without
    // throwing.
    const auto byte = [&]() -> quint8 {
        if (pos >= d.size()) {
            ok = false;
            return 0;
        }
        return static_cast<quint8>(d[pos++]);
    };
    const auto u16 = [&]() -> quint16 {
        const quint16 hi = byte();
        return static_cast<quint16>((hi << 8) | byte());
    };
    const auto text = [&]() -> QString {
        const quint16 n = u16();
        // The announced length is checked against the bytes left before reading.
        if (!ok || d.size() - pos < n) {
            ok = false;
            return {};
        }
        const QString s = QString::fromUtf8(d.constData() + pos, n);
        pos += n;
        return s;
    };
    Request r;
    // Only version 2 is read.
    if (byte() != 2) return std::nullopt;
    r.Function = byte();
    // The three-byte length field is skipped; the datagram's own size bounds every read.
    pos += 3;  // length
    r.Flags = u16();
    pos += 3;  // extension offset
    r.Xid = u16();
    r.Language = text();
    // Stops at the first failed string, and any failure discards the whole request.
    for (int i = 0; i < 5 && ok; ++i) r.Fields.append(text());
    if (!ok) return std::nullopt;
    return r;
}

class Out {
public:
    void U8(quint8 v) { m_b.append(static_cast<char>(v)); }
    void U16(quint16 v) { U8(static_cast<quint8>(v >> 8)); U8(static_cast<quint8>(v)); }
    void Text(const QString& s) {
        const QByteArray u = s.toUtf8();
        U16(static_cast<quint16>(u.size()));
        m_b.append(u);
    }
    // The header is 14 fixed bytes plus the language tag and counts itself in the length: "en"
    // with a 10-byte body gives 14 + 2 + 10 = 26.
    QByteArray Message(quint8 function, quint16 xid, const QString& language) const {
        Out h;
        const QByteArray lang = language.toUtf8();
        const int length = 14 + static_cast<int>(lang.size()) + static_cast<int>(m_b.size());
        h.U8(2);
        h.U8(function);
        // The 24-bit length goes out as its high byte and then its low 16 bits.
        h.U8(static_cast<quint8>(length >> 16));
        h.U16(static_cast<quint16>(length));
        // Flags 0, then a zero extension offset written as 1 + 2 bytes.
        h.U16(0);
        h.U8(0);
        h.U16(0);
        h.U16(xid);
        h.Text(language);
        return h.m_b + m_b;
    }

private:
    QByteArray m_b;
};

QString TypeOf(const QString& url) {
    const qsizetype sep = url.indexOf("://");
    // A URL without "://" counts whole as its type.
    return sep < 0 ? url : url.left(sep);
}

bool InScopes(const QString& scopes) {
    // An empty scope list is treated as in scope.
    if (scopes.isEmpty()) return true;
    for (const QString& s : scopes.split(','))
        if (s.trimmed().compare("DEFAULT", Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The attributes of a list whose tag is one of `tags` (all of them for no tags).
QString SelectAttributes(const QString& list, const QString& tags) {
    const QStringList wanted = tags.split(',', Qt::SkipEmptyParts);
    if (wanted.isEmpty()) return list;
    QStringList items;
    // Depth keeps commas inside parentheses from splitting: "(a=1,2),b" gives "(a=1,2)" and "b".
    int depth = 0;
    QString current;
    for (const QChar c : list) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0) {
            items.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty()) items.append(current);
    QStringList kept;
    for (const QString& item : items) {
        QString tag = item.trimmed();
        // A parenthesised item's tag is the text before '=': "(a=1,2)" has tag "a"; a bare item is
        // its own tag.
        if (tag.startsWith('(')) tag = tag.mid(1).section('=', 0, 0);
        // Tags compare in any case; a tag asked for twice keeps its item twice.
        for (const QString& w : wanted)
            if (w.trimmed().compare(tag.trimmed(), Qt::CaseInsensitive) == 0) kept.append(item);
    }
    return kept.join(',');
}

}  // namespace

SimSlpResponder::SimSlpResponder() {
    QObject::connect(&m_socket, &QUdpSocket::readyRead, &m_socket, [this] { OnReadyRead(); });
}

bool SimSlpResponder::Listen(const QHostAddress& address, quint16 port) { return m_socket.bind(address, port); }

void SimSlpResponder::OnReadyRead() {
    // Drains every pending datagram, since one readyRead may stand for several.
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram d = m_socket.receiveDatagram();
        if (d.isValid()) Answer(d.data(), d.senderAddress(), static_cast<quint16>(d.senderPort()));
    }
}

void SimSlpResponder::Answer(const QByteArray& datagram, const QHostAddress& sender, quint16 senderPort) {
    const auto r = ReadRequest(datagram);
    if (!r) return;
    const bool multicast = (r->Flags & kMcastFlag) != 0;
    const QString previous = r->Fields.value(0);
    if (r->Function == kSrvRqst) {
        ++ServiceRequests;
        // A service request is counted and its previous-responder list recorded even when no
        // answer follows.
        PreviousResponders.append(previous);
    } else if (r->Function == kAttrRqst) {
        ++AttributeRequests;
    } else {
        return;
    }
    // Silent when this responder's Address() is already in the previous-responder list.
    if (previous.split(',').contains(Address().toString())) return;

    Out body;
    if (!InScopes(r->Fields.value(2))) {
        // A scope error goes out only for unicast; a SrvRply then carries a URL count of 0, an
        // AttrRply an empty attribute list.
        if (multicast) return;
        body.U16(kScopeNotSupported);
        if (r->Function == kSrvRqst) body.U16(0);
        else body.Text(QString());
        Reply(body.Message(r->Function == kSrvRqst ? kSrvRply : kAttrRply, r->Xid, r->Language), sender, senderPort);
        return;
    }

    if (r->Function == kSrvRqst) {
        QList<SlpService> matching;
        for (const SlpService& s : Services)
            if (TypeOf(s.Url).compare(r->Fields.value(1), Qt::CaseInsensitive) == 0) matching.append(s);
        // An empty result stays silent for multicast but goes out with a count of 0 for unicast.
        if (matching.isEmpty() && multicast) return;
        body.U16(0);
        body.U16(static_cast<quint16>(matching.size()));
        for (const SlpService& s : matching) {
            // Each URL entry is a reserved byte, the lifetime, the URL and a zero count of
            // authentication blocks.
            body.U8(0);
            body.U16(s.Lifetime);
            body.Text(s.Url);
            body.U8(0);
        }
        Reply(body.Message(kSrvRply, r->Xid, r->Language), sender, senderPort);
        return;
    }

    const QString named = r->Fields.value(1);
    const SlpService* found = nullptr;
    // An exact URL match is preferred, the last one winning; otherwise the first service whose
    // type matches.
    for (const SlpService& s : Services)
        if (s.Url.compare(named, Qt::CaseInsensitive) == 0) found = &s;
    for (const SlpService& s : Services)
        if (!found && TypeOf(s.Url).compare(named, Qt::CaseInsensitive) == 0) found = &s;
    if (!found && multicast) return;
    body.U16(0);
    // Field 3 is the tag list; with no service found the attribute list is empty.
    body.Text(found ? SelectAttributes(found->Attributes, r->Fields.value(3)) : QString());
    body.U8(0);
    Reply(body.Message(kAttrRply, r->Xid, r->Language), sender, senderPort);
}

void SimSlpResponder::Reply(const QByteArray& reply, const QHostAddress& to, quint16 port) {
    const QList<QByteArray> noise = NoiseBeforeReply ? NoiseBeforeReply(reply) : QList<QByteArray>();
    // Everything is captured by value so a delayed send keeps its bytes; Replies counts sends, not
    // scheduled replies.
    const auto send = [this, reply, noise, to, port] {
        for (const QByteArray& n : noise) m_socket.writeDatagram(n, to, port);
        m_socket.writeDatagram(reply, to, port);
        ++Replies;
    };
    if (ReplyDelayMs <= 0) send();
    else QTimer::singleShot(ReplyDelayMs, &m_socket, send);
}

}  // namespace tidepost::sim
