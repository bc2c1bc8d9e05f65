#include "messages/InboxIndexLine.h"

#include <QList>

#include "foundation/FlexRow.h"
#include "messages/EgcCodes.h"
#include "messages/InboxColumns.h"

namespace tidepost {

namespace {

constexpr int kIndexFields = 11;

// The text without blanks; a copy in `holder` only when there are blanks to take out.
QStringView WithoutBlanks(QStringView text, QString& holder) {
    if (!text.contains(u' ')) return text;
    holder = text.toString();
    holder.remove(u' ');
    return holder;
}

std::optional<int> Code(QStringView field) {
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

std::optional<FlexRow> InboxRowFromIndexLine(QStringView line) {
    static const PriorityTexts english;
    return InboxRowFromIndexLine(line, english);
}

std::optional<FlexRow> InboxRowFromIndexLine(QStringView line, const PriorityTexts& priorities) {
    if (line.trimmed().isEmpty()) return std::nullopt;
    QList<QStringView> f = line.split(u':');
    while (f.size() < kIndexFields) f.append(QStringView());

    const std::optional<int> priority = Code(f[2]);
    const std::optional<int> bits = Code(f[3]);
    // The fields are split at ":", so none holds one; the cells are packed straight from the line
    // where they are the field as it is.
    QString service, size, reference;
    const QString& priorityText = priorities(priority);
    const QString bitsText = bits ? ConvertEGCLanguage(*bits) : QStringLiteral("Unknown");
    QString when;
    when.reserve(f[4].size() + 1 + f[5].size());
    when.append(f[4]).append(u':').append(f[5]);
    QStringView cells[kInboxColumnCount];
    cells[kInboxColDiskFile] = f[10];
    cells[kInboxColModemFile] = f[0];
    cells[kInboxColLes] = WithoutBlanks(f[1], service);
    cells[kInboxColPriority] = priorityText;
    cells[kInboxColBits] = bitsText;
    cells[kInboxColDateTime] = when;
    cells[kInboxColSize] = WithoutBlanks(f[6], size);
    cells[kInboxColRefNo] = WithoutBlanks(f[7], reference);
    cells[kInboxColRouting] = f[8];
    // Urgency and distress in red, however the code is padded.
    return FlexRow::FromViews(cells, kInboxColumnCount,
                              priority && (*priority == 2 || *priority == 3) ? kGridRed : kGridBlack,
                              f[9].contains(u"No", Qt::CaseInsensitive));
}

std::optional<QString> InboxLineMarkedUnread(QStringView line) {
    QList<QStringView> f = line.split(u':');
    if (f.size() < kIndexFields) return std::nullopt;
    QString out;
    out.reserve(line.size() + 2);
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (i > 0) out += u':';
        if (i == 9) out += u"No";
        else out += f[i];
    }
    return out;
}

}  // namespace tidepost
