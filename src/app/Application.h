#pragma once
#include <memory>

#include "config/Config.h"
#include "config/ui/ConfigUi.h"
#include "egc/Egc.h"
#include "egc/ui/EgcUi.h"
#include "distress/Distress.h"
#include "distress/ui/DistressUi.h"
#include "foundation/Foundation.h"
#include "foundation/QtTranslations.h"
#include "foundation/ui/FoundationUi.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "messages/Messages.h"
#include "messages/ui/MessagesUi.h"
#include "platform/LinuxClockSetter.h"
#include "platform/LinuxOsFacts.h"
#include "platform/LinuxPeerOwner.h"
#include "platform/Platform.h"
#include "platform/PpdevParallelPort.h"
#include "platform/ui/ProcessSoundPlayer.h"
#include "platform/ui/QtClipboard.h"
#include "platform/QtDiskSpace.h"
#include "platform/ui/QtFileDialogs.h"
#include "platform/FlockInstanceLock.h"
#include "platform/WorkingFolderLocks.h"
#include "platform/LocalSocketInstanceWake.h"
#include "platform/ui/QtMessageBoxes.h"
#include "platform/ui/QtPrinter.h"
#include "platform/QtSerialControl.h"
#include "platform/QtSettingsStore.h"
#include "platform/QtSlpDiscovery.h"
#include "platform/QtSocketControl.h"
#include "platform/ui/QtTrayIcon.h"
#include "platform/ui/QtWebBrowser.h"
#include "platform/ui/DBusScreenSaver.h"
#include "platform/SystemClock.h"
#include "platform/TermSignals.h"
#include "remote/Remote.h"
#include "remote/ui/RemoteUi.h"
#include "reporting/Reporting.h"
#include "reporting/ui/ReportingUi.h"

namespace tidepost {

class MainForm;
struct EditorWindows;

// The one object that owns the real platform adapters and the state of every area.
class Application {
public:
    explicit Application(const QString& programFolder);
    ~Application();
    int Run();

    QtSettingsStore SettingsStore;
    QtMessageBoxes MessageBoxes;
    SystemClock Clock;
    LinuxOsFacts OsFacts;
    QtTrayIcon Tray;
    ProcessSoundPlayer Sound;
    QtDiskSpace Disk;
    QtPrinter Printer;
    QtFileDialogs FileDialogs;
    QtClipboard Clipboard;
    // One running copy per data folder, of any account on the PC: the stores' start-up recovery and
    // clean-up run only in the copy that holds it, which holds it until its last thread has ended.
    FlockDataFolderLock DataFolderLock{true};
    // The same lock on each working folder this copy uses, claimed on the data disk's writer: a store
    // folder routed outside the data folder is one copy's too. Held as the data folder's is.
    WorkingFolderLocks FolderLocks{true};
    // One running copy per user; a later one brings it to the front. Made after the lock, so its
    // socket is gone before the lock is let go.
    FlockInstanceLock InstanceLock;
    LocalSocketInstanceWake InstanceWake;
    DBusScreenSaver ScreenSaver;
    // The in-harbour signal's parallel port.
    PpdevParallelPort ParallelPort;
    // Sets the machine's clock from the transceiver's (needs the right to set the system time).
    LinuxClockSetter ClockSetter;
    QtWebBrowser WebBrowser;
    LinuxPeerOwner PeerOwner;
    Platform Os;
    tidepost::Foundation Foundation;
    // Qt's own dialogs (open, save, print) in the language of the program's texts.
    QtTranslations QtTexts;
    // The foundation's own windows: the language dialog and the debug log.
    tidepost::FoundationUi FoundationUi{Foundation};
    // The links to the transceiver; a serial port number names its device in the settings store.
    QtSerialControl SerialControl{SettingsStore, Foundation.gProductName};
    QtSocketControl SocketControl;
    // Finds terminal control units on the network.
    QtSlpDiscovery SlpDiscovery{Os.ProgramFolder};
    // The dialogue with the transceiver.
    tidepost::Link Link{Foundation};
    // The link's status windows and link test; the link's other windows are built with it.
    tidepost::LinkUi LinkUi{Link};
    // Received and outgoing messages, the outbox log and the address book.
    tidepost::Messages Messages{Foundation, Link};
    // The address card, the address-book dialog, the chooser and the send dialogue.
    tidepost::MessagesUi MessagesUi{Messages};
    // The configuration's state: the PC clock request, the guarded command, the routing replies.
    tidepost::Config Config{Foundation, Link, Messages};
    // The configuration's dialogs, the system information and the small tools.
    tidepost::ConfigUi ConfigUi{Config};
    // EGC broadcasts: their download, store and index.
    tidepost::Egc Egc{Foundation, Link, Messages};
    // The EGC setup dialog and the ENID list.
    tidepost::EgcUi EgcUi{Egc};
    // The position and data reporting programs.
    tidepost::Reporting Reporting{Foundation, Link, Messages};
    // The programs, DNID, message reporting and position dialogs.
    tidepost::ReportingUi ReportingUi{Reporting};
    // Configuration by packets in received messages, and the local forms server.
    tidepost::Remote Remote{Foundation, Link, Messages};
    // The remote password dialog.
    tidepost::RemoteUi RemoteUi{Remote};
    // The distress buttons test mode and the distress alert generator's and latest distress replies.
    tidepost::Distress Distress{Foundation, Link, Messages};
    // The alarm windows of urgency and distress traffic, the distress buttons test window, the
    // generator's and the latest distress windows. Its EGC alarm (DistressUi.EGC_DistressMsgForm)
    // is what the EGC store raises.
    tidepost::DistressUi DistressUi{Distress};

private:
    // SIGTERM, SIGINT, SIGHUP: the program ends as after a change of language, without a question.
    void OnTermSignal();

    TermSignals m_termSignals;
    // A termination signal came before the main window existed: it is not created.
    bool m_endBeforeMainForm = false;
    std::unique_ptr<MainForm> m_mainForm;
    // The message viewer and the default-message keys, wired to the main window once it exists.
    std::unique_ptr<EditorWindows> m_editorWindows;
};

}  // namespace tidepost
