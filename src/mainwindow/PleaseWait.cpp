/*
 * Builds the frameless busy window: a label and a progress bar placed in twips, plus a two-second
 * timer that runs only while the window is shown. Each tick hides the window once the session
 * reports the MES link down. There are two ways to close it. Unload sets m_unloading around
 * close(), so closeEvent skips the user path, and then calls unload itself. Any other close, Esc
 * included, calls OnUserClose and then unload.
 */
#include "mainwindow/PleaseWait.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "foundation/Foundation.h"
#include "foundation/ui/WindowPlacement.h"

namespace tidepost {

PleaseWait::PleaseWait(Foundation& f, const QWidget* mainWindow, std::function<void()> unload)
    : CaptionedWindow(f, "PleaseWait", Qt::Tool | Qt::FramelessWindowHint), m_unload(std::move(unload)) {
    setWindowTitle("Working....");
    setFixedSize(Twips(4665), Twips(600));
    m_label = new QLabel("Working, please wait.....", this);
    m_label->setObjectName("Label1");
    QFont font("Arial");
    font.setPointSizeF(8.25);
    font.setBold(true);
    m_label->setFont(font);
    m_label->setGeometry(Twips(120), Twips(30), Twips(4455), Twips(210));
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName("ProgressBar");
    // A range of 1 to 10 with no text shown; ProgressBar() hands the bar to callers that move it.
    m_progressBar->setRange(1, 10);
    m_progressBar->setTextVisible(false);
    m_progressBar->setGeometry(Twips(90), Twips(240), Twips(4485), Twips(255));
    m_progressBar->setAccessibleName("Progress");
    AddCaption(2403, [this](const QString& text) { setWindowTitle(text); });
    AddCaption(2404, [this](const QString& text) { m_label->setText(text); });
    AddCaption(3637, [this](const QString& text) { m_progressBar->setAccessibleName(text); });
    FinishLoad();
    CentreOverMainWindow(*this, mainWindow);

    // Created here but not started; showEvent starts the timer and hideEvent stops it.
    m_checkMesTimer = new QTimer(this);
    m_checkMesTimer->setObjectName("Check_MES_Timer");
    m_checkMesTimer->setInterval(2000);
    connect(m_checkMesTimer, &QTimer::timeout, this, &PleaseWait::Check_MES_Timer_Timer);
}

// A hidden window has nothing to hide: its timer runs while it is shown.
void PleaseWait::showEvent(QShowEvent* event) {
    CaptionedWindow::showEvent(event);
    m_checkMesTimer->start();
}

void PleaseWait::hideEvent(QHideEvent* event) {
    m_checkMesTimer->stop();
    CaptionedWindow::hideEvent(event);
}

void PleaseWait::SetCaption(const QString& caption) { m_label->setText(caption); }

QString PleaseWait::Caption() const { return m_label->text(); }

void PleaseWait::Check_MES_Timer_Timer() {
    // The isVisible check avoids a second hide; hiding also stops the timer through hideEvent.
    if (!m_f.gSession.MesConnected() && isVisible()) hide();
}

void PleaseWait::Unload() {
    // With the flag set, closeEvent returns before reporting a user close or calling unload, so
    // unload runs once, below.
    m_unloading = true;
    close();
    m_unloading = false;
    if (m_unload) m_unload();
}

void PleaseWait::Form_QueryUnload(bool byUser) {
    // The operator gives up waiting: a requested exit is cancelled.
    if (byUser && OnUserClose) OnUserClose();
}

void PleaseWait::closeEvent(QCloseEvent* event) {
    event->accept();
    if (m_unloading) return;
    Form_QueryUnload(true);
    // Unload calls the same callback on its own, which is why the early return above is needed:
    // without it the callback would run twice.
    if (m_unload) m_unload();
}

// A window without a frame may never get the window system's close, so Esc counts as the
// operator's close too.
void PleaseWait::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Any key other than Esc is ignored here, so it goes on to the parent widget.
    event->ignore();
}

}  // namespace tidepost
