#pragma once
#include <QAccessible>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace tidepost::test {

// What a screen reader is told about a control: its name, and the text of the control that labels it.
inline QString SpokenName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).trimmed() : QString();
}

inline QString SpokenLabel(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (a == nullptr) return {};
    for (const auto& [other, relation] : a->relations(QAccessible::Label))
        if (other != nullptr) return other->text(QAccessible::Name).trimmed();
    return {};
}

// An English word left in a Russian text: three or more Latin letters not all capitals (capitals
// are names such as EGC, LES or GPS), and not one of the names the program keeps in every language.
inline QString EnglishWordIn(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    // "Reset/Test" is printed on the alarm box itself; "Tab" and "Enter" on the keys.
    static const QStringList names{"Tidepost", "Esc",      "Mail",     "Inm",   "Windows", "Cyrillic",
                                   "SafetyNET", "Inmarsat", "Reset", "Test",  "Tab",     "Enter"};
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString w = it.next().captured();
        if (w != w.toUpper() && !names.contains(w)) return w;
    }
    return {};
}

}  // namespace tidepost::test
