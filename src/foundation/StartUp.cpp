#include "foundation/StartUp.h"

#include "foundation/DataFiles.h"
#include "foundation/Definitions.h"
#include "foundation/ErrorHandling.h"
#include "foundation/GeneralRoutines.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/IspFile.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/PredecessorMigration.h"
#include "foundation/ProgramVersion.h"
#include "foundation/WorkingFolders.h"
#include "platform/IOsFacts.h"

namespace tidepost {

void ReportStartUpFailure(Foundation& f, int number, const QString& description) {
    // The file's part of the text, and for a missing path the advice where to set it.
    QString text = FormatErrorText(f, 2706, "(MainForm.Load) Error '%0': %1.", number, description) + "\r\n" +
                   GetFileErrorText(f, number, "<Unknown file name>");
    if (number == kErrPathNotFound)
        text += "\r\n" + MlText(f, 2672,
                                "Please set a valid path for EGC's in Options->Configuration->Routing and make sure "
                                "you have write access.");
    QueueMessageBox(f, text, FormatMlString(MlText(f, 2673, "Error '%0'"), {number}), 3);
}

void ReadOsVersion(Foundation& f) {
    const OsVersionRecord r = f.Os.OsFacts ? f.Os.OsFacts->GetOsVersion() : OsVersionRecord{};
    f.OsMajorVersion = static_cast<std::int16_t>(r.MajorVersion);
    f.OsMinorVersion = static_cast<std::int16_t>(r.MinorVersion);
    f.OsSuiteMask = static_cast<std::uint16_t>(r.SuiteMask);
}

void LoadFoundation(Foundation& f) {
    if (f.FoundationLoaded) return;
    f.FoundationLoaded = true;
    f.gProductName = QStringLiteral("Tidepost");
    SetProgramVersion(f);
    f.gConfiguration.DataPath = GetDataPath(f);
    ReadOsVersion(f);

    ReadIniFile(f);
    f.gAddressBookDir = GetIniValue(f, "[addressbook]");
    f.gDraftsDir = GetIniValue(f, "[Drafts]");
    f.gEgcDir = GetIniValue(f, "[egc]");
    f.gInboxDir = GetIniValue(f, "[inbox]");
    f.gOutboxDir = GetIniValue(f, "[outbox]");
    f.gSavedFilesDir = GetIniValue(f, "[Saved files]");
    f.gWorkingDir = GetIniValue(f, "[working dir]");

    CheckDataFiles(f);
    // What the logs' owner keeps in memory of the logs, read on the writer.
    f.Logs.Refresh();

    if (const FileError err = ReadIspFile(f)) {
        const QString text =
            FormatErrorText(f, 2706, "(MainForm.Load) Error '%0': %1.", err.number, err.description);
        QueueMessageBox(f, WithFileErrorText(f, text, err.number, IspFilePath(f)), MlErrorTitle(f, err.number));
    }
    ApplyDefaultIsp(f);

    MigratePredecessorData(f);
    // The working folders as the keys name them (the migration's folders in place): a store folder
    // that does not answer holds the writer, not the window.
    f.WorkingFolders.Start(f);
    // After the check moved older default messages into their folder.
    f.DefaultMessages.Load();
    // The alarm's sound is read now, not when a distress call comes (its folder may be the data
    // folder, and not answer then).
    KeepWaveFile(f, QStringLiteral("alarm.wav"));
}

}  // namespace tidepost
