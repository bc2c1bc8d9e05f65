#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace tidepost {

struct Foundation;
struct FileRead;
class AnsiCodec;
class FolderChangeWatch;

// One electronic form of the forms folder as a read of the folder found it.
struct FormsFolderForm {
    QString FileName;  // its name in the folder
    // The text between its first "<title>" and the first "</title>" (any letter case) within its
    // first 64 KiB, as it stands; "" where it has none, or an empty one.
    QString Title;
};

// A file of the forms folder as a read of the folder found it, for the forms server to answer
// from memory.
struct FormsFolderPage {
    QString Path;   // the folder and its name
    QString Text;   // decoded
    // The text encoded again, for a page without template tags (sent as it stands); empty for a
    // page with tags.
    QByteArray Encoded;
};

// What a read of the forms folder found: its forms, the non-empty regular files whose name ends in
// ".htm" exactly (links, which the forms server does not serve, and unreadable files aside), in
// name order; and the regular files of the folder itself (not of its subfolders), each of at most
// kLargestHeldPage bytes, as far as kMostHeldBytes and kMostHeldPages go in name order.
struct FormsFolderRead {
    static constexpr qint64 kLargestHeldPage = 256 * 1024;
    static constexpr qint64 kMostHeldBytes = 4 * 1024 * 1024;
    static constexpr int kMostHeldPages = 1024;

    QString Folder;
    bool FolderExists = false;
    QList<FormsFolderForm> Forms;  // at most as many as asked for
    bool More = false;             // another form lay beyond them
    // The pages held, by their names as the folder spells them; decoded in CodePage.
    QHash<QString, FormsFolderPage> Pages;
    QString CodePage;
    // Watching the folder since before it was listed, so that a change after the read shows; null
    // where the folder cannot be watched. Once the read is handed over, only its receiver asks it.
    std::shared_ptr<FolderChangeWatch> Watch;
};

// The read itself, on the writer's thread: at most `most` forms, titles decoded with `codec`.
FormsFolderRead ScanFormsFolder(const AnsiCodec& codec, const QString& folder, int most);

// The one owner of the pages that remote configuration writes below the data folder's "html"
// folder (the forms server serves them from there). It keeps nothing in memory: the forms server
// reads the pages on the same writer (FormsPageReader), and a page is served once its write has
// landed. Its own reads (the forms the Forms menu lists, the sent-message pages' "decode.js") are
// made on that writer too, in the order handed over, so a read handed over after a save finds the
// page saved; their holder keeps what they found (FormsFolderCopy).
//
// Who writes: the data disk's writer (Foundation::Writes), so the window thread never waits for
// the disk: every look at the folder (its real path, a folder or link on the way that would lead
// out of it, whether the page exists) is made there, just before the write. What counts as on
// the disk: a page once its outcome comes without error (the page is then written, renamed into
// place and its folder flushed). The outcome's lines go to the packet's log; a failed write is
// also told by a queued box.
class HtmlPageFiles {
public:
    explicit HtmlPageFiles(Foundation& f) : m_f(f) {}

    // Writes `content` as `name` in `folder` below "html" ("" for html itself, "/" separated, no
    // piece "." or ".."), made where it is missing. Its lines go to `logFile` of the data folder
    // ("" for none), each beginning with `command` and ":". `pathLine` is logged where a folder of
    // the path leads out of html: nothing is written then. `done` follows the lines of the
    // outcome, true once the page is on the disk.
    void Save(const QString& folder, const QString& name, const QByteArray& content, const QString& command,
              const QString& pathLine, const QString& logFile, std::function<void(bool saved)> done);

    // Reads the forms of `folder` (ScanFormsFolder) on the writer; `done` gets them on the window
    // thread while `receiver` lives.
    void ReadForms(const QString& folder, int most, QObject* receiver,
                   std::function<void(const FormsFolderRead&)> done);
    // Reads "decode.js" of html on the writer, looked for as written and, missing so, among the
    // folder's names once; `done` gets it on the window thread while `receiver` lives (Exists
    // false where there is none).
    void ReadDecodeScript(QObject* receiver, std::function<void(const FileRead&)> done);

private:
    Foundation& m_f;
};

}  // namespace tidepost
