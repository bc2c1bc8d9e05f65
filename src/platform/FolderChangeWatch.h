#pragma once
#include <QString>
#include <set>

namespace tidepost {

// Tells whether anything in a set of folders changed since the last question, at the cost of one
// system call a question instead of a look at each file. A folder is watched from the moment
// Watch returns true: what is read from it afterwards and found unchanged by a later question
// is still what the folder holds. Changes count whatever they touch in the folder (a file
// written, created, removed, renamed, its permissions; the folder itself moved or removed), and
// a change the system could not queue counts too. After a change every watch ends: the
// watchers look at their files again and watch anew.
class FolderChangeWatch {
public:
    FolderChangeWatch() = default;
    ~FolderChangeWatch();
    FolderChangeWatch(const FolderChangeWatch&) = delete;
    FolderChangeWatch& operator=(const FolderChangeWatch&) = delete;

    // Starts watching `folder` (already watched: nothing to do); false when it cannot be watched,
    // and then nothing read from it may be taken as unchanged.
    bool Watch(const QString& folder);
    // Whether anything in a watched folder changed since the last question; every watch has then
    // ended. False while nothing is watched.
    bool Changed();
    // Ends every watch.
    void Stop();
    bool IsWatching(const QString& folder) const { return m_folders.count(folder) != 0; }

private:
    int m_fd = -1;
    std::set<QString> m_folders;
};

}  // namespace tidepost
