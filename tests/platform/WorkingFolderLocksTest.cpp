#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <memory>
#include <gtest/gtest.h>

#include "platform/FlockInstanceLock.h"
#include "platform/WorkingFolderLocks.h"

using namespace tidepost;

namespace {

// The flags of the descriptors this process holds open on `file` ("" when none): the fdinfo lines
// the kernel gives, in octal.
QList<int> OpenFlagsOf(const QString& file) {
    QList<int> flags;
    const QString target = QFileInfo(file).canonicalFilePath();
    for (const QString& fd : QDir("/proc/self/fd").entryList(QDir::Files | QDir::System)) {
        if (QFileInfo("/proc/self/fd/" + fd).symLinkTarget() != target) continue;
        QFile info("/proc/self/fdinfo/" + fd);
        if (!info.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("flags:")) flags << line.mid(6).trimmed().toInt(nullptr, 8);
    }
    return flags;
}

// Two copies on two data folders, each with its own locks.
struct TwoCopies : ::testing::Test {
    QTemporaryDir dataA, dataB, shared;
    WorkingFolderLocks a, b;
    QString Lock(const QString& folder) const { return folder + "/Tidepost-data.lock"; }
};

// The first copy to claim a folder holds it; the other is refused, as often as it asks, until the
// first lets go of it because no working folder names it any more. Nothing is written into it.
TEST_F(TwoCopies, AFolderIsOneCopysUntilItLetsGo) {
    const InstanceClaim first = a.Claim(shared.path(), dataA.path());
    EXPECT_EQ(first.outcome, InstanceClaim::Claimed);
    EXPECT_EQ(first.path, Lock(shared.path()));
    EXPECT_EQ(QFileInfo(first.path).size(), 0);
    EXPECT_EQ(a.Claim(shared.path(), dataA.path()).outcome, InstanceClaim::Claimed) << "the holder may ask again";
    for (int asked = 0; asked < 2; ++asked) {
        const InstanceClaim refused = b.Claim(shared.path(), dataB.path());
        EXPECT_EQ(refused.outcome, InstanceClaim::HeldByAnother);
        EXPECT_EQ(refused.path, Lock(shared.path()));
    }

    a.KeepOnly({shared.path() + "/"});
    EXPECT_EQ(b.Claim(shared.path(), dataB.path()).outcome, InstanceClaim::HeldByAnother) << "still named";
    a.KeepOnly({dataA.path() + "/inbox"});
    EXPECT_EQ(b.Claim(shared.path(), dataB.path()).outcome, InstanceClaim::Claimed);
    EXPECT_EQ(a.Claim(shared.path(), dataA.path()).outcome, InstanceClaim::HeldByAnother);
}

// A copy's own data folder holds its own lock: the folder's locks never take a second lock of it
// (which this process's own first lock would refuse), under any name. Another copy's data folder
// is another copy's, even as one of its working folders.
TEST_F(TwoCopies, TheDataFolderIsCoveredByItsOwnLock) {
    FlockDataFolderLock holdsA, holdsB;
    ASSERT_EQ(holdsA.Claim(dataA.path()).outcome, InstanceClaim::Claimed);
    ASSERT_EQ(holdsB.Claim(dataB.path()).outcome, InstanceClaim::Claimed);
    ASSERT_TRUE(QFile::link(dataA.path(), shared.path() + "/data"));
    for (const QString& name : {dataA.path(), dataA.path() + "\\", shared.path() + "/data"})
        EXPECT_EQ(a.Claim(name, dataA.path()).outcome, InstanceClaim::Claimed) << qPrintable(name);
    EXPECT_EQ(a.Claim(dataB.path(), dataA.path()).outcome, InstanceClaim::HeldByAnother);
    EXPECT_EQ(b.Claim(shared.path() + "/data", dataB.path()).outcome, InstanceClaim::HeldByAnother);
}

// One folder reached under two names (a link, a trailing separator, a "\"): claimed once, so the
// second name does not find the first name's lock held; the other copy is refused under either,
// and the folder stays held while one of its names is in use.
TEST_F(TwoCopies, AFolderUnderTwoNamesIsClaimedOnce) {
    ASSERT_TRUE(QDir().mkpath(shared.path() + "/inbox"));
    const QString linked = dataA.path() + "/to-inbox";
    ASSERT_TRUE(QFile::link(shared.path() + "/inbox", linked));
    const QString names[] = {shared.path() + "/inbox", linked, linked + "/", shared.path() + "\\inbox\\"};
    for (const QString& name : names)
        EXPECT_EQ(a.Claim(name, dataA.path()).outcome, InstanceClaim::Claimed) << qPrintable(name);
    EXPECT_EQ(OpenFlagsOf(shared.path() + "/inbox/Tidepost-data.lock").size(), 1) << "one lock";
    for (const QString& name : names)
        EXPECT_EQ(b.Claim(name, dataB.path()).outcome, InstanceClaim::HeldByAnother) << qPrintable(name);

    a.KeepOnly({linked});
    EXPECT_EQ(b.Claim(shared.path() + "/inbox", dataB.path()).outcome, InstanceClaim::HeldByAnother);
    a.KeepOnly({});
    EXPECT_EQ(b.Claim(linked, dataB.path()).outcome, InstanceClaim::Claimed);
}

// A program the copy starts (a printer command, a player) inherits no lock: it would keep the
// folder held after the copy has ended.
TEST_F(TwoCopies, TheLockIsNotPassedToAProgramStarted) {
    ASSERT_EQ(a.Claim(shared.path(), dataA.path()).outcome, InstanceClaim::Claimed);
    const QList<int> flags = OpenFlagsOf(Lock(shared.path()));
    ASSERT_EQ(flags.size(), 1);
    EXPECT_NE(flags[0] & O_CLOEXEC, 0);
}

// A folder whose lock cannot be made: not there, or its lock file's place taken. Outside the data
// folder whether another copy uses it is unknown, so it is not used; inside the data folder its
// own lock keeps the other copies out, and the copy starts as it always did.
TEST_F(TwoCopies, AFolderWhoseLockCannotBeMadeIsUsedOnlyInsideTheDataFolder) {
    struct Case {
        const char* name;
        QString folder;
        bool lockTaken;  // a folder in the lock file's place
        InstanceClaim::Outcome outcome;
        int error;
    };
    const Case cases[] = {
        {"missing outside", shared.path() + "/gone", false, InstanceClaim::Failed, kErrPathNotFound},
        {"missing inside", dataA.path() + "/gone", false, InstanceClaim::Failed, kErrPathNotFound},
        {"taken outside", shared.path() + "/egc", true, InstanceClaim::Failed, kErrPathFileAccess},
        {"taken inside", dataA.path() + "/egc", true, InstanceClaim::Claimed, 0},
        {"empty", QString(), false, InstanceClaim::Failed, kErrPathNotFound},
    };
    for (const Case& k : cases) {
        if (k.lockTaken) ASSERT_TRUE(QDir().mkpath(Lock(k.folder)));
        const InstanceClaim claim = a.Claim(k.folder, dataA.path());
        EXPECT_EQ(claim.outcome, k.outcome) << k.name;
        EXPECT_EQ(claim.error.number, k.error) << k.name;
    }
}

}  // namespace
