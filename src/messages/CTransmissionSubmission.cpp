// Saving the formatted message, uploading and submitting it, and its first line in the outbox log.
#include <QPointer>
#include <QStringList>

#include "foundation/Definitions.h"
#include "foundation/Foundation.h"
#include "foundation/RuntimeError.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/UsefullFileRoutines.h"
#include "foundation/UsefullRoutines.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "link/UploadChecks.h"
#include "messages/CTransmission.h"
#include "messages/DeliveryStatus.h"
#include "messages/MessageFileNames.h"
#include "messages/Messages.h"
#include "messages/SentItemsGrid.h"
#include "messages/LogFolder.h"
#include "platform/IClock.h"

namespace tidepost {

namespace {

constexpr quint8 kFormatted = 16;
constexpr quint8 kEmail = 0;
constexpr quint8 kDnid = 6;
// The transceiver's file names, and so the upload check, have exactly this many characters.
constexpr int kTransceiverNameLength = 12;

// A name the transceiver stores and lists as it was uploaded.
bool IsTransceiverFileName(const QString& name) {
    return name.size() == kTransceiverNameLength && IsPlainFileName(name);
}

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsExtensionCharacter(QChar c) {
    return IsAsciiDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u',';
}
bool AllOf(const QString& text, bool (*allowed)(QChar)) {
    for (QChar c : text)
        if (!allowed(c)) return false;
    return true;
}

// A text as one field of the log: a ";" would start another field, a line break another line.
QString LogField(const QString& text) { return FlattenText(QString(text).replace(u';', u',')); }

}  // namespace

bool CTransmission::SaveFileInOutBox() {
    const Foundation& f = m_messages.F;
    // Without a folder (or a name) the file would land somewhere else.
    if (f.gOutboxDir.isEmpty() || !IsPlainFileName(m_outFileName)) return false;
    m_submission.Name = m_outFileName;
    m_submission.File = f.Os.Codec.Encode(m_message.TextField + kCrLf);
    return true;
}

bool CTransmission::TransferMessage() {
    if (m_status < kFormatted) return false;
    return PrepareUpload(m_outFileName, m_message.TextField);
}

bool CTransmission::TransferMessageNew(const QString& strMsgText, const QString& strFileName) {
    const Foundation& f = m_messages.F;
    if (f.gOutboxDir.isEmpty() || !IsTransceiverFileName(strFileName)) return false;
    m_submission.Name = strFileName;
    m_submission.File = f.Os.Codec.Encode(strMsgText + kCrLf);
    return PrepareUpload(strFileName, strMsgText);
}

bool CTransmission::PrepareUpload(const QString& name, const QString& text) {
    if (!IsTransceiverFileName(name)) return false;
    // The engine streams the file's text: the file made must hold exactly the text announced, and
    // its line end.
    if (m_submission.Name != name || m_submission.File != m_messages.F.Os.Codec.Encode(text + kCrLf)) return false;
    const QString upload = "tr " + name + " -b " + QString::number(text.size());
    const QString check = "ls " + name;
    const Link& link = m_messages.L;
    if (!IsCommandAllowed(link, upload) || !IsCommandAllowed(link, check)) return false;
    m_submission.Upload = upload;
    m_submission.Check = check;
    m_submission.Size = static_cast<qint32>(text.size());
    return true;
}

QString CTransmission::TxLine(const TxOptions& o) {
    if (!IsTransceiverFileName(o.FileName)) return {};
    // The option values come from files and callers; a blank or a line break would make another
    // option or another command of them.
    if (o.Les.isEmpty() || !AllOf(o.Les, IsAsciiDigit)) return {};
    if (o.Service.isEmpty() || !AllOf(o.Service, IsAsciiDigit)) return {};
    if (!AllOf(o.DestinationExt, IsExtensionCharacter)) return {};
    if (!AllOf(o.Time, IsAsciiDigit) || !AllOf(o.Date, IsAsciiDigit)) return {};

    QString line = "tx " + o.FileName + " -c " + o.Les;
    if (!o.Time.isEmpty()) line += " -h " + o.Time;
    if (!o.Date.isEmpty()) line += " -y " + o.Date;
    line += " -s " + o.Service + " -t " + QString::number(o.Destination) + " -l " + QString::number(o.Presentation);
    if (!o.DestinationExt.isEmpty()) line += " -e " + o.DestinationExt;
    if (o.Priority == kDistressPriority) line += " -a";
    if (!o.Print) line += " -n";
    if (o.Confirmation) line += " -v";
    return line.trimmed();
}

bool CTransmission::SendMessage() {
    const QString line = TxLine({m_outFileName, LESUsed, m_transmissionTime, m_transmissionDate,
                                 QString::number(m_service), m_destinationCode, m_presentation, m_destinationExt,
                                 Priority, m_printMessage, m_requestConfirmation});
    if (line.isEmpty()) return false;
    if (!IsCommandAllowed(m_messages.L, line)) return false;
    m_submission.Tx = line;
    m_submission.TxAsCommand = false;
    m_submission.Distress = Priority == kDistressPriority;
    m_status += 32;
    return true;
}

bool CTransmission::SendMessageNew(const QString& strFileName, const QString& strLes, const QString& strTime,
                                   const QString& strDate, const QString& strService, quint8 strDestination,
                                   quint8 strPresentation, const QString& strDestinationExt, quint8 iPriority,
                                   bool bPrintMsg, bool bConf, qint16& iStatus) {
    const QString line = TxLine({strFileName, strLes, strTime, strDate, strService, strDestination, strPresentation,
                                 strDestinationExt, iPriority, bPrintMsg, bConf});
    if (line.isEmpty()) return false;
    if (!IsCommandAllowed(m_messages.L, line)) return false;
    // Queued as a command line, so it ends in CR LF.
    m_submission.Tx = line;
    m_submission.TxAsCommand = true;
    m_submission.Distress = iPriority == kDistressPriority;
    iStatus += 32;
    return true;
}

bool CTransmission::WriteOutLog(quint8 Index, quint8 Presentation, const QString& ToAlias, const QString& CcAlias,
                                const QString& BCcAlias) {
    Foundation& f = m_messages.F;
    if (f.gOutboxDir.isEmpty()) return false;
    QStringList cells;
    try {
        for (quint8 list = 0; list < 3; ++list) {
            const QString cell = m_message.GetAddressCell(Index, Presentation, list);
            if (!cell.isEmpty()) cells << cell;
        }
    } catch (const RuntimeError&) {
        return false;
    }
    const bool rescue = ToAlias == kSearchAndRescue;
    const QString addresses = cells.join(u',');
    QString destination;
    if (Index == kEmail) destination = addresses.isEmpty() ? QStringLiteral("-") : addresses;
    else if (Index == kDnid) destination = m_destinationExt;
    else destination = rescue ? QStringLiteral("MRCC") : addresses;

    QString bits = Index < f.DestinationTypeNames.size() ? f.DestinationTypeNames.at(Index) : QString();
    switch (m_presentation) {
    case 6: bits += " 5 Bit"; break;
    case 0: bits += " 7 Bit"; break;
    case 7: bits += " 8 Bit"; break;
    default: break;
    }
    if (m_presentation == 0 && rescue) bits = QStringLiteral("Distress message");

    const QDateTime now = f.Os.Clock->Now();
    const QStringList fields = {
        m_outFileName,
        LogField(destination),
        LogField(LESUsed),
        bits,
        now.toString(QStringLiteral("yy-MM-dd")),
        now.toString(QStringLiteral("hh:mm")),
        " " + QString::number(m_message.TextField.size()),
        kNoReference,
        DeliveryStatus::Initiated,
        m_requestConfirmation ? QStringLiteral("1") : QStringLiteral("0"),
        m_printMessage ? QStringLiteral("1") : QStringLiteral("0"),
        QStringLiteral("0"),
        QStringLiteral("0"),
        now.toString(QStringLiteral("dd")),
        now.toString(QStringLiteral("MM")),
        now.toString(QStringLiteral("hh")),
        now.toString(QStringLiteral("mm")),
        LogField(ToAlias),
        LogField(CcAlias),
        LogField(BCcAlias),
        // The subject stays as typed, ";" included: it is the last field.
        FlattenText(m_message.Subject),
    };
    m_submission.LogLine = fields.join(u';');
    m_status += 64;
    return true;
}

void CTransmission::Submit(bool tell, QObject* receiver, SubmitDone done, std::function<bool()> goAhead) {
    Messages& m = m_messages;
    const Submission s = m_submission;
    const bool showInView = !DeferSentItemsReload;
    const auto answer = [receiver = QPointer<QObject>(receiver), hasReceiver = receiver != nullptr,
                         done = std::move(done)](SubmitEnd end) {
        if (done && (!hasReceiver || receiver)) done(end);
    };
    // Nothing to submit: a step before was left out or failed.
    if (s.Name.isEmpty() || s.Upload.isEmpty() || s.Tx.isEmpty() || s.LogLine.isEmpty()) {
        answer(SubmitEnd::NotLogged);
        return;
    }
    if (s.Distress) {
        // A message to the rescue services goes now, streamed from memory; its line is in the
        // log's copy before it goes, where the transceiver's reports find it. The sent items show
        // it once its line is on the disk: a view loaded meanwhile leaves it out, whoever loaded it.
        m.SentItems.SubmitAtOnce(s.Name, s.File, m.F.Os.Codec.Encode(s.LogLine), [&m](const QByteArray& line) {
            try {
                ShowNewSentItem(m, m.F.Os.Codec.Decode(line));
            } catch (const RuntimeError&) {
                // The view shows the line when it is opened next.
            }
        });
        answer(QueueSubmission(m, s, false));
        return;
    }
    // The sent items' owner answers on the window thread, whatever became of the caller.
    m.SentItems.Submit(s.Name, s.File, m.F.Os.Codec.Encode(s.LogLine), tell, nullptr,
                       [&m, s, showInView, answer, goAhead](const FileError& file, const FileError& line) {
                           if (file) return answer(SubmitEnd::FileNotWritten);
                           if (line) return answer(SubmitEnd::NotLogged);
                           SubmitEnd end = SubmitEnd::CalledOff;
                           if (!goAhead || goAhead()) end = QueueSubmission(m, s, showInView);
                           // Nothing of it was queued, so nothing of it reaches the transceiver.
                           if (end != SubmitEnd::Submitted) m.SentItems.UploadGone(s.Name);
                           answer(end);
                       });
}

CTransmission::SubmitEnd CTransmission::QueueSubmission(Messages& m, const Submission& s, bool showInView) {
    Link& link = m.L;
    // Queued, the submission goes out whatever follows: the sent items show it from now on.
    if (showInView) {
        try {
            ShowNewSentItem(m, s.LogLine);
        } catch (const RuntimeError&) {
            // The view shows the line when it is opened next.
        }
    }
    if (!QueueCommand(link, s.Upload, true, false)) {
        FailUpload(link, s.Name);
        return SubmitEnd::UploadRefused;
    }
    if (!QueueCommand(link, s.Check, true, false)) {
        FailUpload(link, s.Name);
        return SubmitEnd::UploadRefused;
    }
    // The upload streams the file's text from here, never from the disk.
    BeginSentFileCheck(link, s.Name, s.Size, s.File, s.Distress);
    if (s.TxAsCommand) {
        if (!QueueCommand(link, s.Tx, true, false)) {
            FailUpload(link, s.Name);
            return SubmitEnd::SubmissionRefused;
        }
    } else {
        if (!IsCommandAllowed(link, s.Tx)) {
            FailUpload(link, s.Name);
            return SubmitEnd::SubmissionRefused;
        }
        link.Dialogue.CommandQueue += s.Tx + u'\n';
        DialogueWorkArrived(link);
    }
    return SubmitEnd::Submitted;
}

}  // namespace tidepost
