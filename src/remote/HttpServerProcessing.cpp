/*
 * Turns one raw request of the forms server into the body of its answer. ProcessData clears what
 * the last answer served, splits the request into path, query and body, and hands them to
 * ProcessCommand; a path that names no command goes to LoadStaticFile. A command answers at once
 * with a page or an error text, or it sets Later. Message pages wait for reads on the data disk's
 * writer, and a send waits for its answer from the disk unless that answer came before the call
 * returned. In LaterAnswer, whichever of Give and Take comes second delivers the body, so either
 * order works.
 */
#include "remote/HttpServerProcessing.h"

#include <QObject>
#include <exception>
#include <optional>

#include "foundation/DebugLog.h"
#include "foundation/Foundation.h"
#include "foundation/ILog.h"
#include "foundation/SettingKeys.h"
#include "foundation/UrlDecode.h"
#include "messages/CInbox.h"
#include "messages/CTransmission.h"
#include "messages/Messages.h"
#include "messages/SendResult.h"
#include "remote/SendResultText.h"
#include "messages/cOutBox.h"
#include "messages/IndexPages.h"
#include "foundation/FileReadSoon.h"
#include "remote/FormsPageReader.h"
#include "remote/HtmlPageFiles.h"

namespace tidepost {

namespace {

// The page for a send that threw, or whose result code has no text.
const QString kUnknownSendError = QStringLiteral("<HTML><BODY>Unknown error occurred when sending message.</BODY></HTML>");

bool Contains(const QString& text, const char* what) { return text.contains(QLatin1String(what), Qt::CaseInsensitive); }

bool SameName(const QString& name, const char* what) {
    return name.compare(QLatin1String(what), Qt::CaseInsensitive) == 0;
}

// For Submitted, the code's text followed by the escaped ref; for any other code, "Error <code>:
// <text>". For example, code 3 with text "Busy" gives "<HTML><BODY>Error 3: Busy</BODY></HTML>".
QString SendResultPage(Foundation& f, qint16 code, const QString& ref) {
    const QString t = SendResultText(f, code);
    if (t.isEmpty()) return kUnknownSendError;
    const QString s = code == SendResult::Submitted
                          ? t + QStringLiteral("<br>Ref:") + ref.toHtmlEscaped()
                          : QStringLiteral("Error ") + QString::number(code) + QStringLiteral(": ") + t;
    return QStringLiteral("<HTML><BODY>") + s + QStringLiteral("</BODY></HTML>");
}

}  // namespace

cHttpServerProcessing::cHttpServerProcessing(Foundation& f, Messages& m)
    : m_f(f), m_m(m), m_log(std::make_shared<cLog>(f)), m_pages(std::make_shared<FormsPageReader>()),
      m_alive(std::make_unique<QObject>()) {
    m_log->SetLogFile(QStringLiteral("ErrorLog.txt"));
}

cHttpServerProcessing::~cHttpServerProcessing() = default;

void cHttpServerProcessing::DebugLine(const QString& text) { m_f.Windows.DebugLog.AddLine(text); }

// Keeps what lies between the first and second blanks, then cuts it at "?". "GET /a/b.htm?x=1
// HTTP/1.1" gives "/a/b.htm". A request without a blank is kept whole.
QString cHttpServerProcessing::GetRequestPath(const QString& request) {
    QString rest = request;
    qsizetype blank = rest.indexOf(u' ');
    if (blank >= 0) rest = rest.mid(blank + 1);
    blank = rest.indexOf(u' ');
    if (blank >= 0) rest.truncate(blank);
    const qsizetype question = rest.indexOf(u'?');
    if (question >= 0) rest.truncate(question);
    return rest;
}

// Unlike GetRequestPath, a request without a blank has no query. "GET /TXMESSAGE?MSGSUBJECT=hi
// HTTP/1.1" gives "MSGSUBJECT=hi".
QString cHttpServerProcessing::GetQueryString(const QString& request) {
    const qsizetype blank = request.indexOf(u' ');
    if (blank < 0) return QString();
    QString target = request.mid(blank + 1);
    const qsizetype next = target.indexOf(u' ');
    if (next >= 0) target.truncate(next);
    const qsizetype question = target.indexOf(u'?');
    return question < 0 ? QString() : target.mid(question + 1);
}

QList<RequestParameter> cHttpServerProcessing::Parameters(const QString& query, const QString& body) const {
    // The joining "&" is trimmed where the query or the body is empty, so an empty query with an
    // empty body gives no parameters. An inner "&&" still gives a parameter with an empty name.
    QString text = query + u'&' + body;
    if (text.startsWith(u'&')) text.remove(0, 1);
    if (text.endsWith(u'&')) text.chop(1);
    QList<RequestParameter> params;
    if (text.isEmpty()) return params;
    for (const QString& piece : text.split(u'&')) {
        const qsizetype equals = piece.indexOf(u'=');
        if (equals < 0) {
            // A piece without "=" keeps its name undecoded and gets an empty value.
            params.append({piece, QString()});
        } else {
            params.append({UrlDecode(m_f.Os.Codec, QStringView(piece).left(equals)),
                           UrlDecode(m_f.Os.Codec, QStringView(piece).mid(equals + 1))});
        }
    }
    return params;
}

QString cHttpServerProcessing::ProcessData(const QString& request) {
    // Cleared first, so that an answer given at once never carries the last answer's file, bytes
    // or pending Later.
    ServedFile.clear();
    ServedBytes.clear();
    Later.reset();
    if (request.isEmpty()) return QStringLiteral("Error in request");
    const QString path = GetRequestPath(request);
    DebugLine(path);
    const QString query = GetQueryString(request);
    QString body;
    const qsizetype c = request.indexOf(QLatin1String("\r\n\r\n"));
    // The body needs at least two characters (a single one is dropped).
    if (c >= 0 && request.size() > c + 5) {
        // Blanks at both ends are trimmed and every CRLF inside is removed, so a body that wraps
        // over several lines becomes one line.
        body = request.mid(c + 4);
        qsizetype from = 0, to = body.size();
        while (from < to && body[from] == u' ') ++from;
        while (to > from && body[to - 1] == u' ') --to;
        body = body.mid(from, to - from).remove(QLatin1String("\r\n"));
    }
    QString result;
    bool handled = false;
    ProcessCommand(path, query, body, result, handled);
    if (handled) return result;
    // A file that is read on the writer gives nullopt; the empty text returned here stands while
    // Later brings the answer.
    return LoadStaticFile(path).value_or(QString());
}

void cHttpServerProcessing::ProcessCommand(const QString& path, const QString& query, const QString& body,
                                           QString& result, bool& handled) {
    handled = false;
    enum { None, Send, SentMessage, ReceivedMessage, Status } command = None;
    // The tests run in this order and match anywhere in the path, in any letter case. So
    // "/x/requesttxmsg.htm" counts as a command, and a path holding "/TXMESSAGE" is always taken
    // as a send.
    if (Contains(path, "/TXMESSAGE")) command = Send;
    else if (Contains(path, "REQUESTTXMSG")) command = SentMessage;
    else if (Contains(path, "REQUESTRXMSG")) command = ReceivedMessage;
    else if (Contains(path, "/REQUESTMSGSTATUS")) command = Status;
    if (command == None) return;
    handled = true;
    // A throw from the parameters or a page becomes "Unknown error" with a debug line; the request
    // still counts as handled.
    try {
        const QList<RequestParameter> params = Parameters(query, body);
        switch (command) {
            case Send:
                result = params.isEmpty() ? QStringLiteral("Error, missing parameter(s).") : SendMessagePage(params);
                break;
            case SentMessage:
            case ReceivedMessage: {
                // Only the first parameter counts, and its name must be ID in any letter case.
                if (params.isEmpty() || !SameName(params.first().Name, "ID")) {
                    result = QStringLiteral("Error, function parameter missing.");
                    break;
                }
                // The message file is read on the data disk's writer: the request waits for it,
                // the window does not.
                if (command == SentMessage) SentMessagePage(params.first().Value);
                else ReceivedMessagePage(params.first().Value);
                break;
            }
            case Status: {
                if (params.isEmpty()) {
                    result = QStringLiteral("Error, function parameter missing.");
                    break;
                }
                QString s;
                if (SameName(params.first().Name, "REF")) {
                    QString status;
                    GetOutBox(m_m).GetIndexValue(0, params.first().Value, 8, status);
                    // The ref comes from the request and the status from the outbox index; both
                    // are escaped before they go into the page.
                    s = QStringLiteral("Ref:") + params.first().Value.toHtmlEscaped() + QStringLiteral("<br>Status:") +
                        status.toHtmlEscaped();
                } else {
                    s = QStringLiteral("Error, function parameter missing.");
                }
                result = QStringLiteral("<HTML><BODY>") + s + QStringLiteral("</BODY></HTML>");
                break;
            }
            case None: break;
        }
    } catch (const std::exception& e) {
        DebugLine(QStringLiteral("Request failed: ") + QString::fromUtf8(e.what()));
        result = QStringLiteral("Unknown error");
    } catch (...) {
        DebugLine(QStringLiteral("Request failed"));
        result = QStringLiteral("Unknown error");
    }
}

void cHttpServerProcessing::ReceivedMessagePage(const QString& name) {
    // Later is set before the read is handed over. If the page comes before the caller takes
    // Later, Give keeps it until Take.
    auto later = std::make_shared<LaterAnswer>();
    Later = later;
    // The page comes made, in the code page's bytes.
    GetInbox(m_m).GetInBoxMessage(name, nullptr,
                                  [later](const StoredMessagePage& page) { later->Give(Body{{}, {}, page.Page}); });
}

void cHttpServerProcessing::SentMessagePage(const QString& name) {
    struct Parts {
        // Counts down from 2, one for each read, so the page is put together when the second read
        // arrives, whichever read that is.
        int Missing = 2;
        QString Script;
        QByteArray Message;
    };
    auto later = std::make_shared<LaterAnswer>();
    Later = later;
    auto parts = std::make_shared<Parts>();
    // The codec is captured as a copy, so building the page does not depend on the handler, which
    // may be gone by then.
    const auto oneCame = [later, parts, codec = m_f.Os.Codec] {
        if (--parts->Missing > 0) return;
        // The message's page comes made; only the frame around it is encoded here.
        const QByteArray before = codec.Encode(QStringLiteral("<script type=\"text/javascript\">") + parts->Script +
                                               QStringLiteral("</script><html><body onload='MainDecode()'>"));
        const QByteArray after = "</body></html>";
        QByteArray page;
        page.reserve(before.size() + parts->Message.size() + after.size());
        page.append(before).append(parts->Message).append(after);
        later->Give(Body{{}, {}, page});
    };
    GetOutBox(m_m).GetOutBoxMessage(name, nullptr, [parts, oneCame](const StoredMessagePage& page) {
        parts->Message = page.Page;
        oneCame();
    });
    // A missing or failed decode.js gives an empty script and a line in ErrorLog.txt, and the page
    // is still sent.
    HtmlPageFiles(m_f).ReadDecodeScript(nullptr, [codec = m_f.Os.Codec, log = m_log, parts, oneCame](const FileRead& read) {
        parts->Script = DecodeScriptText(codec, *log, read);
        oneCame();
    });
}

QString cHttpServerProcessing::SendMessagePage(const QList<RequestParameter>& params) {
    // The settings supply the defaults. In a request's parameters, the last address or
    // address-book entry decides toBook.
    QString format = ReadSetting(m_f, kDefaultMsgFormat);
    QString address = ReadSetting(m_f, kDefaultMsgAddress);
    QString entries, subject, text;
    bool toBook = false;
    for (const RequestParameter& p : params) {
        if (SameName(p.Name, "MSGTYPE")) continue;
        if (SameName(p.Name, "MSGFORMAT")) {
            format = p.Value;
        } else if (SameName(p.Name, "MSGADDRESS")) {
            address = p.Value;
            toBook = false;
        } else if (SameName(p.Name, "MSGADRBOOKENTRY")) {
            entries = p.Value;
            toBook = true;
        } else if (SameName(p.Name, "MSGSUBJECT")) {
            subject = p.Value;
        } else if (SameName(p.Name, "MSGTEXT") || !p.Value.isEmpty()) {
            text += u',' + p.Value;
        }
    }
    if (text.startsWith(u',')) text.remove(0, 1);
    quint8 presentation = 1;
    // "5-bit" gives 0 and "8-bit" gives 2; any other format gives 1. Only a send to an address
    // passes this presentation on.
    if (SameName(format, "5-bit")) presentation = 0;
    else if (SameName(format, "8-bit")) presentation = 2;
    return toBook ? SendToAddressBookEntry(entries, subject, text) : SendToAddress(address, 0, presentation, subject, text);
}

QString cHttpServerProcessing::SendToAddressBookEntry(const QString& entries, const QString& subject,
                                                      const QString& text) {
    try {
        // Where Send is set, its result code is answered at once and CTransmission is not used.
        if (Send) {
            QString body = text, ref;
            return SendResultPage(m_f, Send(true, entries, 1, subject, body, ref), ref);
        }
        // The lambda captures by reference: SendAnswerPage calls it before returning, so entries,
        // subject and text are still alive then.
        return SendAnswerPage([&](QObject* receiver, CTransmission::SendAnswered answered) {
            CTransmission(m_m).SendMessageToAddressBookEntry(entries, subject, text, receiver, std::move(answered));
        });
    } catch (...) {
        return kUnknownSendError;
    }
}

QString cHttpServerProcessing::SendToAddress(const QString& address, quint8 msgType, quint8 msgFormat,
                                             const QString& subject, const QString& text) {
    try {
        if (Send) {
            QString body = text, ref;
            return SendResultPage(m_f, Send(false, address, msgFormat, subject, body, ref), ref);
        }
        return SendAnswerPage([&](QObject* receiver, CTransmission::SendAnswered answered) {
            CTransmission(m_m).SendMessageToAddress(address, msgType, msgFormat, subject, text, receiver,
                                                    std::move(answered));
        });
    } catch (...) {
        return kUnknownSendError;
    }
}

QString cHttpServerProcessing::SendAnswerPage(
    const std::function<void(QObject* receiver, CTransmission::SendAnswered)>& send) {
    struct Pending {
        bool Returned = false;
        std::optional<QString> Now;
        std::shared_ptr<LaterAnswer> Later = std::make_shared<LaterAnswer>();
    };
    auto pending = std::make_shared<Pending>();
    // The answer may come at once (a refusal), or from the disk's answer after this has returned;
    // it reaches the browser either way, whatever became of this handler.
    send(nullptr, [&f = m_f, pending](const CTransmission::SendAnswer& answer) {
        const QString page = SendResultPage(f, answer.Code, answer.Ref);
        if (pending->Returned) pending->Later->Give(page);
        else pending->Now = page;
    });
    // Set right after send returns. An answer that came during the call is in Now and is returned
    // at once; one that comes later goes to Later->Give.
    pending->Returned = true;
    if (pending->Now) return *pending->Now;
    // Later is set only here, for an answer still to come; an answer given at once leaves Later as
    // ProcessData reset it.
    Later = pending->Later;
    return {};
}

void cHttpServerProcessing::LaterAnswer::Take(std::function<void(const Body& body)> answer) {
    m_answer = std::move(answer);
    // Where a body has already come, it is delivered at once; otherwise the answer waits for Give.
    if (m_ready && m_answer) m_answer(m_body);
}

void cHttpServerProcessing::LaterAnswer::Give(const Body& body) {
    if (m_answer) {
        m_answer(body);
        return;
    }
    // A body that comes before Take is kept, and a second one overwrites it. Once Take has run,
    // each Give goes straight to the answer.
    m_body = body;
    m_ready = true;
}

}  // namespace tidepost
