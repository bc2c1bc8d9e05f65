/*
 * Constructs the main window and joins its parts. It creates the named timers and connects each to
 * its tick, builds the menus and controls, and then creates the helper objects in the order their
 * dependencies need. Last, it registers the window with the foundation and the link. The
 * destructor clears each registration only where it still points here. The remaining members pass
 * the link's and main-form interfaces' calls on to the controls, the busy windows and the timer
 * switches, which wake resting timers when work arrives.
 */
#include "mainwindow/MainForm.h"
#include "mainwindow/ActivityLabel.h"
#include "mainwindow/InfoLogView.h"
#include "mainwindow/MainWindowPlacement.h"
#include "messages/IMessagesWindow.h"
#include "messages/Messages.h"
#include "config/ui/IConfigDialogs.h"

#include <algorithm>
#include <climits>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindowStateChangeEvent>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include "foundation/HotList.h"
#include "foundation/ui/Captions.h"
#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/ui/QuestionWindows.h"
#include "foundation/ui/TypingWatch.h"
#include "foundation/TimerTick.h"
#include "foundation/ui/WindowOwner.h"
#include "foundation/cErrorQueue.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "link/DownloadWatchdogs.h"
#include "link/Link.h"
#include "link/LinkLoss.h"
#include "link/PeriodicPolls.h"
#include "editor/FolderGridFamily.h"
#include "editor/FolderViews.h"
#include "mainwindow/AlarmFolderView.h"
#include "mainwindow/BusyWindows.h"
#include "mainwindow/ElectronicFormsMenu.h"
#include "mainwindow/HarbourPulse.h"
#include "mainwindow/MainFormFolderHost.h"
#include "mainwindow/MainFormLinkHost.h"
#include "mainwindow/MainFormViewerHost.h"
#include "mainwindow/ActionsMenuCommands.h"
#include "mainwindow/DebugMenuCommands.h"
#include "mainwindow/DistressMenuCommands.h"
#include "mainwindow/SetupMenuCommands.h"
#include "mainwindow/MainFormControls.h"
#include "mainwindow/MainFormEditor.h"
#include "mainwindow/MainFormSendCommand.h"
#include "editor/MessageEditor.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/ShellWindows.h"
#include "mainwindow/UserInputWatch.h"
#include "mainwindow/MainFormOwnTexts.h"
#include "mainwindow/cMainForm.h"
#include "mainwindow/WorkAreaParts.h"
#include "messages/IAddressBookWindows.h"
#include "platform/IClock.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

// Highest code SetMobileStatus accepts: codes 0..25 are stored, anything else is ignored.
constexpr int kMaxMobileStatus = 25;
}  // namespace

