#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace tidepost {

struct Foundation;

// The working folders the settings file names ("[addressbook]", "[Drafts]", "[egc]", "[inbox]",
// "[outbox]", "[Saved files]").
struct WorkingFolderPaths {
    QString AddressBook;
    QString Drafts;
    QString Egc;
    QString Inbox;
    QString Outbox;
    QString SavedFiles;
};

// The folder a job of the start is looking at on the data disk's writer now: the writer sets it,
// the window thread reads it, so that a folder that does not answer is named as the one it is.
class FolderInUse {
public:
    QString Folder() const {
        const std::lock_guard lock(m_mutex);
        return m_folder;
    }
    // Marks `folder` while it lives.
    class Looking {
    public:
        Looking(FolderInUse& use, const QString& folder) : m_use(use) { m_use.Set(folder); }
        ~Looking() { m_use.Set({}); }
        Looking(const Looking&) = delete;
        Looking& operator=(const Looking&) = delete;

    private:
        FolderInUse& m_use;
    };

private:
    void Set(QString folder) {
        const std::lock_guard lock(m_mutex);
        m_folder = std::move(folder);
    }
    mutable std::mutex m_mutex;
    QString m_folder;
};

// The start's look at the working folders, which may lie on other disks than the data folder (a
// network share, a USB disk): handed to the data disk's writer, so that a folder that does not
// answer holds the writer alone, never the window. Each folder is looked at and made where it is
// missing; one that cannot be made is moved back under the data folder (to a folder of the same
// name in any letter case there). Each but the saved files (the operator's, who may share their
// folder) is then claimed for this copy (WorkingFolderLocks) before anything in it is touched: one
// that another copy holds, or whose lock cannot be made, is left alone (no index made, nothing
// cleared up; its owner's read fails) and told once (WorkingFolderClaims::TellNotUsed). Then a
// missing index of each store (egc.idx, in.idx, OUT.IDX, address.dat) is made empty, the staging
// files an earlier run left of the program's files in the data folder and the drafts, EGC, inbox
// and sent-items folders are removed (an operator's file of any other name stays), and the default
// messages an older version kept in the drafts folder move into their own folder. The jobs handed
// to the writer after it find the folders settled (SettledOnTheWriter). Its outcome, on the window
// thread: a moved folder's global and key (saved at once) with its notice for the address-book,
// EGC, inbox and sent-items folders, a folder whose look failed in a file error box, a default
// message that could not move as a failure of the start, all queued; then what waited for it.
class WorkingFoldersCheck {
public:
    // Hands the check of the folders the globals name now to the writer; once per run.
    void Start(Foundation& f);
    // Handed over, its outcome not back yet.
    bool Pending() const { return m_pending; }
    // `then` once the outcome is in (at once when it is, or when no check was handed over), in
    // the order asked, while `receiver` lives.
    void WhenChecked(QObject* receiver, std::function<void()> then);
    // For a job handed to the foundation's writer after Start, to read there only, where the check
    // has run: the folders as it leaves them. Null before Start.
    std::shared_ptr<const WorkingFolderPaths> SettledOnTheWriter() const { return m_settled; }
    // The folder the start's jobs on the writer look at now: this check's, and the jobs after it
    // that mark theirs here.
    const std::shared_ptr<FolderInUse>& InUse() const { return m_inUse; }

private:
    bool m_started = false;
    bool m_pending = false;
    std::shared_ptr<WorkingFolderPaths> m_settled;
    std::shared_ptr<FolderInUse> m_inUse = std::make_shared<FolderInUse>();
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_waiting;
    // Receives the outcome; it goes first, so no outcome reaches a check that has gone.
    QObject m_receiver;
};

}  // namespace tidepost
