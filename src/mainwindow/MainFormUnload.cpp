#include <QApplication>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "foundation/ExitWrites.h"
#include "foundation/Foundation.h"
#include "foundation/IFoundationDialogs.h"
#include "foundation/IniFile.h"
#include "foundation/MlText.h"
#include "link/Link.h"
#include "link/LinkLoss.h"
#include "mainwindow/BusyWindows.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ElectronicFormsMenu.h"
#include "mainwindow/HarbourPulse.h"
#include "remote/FormsServer.h"
#include "mainwindow/MainWindowPlacement.h"
#include "mainwindow/RunningMarker.h"
#include "mainwindow/ShellWindows.h"
#include "messages/Messages.h"
#include "messages/OutboxRecovery.h"
#include "messages/OutboxSubmissions.h"
#include "messages/cOutBox.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

const QString kNoReference = QStringLiteral("<None>");
const QString kInitiated = QStringLiteral("Initiated");

// Counts itself in while a close request asks its questions.
struct DepthGuard {
    explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    int& m_depth;
};

// Unloads a window of a holder when it is loaded.
template <typename Holder>
void Unload(Holder& holder) {
    if (holder.isLoaded()) holder.unload();
}

}  // namespace

void MainForm::mnuExit_Click() {
    // A close request waiting for an answer: a request without a question answers it, so the
    // program ends even while nobody is at the screen (a termination signal at logout).
    if (m_queryUnloadDepth > 0) {
        if (m_foundation.Windows.ExitWithoutQuestion)
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->reject();
        return;
    }
    close();
}

void MainForm::CloseWithoutQuestion() {
    m_foundation.Windows.ExitWithoutQuestion = true;
    mnuExit_Click();
}

void MainForm::closeEvent(QCloseEvent* event) {
    if (m_ended) {
        event->accept();
        return;
    }
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (cancel || m_ended) {
        // Ended meanwhile: the inner request has already unloaded everything.
        if (m_ended) event->accept();
        else event->ignore();
        return;
    }
    event->accept();
    Form_Unload();
}

bool MainForm::Confirm(const QString& text, const QString& title) {
    if (m_foundation.Os.Boxes == nullptr) return true;
    MessageBoxRequest box;
    box.text = text;
    box.title = title;
    box.buttons = MsgButtons::YesNo;
    // Enter or a stray key press keeps the program running: leaving it must be meant.
    box.defaultButton = 1;
    // While the start-up keeps the main window hidden, the question stands over the window the
    // operator is answering (the disclaimer).
    QWidget* owner = isVisible() ? this : QApplication::activeWindow();
    return m_foundation.Os.Boxes->Show(box, owner != nullptr ? owner : this) == MsgAnswer::Yes;
}

int MainForm::CountUnsentMessages(const QString& newStatus) {
    if (m_messages == nullptr) return 0;
    // Unsent are the submissions still queued: one that went out may be with the transceiver,
    // which sends it and reports it whether or not the program runs. With none queued there is
    // none, and the log of sent items is not looked at: its disk may be one that does not answer.
    if (!AnySubmissionQueued(m_link.Dialogue.CommandQueue)) return 0;
    // Without a change of status the update only counts: the lines stay as they are.
    cOutBox& outBox = GetOutBox(*m_messages);
    return outBox.UpdateOutBoxWhere(NotYetSubmitted(*m_messages), kNoReference, newStatus, true,
                                    outBox.ReferenceMayBe(kNoReference));
}