// m_link is bound to linkUi.L before the body runs, so every step below may use the link. A null
// workArea is replaced by the window's own parts further down.
MainForm::MainForm(Foundation& foundation, LinkUi& linkUi, Messages* messages, IWorkAreaCommands* workArea)
    : m_foundation(foundation), m_linkUi(linkUi), m_link(linkUi.L), m_messages(messages), m_workArea(workArea) {
    setObjectName("MainForm");
    setWindowTitle("Tidepost");
    resize(800, 600);

    // Intervals are in milliseconds; Timer1's comes from TimerSwitches. The ticks are connected
    // below.
    m_timers.Timer1 = MakeTimer("Timer1", TimerSwitches::kTimer1IntervalMs);
    m_timers.Timer2 = MakeTimer("Timer2", 10000);
    m_timers.Timer60S = MakeTimer("Timer_60S", 60000);
    m_timers.EventTimer = MakeTimer("EventTimer", 100);
    m_timers.CloseDownTimer = MakeTimer("CloseDownTimer", 65);
    m_timers.EGCTimer = MakeTimer("EGCTimer", 60000);
    m_timers.MessageTimer = MakeTimer("MessageTimer", 60000);
    m_timers.WinsockTimer = MakeTimer("Winsock_timer", 500);
    m_timers.MBoxTimer = MakeTimer("MBoxTimer", 300);
    m_timers.GUITimer = MakeTimer("GUITimer", 100);
    m_timers.ProgressTimer = MakeTimer("ProgressTimer", 100);
    m_timers.ScreensaverTimer = MakeTimer("ScreensaverTimer", 2000);
    m_timers.DistressTestTimer = MakeTimer("DistressButtonsTestWindowTimer", 100);
    // Ends a quiet wait for a reply at its time-out (see SetTimer1Enabled).
    m_timers.ReplyTimeOutTimer = MakeTimer("ReplyTimeOutTimer", 0);
    m_timers.ReplyTimeOutTimer->setSingleShot(true);
    // Single shot, so each start of the reply time-out gives at most one extra Timer1_Timer call
    // through the same handler as Timer1.
    connect(m_timers.ReplyTimeOutTimer, &QTimer::timeout, this, &MainForm::Timer1_Timer);
    connect(m_timers.Timer1, &QTimer::timeout, this, &MainForm::Timer1_Timer);
    connect(m_timers.Timer2, &QTimer::timeout, this, &MainForm::Timer2_Timer);
    connect(m_timers.Timer60S, &QTimer::timeout, this, &MainForm::Timer_60S_Timer);
    connect(m_timers.EventTimer, &QTimer::timeout, this, &MainForm::EventTimer_Timer);
    connect(m_timers.WinsockTimer, &QTimer::timeout, this, &MainForm::Winsock_timer_Timer);
    connect(m_timers.CloseDownTimer, &QTimer::timeout, this, &MainForm::CloseDownTimer_Timer);
    connect(m_timers.EGCTimer, &QTimer::timeout, this, &MainForm::EGCTimer_Timer);
    connect(m_timers.MessageTimer, &QTimer::timeout, this, &MainForm::MessageTimer_Timer);
    connect(m_timers.MBoxTimer, &QTimer::timeout, this, &MainForm::MBoxTimer_Timer);
    // GUITimer runs StatusStripTick, not GUITimer_Timer directly.
    connect(m_timers.GUITimer, &QTimer::timeout, this, &MainForm::StatusStripTick);
    connect(m_timers.ProgressTimer, &QTimer::timeout, this, [this] {
        ProgressTimer_Timer();
        // The bar moves while the busy window is shown; the debug display's beat while it is on.
        if (!IsPleaseWaitVisible() && m_link.Dialogue.DebugMode == 0) m_switch.Rest(m_timers.ProgressTimer);
    });
    connect(m_timers.ScreensaverTimer, &QTimer::timeout, this, &MainForm::ScreensaverTimer_Timer);
    connect(m_timers.DistressTestTimer, &QTimer::timeout, this, [this] {
        DistressButtonsTestWindowTimer_Timer();
        // When the tick leaves the request flag false, the timer rests until
        // ShowDistressButtonsTestWindow wakes it again.
        if (!bShowDistressButtonsTestWindow) m_switch.Rest(m_timers.DistressTestTimer);
    });
    // The hot list holds m_ended by reference, so it sees the end as soon as it is set. Its Forms
    // callback dereferences m_forms, which stays null until the Forms menu is created near the end
    // of this constructor, so the callback must not run before then.
    m_hotList = std::make_unique<WindowHotList>(m_foundation, *this, *this, m_ended, HotList, HotListCommands,
                                                [this](int index) { m_forms->mnuForm_Click(index); });
    // Hot-list command ids 2064 and 2046 open the about box and the communication setup.
    HotListCommands.Set(2064, [this] { mnuAbout_Click(); });
    HotListCommands.Set(2046, [this] { CommSettings_Click(); });
    // The key map sees the keys of every control of the window first.
    qApp->installEventFilter(this);
    m_timers.SplashTimer = MakeTimer("SplashTimer", 1000);
    m_timers.SplashTimer->setSingleShot(true);
    // The handler reads m_shell, which exists only once it is created below, and hides the splash
    // only when it was loaded.
    connect(m_timers.SplashTimer, &QTimer::timeout, this, [this] {
        if (m_shell->Splash.isLoaded()) m_shell->Splash.loaded()->hide();
    });

    // The parts created below dereference m_controls (MobileStatusField, EditorButton,
    // InHarbourButton) and m_menuItems.Forms, so these two builds must come first.
    BuildMenus();
    BuildControls();
    WatchClipboard();
    // Asks for the test window are honoured from the window's creation on: its timer rests until
    // one comes (ShowDistressButtonsTestWindow wakes it).
    m_timers.Resting.insert(m_timers.DistressTestTimer);
    // A queued text starts the timer that shows it.
    ErrorQueue(m_foundation).OnPushed = [this] { m_switch.Wake(m_timers.MBoxTimer); };
    // Any user input wakes the status strip for one tick.
    new UserInputWatch(this, [this] { WakeStatusStrip(); });
    m_typing = new TypingWatch(this);
    CreateFolderGrids();
    m_busy = std::make_unique<BusyWindows>(m_foundation, m_link, this);
    m_shell = std::make_unique<ShellWindows>(m_foundation, this);
    // The send-command bundle needs the hot list, the busy windows and the mobile status field, so
    // m_hotList, m_busy and m_controls must already exist here.
    m_editorGlue = std::make_unique<MainFormEditor>(
        *this, m_messages, *this, m_viewer, *m_hotList,
        SendCommandWindow{*this, HotListCommands, *m_hotList, *m_busy, Dialogs, *m_controls->MobileStatusField});
    MessageEditor* editor = m_editorGlue->Editor();
    m_workAreaParts = std::make_unique<WorkAreaParts>(editor, m_editorGlue->SendCommand(), m_folderViews.get());
    // From here on m_workArea is never null, which WorkArea() and the hosts below rely on.
    if (!m_workArea) m_workArea = m_workAreaParts.get();
    // m_folderViews is null without the message area. The folder host exists only with folder
    // views, which reach the window through Host; the other parts take the possibly null pointer.
    if (m_folderViews) {
        m_folderHost = std::make_unique<MainFormFolderHost>(
            *this, *m_folderViews,
            FolderHostParts{*this, editor, HotList, m_viewer, m_infoLog.get(), m_link.Notifications.gInfoLog, *m_workArea});
        m_folderViews->Host = m_folderHost.get();
    }
    m_viewerHost = std::make_unique<MainFormViewerHost>(m_link, *this, m_folderViews.get(), *m_workArea,
                                                        *m_controls->EditorButton, *m_editorGlue);
    // AlarmViews() dereferences m_alarmView, so it is valid only from here on.
    m_alarmView = new AlarmFolderView(*this, m_ended, m_folderViews.get());
    m_linkHost = std::make_unique<MainFormLinkHost>(
        *m_controls, LinkHostParts{*this, m_infoLog.get(), *this, *m_shell, m_commSettings, Dialogs});
    m_actionsMenu = std::make_unique<ActionsMenuCommands>(m_foundation, m_link, Dialogs, HotList, *this);
    m_debugMenu = std::make_unique<DebugMenuCommands>(m_linkUi, m_messages, Dialogs, *this);
    m_distressMenu = std::make_unique<DistressMenuCommands>(m_foundation, m_link, Dialogs, HotList, *this);
    m_setupMenu = std::make_unique<SetupMenuCommands>(m_foundation, Dialogs, HotList, *this);
    ConnectMenuCommands();
    m_harbour = new HarbourPulse(m_foundation, *this, m_ended, HotList, HotListCommands, *m_controls->InHarbourButton);
    // The Forms menu needs m_menuItems.Forms, the controls and the editor, all made above.
    m_forms = new ElectronicFormsMenu(m_foundation, *this, *m_menuItems.Forms, *m_controls, *this, editor, HotList);

    // Registration comes last, once every part that the foundation and the link may call through
    // exists.
    m_foundation.Windows.MainForm = this;
    // Every other window but the alarms belongs to this one.
    OwnWindowsBy(*this);
    // The link's status field, notifications, poll and LAN windows are all the one link host.
    m_link.Windows.Window = this;
    m_link.Windows.Menus = this;
    m_link.Windows.StatusField = m_linkHost.get();
    m_link.Windows.NotificationsWindow = m_linkHost.get();
    m_link.Windows.PollWindow = m_linkHost.get();
    m_link.Windows.LanWindow = m_linkHost.get();
}

