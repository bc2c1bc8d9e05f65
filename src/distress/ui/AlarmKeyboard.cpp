#include "distress/ui/AlarmKeyboard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QWidget>

#include "foundation/ui/KeyboardPlace.h"
#include "foundation/ui/WindowPlacement.h"
#include "foundation/ui/WindowOwner.h"
#include "platform/ui/AccessibleRole.h"

namespace tidepost {

namespace {

constexpr int kGap = 8;

}  // namespace

bool AlarmKeyboard::IsAlarm(const QWidget* window) const {
    for (const QPointer<KeyboardAlarm>& alarm : m_alarms)
        if (alarm && alarm == window) return true;
    return false;
}

void AlarmKeyboard::Join(KeyboardAlarm& form) {
    m_alarms.removeAll(QPointer<KeyboardAlarm>());
    // The first of a new run of alarms: whatever window has the keyboard now is the operator's.
    if (Holder() == nullptr) m_keyboardTaken = false;
    if (!m_alarms.contains(&form)) m_alarms.append(&form);
}

KeyboardAlarm* AlarmKeyboard::Holder() const {
    for (const QPointer<KeyboardAlarm>& alarm : m_alarms)
        if (alarm) return alarm;
    return nullptr;
}

void AlarmKeyboard::PlaceApart(KeyboardAlarm& form) {
    // Wherever it goes, and where it stays (its size may have changed with its texts), its frame
    // stays on the screen.
    const auto onScreen = qScopeGuard([&form] { KeepOnScreen(form); });
    QRect taken;
    QMargins frame;
    for (const QPointer<KeyboardAlarm>& other : m_alarms) {
        if (!other || other == &form || !other->isVisible()) continue;
        const QRect outer = other->frameGeometry();
        const QRect inner = other->geometry();
        taken = taken.united(outer);
        // Not yet shown, the window has no frame of its own: it will get one like the others'.
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    }
    if (taken.isNull()) return;
    const QRect mine = form.geometry().marginsAdded(frame);
    if (!mine.intersects(taken)) return;
    const QScreen* screen = QGuiApplication::screenAt(taken.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const int besideX = taken.center().x() - mine.width() / 2;
    const int besideY = taken.center().y() - mine.height() / 2;
    const QPoint places[] = {
        {besideX, taken.bottom() + 1 + kGap},          // below
        {besideX, taken.top() - kGap - mine.height()},  // above
        {taken.right() + 1 + kGap, besideY},           // right
        {taken.left() - kGap - mine.width(), besideY},  // left
    };
    // Where none of them fits, the title and headline of the others still show above it.
    QPoint chosen = taken.topLeft() + QPoint(frame.top() * 2 + kGap, frame.top() * 2 + kGap);
    for (const QPoint& place : places)
        if (room.isNull() || room.contains(QRect(place, mine.size()))) {
            chosen = place;
            break;
        }
    // A window's position is its frame's.
    form.move(chosen);
}

void AlarmKeyboard::KeepInFront(KeyboardAlarm& form) {
    form.raise();
    KeyboardAlarm* holder = Holder();
    if (holder != &form) {
        if (holder && holder->isVisible()) holder->raise();
        return;
    }
    // Also from another alarm: whatever made that one active (a window manager that gives a new
    // window the keyboard), only one may hold it, or two would take it from each other at every
    // blink. The keys typed meanwhile went to an alarm, so the focus stays where the operator
    // left it.
    const QWidget* active = QApplication::activeWindow();
    if (active == &form) return;
    if (IsAlarm(active)) {
        form.raise();
        form.activateWindow();
    } else {
        TakeKeyboard(form);
    }
}

void AlarmKeyboard::TakeKeyboard(KeyboardAlarm& form) {
    const QWidget* active = QApplication::activeWindow();
    if (!m_keyboardTaken && !IsAlarm(active)) m_returnTo = KeyboardPlace::Now();
    m_keyboardTaken = true;
    form.FocusHolder()->setFocus(Qt::OtherFocusReason);
    form.raise();
    form.activateWindow();
}

KeyboardAlarm* AlarmKeyboard::Leave(KeyboardAlarm& form) {
    KeyboardAlarm* before = Holder();
    const bool hadKeyboard = QApplication::activeWindow() == &form;
    m_alarms.removeAll(&form);
    m_alarms.removeAll(QPointer<KeyboardAlarm>());
    KeyboardAlarm* holder = Holder();
    if (holder == nullptr) return nullptr;
    if (holder != before) holder->StartSounding();
    // Taken before the acknowledged window goes, so the keyboard passes straight on to it.
    if (holder != before || hadKeyboard) TakeKeyboard(*holder);
    if (holder != before) AnnounceAlert(*holder);
    return holder;
}

KeyboardPlace AlarmKeyboard::ReturnPlace() const {
    return IsAlarm(m_returnTo.Window()) ? KeyboardPlace() : m_returnTo;
}

QWidget* AlarmKeyboard::ReturnTarget() const { return ReturnPlace().ReturnTarget(MainWindowOf(m_f)); }

void AlarmKeyboard::ReturnKeyboard() {
    if (Holder() != nullptr) return;
    const KeyboardPlace place = ReturnPlace();
    m_returnTo = KeyboardPlace();
    m_keyboardTaken = false;
    place.GiveBack(MainWindowOf(m_f));
}

}  // namespace tidepost
