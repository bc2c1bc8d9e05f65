#include "messages/OutboxLine.h"

#include <QString>
#include <algorithm>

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

}  // namespace tidepost
