#pragma once
#include <QMainWindow>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>

#include "config/IConfigMainWindow.h"
#include "foundation/IMainForm.h"
#include "link/ILinkMenus.h"
#include "link/ILinkWindow.h"
#include "link/ui/CommSettingsForm.h"
#include "link/ui/TerminalModeForm.h"
#include "foundation/ui/FormHolder.h"
#include "foundation/ui/KeyboardPlace.h"
#include "mainwindow/AreaDialogs.h"
#include "mainwindow/HotListCommands.h"
#include "mainwindow/HotListHooks.h"
#include "mainwindow/IMenuWindow.h"
#include "mainwindow/IWindowViews.h"
#include "mainwindow/IWorkAreaCommands.h"
#include "mainwindow/MainLayoutState.h"
#include "mainwindow/MainMenuItems.h"
#include "mainwindow/MessageViewerSlot.h"
#include "mainwindow/OpenNotices.h"
#include "mainwindow/TimerSwitches.h"
#include "mainwindow/WindowHotList.h"
#include "mainwindow/WindowTimers.h"

class QAction;
class QMenuBar;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QResizeEvent;
class QTimer;

namespace tidepost {

class TypingWatch;

class ActionsMenuCommands;
class DebugMenuCommands;
class DistressMenuCommands;
class SetupMenuCommands;

struct Foundation;
struct Link;
struct LinkUi;
struct Messages;
class PleaseWait;
class WaitForm;
class cHotList;
class MainFormEditor;
class FolderViews;
enum class FolderGridKind;
class InfoLogView;
class IMessagesWindow;
class WorkAreaParts;
struct EditorWindows;
class AlarmFolderView;
class IAlarmViews;
class ElectronicFormsMenu;
class MainFormFolderHost;
class MainFormViewerHost;
class MainFormLinkHost;
class HarbourPulse;
struct BusyWindows;
struct MainFormControls;
struct ShellWindows;

// The hub of the program: it owns the timers that drive the dialogue with the transceiver and
// shows the state of the link. Controls carry their given names as objectName. It builds its parts
// and joins them (MainForm.cpp); its own members are defined by topic:
//   MainFormLoad.cpp            the start-up (Form_Load, the disclaimer, the start-up checks)
//   MainFormUnload.cpp          the close request, the exit and the end (Form_QueryUnload, Form_Unload)
//   MainFormBuildControls.cpp   the controls of the status strip and the work area
//   MainFormMenus.cpp           the menus, the about box and the link's menu switches
//   MainFormMenuCommands.cpp    the menus' command classes on their items and hot-list rows
//   MainFormMenuEnabling.cpp    the items enabled with the link and the hot list's entries
//   MainFormViewItems.cpp       the View and Edit menus' single items
//   MainFormLayout.cpp          the layout, the compact mode, the header rows (IWindowViews)
//   MainFormStatus.cpp          the status strip's tick, the mobile status, the clipboard watch
//   MainFormTimers.cpp          the link's timers and their switches (ILinkWindow's timer calls)
//   MainFormProgress.cpp        the busy window's bar and the screen saver's end
//   MainFormNotices.cpp         the queued texts (MBoxTimer)
//   MainFormHotList.cpp         the key map, the hot list's Forms lookup, the view button "Forms"
//   MainFormLanguage.cpp        the captions, the fonts and the language change
//   MainFormFolderGrids.cpp     the folder grids and their popups
//   MainFormFolderViewCommands.cpp  the views' commands, the info-log view, the messages window
//   MainFormEditorWindows.cpp   the message viewer and the function keys joined in
//   MainFormCommSettings.cpp    the link settings dialog
//   MainFormTerminal.cpp        the terminal mode
//   MainFormConfigPassword.cpp  the actions behind the configuration password
//   MainFormTray.cpp            the notification area's icon
class MainForm : public QMainWindow,
                 public IMainForm,
                 public ILinkWindow,
                 public ILinkMenus,
                 public IMenuWindow,
                 public IConfigMainWindow,
                 public IWindowViews {
    Q_OBJECT
public:
    // Without `messages` the start-up leaves the address book unread. `workArea`: the commands
    // the key map, the view buttons and items, the language change and the viewer reach, in
    // place of the window's own parts (WorkAreaParts); null: those parts.
    MainForm(Foundation& foundation, LinkUi& linkUi, Messages* messages = nullptr,
             IWorkAreaCommands* workArea = nullptr);
    ~MainForm() override;

    // The program's start-up, run once right after the window is created: the checks of the
    // system, the disclaimer until it is accepted, the timers, the splash, the running marker,
    // the link's start (LinkStartUp.h) and the first commands. `arguments` is the command line
    // ("-log" starts the communication log, "-minimized" the window minimised). A failure ends the
    // sequence with a queued report; the window is usable in every case. When the program has
    // ended meanwhile (the disclaimer declined, a termination signal), it returns at once: see
    // ProgramEnded.
    void Form_Load(const QStringList& arguments);
    // Queues the warnings about this system, its screen and its colours (StartUpChecks.h).
    void CheckStartUpConditions();

    // The close request: asks (unless ExitWithoutQuestion), offers to mark unsent messages
    // "PC Cleared", then closes the links at once, or sets Cancel and lets CloseDownTimer wait
    // for a running download. Sets Cancel when the window is to stay.
    void Form_QueryUnload(bool& Cancel);
    // The granted close: placement, outbox changes, settings file, ShutDownProgram, then the end,
    // which waits for the writes still pending until the foundation's ExitWritesBound is over (less
    // what the close-down waited for stores) and marks the run stopped only when all of them were
    // written.
    void Form_Unload();
    // The program has ended (Form_Unload ran): nothing more may run or be written.
    bool ProgramEnded() const { return m_ended; }
    // Ends the program as the language dialog's exit does: no question, the outbox untouched.
    // What a termination signal (SIGTERM, SIGINT, SIGHUP) runs.
    void CloseWithoutQuestion();
    // Leaves the program's event loop at its end; the application sets it (tests leave it empty).
    std::function<void()> LeaveEventLoop;

    // Help menu: shows the about box (again, when it is open) and counts the use.
    void mnuAbout_Click();
    // The hot list plugs in here when its area exists.
    HotListHooks HotList;
    // Empties the hot list and writes it at once (the settings dialog's reset, once confirmed);
    // false when it could not be written or there is no list.
    bool ResetHotList() override;
    // The commands the hot-list popup runs; the areas owning the handlers fill their rows.
    HotListCommandTable HotListCommands;
    // The rows of the menus' command tables whose item the menu tree does not hold: none in a
    // well-made build (a test says so), since such a command could never be chosen.
    QStringList UnconnectedMenuCommands;
    // A click on the new-message icon in the notification area: the inbox, the window brought up
    // (maximised when it was minimised), the icon gone. Nothing while no icon is shown.
    void TrayIcon_Click();
    // The hot list, its Forms lookup and its popup (F12).
    WindowHotList& HotLists() { return *m_hotList; }
    // The key map, seeing every key of the window and its controls first (key codes as the
    // handlers take them, shift mask 1 Shift, 2 Ctrl, 4 Alt). A step that sets KeyCode to 0
    // consumes the key.
    void Form_KeyDown(int& KeyCode, int Shift);
    // The parts of the work area the key map, the view buttons and the language change reach:
    // the window's own (WorkAreaParts) unless other ones were given at its construction.
    IWorkAreaCommands& WorkArea() const { return *m_workArea; }
    // The view button "Forms": opens the form opened last ("[LastForm]") when its item is shown.
    void FormsButton_Click();

    // The in-harbour signal's button, key and pulse.
    HarbourPulse& InHarbour() { return *m_harbour; }
    // The Forms menu and the electronic-form view.
    ElectronicFormsMenu& ElectronicForms() { return *m_forms; }

    // ---- Layout and views (MainFormLayout.cpp) ----
    // The view of the work area: 0 editor, 1 inbox, 2 sent items, 3 EGC, 4 info log, 5 form.
    // Set it first, then call MainFormSetUp.
    long MessageLogShown = 0;
    // IWindowViews: MessageLogShown, read and set.
    int ViewShown() const override { return static_cast<int>(MessageLogShown); }
    void SetMessageLogShown(int view) override { MessageLogShown = view; }
    // Lays out the header rows, the work area and the "Views:" column for the current view,
    // leaving room for `InfoBox` while it is visible; ends with Form_Resize.
    void MainFormSetUp() override;
    // Keeps the window within its size and screen limits, applies the automatic compact rule and
    // sizes what follows the window's size. Silent while minimised.
    void Form_Resize() override;
    // View menu "&Compact Mode": toggles compact mode and records the choice.
    void mnuCompactMode_Click();
    // Row-wanted flags, write-only; MainFormSetUp recomputes them on every call, so a value
    // written from outside counts only from inside ApplyIspCcBccAvailability.
    void ToFieldVisible(bool value) { m_layoutState.Wanted.To = value; }
    void CcFieldVisible(bool value) override { m_layoutState.Wanted.Cc = value; }
    void BCcFieldVisible(bool value) override { m_layoutState.Wanted.Bcc = value; }
    void SubjectFieldVisible(bool value) { m_layoutState.Wanted.Subject = value; }
    void LogFrameVisible(bool value) { m_layoutState.Wanted.LogFrame = value; }
    // Whether the editor view shows the address row of `list` (0 To, 1 Cc, 2 Bcc): as the provider
    // rule last had it in the editor view, and not in compact mode. It holds while another view
    // is shown, so a message sent from there takes the same fields the editor shows.
    bool EditorAddressRowShown(int list) const override;
    void ShowToField(bool visible);
    void ShowCcField(bool visible);
    void ShowBCcField(bool visible);
    void ShowSubjectField(bool visible);
    void ShowLogFrame(bool visible);
    // The default provider's rule for the Cc and Bcc rows (editor view), the configuration area's;
    // it writes CcFieldVisible and BCcFieldVisible. Without that area: no Cc and Bcc rows.
    void ApplyIspCcBccAvailability() override;
    // The layout as the last MainFormSetUp or Form_Resize left it, in twips.
    const MainLayout& CurrentLayout() const { return m_layoutState.Layout; }
    // Twips per pixel of the window's screen, horizontal and vertical.
    double TwipsPerPixelX() const;
    double TwipsPerPixelY() const;

    // ---- Status strip (MainFormStatus.cpp) ----
    // The 100 ms tick: in-harbour button, bars, mobile status, product picture, mobile number,
    // menus on connection, Edit menu, distress editor, "Views:" column, clock, download marks.
    void GUITimer_Timer();
    // The mobile status code held by MobileStatusField, 0 when it holds no number.
    int GetMobileStatus() const;
    // Opens the distress buttons test window when it was asked for and the transceiver answers.
    void DistressButtonsTestWindowTimer_Timer();
    // A click on status-bar panel 1 (the clock) or 2 (the information texts).
    void StatusBarPanel_Click(int panel);
    // The clipboard holds text, as its last change said.
    bool ClipboardHasText() const { return m_clipboardHasText; }

    // ---- Screen saver and progress (MainFormProgress.cpp) ----
    // Ends a running screen saver while a queued text is shown.
    void ScreensaverTimer_Timer();
    // Steps the busy window's bar 1..10 and, in debug mode, the stars of Label12.
    void ProgressTimer_Timer();

    // Timer ticks; the work is the link's (the minute's also writes the sent items' waiting
    // status changes).
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer_60S_Timer();
    void EventTimer_Timer();
    void Winsock_timer_Timer();
    void CloseDownTimer_Timer();
    void EGCTimer_Timer();
    void MessageTimer_Timer();
    // Shows the oldest queued message text, one per tick, so that no parser waits for the user.
    void MBoxTimer_Timer();

    // The folder grids InboxMSGrid, OutboxMSGrid and EGCMSGrid and their commands (null without
    // the message area).
    FolderViews* Folders() const { return m_folderViews.get(); }
    InfoLogView* InfoLog() const { return m_infoLog.get(); }
    // The folder a confirmed alarm was about, shown in the window (AlarmFolderView.h).
    IAlarmViews& AlarmViews();

    // The distress buttons test window was asked for; its timer opens it.
    bool bShowDistressButtonsTestWindow = false;

    // The messages area the window was given; null in tests of the window alone.
    Messages* MessagesArea() const { return m_messages; }
    // The message editor; null until the window stands.
    MainFormEditor* EditorGlue() const { return m_editorGlue.get(); }

    // The busy windows, created on first use.
    BusyWindows& Busy() { return *m_busy; }
    // The disclaimer, the splash and the about box, created on first use.
    ShellWindows& Shell() { return *m_shell; }

    // IMainForm
    void SetStatusPanelText(int panel, const QString& text) override;
    int DisplayColorBits() const override;
    QWidget* Form() override { return this; }
    void mnuExit_Click() override;
    void EnableMenuItem(const QString& objectName) override;
    int GetMnuFomsIndex(const QString& fileName) const override;
    QString GetMnuFomsFileName(int index) const override;
    QString GetMnuFomsName(int index) const override;
    void DefaultMessagesRead() override;

    // ILinkWindow
    void EnableTimers(bool enable) override;
    void SetEventTimerEnabled(bool enabled) override;
    void SetTimer1Enabled(bool enabled) override;
    void SetTimer2Enabled(bool enabled) override;
    void SetCloseDownTimerEnabled(bool enabled) override;
    void SetEGCTimerEnabled(bool enabled) override;
    void SetMessageTimerEnabled(bool enabled) override;
    void SetWinsockTimerEnabled(bool enabled) override;
    void DialogueWorkArrived() override;
    void SetLabel1Caption(const QString& caption) override;
    void SetLabel4Caption(const QString& caption) override;
    QString Label10Caption() const override;
    void SetLabel10Caption(const QString& caption) override;
    bool IsLogPCCommChecked() const override;
    void SetLogPCCommChecked(bool checked) override;
    void UpdateMenu(bool enable) override;
    void SetMobileStatus(int code) override;
    void SetAntenneBarValue(int value) override;
    void SetPCConnBarColor(int color) override;
    void SetTCUConnBarColor(int color) override;
    void ShowWaitForm() override;
    void UnloadWaitForm() override;
    bool IsPleaseWaitVisible() const override;
    void ShowPleaseWait(const QString& caption) override;
    void HidePleaseWait() override;
    void UnloadMainForm() override;
    void InsertToEditor(const QString& text) override;

    // ILinkMenus
    void SetMenuVisible(LinkMenu menu, bool visible) override;
    void SetMenuChecked(LinkMenu menu, bool checked) override;

    // The window as the link's status and notification calls see it (MainFormLinkHost.h).
    MainFormLinkHost& LinkHost() { return *m_linkHost; }

    // IMenuWindow, with Form, ShowWaitForm and the logging switch
    void ShowDistressButtonsTestWindow() override;
    QAction* MenuItem(const QString& name) const override;
    void StartDebugDisplay() override;

    // The menus' commands, each menu's in a class of its own.
    ActionsMenuCommands& ActionsMenu() { return *m_actionsMenu; }
    DebugMenuCommands& DebugMenu() { return *m_debugMenu; }
    DistressMenuCommands& DistressMenu() { return *m_distressMenu; }
    SetupMenuCommands& SetupMenu() { return *m_setupMenu; }

    // A further menu item that needs the transceiver; UpdateMenu enables or disables it with
    // the link-dependent items of the menu definition.
    void AddTransceiverMenuItem(QAction* item);

    // Menu enabling (MainFormMenuEnabling.cpp). UpdateMenu also brings the hot list into line.
    void EnableHotListItems(bool bEnable);
    // The insert-vessel-name item and its hot-list entry follow the stored vessel name.
    void UpdateMnuInsertVesselName() override;
    // The size of the window's screen in logical pixels.
    static QSize CurrentScreenSize(const MainForm& form);

    // Localisation (MainFormLanguage.cpp). Fonts and heights of the view buttons per language,
    // then the character set of the language over the whole window.
    void UpdateFonts();
    // The language changed: the texts again in the new language and the current view re-opened.
    void ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language);
    // "Language...": the language choice, not modal; OK ends the program for a restart.
    void mnuLanguage_Click();
    // The controls the captions table names that the window does not have (yet), from the last
    // application of the table.
    QStringList SkippedCaptionControls() const { return m_skippedCaptionControls; }

