#include "foundation/PredecessorMigration.h"

#include <QStringList>

#include "foundation/AppSettings.h"
#include "foundation/DataFileText.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/cErrorLog.h"
#include "platform/AtomicFile.h"
#include "platform/FileFacts.h"
#include "platform/FileLookup.h"
#include "platform/FolderEntries.h"
#include "platform/PathNames.h"
#include "platform/ISettingsStore.h"

namespace tidepost {

namespace {

const QString kPredecessorName = QStringLiteral("Zarvik");
const QString kProductName = QStringLiteral("Tidepost");
const QString kConfigSection = QStringLiteral("Config");

const QStringList kListFiles = {"isp.dat", "les_aore.dat", "les_aorw.dat", "les_ior.dat", "les_por.dat"};
const QStringList kMessageFolders = {"inbox", "egc", "sent items", "addressbook"};

QString PredecessorIniPath(const Foundation& f) { return FindFileNoCase(f.Os.PredecessorRoot, kPredecessorName + ".ini"); }
QString ProductIniPath(const Foundation& f) { return FindFileNoCase(f.Os.ProductRoot, kProductName + ".ini"); }

void Log(Foundation& f, const QString& text) { ErrorLog(f).AddLine("(MigratePredecessorData) " + text); }

// A folder without data: nothing in it but empty files (the empty index files the start-up data
// check creates). Removing it loses nothing.
bool HoldsNoData(const QString& folder) {
    for (const FolderEntry& e : FolderEntries(folder))
        if (e.Facts.IsLink || !e.Facts.IsFile || e.Facts.Size != 0) return false;
    return true;
}

bool RemoveEmptyFolder(const QString& folder) {
    for (const FolderEntry& e : FolderEntries(folder))
        if (e.Facts.IsFile && RemoveFile(PathIn(folder, e.Name))) return false;
    return RemoveFolder(folder);
}

void MoveListFile(Foundation& f, const QString& name) {
    const QString source = FindFileNoCase(f.Os.PredecessorRoot, name);
    if (!IsFileThere(source)) return;
    const QString target = FindFileNoCase(f.Os.ProductRoot, name);
    if (PathExists(target)) {
        Log(f, "'" + source + "' was not taken over: '" + target + "' exists.");
        return;
    }
    if (!RenameFile(source, target)) Log(f, "'" + source + "' could not be moved to '" + target + "'.");
}

// A product folder that holds data is never replaced; the predecessor's folder then stays.
void MoveMessageFolder(Foundation& f, const QString& name) {
    const QString source = FindFileNoCase(f.Os.PredecessorRoot, name);
    if (!IsFolderThere(source)) return;
    const QString target = FindFileNoCase(f.Os.ProductRoot, name);
    if (PathExists(target) || IsLinkThere(target)) {
        if (!IsFolderThere(target) || !HoldsNoData(target)) {
            Log(f, "'" + source + "' was not taken over: '" + target + "' holds files.");
            return;
        }
        if (!RemoveEmptyFolder(target)) {
            Log(f, "'" + source + "' was not taken over: '" + target + "' could not be removed.");
            return;
        }
    }
    if (!RenameFolder(source, target)) Log(f, "'" + source + "' could not be moved to '" + target + "'.");
}

// The settings in memory stand for the converted file when the data folder is the product's
// folder; they are read again so that the closing write keeps the conversion.
void ReloadWhenSameFile(Foundation& f, const QString& converted) {
    const QString inUse = CanonicalPathOf(GetIniFilePath(f));
    if (!inUse.isEmpty() && inUse == CanonicalPathOf(converted)) ReadIniFile(f);
}

}  // namespace

bool MigrateIniFile(Foundation& f) {
    if (f.Os.PredecessorRoot.isEmpty() || f.Os.ProductRoot.isEmpty()) return false;
    QByteArray bytes;
    if (ReadFileBytesFollowingLinks(PredecessorIniPath(f), bytes)) return false;

    const QStringList lines = SplitFileLines(f.Os.Codec.Decode(bytes));
    QString out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.contains("[Version]")) {
            // The version line's value is this product's, whatever the predecessor's was.
            if (i + 1 >= lines.size()) return false;
            out += line + "\r\n" + "1. 0. 4\r\n";
            ++i;
        } else {
            out += QString(line).replace(kPredecessorName, kProductName, Qt::CaseSensitive) + "\r\n";
        }
    }
    return !WriteFileAtomic(ProductIniPath(f), f.Os.Codec.Encode(out));
}

void MigratePredecessorData(Foundation& f) {
    if (f.Os.PredecessorRoot.isEmpty() || f.Os.ProductRoot.isEmpty()) return;
    ISettingsStore& store = *f.Os.Settings;

    // Only once the predecessor is uninstalled, and only before this product has settings.
    if (IsFileThere(FindFileNoCase(f.Os.PredecessorRoot, kPredecessorName + ".exe"))) return;
    if (!store.GetSection(f.gProductName, kConfigSection).isEmpty()) return;

    bool stored = true;
    for (const auto& [key, value] : store.GetSection(kPredecessorName, kConfigSection))
        stored = SaveAppSetting(f, f.gProductName, kConfigSection, key, value) && stored;
    // The predecessor's settings go only once every one of them is kept here.
    if (stored) store.DeleteApplication(kPredecessorName);
    else Log(f, "The settings store could not be written; the predecessor's settings are left where they are.");

    const QString predecessorIni = PredecessorIniPath(f);
    if (!IsFileThere(predecessorIni) || !IsFolderThere(f.Os.ProductRoot)) return;

    // A failed conversion leaves this product's settings file as it was.
    const bool converted = MigrateIniFile(f);
    if (converted)
        ReloadWhenSameFile(f, ProductIniPath(f));
    else
        Log(f, "'" + predecessorIni + "' could not be converted.");

    for (const QString& name : kListFiles) MoveListFile(f, name);
    for (const QString& name : kMessageFolders) MoveMessageFolder(f, name);

    if (converted) (void)RemoveFile(predecessorIni);
    RemoveFolder(f.Os.PredecessorRoot);
}

}  // namespace tidepost
