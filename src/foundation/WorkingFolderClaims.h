#pragma once
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>

#include "foundation/BoundedAsk.h"
#include "platform/FileError.h"
#include "platform/IInstanceLock.h"

namespace tidepost {

struct Foundation;
class WorkingFolderLocks;

// How long the routing of a folder waits for its claim before it gives up on the folder.
inline constexpr std::chrono::milliseconds kFolderClaimBound{1000};

// On the data disk's writer: claims `folder` for this copy (WorkingFolderLocks). Without locks
// every copy may use every folder, and the claim is granted.
InstanceClaim ClaimWorkingFolder(WorkingFolderLocks* locks, const QString& folder, const QString& dataFolder);

// What a store owner's read of a folder this copy does not use (another copy holds it, or its lock
// cannot be made) fails with: its own words, under the number of a path that cannot be used.
// Failures of such a folder are told once, when it is found (WorkingFolderClaims::TellNotUsed),
// never as a failing disk.
FileError FolderNotUsedError(const InstanceClaim& claim);
bool IsFolderNotUsed(const FileError& error);

// What the claim of a folder a dialog routes came to.
struct FolderClaim {
    QString Folder;
    bool Answered = false;  // false: the claim did not come back within the bound
    InstanceClaim Claim;
    bool Granted() const { return Answered && Claim.outcome == InstanceClaim::Claimed; }
};

// The working folders' locks as the window thread sees them: it never claims one itself (a folder
// on a share that does not answer would hold the window), it hands the claims to the data disk's
// writer. A folder this copy does not use is told once a run; the routing of a folder waits for
// its claim no longer than kFolderClaimBound; the folders no working folder names any more are let
// go of after the writes handed over before.
class WorkingFolderClaims {
public:
    explicit WorkingFolderClaims(Foundation& f);
    WorkingFolderClaims(const WorkingFolderClaims&) = delete;
    WorkingFolderClaims& operator=(const WorkingFolderClaims&) = delete;

    // Queues, once a folder, why this copy does not use `folder` and what to do about it.
    void TellNotUsed(const QString& folder, const InstanceClaim& claim);
    // The claim of `folder` for a dialog that routes a store folder there. `done` then runs on the
    // window thread, from the event loop (never within this call, nor within the bound's tick),
    // while `receiver` lives, unless a later Ask took its place.
    void Ask(const QString& folder, QObject* receiver, std::function<void(const FolderClaim&)> done);
    // Why the folder of `claim` (not granted) cannot be routed to; "" where it is granted.
    QString Refusal(const FolderClaim& claim) const;
    // Lets go, on the writer after every write handed over before, of the folders that no working
    // folder names now.
    void LetGoOfUnused();

    // The bound's timer (a test drives it on its clock).
    QTimer& Bound() { return m_ask.Bound(); }

private:
    struct Waiting {
        QString Folder;
        std::function<void(const FolderClaim&)> Done;
    };

    Foundation& m_f;
    QSet<QString> m_told;
    // The claim waiting for the writer; its outcome runs on the ask's context.
    BoundedAsk<Waiting> m_ask;
};

}  // namespace tidepost
