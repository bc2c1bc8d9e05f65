// Sending a text in one call, without the send dialogue: to an address, or to address-book names.
#include <QPointer>
#include <exception>
#include <memory>

#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/RuntimeError.h"
#include "foundation/cErrorLog.h"
#include "messages/AddressSearch.h"
#include "messages/CTransmission.h"
#include "messages/GroupLes.h"
#include "messages/MessageFileNames.h"
#include "messages/Messages.h"
#include "messages/LogFolder.h"
#include "platform/IClock.h"
#include "messages/SendResult.h"

namespace tidepost {

namespace {

constexpr quint8 kDnid = 6;

QString DefaultIsp(Foundation& f) { return GetIniValue(f, QStringLiteral("[Default ISP]")); }

// The callers (the HTTP server, the remote configuration) get a code, never an exception: a
// failure inside gives 0 and its line in the error log.
template <typename Send>
qint16 Guarded(Foundation& f, const char* procedure, Send send) {
    try {
        return send();
    } catch (const RuntimeError& e) {
        ErrorLog(f).AddLine(ComposeErrorText(QString::fromLatin1(procedure), e.Number, e.Description));
    } catch (const std::exception& e) {
        ErrorLog(f).AddLine(ComposeErrorText(QString::fromLatin1(procedure), 0, QString::fromLocal8Bit(e.what())));
    }
    return SendResult::NoGroup;
}

// The answer, while `receiver` lives (or always, without one).
CTransmission::SendAnswered Answering(QObject* receiver, CTransmission::SendAnswered answered) {
    return [receiver = QPointer<QObject>(receiver), hasReceiver = receiver != nullptr,
            answered = std::move(answered)](const CTransmission::SendAnswer& answer) {
        if (answered && (!hasReceiver || receiver)) answered(answer);
    };
}

// The code a submission's end gives.
qint16 CodeOf(CTransmission::SubmitEnd end) {
    switch (end) {
    case CTransmission::SubmitEnd::Submitted: return SendResult::Submitted;
    case CTransmission::SubmitEnd::UploadRefused: return SendResult::UploadFailed;
    case CTransmission::SubmitEnd::SubmissionRefused: return SendResult::SubmissionFailed;
    case CTransmission::SubmitEnd::FileNotWritten:
    case CTransmission::SubmitEnd::NotLogged:
    case CTransmission::SubmitEnd::CalledOff: break;
    }
    return SendResult::LogFailed;
}

}  // namespace

void CTransmission::SendMessageToAddress(const QString& MsgAddress, quint8 iMsgType, quint8 iMsgFormat,
                                        const QString& MsgSubject, const QString& MsgText, QObject* receiver,
                                        SendAnswered answered) {
    const SendAnswered answer = Answering(receiver, std::move(answered));
    const qint16 code = Guarded(m_messages.F, "CTransmission.SendMessageToAddress", [&] {
        return SendToAddress(MsgAddress, iMsgType, iMsgFormat, MsgSubject, MsgText, {}, nullptr, answer);
    });
    if (code >= 0) answer({code, {}, MsgText});
}

qint16 CTransmission::SendToAddress(const QString& MsgAddress, quint8 iMsgType, quint8 iMsgFormat,
                                    const QString& MsgSubject, QString MsgText, const QString& dnidExt,
                                    QObject* receiver, const SendAnswered& answered) {
    Foundation& f = m_messages.F;
    // A line break would reach the text and, as an extension, the "tx" line.
    if (MsgAddress.trimmed().isEmpty() || MsgAddress.contains(u'\r') || MsgAddress.contains(u'\n'))
        return SendResult::BadAddress;
    if (!f.gSession.MesConnected()) return SendResult::NotConnected;
    m_message.TextField = MsgText;

    ISP = DefaultIsp(f);
    Priority = 0;
    // The Inmarsat-C destination code depends on the presentation.
    SetPresentation(iMsgFormat);
    SetDestination(iMsgType, MsgAddress, QString());
    if (iMsgType == kDnid && !dnidExt.isEmpty()) m_destinationExt = dnidExt;
    LESUsed = GroupLes(f, iMsgType);
    if (LESUsed.isEmpty()) return IsProviderType(iMsgType) ? SendResult::NoProviderLes : SendResult::NoDefaultLes;

    LogFolder& store = m_messages.SentItems;
    if (!store.Loaded() && !store.Unusable()) {
        // The send waits for the folder's names, never the window: a copy of this transmission
        // carries it on once they have come.
        auto later = std::make_shared<CTransmission>(*this);
        const auto goOn = [later, MsgAddress, iMsgType, iMsgFormat, MsgSubject, MsgText, dnidExt,
                           receiver = QPointer<QObject>(receiver), hasReceiver = receiver != nullptr, answered] {
            if (hasReceiver && !receiver) return;
            const qint16 code = Guarded(later->m_messages.F, "CTransmission.SendMessageToAddress", [&] {
                return later->SendToAddress(MsgAddress, iMsgType, iMsgFormat, MsgSubject, MsgText, dnidExt,
                                            receiver.data(), answered);
            });
            if (code >= 0) answered({code, {}, MsgText});
        };
        // A folder that cannot be used gives no name: the send answers so.
        store.WhenLoaded(nullptr, goOn, goOn);
        return -1;
    }

    // The name is free as the folder's owner knows it, and taken from now on.
    m_outFileName = store.TakeNewName(f.Os.Clock->Now().date());
    m_message.Subject = MsgSubject;
    // Whatever ends the call before its submission is handed over gives the name back.
    struct GiveBack {
        LogFolder& Store;
        QString Name;
        ~GiveBack() { Store.GiveBack(Name); }
    } giveBack{store, m_outFileName};
    qint16 status = 0;
    if (!FormatMessageNew(MsgAddress, QString(), QString(), MsgSubject, MsgText, iMsgType, iMsgFormat, status))
        return SendResult::FormatFailed;
    if (!TransferMessageNew(MsgText, m_outFileName)) return SendResult::UploadFailed;
    if (!SendMessageNew(m_outFileName, LESUsed, QString(), QString(), QStringLiteral("0"), m_destinationCode,
                        m_presentation, m_destinationExt, 0, false, true, status))
        return SendResult::SubmissionFailed;

    // The log line tells what was submitted: confirmation asked, nothing printed.
    m_transmissionTime.clear();
    m_transmissionDate.clear();
    m_service = 0;
    m_printMessage = false;
    m_requestConfirmation = true;
    Priority = 0;
    m_status = static_cast<quint8>(status);
    QString toAlias = m_message.GetFieldAliases(m_currentGroup.Type, m_currentGroup.Format, 0);
    if (toAlias.isEmpty()) toAlias = MsgAddress;
    if (!WriteOutLog(iMsgType, m_currentGroup.Format, toAlias, QString(), QString())) return SendResult::LogFailed;

    // Answered once the file and its line are on the disk; the owner gives the name back if not.
    giveBack.Name.clear();
    const QString ref = m_outFileName;
    Submit(true, receiver, [answered, ref, MsgText](SubmitEnd end) {
        const qint16 code = CodeOf(end);
        answered({code, code == SendResult::Submitted ? ref : QString(), MsgText});
    });
    return -1;
}

void CTransmission::SendMessageToAddressBookEntry(const QString& MsgEntries, const QString& MsgSubject,
                                                  const QString& MsgText, QObject* receiver, SendAnswered answered) {
    Foundation& f = m_messages.F;
    const SendAnswered answer = Answering(receiver, std::move(answered));
    const qint16 code = Guarded(f, "CTransmission.SendMessageToAddressBookEntry", [&]() -> qint16 {
        if (MsgEntries.isEmpty()) return SendResult::NoEntries;
        RecipientMatrix names;
        if (!NamesToRecipientMatrix(m_messages, MsgEntries.split(u';'), names, 0)) return SendResult::UnknownEntry;
        ISP = DefaultIsp(f);
        m_message.SetAliasMatrix(names);
        SortRecipients(names);
        if (!ConvertAddresses()) return SendResult::ConversionFailed;
        if (!m_addressesFound) return SendResult::NoGroup;
        const auto [type, format] = m_currentGroup;
        return SendToAddress(m_message.GetAddressCell(type, format, 0), type, format, MsgSubject, MsgText,
                             type == kDnid ? m_destinationExt : QString(), nullptr, answer);
    });
    if (code >= 0) answer({code, {}, MsgText});
}

}  // namespace tidepost
