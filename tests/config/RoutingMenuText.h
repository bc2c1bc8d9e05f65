#pragma once
#include <QList>
#include <QString>
#include <utility>

namespace tidepost::test {

// One menu line as the transceiver writes it: the item, its label padded so that the value's
// colon stands `colonAt` characters after the item's start, then the mask.
inline QString MenuLine(int routeClass, const QString& label, int mask, int colonAt = 35) {
    const QString item = QString::number(routeClass) + " : " + label;
    return item.leftJustified(colonAt, ' ') + ": " + QString::number(mask);
}

inline QString Menu(const QString& end, const QList<std::pair<int, int>>& classes, int colonAt = 35) {
    QString text = "Configuration" + end;
    for (const auto& [routeClass, mask] : classes) text += MenuLine(routeClass, "Routing", mask, colonAt) + end;
    return text + "0  : Exit" + end + "Enter filenumber > ";
}

inline const QList<std::pair<int, int>> kAllClasses = {{10, 3}, {30, 0}, {31, 4}, {32, 5}, {33, 7}};

}  // namespace tidepost::test