    // "Communication setup...": a search for units first when the LAN link has none, then the
    // link settings dialog, modeless (created on first use, later shown again as it was left).
    void CommSettings_Click();
    FormHolder<CommSettingsForm>& CommSettings() { return m_commSettings; }

    // "Terminal Mode": the wait window, then the terminal window loaded hidden and the dialogue
    // handed to it; the engine shows it once the queue has run empty. Behind the configuration
    // password; while the terminal mode is already asked for, it only brings its window up.
    void TerminalModeMenu_Click();
    FormHolder<TerminalModeForm>& TerminalMode() { return m_terminalMode; }

    // The dialogs of the other areas that the menus' commands open, plugged in by the application.
    AreaDialogs Dialogs;

    // ---- The message viewer and the function keys (MainFormEditorWindows.cpp) ----
    // Hands the window's key map and menu items ("mnuF(0)" … "mnuF(7)", "mnuFunctionKeySetup") to
    // the default-message keys, and the window as the viewer's host to the viewer, which the
    // folder views then open messages in. Whatever is not there yet is left out.
    void ConnectEditorWindows(EditorWindows& windows);
    // The action a configuration password guards (ConfigPasswordGuard.cpp), run by the password
    // dialog once the right password has been typed; an unknown code runs nothing.
    void RunConfigPasswordAction(qint32 code) override;

protected:
    // Closing waits for a running download: the links close and the window goes only once
    // nothing is being fetched.
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QTimer* MakeTimer(const char* name, int intervalMs);
    void BuildControls();
    void BuildStatusStrip(QWidget* area);
    // Lays out the strip's parts from the window's left edge: the in-harbour button when shown,
    // then the "Mobile status:" frame, the bars and the engine's labels.
    void PlaceStatusStrip(bool harbourShown);
    void BuildWorkArea(QWidget* area);
    // The single items of the View and Edit menus (MainFormViewItems.cpp).
    void ConnectViewAndEditItems();
    void SetCompactMode(bool bCompact, bool bSave);
    void ApplyLayout();
    MainLayoutInput LayoutInput() const;
    void ArrangeViewButtons();
    void UpdateDistressMenus();
    // Start-up: the compact state from "[Compact Mode]", forced on small screens.
    void StartUpCompactMode();
    void ApplyEditMenu();
    // Keeps "the clipboard holds text" from the clipboard's own change signal.
    void WatchClipboard();
    void WatchClicks(QWidget* widget, std::function<void()> onClick);
    void BuildMenus();
    // Localisation (MainFormLanguage.cpp): the captions table, by control name.
    void ApplyMainFormCaptions();
    QStringList m_skippedCaptionControls;
    QMetaObject::Connection ml_RuntimeSupport;
    // Runs the link's tick of `timer`, skipped while that timer's previous tick still runs.
    void RunTick(const QTimer* timer, void (*tick)(Link&));
    // A periodic duty's tick, after which the status strip shows what the duty may have changed.
    void RunDutyTick(const QTimer* timer, void (*tick)(Link&));
    // The dialogue changed: EventTimer, Winsock_timer and the status strip look at it.
    void WakeDialogueFollowers();
    // Something the status strip shows may have changed: GUITimer ticks once, if the window is
    // shown, and rests again.
    void WakeStatusStrip();
    void StatusStripTick();
    void StartUpSequence(const QStringList& arguments);
    // Shows the disclaimer modal while it has not been accepted.
    void ShowDisclaimer();
    ElectronicFormsMenu* m_forms = nullptr;
    // Asks a Yes/No question owned by the main window; true for every answer but No.
    bool Confirm(const QString& text, const QString& title);
    int CountUnsentMessages(const QString& newStatus);
    void ShutDownProgram();
    void EndProgram();
    HarbourPulse* m_harbour = nullptr;

