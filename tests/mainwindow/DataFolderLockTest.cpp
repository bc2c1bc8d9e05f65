#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <optional>

#include "StartUpFixture.h"
#include "foundation/StartProcedure.h"
#include "platform/AtomicFile.h"
#include "platform/FlockInstanceLock.h"
#include "support/FileBytes.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

// A copy of the program started by another account on the same PC: its own runtime folder, its
// own settings store, the installation's data folder. Started as the application starts it: the
// main window is made and loaded only where the start lets it.
struct OtherAccount {
    QTemporaryDir runtime;
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    Messages messages{f, link};
    FlockInstanceLock userLock{runtime.path()};
    FlockDataFolderLock folderLock;
    std::unique_ptr<MainForm> form;

    explicit OtherAccount(const QString& dataFolder) {
        platform.Os.Instance = &userLock;
        platform.Os.DataFolder = &folderLock;
        QFile marker(platform.ProgramFolder() + "/DataPath.txt");
        EXPECT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write(dataFolder.toLocal8Bit());
    }
    ~OtherAccount() {
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool Start() {
        const bool runs = Main(f, [this] {
            form = std::make_unique<MainForm>(f, linkUi, &messages);
            form->Form_Load({"tidepost"});
        });
        test::SettleWrites(f.Writes);
        return runs;
    }
};

// The first copy runs and is in the middle of its stores: a text stored with its mark, its index
// line not yet written, and a message it has handed to the transceiver waiting in the log of sent
// items. A copy started by another account is refused before it touches the data folder: it
// neither takes the text for a crash's leftover nor clears the message to "PC Cleared". Once the
// first copy has ended, its lock is free, and the next start is the one that settles both.
struct DataFolderLock : StartUp {
    std::optional<FlockDataFolderLock> lock{std::in_place};
    const QByteArray waiting =
        "12070301.out;a@b.c;102;E-Mail 7 Bit;12-07-03;09:05; 12;<None>;Initiated;0;0;0;0;03;07;09;05;A;;;Hi\r\n";

    void StartFirstCopy() {
        platform.Os.DataFolder = &*lock;
        WriteSettings({{"[AS IS Accepted?]", "YES"}});
        ASSERT_FALSE(RefuseSecondCopy(f));
        LoadAccepted({});
        test::SettleWrites(f.Writes);
        const QString text = platform.DataFolder() + "/inbox/12070301.in";
        // A text its writer was storing when the copy ended.
        const auto writer = platform.NotTheWindow();
        ASSERT_FALSE(WriteNewFileMarked(text, "MAYDAY RELAY\r\n"));
        platform.WriteDataFile("sent items/OUT.IDX", waiting);
    }
};

TEST_F(DataFolderLock, ACopyOfAnotherAccountIsRefusedAndTouchesNothing) {
    StartFirstCopy();
    const std::map<QString, QByteArray> before = test::Snapshot(platform.DataFolder());
    ASSERT_TRUE(before.count(platform.DataFolder() + "/inbox/12070301.in.unindexed~"));

    OtherAccount other(platform.DataFolder());
    {
        // Another copy's start, on the same thread here.
        const auto another = platform.NotTheWindow();
        EXPECT_FALSE(other.Start());
    }
    EXPECT_EQ(other.form, nullptr);
    EXPECT_FALSE(other.f.FoundationLoaded);
    ASSERT_EQ(other.platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(other.platform.Boxes.Shown[0].text,
              "Tidepost is already running on the data folder " + platform.DataFolder() +
                  ", for another user of this PC or in another session. Only one copy at a time may use a data "
                  "folder.\r\nEnd that copy first (File, Exit, in the session where it runs, or ask its user to), "
                  "then start Tidepost again.");
    EXPECT_EQ(other.platform.Boxes.Shown[0].title, "Info");
    EXPECT_TRUE(test::Snapshot(platform.DataFolder()) == before) << "the first copy's files stay as it keeps them";
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());

    // The first copy has ended: the next start takes the lock and settles what it left.
    form.reset();
    lock.reset();
    // Its window is gone with it: what the window thread does from here on is the next copy's.
    platform.DiskGuard.Disarm();
    OtherAccount next(platform.DataFolder());
    EXPECT_TRUE(next.Start());
    ASSERT_NE(next.form, nullptr);
    EXPECT_FALSE(QFile::exists(platform.DataFolder() + "/inbox/12070301.in"));
    EXPECT_EQ(platform.ReadDataFile("sent items/OUT.IDX"), QByteArray(waiting).replace(";Initiated;", ";PC Cleared;"));
}

}  // namespace
