/*
 * Marks a window with a dynamic property and tells whether any shown top-level window carries that
 * mark.
 */
#include "foundation/ui/QuestionWindows.h"

#include <QApplication>
#include <QWidget>

namespace tidepost {

namespace {
constexpr const char* kQuestion = "tidepostQuestion";
}  // namespace

void MarkAsQuestion(QWidget& window) { window.setProperty(kQuestion, true); }

bool QuestionOpen() {
    // A marked window that is hidden does not count.
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->property(kQuestion).toBool()) return true;
    return false;
}

}  // namespace tidepost
