/*
 * Access keys are handed out one scope at a time, each scope passing one shared set of taken keys
 * to WithAccessKey. A menu bar or a menu starts from an empty set and walks its actions in order.
 * For a window's controls, the set is first filled with the keys already held by the window's
 * shown menu titles, its buddy labels, its frames and the buttons not being assigned. Only then
 * are the given controls processed, in list order.
 */
#include "foundation/ui/ControlAccessKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include "foundation/AccessKeys.h"

namespace tidepost {

namespace {

// findChildren also finds widgets inside child top-level windows; this keeps only those whose
// top-level window is the window itself.
bool BelongsTo(const QWidget* w, const QWidget* window) { return w != nullptr && w->window() == window; }

}  // namespace

void AssignMenuAccessKeys(QMenuBar* bar, QChar::Script script) {
    if (bar == nullptr) return;
    // The set starts empty on each call, so the bar's titles compete only with each other.
    QSet<QChar> taken;
    for (QAction* menu : bar->actions()) {
        // Separators are skipped. Hidden titles are stripped through WithoutAccessKey rather than
        // passed through WithAccessKey with the taken set.
        if (menu->isSeparator()) continue;
        // A hidden menu's key would still be claimed by the bar and make a button's key ambiguous.
        menu->setText(menu->isVisible() ? WithAccessKey(menu->text(), taken, script) : WithoutAccessKey(menu->text()));
    }
}

void AssignMenuItemAccessKeys(QMenu* menu, QChar::Script script) {
    if (menu == nullptr) return;
    // Items with empty text and separators are skipped, but hidden items go through WithAccessKey
    // too.
    QSet<QChar> taken;
    // Menu order alone, shown or not: what is hidden now moves no other item's key.
    for (QAction* item : menu->actions())
        if (!item->isSeparator() && !item->text().isEmpty()) item->setText(WithAccessKey(item->text(), taken, script));
}

void AssignControlAccessKeys(QWidget* window, const QList<QWidget*>& controls, QChar::Script script) {
    if (window == nullptr) return;
    QSet<QChar> taken;
    // take records a caption's existing key, if it has one, so that key counts as taken before any
    // given control is handled.
    const auto take = [&taken](const QString& caption) {
        const QChar key = AccessKeyOf(caption);
        if (!key.isNull()) taken.insert(key);
    };
    // QList::contains needs a non-const pointer; the cast serves only this lookup.
    const auto given = [&controls](const QWidget* w) { return controls.contains(const_cast<QWidget*>(w)); };
    // Only visible menu titles are taken, matching AssignMenuAccessKeys, which strips the keys of
    // hidden ones.
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (BelongsTo(bar, window))
            for (const QAction* menu : bar->actions())
                if (menu->isVisible()) take(menu->text());
    // Labels without a buddy are skipped, and labels in the list are excluded so they do not block
    // their own key.
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (BelongsTo(label, window) && label->buddy() != nullptr && !given(label)) take(label->text());
    for (const QGroupBox* frame : window->findChildren<QGroupBox*>())
        if (BelongsTo(frame, window)) take(frame->title());
    for (const QAbstractButton* other : window->findChildren<QAbstractButton*>())
        if (BelongsTo(other, window) && !given(other)) take(other->text());
    // Controls of any other class in the list are ignored; the rest are handled in list order with
    // the same taken set.
    for (QWidget* control : controls) {
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(WithAccessKey(button->text(), taken, script));
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(WithAccessKey(label->text(), taken, script));
    }
}

// Widens the button list to QWidget pointers and otherwise behaves exactly as
// AssignControlAccessKeys.
void AssignAccessKeys(QWidget* window, const QList<QAbstractButton*>& buttons, QChar::Script script) {
    QList<QWidget*> controls;
    for (QAbstractButton* button : buttons) controls.append(button);
    AssignControlAccessKeys(window, controls, script);
}

}  // namespace tidepost
