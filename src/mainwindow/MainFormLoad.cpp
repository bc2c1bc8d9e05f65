#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <exception>

#include "foundation/DataFiles.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/LegacyGridWidths.h"
#include "foundation/RuntimeError.h"
#include "foundation/SettingKeys.h"
#include "foundation/StartUp.h"
#include "foundation/WorkingFolders.h"
#include "foundation/ui/LanguageCharset.h"
#include "link/Link.h"
#include "link/LinkStartUp.h"
#include "mainwindow/ElectronicFormsMenu.h"
#include "mainwindow/MainFormEditor.h"
#include "mainwindow/MainForm.h"
#include "remote/FormsServer.h"
#include "mainwindow/MainWindowPlacement.h"
#include "mainwindow/RunningMarker.h"
#include "mainwindow/ShellWindows.h"
#include "mainwindow/StartUpChecks.h"
#include "messages/AddressBookFile.h"
#include "messages/Messages.h"
#include "messages/OutboxRecovery.h"
#include "platform/IMessageBoxes.h"
#include "platform/ITrayIcon.h"

namespace tidepost {

namespace {
// The program ended while a modal step of the start-up waited (the disclaimer declined, a
// termination signal): the sequence stops where it stands.
struct EndedDuringStartUp {};
}  // namespace

void MainForm::Form_Load(const QStringList& arguments) {
    m_link.Dialogue.NotSupportedShown = false;
    bShowDistressButtonsTestWindow = false;
    disconnect(ml_RuntimeSupport);
    ml_RuntimeSupport = connect(&m_foundation.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
                                &MainForm::ml_RuntimeSupport_LanguageChanged);
    // The LAN link's timer runs from the window's creation on; the link itself waits for the
    // settings to choose the LAN interface.
    SetWinsockTimerEnabled(true);
    try {
        StartUpSequence(arguments);
    } catch (const EndedDuringStartUp&) {
        return;
    } catch (const RuntimeError& e) {
        ReportStartUpFailure(m_foundation, e.Number, e.Description);
    } catch (const std::exception& e) {
        ReportStartUpFailure(m_foundation, 51, QString::fromUtf8(e.what()));
    }
    if (m_ended) return;
    // A finished start-up hides the splash a second later by its timer, so the event loop runs on
    // meanwhile; a failed one hides it at once.
    if (!m_timers.SplashTimer->isActive() && m_shell->Splash.isLoaded()) m_shell->Splash.loaded()->hide();
}

void MainForm::StartUpSequence(const QStringList& arguments) {
    Foundation& f = m_foundation;
    const auto stopIfEnded = [this] {
        if (m_ended) throw EndedDuringStartUp{};
    };
    ApplyMainFormCaptions();
    UpdateFonts();
    ApplyLanguageCharset(f.Strings, this);

    // Product name and version, data folder, settings file, the data folder's own files, provider
    // list and the migration from the predecessor, then the check of the working folders handed to
    // the writer: done once per run (usually by Main already).
    LoadFoundation(f);
    if (m_messages) {
        Messages& m = *m_messages;
        // After the check of the working folders on the writer, and before any store.
        m.StoreFoldersCheck.Start(f);
        // Then the owners of the store folders read them, in that order on the writer: the window
        // never waits for a folder, and one that does not answer is told by the store folder watch.
        LoadStoreFolders(m);
        m.SentItems.Load();
        // A folder the check moved back under the data folder is read where it is now.
        f.WorkingFolders.WhenChecked(this, [&f, &m, outbox = f.gOutboxDir] {
            LoadStoreFolders(m);
            if (f.gOutboxDir != outbox) m.SentItems.Load();
        });
    }
    // Read before the start-up checks, so that this one setting always comes from the per-user store.
    if (m_editorGlue) m_editorGlue->ApplyStoredTextSize();
    CheckStartUpConditions();

    ShowDisclaimer();
    stopIfEnded();

    EnableTimers(true);
    frmSplash& splash = m_shell->Splash.get();
    splash.show();
    splash.repaint();
    m_hotList->Create(*m_menuItems.Forms);

    MarkProgramRunning(f);
    stopIfEnded();
    HookMainWindow(*this);
    RestoreMainWindowPlacement(f, f.gProductName, *this, StartMinimisedAsked(arguments));
    f.Windows.TrayIconShown = false;
    if (f.Os.Tray) f.Os.Tray->SetActivatedHandler([this] { TrayIcon_Click(); });
    m_link.Dialogue.DebugMode = 0;
    setWindowTitle(QStringLiteral("Kalvenor & Kalvenor Tidepost "));
    // Session reset and "not connected", an empty command queue with its time-out, code tables.
    StartUpLinkState(m_link);
    UpdateDistressMenus();
    stopIfEnded();

    MigrateLegacyGridWidths(f);
    // The hot list's form entries are found in the Forms menu once it lists the forms read.
    m_forms->Listed = [this] { m_hotList->FormsListed(); };
    m_forms->SetUp();
    stopIfEnded();
    m_hotList->Load();

    StartUpFirstCommands(m_link, arguments, [&] {
        stopIfEnded();
        if (!m_messages) return;
        // From its folder as the check of the working folders leaves it.
        f.WorkingFolders.WhenChecked(this, [this] { m_messages->AddressBook.Load(); });
        // Before the port opens: the clean-up closes any open link, which would leave the first
        // commands of the start-up for a closed port until the poll reopens it.
        ClearOutboxAtStartUp(*m_messages);
        // Read on the writer: a packet's check never waits for the disk.
        m_messages->RemoteConfig.Seen.Load();
        stopIfEnded();
    });
    stopIfEnded();
    StartUpCompactMode();

    m_timers.SplashTimer->start();
}

void MainForm::CheckStartUpConditions() {
    const QScreen* s = screen();
    tidepost::CheckStartUpConditions(m_foundation, s != nullptr ? QSizeF(s->size()) : QSizeF(640, 480));
}

void MainForm::ShowDisclaimer() {
    Foundation& f = m_foundation;
    if (GetIniValue(f, "[AS IS Accepted?]").toUpper() == QLatin1String("YES")) return;
    ASISForm& disclaimer = m_shell->Disclaimer.get();
    disclaimer.LoadText();
    hide();
    if (f.Os.Boxes) f.Os.Boxes->ShowDialog(disclaimer);
    // Closed by its close box or Esc: nothing is stored, the start-up goes on and the disclaimer
    // comes again at the next start.
    if (m_shell->Disclaimer.isLoaded()) m_shell->Disclaimer.unload();
}

}  // namespace tidepost