MainForm::~MainForm() {
    // The distress test timer and the resting set are dropped first, before the parts their ticks
    // touch go.
    m_timers.DistressTestTimer->stop();
    m_timers.Resting.clear();
    // Without this, the next push to the error queue would call a handler that captures a
    // destroyed window.
    ErrorQueue(m_foundation).OnPushed = nullptr;
    // A window that goes without an exit (no Form_QueryUnload) leaves the file as it was.
    m_hotList->Discard();
    // Each pointer is cleared only while it still points at this window or its link host, so a
    // window registered later stays registered.
    if (m_link.Windows.Window == this) m_link.Windows.Window = nullptr;
    if (m_link.Windows.Menus == this) m_link.Windows.Menus = nullptr;
    if (m_link.Windows.StatusField == m_linkHost.get()) m_link.Windows.StatusField = nullptr;
    if (m_link.Windows.NotificationsWindow == m_linkHost.get()) m_link.Windows.NotificationsWindow = nullptr;
    if (m_link.Windows.PollWindow == m_linkHost.get()) m_link.Windows.PollWindow = nullptr;
    if (m_link.Windows.LanWindow == m_linkHost.get()) m_link.Windows.LanWindow = nullptr;
    if (m_foundation.Windows.MainForm == this) m_foundation.Windows.MainForm = nullptr;
    // The messages area's window is cleared only when it is the one this form holds.
    if (m_messages && m_messagesWindow && m_messages->Window == m_messagesWindow.get()) m_messages->Window = nullptr;
}

void MainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    WakeStatusStrip();
}

bool MainForm::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowBlocked:
        // A modal window blocking or releasing the main window is passed on to the alarm view.
        if (m_alarmView) m_alarmView->SetBlocked(true);
        break;
    case QEvent::WindowUnblocked:
        if (m_alarmView) m_alarmView->SetBlocked(false);
        break;
    case QEvent::Move:
        // The frame is known only once the window is on the screen: the size limits and the
        // place, set with a frame reckoned before, are set again with it.
        if (!m_frameTold && windowHandle() && !windowHandle()->frameMargins().isNull()) {
            // Set first: HookMainWindow may move the window, and a nested Move must not run this
            // again.
            m_frameTold = true;
            HookMainWindow(*this);
            // Form_Resize runs only once the editor control exists.
            if (m_controls && m_controls->Editor) Form_Resize();
        }
        break;
    default: break;
    }
    // Every event, handled here or not, still goes to QMainWindow.
    return QMainWindow::event(event);
}

void MainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A dialog that disabled the window while it was open (cShowModal) has closed.
    if (event->type() == QEvent::EnabledChange && isEnabled() && m_alarmView) m_alarmView->ShowWaiting();
    // Back from the taskbar the window keeps the size it had, so no resize lays out what was set
    // up while it was minimised (a view opened meanwhile): it is laid out here.
    if (event->type() != QEvent::WindowStateChange || !m_controls || !m_controls->Editor) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Only leaving the minimised state lays out: restoring from the taskbar runs Form_Resize,
    // while maximising a normal window does not.
    if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized)) Form_Resize();
}

IAlarmViews& MainForm::AlarmViews() { return *m_alarmView; }

