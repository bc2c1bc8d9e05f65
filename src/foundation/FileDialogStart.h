#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

#include "foundation/BoundedAsk.h"
#include "platform/FolderLooks.h"

namespace tidepost {

struct Foundation;

// How long a file dialogue waits for the look at its folder before it opens in the home folder.
inline constexpr std::chrono::milliseconds kDialogFolderLookBound{1000};

// The filter that shows every file, in the language in use: "All Files (*)".
QString AllFilesFilter(const Foundation& f);

// Where a file dialogue opens: its own folder, or the home folder with a short text saying why
// (shown in the dialog; "" when it opens in its own folder).
struct DialogStart {
    QString Folder;
    QString Note;
};

// The file dialogues start in a folder of the data disk (Saved files, Drafts, the last working
// folder) or in one the operator chose elsewhere. Qt's dialog looks on the window thread at the
// folder it is handed, and, wherever it starts, at the home folder (its side bar) and at the
// program's working folder, so a folder that does not answer (a network share, a disk gone to
// sleep) would stop the window with it, and the polls, the fetches and the alarms, while the
// operator has only chosen a menu. So they are looked at first, each on a thread of its own
// (FolderLooks.h): never behind the data disk's writes, nor one behind another. The dialogue opens
// in its folder once all were found answering within kDialogFolderLookBound; in the home folder
// where its folder was not found or did not answer, saying why; and not at all where the home or
// the working folder did not answer, which the queued boxes tell, naming it. What the operator
// browses from there is the dialog's.
//
// One dialogue waits at a time: a later one takes its place.
class FileDialogStart {
public:
    explicit FileDialogStart(Foundation& f);
    FileDialogStart(const FileDialogStart&) = delete;
    FileDialogStart& operator=(const FileDialogStart&) = delete;

    // Finds where the dialogue wanting `folder` opens. `open` then runs on the window thread, from
    // the event loop (never within this call, nor within a timer's tick), while `receiver` lives
    // (always where none is given), unless a later Ask took its place or the home or the working
    // folder did not answer. Without a folder it opens in the home folder, with nothing to say.
    void Ask(const QString& folder, QObject* receiver, std::function<void(const DialogStart&)> open);

    // The bound's timer (a test drives it on its clock).
    QTimer& Bound() { return m_ask.Bound(); }
    // The looks at the folders (a test waits for them).
    FolderLooks& Looks() { return m_looks; }

private:
    struct Waiting {
        QString Folder;  // "" where the dialogue wants the home folder
        QString Home;
        std::function<void(const DialogStart&)> Open;
        // What the look at its folder found, once it is back.
        std::optional<bool> FolderFound;
        // The folders the dialog looks at wherever it starts, the home folder first, until their
        // looks are back.
        QStringList Unanswered;
    };
    void Looked(quint64 generation, const QString& folder, bool found);
    void BoundPassed(Waiting waiting);
    QString Note(int stringId, const char* english, const QString& folder) const;

    Foundation& m_f;
    // The dialogue waiting for its looks; their answers run on its context.
    BoundedAsk<Waiting> m_ask;
    // Last: its looks' answers reach the members above.
    FolderLooks m_looks;
};

}  // namespace tidepost