    Foundation& m_foundation;
    LinkUi& m_linkUi;
    Link& m_link;
    Messages* m_messages;
    // The message viewer once plugged in, and the window as it sees it (MainFormViewerHost.h).
    MessageViewerSlot m_viewer;
    std::unique_ptr<MainFormViewerHost> m_viewerHost;

    WindowTimers m_timers;
    // Sets the timers on and off and lets them rest until work arrives.
    TimerSwitches m_switch{m_timers, m_link, m_ended};

    // The menu items the window's own code checks, enables or fills.
    MainMenuItems m_menuItems;
    // The layout's state between calls.
    MainLayoutState m_layoutState;
    // The status tick's memory: the connection seen last time.
    bool m_wasConnected = false;
    bool m_clipboardHasText = false;
    // The window system has told the window's frame: its limits and place were set with it.
    bool m_frameTold = false;
    int m_progressStep = 0;
    // The controls of the strip and the work area (MainFormControls.h).
    std::unique_ptr<MainFormControls> m_controls;
    std::unique_ptr<MainFormLinkHost> m_linkHost;

    std::unique_ptr<BusyWindows> m_busy;
    FormHolder<CommSettingsForm> m_commSettings{[this] { return MakeCommSettingsForm(); }};
    CommSettingsForm* MakeCommSettingsForm();
    FormHolder<TerminalModeForm> m_terminalMode{
        [this] { return new TerminalModeForm(m_linkUi, [this] { m_terminalMode.unload(); }, this); }};
    std::unique_ptr<ShellWindows> m_shell;

