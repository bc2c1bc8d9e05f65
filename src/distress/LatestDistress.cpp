#include "distress/LatestDistress.h"

#include "foundation/Foundation.h"
#include "foundation/MlText.h"

namespace tidepost {

namespace {

constexpr int kValueOffset = 23;
const QChar kEtx(3);

// The text from offset 23 of the label up to the next ETX, trimmed; "" without the label or
// without an ETX at or after that offset.
QString ValueAfter(const QString& reply, const QString& label) {
    const qsizetype a = reply.indexOf(label, 0, Qt::CaseInsensitive);
    if (a < 0) return {};
    const qsizetype e = reply.indexOf(kEtx, a);
    if (e < a + kValueOffset) return {};
    return reply.mid(a + kValueOffset, e - a - kValueOffset).trimmed();
}

QString Translate(const Foundation& f, const QString& value, int acceptedId, const char* accepted) {
    const QString lower = value.toLower();
    if (lower == QLatin1String("none")) return MlText(f, 2332, "none");
    if (lower == QLatin1String("accepted")) return MlText(f, acceptedId, QString::fromLatin1(accepted));
    if (lower == QLatin1String("rejected")) return MlText(f, 2948, "rejected");
    return value;
}

}  // namespace

LatestDistressValues ReadLatestDistressReply(const Foundation& f, const QString& reply) {
    return {Translate(f, ValueAfter(reply, QStringLiteral("Latest Distress  ")), 2848, "received by MRCC"),
            Translate(f, ValueAfter(reply, QStringLiteral("Latest Distress test")), 2849, "successful")};
}

}  // namespace tidepost
