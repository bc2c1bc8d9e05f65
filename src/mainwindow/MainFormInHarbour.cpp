/*
 * Drives the in-harbour output as a 5-second pulse. A button click or the hot-list command presses
 * the output and starts a single-shot timer, whose timeout releases it. A click counts only while
 * the form has not ended and the ini value [InHarbourButton] is "1", and each counted click is
 * added to the hot list.
 */
#include <QPushButton>
#include <QTimer>

#include "foundation/IniFile.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormControls.h"
#include "reporting/InHarbourSignal.h"

namespace tidepost {

namespace {
constexpr int kInHarbourCommand = 1914;
constexpr int kPulseMs = 5000;
}  // namespace

void MainForm::SetUpInHarbourButton() {
    m_inHarbourButtonTimer = MakeTimer("InHarbourButtonTimer", kPulseMs);
    m_inHarbourButtonTimer->setSingleShot(true);
    connect(m_inHarbourButtonTimer, &QTimer::timeout, this, &MainForm::InHarbourButtonTimer_Timer);
    // The button and the hot-list command share one handler, so both obey the same ini check.
    connect(m_controls->InHarbourButton, &QPushButton::clicked, this, [this] { InHarbourButton_Click(); });
    HotListCommands.Set(kInHarbourCommand, [this] { InHarbourButton_Click(); });
}

void MainForm::InHarbourButton_Click() {
    if (m_ended || GetIniValue(m_foundation, "[InHarbourButton]") != QLatin1String("1")) return;
    PressInHarbourButton();
    if (HotList.Add) HotList.Add(kInHarbourCommand, 0);
}

void MainForm::PressInHarbourButton() {
    if (m_ended) return;
    if (InHarbourOutput) tidepost::PressInHarbourButton(*InHarbourOutput);
    // Whether or not the output went up: the release follows 5 s after the latest press.
    m_inHarbourButtonTimer->setInterval(kPulseMs);
    // Restarting the single-shot timer moves the pending release, so rapid presses give one
    // release, 5 s after the last press.
    m_inHarbourButtonTimer->start();
}

void MainForm::InHarbourButtonTimer_Timer() {
    // Releasing on timeout does not check m_ended, so a pulse started before the end is still
    // released.
    m_inHarbourButtonTimer->stop();
    ReleaseInHarbourButton();
}

void MainForm::ReleaseInHarbourButton() {
    if (InHarbourOutput) tidepost::ReleaseInHarbourButton(*InHarbourOutput);
}

}  // namespace tidepost
