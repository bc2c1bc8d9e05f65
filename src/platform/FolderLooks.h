#pragma once
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace tidepost {

class BackgroundWriter;

// How many folders are looked at at once at most: a look asked beyond them gets no answer.
inline constexpr int kMaxFolderLooksOut = 4;

// Looks whether folders are there, off the window thread, each look on a thread of its own: a
// folder whose disk does not answer (a network share, a disk gone to sleep, the data disk behind
// its queue of writes) holds its own look only, never the data disk's writes nor a look at a
// folder elsewhere. A folder whose look is still out is not looked at again: that look's answer
// serves every asker. A look that never comes back keeps its thread, which the process's end takes
// with it; at most kMaxFolderLooksOut are out at once.
class FolderLooks {
public:
    FolderLooks();
    // Lets go of the looks still out.
    ~FolderLooks();
    FolderLooks(const FolderLooks&) = delete;
    FolderLooks& operator=(const FolderLooks&) = delete;

    // Looks whether `folder` is there (a link to one counts). `answered` runs on the window thread,
    // from the event loop, once the look is back, while `receiver` lives.
    void Look(const QString& folder, QObject* receiver, std::function<void(bool found)> answered);

    // How many folders are being looked at now.
    int LooksOut() const;
    // Waits at most `bound` until every look out is back (their answers then wait in the event
    // loop); true when they are. For tests.
    bool WaitForAll(std::chrono::milliseconds bound);

private:
    struct Asker;
    // One thread's look: the folder it is out for, while it is.
    struct Looker {
        std::unique_ptr<BackgroundWriter> Thread;
        bool Out = false;
        QString Folder;
        std::vector<Asker> Askers;
    };
    void Answered(Looker& looker, bool found);

    std::vector<std::unique_ptr<Looker>> m_lookers;
};

}  // namespace tidepost
