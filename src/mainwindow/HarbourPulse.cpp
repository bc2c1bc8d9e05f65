/*
 * Drives the in-harbour output as a pulse. Click checks that the program has not ended and that
 * the setting is exactly "1", then presses and counts the use in the hot list. Press raises the
 * output when Output is set and restarts a single-shot timer, whose timeout releases the output.
 * Free stops the timer before letting the output go, so no release fires afterwards.
 */
#include "mainwindow/HarbourPulse.h"

#include <QPushButton>
#include <QTimer>

#include "foundation/IniFile.h"
#include "mainwindow/HotListCommands.h"
#include "mainwindow/HotListHooks.h"
#include "reporting/InHarbourSignal.h"

namespace tidepost {

namespace {
constexpr int kInHarbourCommand = 1914;
constexpr int kPulseMs = 5000;
}  // namespace

HarbourPulse::HarbourPulse(Foundation& f, QWidget& window, const bool& ended, const HotListHooks& hotList,
                           HotListCommandTable& commands, QPushButton& button)
    : QObject(&window), m_f(f), m_ended(ended), m_hotList(hotList), m_timer(new QTimer(&window)) {
    m_timer->setObjectName("InHarbourButtonTimer");
    m_timer->setInterval(kPulseMs);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &HarbourPulse::Timer_Timer);
    connect(&button, &QPushButton::clicked, this, [this] { Click(); });
    commands.Set(kInHarbourCommand, [this] { Click(); });
}

void HarbourPulse::Click() {
    if (m_ended || GetIniValue(m_f, "[InHarbourButton]") != QLatin1String("1")) return;
    Press();
    if (m_hotList.Add) m_hotList.Add(kInHarbourCommand, 0);
}

void HarbourPulse::Press() {
    if (m_ended) return;
    if (Output) PressInHarbourButton(*Output);
    // Whether or not the output went up: the release follows 5 s after the latest press.
    m_timer->setInterval(kPulseMs);
    m_timer->start();
}

void HarbourPulse::Timer_Timer() {
    m_timer->stop();
    Release();
}

void HarbourPulse::Release() {
    if (Output) ReleaseInHarbourButton(*Output);
}

void HarbourPulse::Free() {
    // The line is lowered, not left high.
    m_timer->stop();
    if (Output) FreeInHarbourButton(*Output);
}

}  // namespace tidepost
