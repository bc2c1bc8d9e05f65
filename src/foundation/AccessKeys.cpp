#include "foundation/AccessKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace tidepost {

namespace {

// Where the access-key marker stands, or -1.
qsizetype MarkerAt(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].isLetterOrNumber() ? i : -1;
    }
    return -1;
}

bool BelongsTo(const QWidget* w, const QWidget* window) { return w != nullptr && w->window() == window; }

bool OfScript(QChar c, QChar::Script script) {
    return c.isLetter() && (script == QChar::Script_Unknown || c.script() == script);
}

}  // namespace

QChar AccessKeyOf(const QString& caption) {
    const qsizetype at = MarkerAt(caption);
    return at < 0 ? QChar() : caption[at + 1].toUpper();
}

QString WithoutAccessKey(const QString& caption) {
    const qsizetype at = MarkerAt(caption);
    if (at < 0) return caption;
    QString s = caption;
    s.remove(at, 1);
    return s;
}

QChar::Script AccessKeyScript(int languageId) {
    return languageId == 1049 ? QChar::Script_Cyrillic : QChar::Script_Latin;
}

QString WithAccessKey(const QString& caption, QSet<QChar>& taken, QChar::Script script) {
    const QChar own = AccessKeyOf(caption);
    if (!own.isNull() && !taken.contains(own) && OfScript(own, script)) {
        taken.insert(own);
        return caption;
    }
    const QString plain = WithoutAccessKey(caption);
    qsizetype chosen = -1;
    // A letter that begins a word first, then any letter; "&&" stays a plain ampersand.
    for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
        for (qsizetype i = 0; i < plain.size(); ++i) {
            if (plain[i] == u'&') {
                ++i;
                continue;
            }
            if (!OfScript(plain[i], script) || taken.contains(plain[i].toUpper())) continue;
            const bool wordStart = i == 0 || !plain[i - 1].isLetterOrNumber();
            if (pass == 0 && !wordStart) continue;
            chosen = i;
            break;
        }
    }
    // A caption with no free letter of the script (a name such as "EGC" in Russian) still gets a
    // key of another script rather than none: buttons and menu titles take it on any layout.
    if (chosen < 0 && script != QChar::Script_Unknown) return WithAccessKey(caption, taken, QChar::Script_Unknown);
    if (chosen < 0) return plain;
    taken.insert(plain[chosen].toUpper());
    QString s = plain;
    s.insert(chosen, u'&');
    return s;
}

void AssignMenuAccessKeys(QMenuBar* bar, QChar::Script script) {
    if (bar == nullptr) return;
    QSet<QChar> taken;
    for (QAction* menu : bar->actions()) {
        if (menu->isSeparator()) continue;
        // A hidden menu's key would still be claimed by the bar and make a button's key ambiguous.
        menu->setText(menu->isVisible() ? WithAccessKey(menu->text(), taken, script) : WithoutAccessKey(menu->text()));
    }
}

void AssignMenuItemAccessKeys(QMenu* menu, QChar::Script script) {
    if (menu == nullptr) return;
    QSet<QChar> taken;
    for (const bool shown : {true, false})
        for (QAction* item : menu->actions())
            if (!item->isSeparator() && !item->text().isEmpty() && item->isVisible() == shown)
                item->setText(WithAccessKey(item->text(), taken, script));
}

void AssignControlAccessKeys(QWidget* window, const QList<QWidget*>& controls, QChar::Script script) {
    if (window == nullptr) return;
    QSet<QChar> taken;
    const auto take = [&taken](const QString& caption) {
        const QChar key = AccessKeyOf(caption);
        if (!key.isNull()) taken.insert(key);
    };
    const auto given = [&controls](const QWidget* w) { return controls.contains(const_cast<QWidget*>(w)); };
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (BelongsTo(bar, window))
            for (const QAction* menu : bar->actions())
                if (menu->isVisible()) take(menu->text());
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (BelongsTo(label, window) && label->buddy() != nullptr && !given(label)) take(label->text());
    for (const QGroupBox* frame : window->findChildren<QGroupBox*>())
        if (BelongsTo(frame, window)) take(frame->title());
    for (const QAbstractButton* other : window->findChildren<QAbstractButton*>())
        if (BelongsTo(other, window) && !given(other)) take(other->text());
    for (QWidget* control : controls) {
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(WithAccessKey(button->text(), taken, script));
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(WithAccessKey(label->text(), taken, script));
    }
}

void AssignAccessKeys(QWidget* window, const QList<QAbstractButton*>& buttons, QChar::Script script) {
    QList<QWidget*> controls;
    for (QAbstractButton* button : buttons) controls.append(button);
    AssignControlAccessKeys(window, controls, script);
}

}  // namespace tidepost
