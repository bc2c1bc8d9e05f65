#pragma once
#include <QString>
#include <QStringView>

namespace tidepost {

// The texts of the status field of the outbox log, compared exactly (letter case included).
// A confirmation report's failure code follows its status: ". Error code: '", the code and "'".
namespace DeliveryStatus {
inline const QString Initiated = QStringLiteral("Initiated");
inline const QString Sending = QStringLiteral("Sending");
inline const QString Delivered = QStringLiteral("Delivered");
inline const QString ConfReq = QStringLiteral("ConfReq");
inline const QString ConfOK = QStringLiteral("Conf.OK");   // positive delivery confirmation
inline const QString ConfOk = QStringLiteral("ConfOk");    // answer to a repeated confirmation request
inline const QString ConfOkAlert = QStringLiteral("Conf.Ok");  // an acknowledged distress alert
inline const QString Failed = QStringLiteral("Failed");
inline const QString Unknown = QStringLiteral("Unknown");
inline const QString PcCleared = QStringLiteral("PC Cleared");
inline const QString MesCleared = QStringLiteral("MES Cleared");
// What a report's failure code follows; its closing "'" ends the status.
inline const QString ErrorCodeOpening = QStringLiteral(". Error code: '");

// One of the statuses above, alone or followed by an error code (after any of them: a report puts
// its code after "Conf.OK" as well as after "Failed").
bool IsKnown(QStringView status);
}  // namespace DeliveryStatus

// The reference a submission carries until the transceiver assigns one, and the one of a
// distress alert.
inline const QString kNoReference = QStringLiteral("<None>");
inline const QString kDistressReference = QStringLiteral("-");

}  // namespace tidepost
