#pragma once
#include <QString>
#include <optional>

#include "foundation/Foundation.h"
#include "messages/CTransmission.h"
#include "support/SettleWrites.h"

namespace tidepost::test {

// A one-call send waited for as its caller would: the answer once the writer is done (-1 where
// none came); `text` takes the text as it went and `ref` the outbox file name of the answer.
inline qint16 AnsweredCode(Foundation& f, const std::optional<CTransmission::SendAnswer>& answer, QString& text,
                           QString& ref) {
    SettleWrites(f.Writes);
    if (!answer) return -1;
    text = answer->Text;
    // The outbox file name comes with a submission only.
    if (!answer->Ref.isEmpty()) ref = answer->Ref;
    return answer->Code;
}

inline qint16 SendToAddressNow(Foundation& f, CTransmission& tx, const QString& address, quint8 type, quint8 format,
                               const QString& subject, QString& text, QString& ref) {
    std::optional<CTransmission::SendAnswer> answer;
    tx.SendMessageToAddress(address, type, format, subject, text, nullptr,
                            [&answer](const CTransmission::SendAnswer& a) { answer = a; });
    return AnsweredCode(f, answer, text, ref);
}

inline qint16 SendToEntriesNow(Foundation& f, CTransmission& tx, const QString& entries, const QString& subject,
                               QString& text, QString& ref) {
    std::optional<CTransmission::SendAnswer> answer;
    tx.SendMessageToAddressBookEntry(entries, subject, text, nullptr,
                                     [&answer](const CTransmission::SendAnswer& a) { answer = a; });
    return AnsweredCode(f, answer, text, ref);
}

}  // namespace tidepost::test
