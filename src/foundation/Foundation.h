#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/CConfiguration.h"
#include "foundation/CSession.h"
#include "foundation/DefaultMessageFiles.h"
#include "foundation/ExitWrites.h"
#include "foundation/FoundationWindows.h"
#include "foundation/IniFile.h"
#include "foundation/IspFile.h"
#include "foundation/IspRecord.h"
#include "foundation/LesLists.h"
#include "foundation/LogWriter.h"
#include "foundation/MlStrings.h"
#include "foundation/StoreFailureEpisode.h"
#include "foundation/cErrorLog.h"
#include "foundation/cErrorQueue.h"
#include "platform/BackgroundWriter.h"
#include "platform/Platform.h"

namespace tidepost {

class FileDialogStart;
class LauncherNewsLog;
class WorkingFolderClaims;
class WorkingFoldersCheck;

// The foundation's state: one instance per program run, owned by the application object.
// Members keep the names the rest of the program knows them by.
struct Foundation {
    // The data disk's writer stamps its calls on the program's clock: the watch of the store
    // folders tells a disk that does not answer from a slow one by them.
    explicit Foundation(Platform& platform);
    ~Foundation();
    Foundation(const Foundation&) = delete;
    Foundation& operator=(const Foundation&) = delete;
    Platform& Os;

    QString gProductName = "Tidepost";
    // The version as the about box and the system information show it: "201" and "2.01 " for 2.1
    // (ProgramVersion.h); set by the start-up.
    QString VersionNumber;
    QString VersionText;
    // The start-up has read the settings file and checked the data folder (done once per run).
    bool FoundationLoaded = false;
    MlStrings Strings;
    CConfiguration gConfiguration;
    // The link and the connected transceiver as the program last saw them.
    CSession gSession;

    // The settings file in memory (IniFile.h).
    IniEntryList gIniEntries;
    // The failures of the data disks' writers, told once an episode a disk, and those of the
    // per-user settings store, told once an episode of their own (StoreFailureEpisode.h).
    StoreFailureEpisodes StoreFailures;
    StoreFailureEpisode SettingsStoreFailures;
    // The operating system's version record, 0 until the start-up checks read it; major 5 with
    // suite mask 64 redirects the settings store into the settings file (AppSettings.h).
    std::int16_t OsMajorVersion = 0;
    std::int16_t OsMinorVersion = 0;
    std::uint16_t OsSuiteMask = 0;

    // The working folders from the settings file, corrected by the start-up data check.
    QString gAddressBookDir;
    QString gDraftsDir;
    QString gEgcDir;
    QString gInboxDir;
    QString gOutboxDir;
    QString gSavedFilesDir;
    QString gWorkingDir;
    // The owner of the default messages' files, which keeps their texts in memory
    // (DefaultMessageFiles.h).
    DefaultMessageFiles DefaultMessages{*this};

    // The bytes of the wave files of the program's folder by their case-folded names, each read
    // once (KeepWaveFile), none for a file missing or unreadable: an alarm plays without a look at
    // the disk.
    QHash<QString, QByteArray> WaveFiles;

    // The provider list of "isp.dat", in file order.
    QList<IspRecord> gIspList;
    // The operator declined renewing an isp.dat of an old version: the file stays as it is on disk,
    // and the list in memory (which does not hold its providers) is never written over it.
    bool IspFileKept = false;
    // The owner of isp.dat, through which the list is written (IspFile.h).
    IspFile Isp{*this};
    // The owner of the LES list files, which keeps their lists in memory (LesLists.h).
    LesListFiles LesLists{*this};

    // Code tables, filled once at start-up by their Init routines (Definitions.h).
    QStringList LesFileNames;
    QStringList OceanNames;
    QStringList DestinationTypeNames;
    QStringList MobileTypeNames;
    QStringList ProductModelNames;
    QStringList MobileStatusTexts;

    // The message-box queue and the error log, each created on first use (MessageBoxQueue.h,
    // cErrorLog.h); start-up replaces the queue by a new, empty one.
    std::unique_ptr<cErrorQueue> gErrorQueue;
    std::unique_ptr<cErrorLog> gErrorLog;
    // How many timer ticks are running now (TimerTick.h); file errors are queued meanwhile.
    int TimerTicksRunning = 0;

    // How long the program's end waits for the disk, in all (ExitWrites.h); a test sets a short one.
    std::chrono::milliseconds ExitWritesBound = kExitWritesBound;
    // And how long, after it, for the error log's lines of the end (ExitWrites.h).
    std::chrono::milliseconds ExitReportBound = kExitReportBound;

    // The main window, the foundation's own windows and what they share (FoundationWindows.h).
    FoundationWindows Windows{*this};

    // The owner of the append-only logs (LogWriter.h); its lines go to Writes.
    LogWriter Logs{*this};
    // What became of the launchers of the program's children, in the error log (LauncherNewsLog.h).
    // It and the three below are held by pointer, so that a holder of the foundation includes none
    // of their headers; a file that uses one includes it. The three are reached by the references
    // of the names the program knows them by.
    const std::unique_ptr<LauncherNewsLog> LauncherLog;

    // Where the file dialogues open, found off the window thread (FileDialogStart.h).
    const std::unique_ptr<FileDialogStart> HeldDialogStarts;
    FileDialogStart& DialogStarts = *HeldDialogStarts;
    // The start's look at the working folders, on Writes (WorkingFolders.h).
    const std::unique_ptr<WorkingFoldersCheck> HeldWorkingFolders;
    WorkingFoldersCheck& WorkingFolders = *HeldWorkingFolders;
    // The working folders' locks as the window thread sees them: claimed on Writes, a folder this
    // copy does not use told once (WorkingFolderClaims.h).
    const std::unique_ptr<WorkingFolderClaims> HeldFolderClaims;
    WorkingFolderClaims& FolderClaims = *HeldFolderClaims;

    // Writes whose flush need not hold the window thread (BackgroundWriter.h). Last, so that it goes
    // first: its end waits for the writes still pending before the rest of the foundation goes.
    BackgroundWriter Writes;
};

}  // namespace tidepost
