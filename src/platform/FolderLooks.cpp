/*
 * Runs folder looks on BackgroundWriter threads, one Looker per thread. Look first joins a look
 * already out for the same folder, else takes an idle Looker, else makes one while fewer than
 * kMaxFolderLooksOut exist. The thread runs IsFolderThere, and its Done hands the answer to
 * Answered, which frees the Looker for reuse and calls each asker. Lookers are never removed, so
 * their threads serve later looks.
 */
#include "platform/FolderLooks.h"

#include <QPointer>
#include <algorithm>
#include <utility>

#include "platform/BackgroundWriter.h"
#include "platform/FileLookup.h"

namespace tidepost {

struct FolderLooks::Asker {
    QPointer<QObject> Receiver;
    // Tells a null receiver, which is always answered, from a receiver destroyed since, which
    // QPointer turns null and which is then skipped.
    bool HasReceiver = false;
    std::function<void(bool)> Answered;
};

FolderLooks::FolderLooks() = default;

FolderLooks::~FolderLooks() {
    // A look held by its disk is let go of: the program's end does not wait for a folder.
    for (const auto& looker : m_lookers) looker->Thread->FinishWithin(std::chrono::milliseconds(0));
}

void FolderLooks::Look(const QString& folder, QObject* receiver, std::function<void(bool found)> answered) {
    Asker asker{receiver, receiver != nullptr, std::move(answered)};
    const auto out = std::find_if(m_lookers.begin(), m_lookers.end(),
                                  [&](const auto& looker) { return looker->Out && looker->Folder == folder; });
    if (out != m_lookers.end()) {
        (*out)->Askers.push_back(std::move(asker));
        return;
    }
    auto idle = std::find_if(m_lookers.begin(), m_lookers.end(), [](const auto& looker) { return !looker->Out; });
    if (idle == m_lookers.end()) {
        // Every thread is busy, so the asker is dropped and its callback never runs.
        if (static_cast<int>(m_lookers.size()) >= kMaxFolderLooksOut) return;
        auto looker = std::make_unique<Looker>();
        looker->Thread = std::make_unique<BackgroundWriter>();
        // Each Looker lives behind a unique_ptr, so the reference Done captures stays valid when
        // the vector grows.
        idle = m_lookers.insert(m_lookers.end(), std::move(looker));
    }
    Looker& looker = **idle;
    looker.Out = true;
    looker.Folder = folder;
    looker.Askers.push_back(std::move(asker));
    auto found = std::make_shared<bool>(false);
    BackgroundWrite look;
    // A look changes nothing: no file is held for it, and nothing of it is named at the end.
    look.Write = [folder, found] {
        *found = IsFolderThere(folder);
        return FileError{};
    };
    // Its thread is the receiver: the answer goes with this.
    look.Done = [this, &looker, found](const FileError&) { Answered(looker, *found); };
    looker.Thread->Write(std::move(look));
}

void FolderLooks::Answered(Looker& looker, bool found) {
    looker.Out = false;
    // Out is cleared and the askers taken before any is called, so a callback asking about the
    // same folder starts a fresh look instead of joining this finished one.
    const std::vector<Asker> askers = std::exchange(looker.Askers, {});
    for (const Asker& asker : askers)
        if (!asker.HasReceiver || asker.Receiver) asker.Answered(found);
}

int FolderLooks::LooksOut() const {
    return static_cast<int>(
        std::count_if(m_lookers.begin(), m_lookers.end(), [](const auto& looker) { return looker->Out; }));
}

bool FolderLooks::WaitForAll(std::chrono::milliseconds bound) {
    const auto until = std::chrono::steady_clock::now() + bound;
    for (const auto& looker : m_lookers) {
        // One deadline for all: with a bound of 100 ms and a first wait of 70 ms, the next thread
        // gets 30 ms, and a spent bound gives 0.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (!looker->Thread->WaitForAll(std::max(left, std::chrono::milliseconds(0)))) return false;
    }
    return true;
}

}  // namespace tidepost