void MainForm::SetStatusPanelText(int panel, const QString& text) {
    // Panels count from 1: panel 2 writes StatusPanels[1], and 0 or 4 change nothing.
    if (panel < 1 || panel > 3) return;
    m_controls->StatusPanels[panel - 1]->setText(text);
}

int MainForm::DisplayColorBits() const {
    const QScreen* s = screen();
    // 0 when the window has no screen.
    return s != nullptr ? s->depth() : 0;
}

void MainForm::SetLabel1Caption(const QString& caption) {
    // Label1's caption goes through the activity label's Show, not a plain setText.
    m_controls->Activity->Show(caption);
}
void MainForm::SetLabel4Caption(const QString& caption) { m_controls->Label4->setText(caption); }
QString MainForm::Label10Caption() const { return m_controls->Label10->text(); }
void MainForm::SetLabel10Caption(const QString& caption) { m_controls->Label10->setText(caption); }

bool MainForm::IsLogPCCommChecked() const { return m_menuItems.LogPCComm->isChecked(); }
void MainForm::SetLogPCCommChecked(bool checked) { m_menuItems.LogPCComm->setChecked(checked); }

void MainForm::AddTransceiverMenuItem(QAction* item) { m_menuItems.TransceiverItems.append(item); }

void MainForm::SetMobileStatus(int code) {
    if (code < 0 || code > kMaxMobileStatus) return;  // no such status: keep the one shown
    // The code is kept as text in the Tag property even while not connected. The shown text
    // changes only when connected and a text exists for the code: code 25 with 20 texts stores
    // "25" and leaves the field's text as it was.
    m_controls->MobileStatusField->setProperty("Tag", QString::number(code));
    const QStringList& texts = m_foundation.MobileStatusTexts;
    if (m_foundation.gSession.MesConnected() && code < texts.size()) m_controls->MobileStatusField->setText(texts[code]);
}

void MainForm::ShowDistressButtonsTestWindow() {
    // Only raises the request and wakes its timer; the test window itself opens from
    // DistressButtonsTestWindowTimer_Timer.
    bShowDistressButtonsTestWindow = true;
    m_switch.Wake(m_timers.DistressTestTimer);
}

void MainForm::SetAntenneBarValue(int value) { m_controls->AntenneBar->setValue(value); }
void MainForm::SetPCConnBarColor(int color) { PaintBar(m_controls->PCConnBar, color); }
void MainForm::SetTCUConnBarColor(int color) { PaintBar(m_controls->TCUConnBar, color); }

// Wait is created on first use by get(); unload() lets it go.
void MainForm::ShowWaitForm() { m_busy->Wait.get().show(); }
void MainForm::UnloadWaitForm() { m_busy->Wait.unload(); }

bool MainForm::IsPleaseWaitVisible() const {
    return m_busy->Working.isShown();
}

void MainForm::ShowPleaseWait(const QString& caption) {
    // get() creates the busy window on first use. Waking ProgressTimer starts the bar, and the
    // timer's own tick rests it once the window is hidden and debug mode is off.
    PleaseWait& window = m_busy->Working.get();
    window.SetCaption(caption);
    window.show();
    m_switch.Wake(m_timers.ProgressTimer);
}

void MainForm::HidePleaseWait() {
    // Hides only a loaded window, never creating one just to hide it.
    if (m_busy->Working.isLoaded()) m_busy->Working.loaded()->hide();
}

void MainForm::InsertToEditor(const QString& text) {
    // The reply to "ti u" goes in at the caret.
    if (MessageEditor* editor = m_editorGlue ? m_editorGlue->Editor() : nullptr) editor->InsertToEditor(text);
}

void MainForm::UnloadMainForm() {
    // CloseDownTimer is stopped so that its wait for a download does not tick again. The busy
    // window is unloaded, not just hidden, before close() sends the close event.
    m_timers.CloseDownTimer->stop();
    if (m_busy->Working.isLoaded()) m_busy->Working.loaded()->Unload();
    close();
}

}  // namespace tidepost