    bool m_ended = false;
    AlarmFolderView* m_alarmView = nullptr;
    // The queued texts on the screen, in a box or aside (the operator was typing, or an alarm held
    // the keyboard); MBoxTimer ticks while one is open, to see an alarm come up over it.
    OpenNotices m_notices;
    // A notice aside has been closed; `cameFrom` is the window the operator went to it from, where
    // the keyboard goes back (null: the window system decides).
    void NoticeAsideClosed(int id, QWidget* cameFrom);
    // A queued box closed with the keyboard in it: the keyboard goes back to `place`.
    void GiveKeyboardBackAfterBox(const KeyboardPlace& place);
    // The next queued text may come up now.
    bool NextNoticeMayComeUp() const;
    // MBoxTimer, on, goes on ticking while texts wait or a notice is open, and rests otherwise.
    void KeepMBoxTimerOn();
    TypingWatch* m_typing = nullptr;
    // A close request is asking its questions (a termination signal then answers them).
    int m_queryUnloadDepth = 0;
    std::unique_ptr<WindowHotList> m_hotList;
    const QEvent* m_keySeen = nullptr;
    // The menus' command classes on their items (found by name; an absent item is skipped and
    // recorded in UnconnectedMenuCommands) and
    // in the hot-list command table, with the window's own hot-list commands.
    void ConnectMenuCommands();
    void OpenTerminalMode(bool showWaitForm);