void MainForm::Form_QueryUnload(bool& Cancel) {
    Cancel = false;
    Foundation& f = m_foundation;
    // The end of a deferred exit, which was confirmed before.
    if (m_link.Dialogue.ClosingDown) {
        m_hotList->Release();
        return;
    }
    DepthGuard asking(m_queryUnloadDepth);
    if (!f.Windows.ExitWithoutQuestion) {
        const int solas = f.gSession.SolasType();
        QString text;
        QString title;
        if (solas == 2 || solas == 3) {
            text = MlText(f, 2682, "Using the terminal without a display device seriously degrades safety at sea.") +
                   "\r\n" +
                   MlText(f, 2683, "You will be unable to display meteorological, navigational and SAR messages, ") +
                   "\r\n" + MlText(f, 2684, "distress alert relays as well as commercial messages.") + "\r\n" +
                   MlText(f, 2685, "Exit Tidepost?");
            title = MlText(f, 2685, "Exit Tidepost?");
        } else {
            text = MlText(f, 2686, "Do you want to exit Tidepost ?");
            title = MlText(f, 2687, "Exit Tidepost?");
        }
        const bool confirmed = Confirm(text, title);
        if (m_ended) return;
        if (!confirmed && !f.Windows.ExitWithoutQuestion) {
            Cancel = true;
            return;
        }
    }
    // The outbox is left alone when the exit needs no question (a change of language, a signal).
    if (!f.Windows.ExitWithoutQuestion) {
        const int unsent = CountUnsentMessages(kInitiated);
        if (unsent > 0) {
            const bool confirmed =
                Confirm(FormatMlString(MlText(f, 2688, "There are %0 unsent messages in your outbox"), {unsent}) +
                            "\r\n\r\n" + MlText(f, 2689, "Would you still like to exit ?"),
                        MlText(f, 2687, "Exit Tidepost?"));
            if (m_ended) return;
            if (!f.Windows.ExitWithoutQuestion) {
                if (!confirmed) {
                    Cancel = true;
                    return;
                }
                CountUnsentMessages(QStringLiteral("PC Cleared"));
            }
        }
    }
    // Decided. With no download running the links close now; otherwise CloseDownTimer waits.
    if (BeginCloseDown(m_link)) {
        m_hotList->Release();
        return;
    }
    Cancel = true;
}

void MainForm::Form_Unload() {
    Foundation& f = m_foundation;
    SaveMainWindowPlacement(f, f.gProductName, *this);
    UnhookWindow(*this);
    // Every change made in memory during the run reaches the disk here; the settings file goes
    // to the writer, whose pending writes the end waits for within its bound.
    if (m_messages) WriteWaitingOutboxChangesAtExit(*m_messages);
    WriteIniFileSoon(f);
    // From here on nothing may keep the program from ending.
    ShutDownProgram();
    EndProgram();
}

void MainForm::ShutDownProgram() {
    for (QTimer* timer : {m_timers.WinsockTimer, m_timers.Timer1, m_timers.Timer2, m_timers.Timer60S, m_timers.CloseDownTimer, m_timers.MessageTimer})
        timer->stop();
    // A pulse still running ends with the program.
    m_harbour->Free();
    // The forms server stops; its handler and the inbox pages go with it.
    if (FormsServer* server = m_forms->Server) server->ShutDown();
    // Every other window goes; the language dialog stores the language choice as it unloads.
    Unload(m_busy->Wait);
    Unload(m_busy->Working);
    Unload(m_busy->Transfer);
    Unload(m_busy->OceanRegionNotFound);
    Unload(m_busy->NewMessage);
    Unload(m_shell->Disclaimer);
    Unload(m_shell->Splash);
    Unload(m_shell->About);
    if (m_foundation.Windows.Dialogs) m_foundation.Windows.Dialogs->UnloadLanguageDialog();
}

void MainForm::EndProgram() {
    m_ended = true;
    for (QTimer* timer : findChildren<QTimer*>()) timer->stop();
    // Windows of other areas and open message boxes go too, so no modal wait holds the end up.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == this || !window->isVisible()) continue;
        if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
        else window->close();
    }
    // The writes of the run and of the end (the windows just closed store their placement too),
    // waited for within what is left of the bound the close-down's wait for stores began: a disk
    // that does not answer must not keep the program alive. Then the outcomes of the writes done,
    // and what the log of sent items could not take, whose lines go to the error log's own writer.
    // A run whose files were not all written keeps its running marker, so that the next start
    // says it did not end in order.
    using namespace std::chrono;
    const steady_clock::time_point began = steady_clock::now();
    const milliseconds bound = m_foundation.ExitWritesBound;
    const milliseconds waited(std::min<qint64>(m_link.Dialogue.ClosingDownStoresWaitMs, bound.count()));
    const auto tell = [this] {
        QCoreApplication::sendPostedEvents();
        if (m_messages) TellWaitingOutboxChangesAtExit(*m_messages);
    };
    const bool allWritten = FinishWritesAtExit(m_foundation, bound, waited, tell).isEmpty();
    // The marker's change is the writer's too, within what is left of the bound, and at least the
    // moment a report would have had (there is none to make).
    const milliseconds left = bound - waited - duration_cast<milliseconds>(steady_clock::now() - began);
    if (allWritten) MarkProgramStopped(m_foundation, std::max(left, kExitReportBound));
    if (LeaveEventLoop) LeaveEventLoop();
}

}  // namespace tidepost
