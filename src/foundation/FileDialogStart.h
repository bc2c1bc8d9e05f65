#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

namespace tidepost {

struct Foundation;

// How long a file dialogue waits for the look at its folder before it opens in the home folder.
inline constexpr std::chrono::milliseconds kDialogFolderLookBound{1000};

// Where a file dialogue opens: its own folder, or the home folder with a short text saying why
// (shown in the dialog; "" when it opens in its own folder).
struct DialogStart {
    QString Folder;
    QString Note;
};

// The file dialogues start in a folder of the data disk (Saved files, Drafts, the last working
// folder). A dialog handed a folder looks at it on the window thread, so a folder that does not
// answer (a network share, a disk gone to sleep) would stop the window with it, and the polls,
// the fetches and the alarms, while the operator has only chosen a menu. So the folder is looked
// at on the data disk's writer first: the dialogue opens in it once the look found it there
// within kDialogFolderLookBound, else in the home folder, saying why. What the operator browses
// from there is the dialog's.
//
// One dialogue waits at a time: a later one takes its place. While a look is out (held by the
// disk) no other is handed over; the one waiting is looked at once it is back.
class FileDialogStart {
public:
    explicit FileDialogStart(Foundation& f);
    FileDialogStart(const FileDialogStart&) = delete;
    FileDialogStart& operator=(const FileDialogStart&) = delete;

    // Finds where the dialogue wanting `folder` opens. `open` then runs on the window thread, from
    // the event loop (never within this call, nor within a timer's tick), while `receiver` lives
    // (always where none is given), unless a later Ask took its place. Without a folder it opens in
    // the home folder, with nothing to say.
    void Ask(const QString& folder, QObject* receiver, std::function<void(const DialogStart&)> open);

    // The bound's timer (a test drives it on its clock).
    QTimer& Bound() { return m_bound; }

private:
    struct Waiting {
        quint64 Generation = 0;
        QString Folder;
        QPointer<QObject> Receiver;
        bool HasReceiver = false;
        std::function<void(const DialogStart&)> Open;
    };
    void HandLook(const QString& folder);
    void Looked(const QString& folder, bool found);
    void BoundPassed();
    void OpenSoon(Waiting waiting, const DialogStart& start);
    QString Note(int stringId, const char* english, const QString& folder) const;

    Foundation& m_f;
    quint64 m_generation = 0;
    std::optional<Waiting> m_waiting;
    bool m_lookOut = false;
    QTimer m_bound;
    // The looks' outcomes and the openings run on it: they go with this.
    QObject m_receiver;
};

}  // namespace tidepost
