#include "mainwindow/HarbourPulse.h"

#include <QPushButton>
#include <QTimer>

#include "foundation/IniFile.h"
#include "mainwindow/MainForm.h"
#include "reporting/InHarbourSignal.h"

namespace tidepost {

namespace {
constexpr int kInHarbourCommand = 1914;
constexpr int kPulseMs = 5000;
}  // namespace

HarbourPulse::HarbourPulse(Foundation& f, MainForm& window, QPushButton& button)
    : QObject(&window), m_f(f), m_window(window), m_timer(new QTimer(&window)) {
    m_timer->setObjectName("InHarbourButtonTimer");
    m_timer->setInterval(kPulseMs);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &HarbourPulse::Timer_Timer);
    connect(&button, &QPushButton::clicked, this, [this] { Click(); });
    window.HotListCommands.Set(kInHarbourCommand, [this] { Click(); });
}

void HarbourPulse::Click() {
    if (m_window.ProgramEnded() || GetIniValue(m_f, "[InHarbourButton]") != QLatin1String("1")) return;
    Press();
    if (m_window.HotList.Add) m_window.HotList.Add(kInHarbourCommand, 0);
}

void HarbourPulse::Press() {
    if (m_window.ProgramEnded()) return;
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
