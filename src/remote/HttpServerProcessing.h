#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "messages/CTransmission.h"

class QObject;

namespace tidepost {

struct Foundation;
struct FileRead;
struct Messages;
class AnsiCodec;
class FormsFolderCopy;
class FormsPageReader;
class ILog;

// One parameter of a request, query first, then body, in order of appearance.
struct RequestParameter {
    QString Name;
    QString Value;
};

// Turns the text of one request of the forms server into the body of its answer: one of the
// commands (send a message, show a sent or received message, the delivery status of a sent
// message) or a file of the forms folder with its template tags filled. Keeps nothing from one
// request to the next but its log and what spares the disk: its pages as last read
// (FormsPageReader). A page of the forms folder that its copy in memory holds (Folder) is
// answered at once; every other file (a page not held, a message,
// decode.js) is read on the data disk's writer: such a request is answered Later, once the read
// came, and the window never waits for the disk.
//
// Its members are defined by topic: HttpServerProcessing.cpp the request, its commands and their
// pages; HttpServerProcessingTemplates.cpp the forms folder and its files with their template tags
// (FormsFolder, CurrentFormsFolder, LoadStaticFile, FolderResolutions, PageChangeLooks,
// ReplaceTemplateTags and DecodeScriptText).
class cHttpServerProcessing {
public:
    cHttpServerProcessing(Foundation& f, Messages& m);
    ~cHttpServerProcessing();
    cHttpServerProcessing(const cHttpServerProcessing&) = delete;
    cHttpServerProcessing& operator=(const cHttpServerProcessing&) = delete;

    // The body of the answer to `request` (one character per byte).
    QString ProcessData(const QString& request);

    // The server's round of the request being answered (LoopbackHttpServer::ReadRound): the forms
    // folder's pages are looked at once a round, after all its requests arrived. 0: unknown, looked at
    // for each request.
    quint64 ReadRound = 0;
    // The forms folder as last read with its pages, which are answered from it; null: every page
    // is read on the data disk's writer.
    FormsFolderCopy* Folder = nullptr;
    // The address and port the server is bound to, as the server tags show them.
    QString ServerIP = QStringLiteral("127.0.0.1");
    QString ServerPort = QStringLiteral("80");
    // The file the last answer served, for its content type; empty for a command's answer and for
    // a file that could not be served.
    QString ServedFile;
    // The answer's bytes in the code page when the last answer served a kept page without template
    // tags (encoded once, when it was kept), or a message page (made where its file was read);
    // empty otherwise: the answer is to be encoded.
    QByteArray ServedBytes;

    // A send to an address (toBook false) or to address-book entries; gives a send result code
    // and the outbox file name. Empty: the message goes through CTransmission. Tests plug in here.
    using Sender = std::function<qint16(bool toBook, const QString& to, quint8 format, const QString& subject,
                                        QString& text, QString& ref)>;
    Sender Send;

    // An answer that comes after ProcessData has returned: a send is answered once its file and
    // its log line are on the disk, a message page once its file has been read on the data disk's
    // writer, and the window never waits for that. The caller hands over
    // where the body goes (Take) before the event loop runs again; a body that came before goes
    // there at once.
    struct Body {
        QString Text;
        // As ServedFile and ServedBytes, for this answer.
        QString ServedFile;
        QByteArray ServedBytes;
    };
    class LaterAnswer {
    public:
        void Take(std::function<void(const Body& body)> answer);
        void Give(const Body& body);
        void Give(const QString& text) { Give(Body{text, {}, {}}); }

    private:
        std::function<void(const Body&)> m_answer;
        Body m_body;
        bool m_ready = false;
    };
    // Set by the last ProcessData whose answer comes later (its return value then is empty);
    // null where it answered at once.
    std::shared_ptr<LaterAnswer> Later;

    static QString GetRequestPath(const QString& request);
    static QString GetQueryString(const QString& request);
    // The parameters of the query and the body: "&" between them, each "name=value" decoded.
    QList<RequestParameter> Parameters(const QString& query, const QString& body) const;

    // The forms folder: the data folder and the setting "Dir" (default "html").
    QString FormsFolder() const;
    // The file that the request path names inside the forms folder, its template tags filled, or
    // the error text: at once where no disk is needed (a name refused, a page Folder holds), else
    // nothing, and the answer comes Later, once the file was read on the data disk's writer. Names
    // leading out of the folder are missing files.
    std::optional<QString> LoadStaticFile(const QString& path);
    // The page with every template tag replaced by its value.
    QString ReplaceTemplateTags(QString page);
    // The text of "html/decode.js" of the data folder as its read found it, or "" (and a line in
    // ErrorLog.txt).
    static QString DecodeScriptText(const AnsiCodec& codec, ILog& log, const FileRead& read);
    // How often the forms folder's real path has been worked out (once for each setting it had,
    // and when a file was missing because the folder had moved).
    int FolderResolutions() const;
    // How often the watch of the pages' folders was asked whether they changed.
    int PageChangeLooks() const;

private:
    void ProcessCommand(const QString& path, const QString& query, const QString& body, QString& result,
                        bool& handled);
    QString SendMessagePage(const QList<RequestParameter>& params);
    // The pages of one sent or received message, answered Later once read.
    void SentMessagePage(const QString& name);
    void ReceivedMessagePage(const QString& name);
    QString SendToAddressBookEntry(const QString& entries, const QString& subject, const QString& text);
    QString SendToAddress(const QString& address, quint8 msgType, quint8 msgFormat, const QString& subject,
                          const QString& text);
    // The page of a send's answer, once it comes; at once where it came before this returns.
    QString SendAnswerPage(const std::function<void(QObject* receiver, CTransmission::SendAnswered)>& send);
    void DebugLine(const QString& text);
    // FormsFolder as of this request.
    QString CurrentFormsFolder();

    Foundation& m_f;
    Messages& m_m;
    // Shared with the reads under way, whose lines may come after the handler went.
    std::shared_ptr<ILog> m_log;
    // Used by the writer's jobs alone, one after the other; shared with them, as a job may end
    // after the handler went.
    std::shared_ptr<FormsPageReader> m_pages;
    // The receiver of the reads' answers: none reaches a handler that went.
    std::unique_ptr<QObject> m_alive;
};


}  // namespace tidepost