    // The folder grids in the work area, their popups and the commands that reach them.
    void CreateFolderGrids();
    // The window as the folder views see it (MainFormFolderHost.h); it outlives them.
    std::unique_ptr<MainFormFolderHost> m_folderHost;
    std::unique_ptr<FolderViews> m_folderViews;
    // The views' commands on the buttons, menus and popups, and the info-log view
    // (MainFormFolderViewCommands.cpp).
    void ConnectFolderViewCommands();
    std::unique_ptr<InfoLogView> m_infoLog;
    std::unique_ptr<IMessagesWindow> m_messagesWindow;
    // The menus' commands; they reach the window through IMenuWindow only.
    std::unique_ptr<ActionsMenuCommands> m_actionsMenu;
    std::unique_ptr<DebugMenuCommands> m_debugMenu;
    std::unique_ptr<DistressMenuCommands> m_distressMenu;
    std::unique_ptr<SetupMenuCommands> m_setupMenu;
    // The message editor on the window's controls (MainFormEditor.h); last, so it goes first.
    std::unique_ptr<MainFormEditor> m_editorGlue;
    std::unique_ptr<WorkAreaParts> m_workAreaParts;
    // The work area's commands: the ones given at construction, else m_workAreaParts.
    IWorkAreaCommands* m_workArea = nullptr;
};

}  // namespace tidepost
