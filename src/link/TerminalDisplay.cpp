#include "link/TerminalDisplay.h"

#include <QVariantList>
#include <algorithm>

#include "foundation/MessageBoxQueue.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/UsefullRoutines.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "link/ITerminalWindow.h"
#include "link/Link.h"
#include "link/LinkIo.h"
#include "link/ReplyLimits.h"
#include "link/UploadChecks.h"
#include "platform/ISerialControl.h"
#include "platform/ISocketControl.h"

namespace tidepost {

namespace {

constexpr int kTerminalKeepCharacters = 10000;
const QString kCheckGps = QStringLiteral("CheckGPS");

// The prompt came, or the link is gone: all that was read is shown whole.
void EndPassThrough(Link& link) {
    LinkTransfer& t = link.Transfer;
    t.PassThroughActive = false;
    t.PassThroughLeft = -1;
    t.TerminalKey.clear();  // a key typed after the end is no part of the upload
    t.ShowWholeReply = true;
    link.Dialogue.DialogueState = 2;
    SetReceiveThreshold(link, 1);
    DialogueWorkArrived(link);
}

// The keys typed since the last step, on the serial port when it is open, else on the socket.
void SendTypedKeys(Link& link) {
    LinkTransfer& t = link.Transfer;
    if (t.TerminalKey.isEmpty()) return;
    const QByteArray keys = link.F.Os.Codec.Encode(t.TerminalKey);
    bool sent = false;
    if (ISerialControl* serial = OpenSerial(link)) {
        if (serial->Output(keys)) sent = true;
        else LinkFailure(link, serial->LastErrorNumber(), serial->LastErrorDescription());
        t.TerminalKey.clear();
    }
    if (ISocketControl* socket = t.TerminalKey.isEmpty() ? nullptr : ConnectedSocket(link)) {
        if (socket->SendData(keys)) sent = true;
        else LinkFailure(link, socket->LastErrorNumber(), socket->LastErrorDescription());
        t.TerminalKey.clear();
    }
    if (sent && t.PassThroughLeft > 0) t.PassThroughLeft = std::max<qint64>(0, t.PassThroughLeft - keys.size());
}

// The byte count of an echoed upload command: the number after its "-b"; -1 when it has none.
qint64 AnnouncedUploadSize(const QString& echo) {
    qsizetype end = 0;
    while (end < echo.size() && echo.at(end) != u'\r' && echo.at(end) != u'\n') ++end;
    const QStringList words = echo.left(end).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const qsizetype b = words.indexOf(QStringLiteral("-b"));
    if (b < 0 || b + 1 >= words.size()) return -1;
    bool ok = false;
    const qint64 size = words.at(b + 1).toLongLong(&ok);
    return ok && size >= 0 ? size : -1;
}

// The terminal window has gone while the transceiver may still read the typed upload. What it
// still expects is sent as blanks, which keep the file a plain text, so that it ends the upload
// and answers with its prompt; that answer is waited for like any reply, so no command goes out
// into the upload. The operator learns what the file on the transceiver now holds.
void FinishTypedUpload(Link& link) {
    LinkTransfer& t = link.Transfer;
    LinkDialogue& d = link.Dialogue;
    SendTypedKeys(link);  // typed before the window went
    const qint64 left = t.PassThroughLeft;
    t.PassThroughActive = false;
    t.PassThroughLeft = -1;
    t.ShowWholeReply = false;
    qint64 writing = 0;
    if (left > 0) {
        WriteToLinks(link, QByteArray(left, ' '));
        writing = LineTimeMs(link, left);
        Foundation& f = link.F;
        const QString text = MlText(f, 4140,
                                    "The terminal window was closed while the transceiver was still reading the "
                                    "upload of '%0'.\r\nThe characters it still expected (%1) were sent as blanks, "
                                    "so the file '%0'\r\non the transceiver holds what was typed followed by those "
                                    "blanks.");
        QueueMessageBox(f, FormatMlString(text, QVariantList{t.PassThroughFile, left}), MlText(f, 12, "Info"));
    }
    d.DialogueState = 1;
    SetReceiveThreshold(link, 1);
    // The time-out counts from when the blanks have gone out on the line.
    StampActivity(link);
    d.LastActivityTime += writing;
    DialogueWorkArrived(link);
}

QString ReadWaiting(Link& link) {
    if (ISerialControl* serial = OpenSerial(link)) {
        const QString chunk = link.F.Os.Codec.Decode(serial->Input());
        if (!serial->PortOpen()) LinkFailure(link, serial->LastErrorNumber(), serial->LastErrorDescription());
        return chunk;
    }
    if (ISocketControl* socket = ConnectedSocket(link)) return link.F.Os.Codec.Decode(socket->GetData());
    return {};
}

}  // namespace

void ShowReplyInTerminal(Link& link) {
    ITerminalWindow* terminal = link.Windows.TerminalModeForm;
    if (terminal == nullptr) return;
    const LinkDialogue& d = link.Dialogue;
    const QString& reply = d.ReplyBuffer;
    QString text;
    if (link.Transfer.ShowWholeReply || reply == d.CurrentPrompt) {
        text = reply;
    } else {
        const qsizetype echoEnd = reply.indexOf(d.EchoTerminator);
        if (echoEnd >= 0) text = reply.mid(echoEnd + d.EchoTerminator.size());
    }
    terminal->KeepLastCharacters(kTerminalKeepCharacters);
    text = LfToCrLf(RemoveStxEtx(text));
    QString& tag = link.Polls.TerminalModeFormTag;
    if (text.contains(QLatin1String("Test Summary:")) && tag == kCheckGps) {
        tag.clear();
        return;
    }
    terminal->AppendText(text);
    terminal->MoveCaretToEnd();
}

void PassThroughStep(Link& link) {
    LinkDialogue& d = link.Dialogue;
    LinkTransfer& t = link.Transfer;
    if (!t.PassThroughActive) {
        t.PassThroughTyped = false;
        if (!TransceiverPromptAtEnd(d.ReplyBuffer).isEmpty()) {
            // The shell refused the upload and is back at its prompt, which came with the echo
            // (shown already): it reads no upload, and there is no further answer to wait for.
            t.TerminalKey.clear();
            d.ReplyBuffer.clear();
            d.DialogueState = 0;
            SetReceiveThreshold(link, 1);
            DialogueWorkArrived(link);
            return;
        }
        t.PassThroughActive = true;
        t.PassThroughFile = EchoedFileName(d.ReplyBuffer);
        t.PassThroughLeft = AnnouncedUploadSize(d.ReplyBuffer);
        SetReceiveThreshold(link, 0);
        d.ReplyBuffer.clear();  // the echo has been shown
    }
    if (!TerminalVisible(link)) {
        FinishTypedUpload(link);
        return;
    }
    SendTypedKeys(link);
    d.ReplyBuffer += ReadWaiting(link);
    const bool atPrompt = d.ReplyBuffer.size() >= d.CurrentPrompt.size() && d.ReplyBuffer.endsWith(d.CurrentPrompt);
    const bool linkLost = !link.F.gSession.MesConnected() || (OpenSerial(link) == nullptr && ConnectedSocket(link) == nullptr);
    if (atPrompt || linkLost) EndPassThrough(link);
}

}  // namespace tidepost
