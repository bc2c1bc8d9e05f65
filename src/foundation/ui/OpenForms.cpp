/*
 * Counts top-level widgets whose object name matches, ignoring case, so loaded but hidden windows
 * count too.
 */
#include "foundation/ui/OpenForms.h"

#include <QApplication>
#include <QWidget>

namespace tidepost {

int CountOpenForms(const QString& name) {
    int count = 0;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) ++count;
    return count;
}

}  // namespace tidepost
