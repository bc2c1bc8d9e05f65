#include "app/Application.h"

#include <QApplication>
#include <QDialog>

#include "config/ConfigHandlers.h"
#include "foundation/AppSettings.h"
#include "foundation/ExitWrites.h"
#include "foundation/StandardButtons.h"
#include "foundation/StartProcedure.h"
#include "foundation/ui/WindowRoles.h"
#include "editor/FolderViews.h"
#include "mainwindow/ElectronicFormsMenu.h"
#include "mainwindow/HarbourPulse.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormEditorWindows.h"
#include "messages/MessageHandlers.h"
#include "reporting/ReportingHandlers.h"

namespace tidepost {

namespace {
Platform MakePlatform(QtSettingsStore& s, QtMessageBoxes& b, SystemClock& c, const QString& folder) {
    Platform p;
    p.Settings = &s;
    p.Boxes = &b;
    p.Clock = &c;
    p.ProgramFolder = folder;
    return p;
}
}  // namespace

Application::Application(const QString& programFolder)
    : Os(MakePlatform(SettingsStore, MessageBoxes, Clock, programFolder)), Foundation(Os) {
    // Every data file and the transceiver's text use this code page; a PC set up for Cyrillic
    // names windows-1251 here.
    Os.Codec = AnsiCodec::FromSettings(SettingsStore, Foundation.gProductName);
    Os.Serial = &SerialControl;
    Os.Socket = &SocketControl;
    Os.Slp = &SlpDiscovery;
    Os.OsFacts = &OsFacts;
    Os.Tray = &Tray;
    Os.Sound = &Sound;
    Os.Disk = &Disk;
    Os.Printer = &Printer;
    Os.Files = &FileDialogs;
    Os.Clipboard = &Clipboard;
    Os.Instance = &InstanceLock;
    Os.DataFolder = &DataFolderLock;
    Os.FolderLocks = &FolderLocks;
    Os.Wake = &InstanceWake;
    Os.ScreenSaver = &ScreenSaver;
    Os.ParallelPort = &ParallelPort;
    Os.ClockSetter = &ClockSetter;
    Os.Browser = &WebBrowser;
    Os.PeerOwner = &PeerOwner;
    RegisterMessageHandlers(Messages);
    RegisterConfigHandlers(Config);
    RegisterEgcHandlers(Egc);
    RegisterReportingHandlers(Reporting);
    // The alarm windows and the test mode are in place before the link can bring any traffic.
    RegisterDistressHandlers(Distress);
    // Packets in received messages and EGCs are carried out, no longer kept as plain messages.
    RegisterRemoteConfig(Remote);
    Egc.EgcAlarm = &DistressUi.EGC_DistressMsgForm;
    // The store writes in the background: a write that fails is told once, queued, never as a box
    // in the middle of whatever the window thread is doing.
    SettingsStore.SetWriteFailed([this](const QString& file, const FileError& error) {
        TellSettingsFileNotWrittenOnce(Foundation, "SaveSettings", file, error);
    });
    MessageBoxes.ButtonCaption = [this](MsgAnswer button) { return StandardButtonCaption(Foundation, button); };
    InstallWindowRoles();
    QtTexts.FollowLanguageOf(Foundation.Strings);
    m_editorWindows = std::make_unique<EditorWindows>(Foundation);
    QObject::connect(&m_termSignals, &TermSignals::Received, [this](int) { OnTermSignal(); });
}

Application::~Application() {
    SettingsStore.SetWriteFailed({});
    // No request reaches the foundation while it goes.
    InstanceWake.Stop();
    Egc.EgcView = nullptr;
    Config.MainWindow = nullptr;
    DistressUi.Context.Views = nullptr;
    // The main window goes first, as it would after this body, and may hand over a last write.
    m_editorWindows.reset();
    m_mainForm.reset();
    // A run that ended before its main window's end (a signal during the start-up), or with a
    // write handed over after it, waits for its writes within the same bound: the foundation's
    // writer would otherwise wait for a hung one without end as it goes.
    FinishWritesAtExit(Foundation, Foundation.ExitWritesBound);
}

int Application::Run() {
    const bool mayRun = Main(Foundation, [this] {
        if (m_endBeforeMainForm) return;
        // The language the start made current; its announcement has normally brought it already.
        QtTexts.Follow(Foundation.Strings.CurrentLanguageId);
        m_mainForm = std::make_unique<MainForm>(Foundation, LinkUi, &Messages);
        m_mainForm->LeaveEventLoop = [] { QCoreApplication::exit(0); };
        m_mainForm->ElectronicForms().Server = &Remote.Forms;
        m_mainForm->ConnectEditorWindows(*m_editorWindows);
        m_mainForm->Dialogs = AreaDialogs{&ConfigUi, &EgcUi, &ReportingUi, &DistressUi, &RemoteUi, &MessagesUi};
        Config.MainWindow = m_mainForm.get();
        // A confirmed alarm opens its view while the main window runs (not once it has ended).
        DistressUi.Context.Views = &m_mainForm->AlarmViews();
        Egc.EgcView = m_mainForm->Folders();
        m_mainForm->InHarbour().Output = &Reporting;
        MessageBoxes.SetDefaultOwner(m_mainForm.get());
        m_mainForm->Form_Load(QCoreApplication::arguments());
        if (!m_mainForm->ProgramEnded()) m_mainForm->show();
    });
    // A refused second copy, or a program that ended during its start-up (the disclaimer declined,
    // a signal), never enters the event loop: the main window's unload has done the rest.
    if (!mayRun || !m_mainForm || m_mainForm->ProgramEnded()) return 0;
    // The start has read the settings files it needs; from now on no read of the store waits for
    // the home folder, which may stop answering while the watch goes on.
    SettingsStore.AnswerFromMemoryOnly();
    return QApplication::exec();
}

void Application::OnTermSignal() {
    if (m_mainForm) {
        if (!m_mainForm->ProgramEnded()) m_mainForm->CloseWithoutQuestion();
        return;
    }
    // Still starting: the box or dialog open now answers as closed without a button, no later
    // one waits, and the start stops before the language dialog and the main window.
    m_endBeforeMainForm = true;
    Foundation.Windows.EndRequested = true;
    MessageBoxes.EndWaiting();
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
}

}  // namespace tidepost
