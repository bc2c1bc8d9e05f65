#include "messages/OutboxLine.h"

#include <QString>
#include <QStringList>
#include <algorithm>

#include "foundation/Foundation.h"
#include "foundation/NamesAndMore.h"
#include "messages/DeliveryStatus.h"

namespace tidepost {

OutboxFields SplitOutboxLine(QStringView line) {
    constexpr qsizetype kFullLine = 21;
    OutboxFields fields;
    fields.reserve(kFullLine);
    qsizetype start = 0;
    for (qsizetype semicolon; (semicolon = line.indexOf(u';', start)) >= 0; start = semicolon + 1)
        fields.append(line.mid(start, semicolon - start));
    fields.append(line.mid(start));
    return fields;
}

bool IsOutboxStatusChange(QByteArrayView was, QByteArrayView now) {
    // Latin-1 gives each byte the character of its value, so the fields compare byte for byte.
    const QString wasText = QString::fromLatin1(was);
    const QString nowText = QString::fromLatin1(now);
    const OutboxFields before = SplitOutboxLine(wasText);
    const OutboxFields after = SplitOutboxLine(nowText);
    if (after.size() != before.size() || after.size() < kOutboxMinUpdateFields) return false;
    for (qsizetype k = 0; k < after.size(); ++k)
        if (k != kOutboxRefField && k != kOutboxStatusField && after[k] != before[k]) return false;
    const auto control = [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; };
    for (const int k : {kOutboxRefField, kOutboxStatusField})
        if (std::any_of(after[k].begin(), after[k].end(), control)) return false;
    return DeliveryStatus::IsKnown(after[kOutboxStatusField]);
}

namespace {

// A sent item as the operator finds it in the sent-items view: its file name, its destination and
// the status it is to have.
QString SentItemName(const QString& line) {
    const OutboxFields fields = SplitOutboxLine(line);
    QString name = fields[0].toString();
    if (fields.size() > 1 && !fields[1].isEmpty()) name += " (" + fields[1].toString() + ")";
    if (fields.size() > kOutboxStatusField) name += ": " + fields[kOutboxStatusField].toString();
    return name;
}

}  // namespace

QString SentItemNames(const Foundation& f, const std::vector<QByteArray>& lines) {
    QStringList names;
    for (const QByteArray& line : lines) {
        if (names.size() == kMostNamed) break;
        names.append(SentItemName(f.Os.Codec.Decode(line)));
    }
    return NamesAndMore(f, names, qsizetype(lines.size()), QStringLiteral("; "));
}

}  // namespace tidepost
