#pragma once
#include <QStringList>
#include <QWidget>

namespace tidepost::test {

// The names of the controls Tab stops on, in order, once round from `first`: enabled, taking
// focus by Tab and named by us (Qt's own inner parts, "qt_…", left out).
inline QStringList TabRound(QWidget* first) {
    QStringList names;
    QWidget* w = first;
    do {
        if (w->focusPolicy() & Qt::TabFocus && w->isEnabled() && !w->objectName().isEmpty() &&
            !w->objectName().startsWith(QLatin1String("qt_")))
            names << w->objectName();
        w = w->nextInFocusChain();
    } while (w != first);
    return names;
}

}  // namespace tidepost::test
