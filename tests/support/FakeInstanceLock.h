#pragma once
#include "platform/IInstanceLock.h"

namespace tidepost::test {

// Another copy of the program runs while OtherCopyRunning is set; a claim fails with FailWith when
// that holds an error, and otherwise names the lock file Path. Counts the claims;
// RuntimeFolderUsable false asks for the fallback folder.
class FakeInstanceLock : public IInstanceLock {
public:
    InstanceClaim Claim(const std::function<QString()>& fallbackFolder) override {
        ++Claims;
        if (!RuntimeFolderUsable && fallbackFolder) FallbackFolder = fallbackFolder();
        if (FailWith) return {InstanceClaim::Failed, FailWith, FailedPath};
        return {OtherCopyRunning ? InstanceClaim::HeldByAnother : InstanceClaim::Claimed, {}, Path};
    }
    bool OtherCopyRunning = false;
    bool RuntimeFolderUsable = true;
    FileError FailWith;
    QString FailedPath;
    // The lock file a claim names when it does not fail.
    QString Path = QStringLiteral("/run/user/1000/Tidepost.lock");
    QString FallbackFolder;
    int Claims = 0;
};

}  // namespace tidepost::test
