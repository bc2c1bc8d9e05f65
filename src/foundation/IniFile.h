#pragma once
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/Definitions.h"
#include "platform/FileError.h"

namespace tidepost {

struct Foundation;

// What the settings file's writer knows the file on the disk to hold: what the start read or the
// last write left there. Used on the writer's thread, where a write first looks whether another
// program changed the file since.
struct IniFileOnDisk {
    QMutex Mutex;
    bool Known = false;
    QByteArray Bytes;
};

// The whole settings file in memory, in file order: Key is the key line with its brackets,
// Value its value. Loaded once (by the start-up, else by the first access) and written back whole.
// The window thread reads and changes only this copy: after the load it never looks at the file.
struct IniEntryList {
    QList<KeyValuePair> Items;
    bool Loaded = false;
    // A load has been tried: reads answer from memory from then on, even when it failed, so that
    // an unreadable file is not read (and reported) again on every timer tick.
    bool LoadTried = false;
    // A failure of the settings file has been reported; it is reported once per run.
    bool ErrorReported = false;
    // The last load read the file to its end. A file read only in part (its signature lost its
    // end line) is never written over in that run: what the program would write lacks what it
    // could not read. The settings changed meanwhile live in memory only.
    bool ReadWhole = true;
    // Where a copy of a file not read whole is kept (beside it); "" when none could be made.
    QString KeptCopy;
    // The file's path as the load found it (its name matched ignoring case), kept for the run so
    // that a save looks nothing up on the window thread; "" before the first load.
    QString Path;
    // Shared with the writer's jobs (IniFileOnDisk).
    std::shared_ptr<IniFileOnDisk> OnDisk = std::make_shared<IniFileOnDisk>();
};

// The settings file: the data folder, the product name, ".ini" (an existing file whose name
// differs only in case is used). Once loaded, the path the load found, with no look at the disk.
QString GetIniFilePath(const Foundation& f);

// The settings file's one writer: every change of the file is made here, by the foundation's
// background writer (Foundation::Writes), in the order handed over, so the window never waits for
// the disk. The file is replaced whole (staged beside it, flushed, renamed over it, the folder
// flushed); it is on the disk once that write is done. A reader here reads gIniEntries, which is
// ahead of the file while a write is on its way; a read of the file itself waits for those writes.
// A write that fails keeps the file as it was and is told once an episode of the disk's failures
// (Foundation::StoreFailures); the list in memory goes out with the next save.
//
// The settings of the run are the program's copy: a change another program makes to the file
// while the program runs is not read. So that it is not lost either, the writer first looks
// whether the file still holds what the program read or last wrote; where it does not, what the
// other program wrote is kept beside it (KeepUnreadIniFile) and named in a queued box once the
// program's settings are written over it. Where no copy can be made the file is not written over,
// and that is told as a failed save.

// Loads the settings file into gIniEntries, replacing what was there. A missing file is created
// (CreateIniFile104) and its default entries taken at once. A failure shows the file error box
// (queued inside a timer tick), only the first settings-file failure of the run; what was read
// before stays loaded. A file not read to its end stays as it is for the run (ReadWhole), a copy
// of it is kept beside it (KeepUnreadIniFile) and the box names both.
void ReadIniFile(Foundation& f);
// Hands gIniEntries to the writer, which replaces the settings file; nothing when the list was
// never loaded or the file was not read whole (the load said so). False when nothing was handed
// over.
bool WriteIniFile(Foundation& f);
// The same, for a caller that does not ask.
void WriteIniFileSoon(Foundation& f);
// The same, with the refusal given to the caller to tell; a list never loaded is a path/file
// access error, a file not read whole error 62 saying that it is not written over. A write handed
// over that fails is told as every failure of the file is; `done` follows a write handed over with
// its outcome, on the window thread, once the failure has been told.
FileError WriteIniFileChecked(Foundation& f, std::function<void(const FileError&)> done = {});
// The value of the first entry whose key equals `key` exactly; "" when there is none or the file
// could not be loaded. Loads the file when no load has been tried yet.
QString GetIniValue(Foundation& f, const QString& key);
// Sets the first entry with that key or appends one; with `save` the file is written at once.
// Stores nothing while the file could not be loaded. A key or value holding a character the ANSI
// code page lacks is refused by name (FitsCodePage) and changes nothing: the file would keep a "?"
// in its place. Returns 0 for such a refusal, else 1.
std::uint8_t SetIniValue(Foundation& f, const QString& key, const QString& value, bool save);
// Hands the default settings file to the writer, replacing any file of that name. Where no write
// could make it (a folder holds its name, the data folder is missing) that is reported at once, as
// ReadIniFile's failures are, and false comes back.
bool CreateIniFile104(Foundation& f);

// The text of the default settings file for a data folder.
QString DefaultIniFileText(const QString& dataPath);
// The file text of a list of entries (what WriteIniFile writes). Every value reads back as its
// own: a one-line value has its line breaks turned into blanks; the signature's lines end with
// CR LF, and a line of it that the reader would take for the block's end ("[End Of Signature]",
// blanks around it allowed) is written with round brackets instead of square ones.
QString IniFileText(const QList<KeyValuePair>& entries);
// The entries of a settings file's text; `complete` tells whether the text ended properly
// (a signature block without its end line runs into the end of the text). Such a signature ends
// at its first line that is exactly one of the keys the program writes into the file, and the
// lines from there on are read as keys again: the settings after a lost end line stay settings
// instead of becoming signature text.
QList<KeyValuePair> ParseIniFileText(const QString& text, bool* complete = nullptr);
// Keeps `bytes`, the content of the settings file at `path`, as a new file beside it: the name
// with ".kept" added, or ".kept2", ".kept3" … where that is taken by other content; a kept file
// with the same content already is used as it is. Its path, or "" when no copy could be made.
QString KeepUnreadIniFile(const QString& path, const QByteArray& bytes);

}  // namespace tidepost
