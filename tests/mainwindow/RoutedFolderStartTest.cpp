// A store folder routed outside the data folder, to a folder a copy running on another data folder
// holds: the start leaves that folder as the other copy keeps it (nothing made, removed or
// cleared up there), tells the operator once, and every other store works. Once the other copy
// has let go of it, the folder is this copy's at its next read.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "StartUpFixture.h"
#include "foundation/StartProcedure.h"
#include "foundation/ui/LanguageSelect.h"
#include "platform/AtomicFile.h"
#include "platform/FlockInstanceLock.h"
#include "platform/WorkingFolderLocks.h"
#include "support/EndedProcess.h"
#include "support/FileBytes.h"
#include "support/ParamNames.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

// The store routed to the other copy's folder: its key, its owner, and the folder it has in the
// data folder otherwise.
struct RoutedStore {
    const char* name;
    const char* key;
    const char* index;  // in the data folder, where it is not routed away
    std::function<bool(Messages&)> loaded;
};
void PrintTo(const RoutedStore& c, std::ostream* os) { *os << c.name; }

const RoutedStore kStores[] = {
    {"Inbox", "[inbox]", "inbox/in.idx", [](Messages& m) { return m.InboxStore.Loaded(); }},
    {"Egc", "[egc]", "egc/egc.idx", [](Messages& m) { return m.EgcStore.Loaded(); }},
    {"SentItems", "[outbox]", "sent items/OUT.IDX", [](Messages& m) { return m.SentItems.Loaded(); }},
    {"AddressBook", "[addressbook]", "addressbook/address.dat", [](Messages& m) { return m.AddressBook.Loaded(); }},
};

// A copy started as the application starts it, with its data folder's lock and its working
// folders' locks.
struct LockedStart : StartUp {
    FlockDataFolderLock dataLock;
    WorkingFolderLocks locks;

    LockedStart() {
        platform.Os.DataFolder = &dataLock;
        platform.Os.FolderLocks = &locks;
        ui.LanguageSelect.ShowModal = [](LanguageSelect&) {};
    }
    ~LockedStart() override {
        f.Writes.WaitForAll();
        platform.Os.FolderLocks = nullptr;
    }
    bool Start(Settings settings) {
        settings.append(std::pair<QString, QString>("[AS IS Accepted?]", "YES"));
        WriteSettings(settings);
        const bool runs = Main(f, [this] {
            form = std::make_unique<MainForm>(f, linkUi, &messages, workArea);
            form->Form_Load({"tidepost"});
        });
        test::SettleWrites(f.Writes);
        return runs;
    }
};

struct RoutedToAnotherCopy : LockedStart, ::testing::WithParamInterface<RoutedStore> {
    // The other copy, on its own data folder, and the folder it uses.
    QTemporaryDir otherData, held;
    WorkingFolderLocks other;
    // What the other copy keeps there mid-work, as this copy's start would settle its own: a text
    // stored with its mark and no line yet, and a staging file of a copy that ended.
    void OtherCopyUses(const QString& folder) {
        ASSERT_EQ(other.Claim(folder, otherData.path()).outcome, InstanceClaim::Claimed);
        ASSERT_FALSE(WriteNewFileMarked(folder + "/12070301.in", "MAYDAY RELAY\r\n"));
        ASSERT_FALSE(WriteNewFileMarked(folder + "/12070301.egc", "NAVAREA\r\n"));
        const QString staging = QString("/OUT.IDX.%1-1.tmp~").arg(test::EndedProcessId());
        QFile left(folder + staging);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    }
    // Each store as its first use reads it (the address book is read when first wanted), or read
    // again.
    void ReadTheStores(bool again = false) {
        const std::initializer_list<StoreFolder*> stores = {&messages.InboxStore, &messages.EgcStore,
                                                            &messages.SentItems};
        for (StoreFolder* store : stores) {
            if (again) store->Reload();
            else store->Load();
        }
        messages.AddressBook.Load();
        test::SettleWrites(f.Writes);
    }
};

TEST_P(RoutedToAnotherCopy, TheFolderIsLeftAloneAndToldOnceTheOtherStoresWork) {
    const RoutedStore& routed = GetParam();
    OtherCopyUses(held.path());
    const std::map<QString, QByteArray> before = test::Snapshot(held.path());
    test::ToldTexts told(f);

    ASSERT_TRUE(Start({{routed.key, held.path() + "/"}}));
    ReadTheStores();

    EXPECT_TRUE(test::Snapshot(held.path()) == before) << "the other copy's files stay as it keeps them";
    for (const RoutedStore& store : kStores) {
        const bool away = QString(store.key) == routed.key;
        EXPECT_EQ(store.loaded(messages), !away) << store.name;
        EXPECT_EQ(QFile::exists(platform.DataFolder() + "/" + store.index), !away) << store.name;
    }
    const QString text = "The folder " + held.path() +
                         " is in use by a copy of Tidepost that runs on another data folder, so this copy leaves "
                         "it alone: nothing there is read, stored or cleared up.\r\nEnd that copy and start Tidepost "
                         "again, or choose another folder for this copy (the Routing dialog, or the folder's key "
                         "in the settings file).";
    EXPECT_EQ(told.All().join("\n--\n").toStdString(), text.toStdString());

    // Read again (a download, a view): not told again.
    ReadTheStores(true);
    EXPECT_EQ(told.All().join("\n--\n").toStdString(), text.toStdString());

    // The other copy has ended, leaving its files (its address book among them): the folder is
    // this copy's at the next read.
    QFile book(held.path() + "/address.dat");
    ASSERT_TRUE(book.open(QIODevice::WriteOnly));
    book.close();
    other.KeepOnly({});
    ReadTheStores(true);
    for (const RoutedStore& store : kStores) EXPECT_TRUE(store.loaded(messages)) << store.name;
    EXPECT_EQ(told.All().join("\n--\n").toStdString(), text.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Stores, RoutedToAnotherCopy, ::testing::ValuesIn(kStores), tidepost::test::ByName());

// A store folder outside the data folder whose lock cannot be made: whether another copy uses it is
// unknown, so it is left alone as well, saying why and what to do.
TEST_F(LockedStart, AStoreFolderOutsideWhoseLockCannotBeMadeIsLeftAloneSayingWhy) {
    QTemporaryDir routed;
    ASSERT_TRUE(QDir().mkpath(routed.path() + "/Tidepost-data.lock"));
    test::ToldTexts told(f);
    ASSERT_TRUE(Start({{"[egc]", routed.path() + "/"}}));
    messages.EgcStore.Load();
    messages.InboxStore.Load();
    test::SettleWrites(f.Writes);
    EXPECT_FALSE(messages.EgcStore.Loaded());
    EXPECT_TRUE(messages.InboxStore.Loaded());
    EXPECT_FALSE(QFile::exists(routed.path() + "/egc.idx"));
    EXPECT_EQ(told.All().join("\n--\n").toStdString(),
              ("The folder " + routed.path() +
               " is left alone: whether another copy of Tidepost uses it cannot be told, since its lock file " +
               routed.path() +
               "/Tidepost-data.lock cannot be made or opened (Path/File access error).\r\nLet this account make "
               "files in it, or choose another folder for this copy (the Routing dialog, or the folder's key in the "
               "settings file).")
                  .toStdString());
}

// A single copy whose data folder's own store folder cannot hold a lock file (its place taken)
// starts and uses it as ever, telling nothing of it.
TEST_F(LockedStart, AStoreFolderOfTheDataFolderWithoutALockFileIsUsedAsEver) {
    ASSERT_TRUE(QDir().mkpath(platform.DataFolder() + "/inbox/Tidepost-data.lock"));
    test::ToldTexts told(f);
    ASSERT_TRUE(Start({}));
    messages.InboxStore.Load();
    test::SettleWrites(f.Writes);
    EXPECT_TRUE(messages.InboxStore.Loaded());
    EXPECT_TRUE(QFile::exists(platform.DataFolder() + "/inbox/in.idx"));
    EXPECT_TRUE(told.All().isEmpty()) << told.All().join("\n").toStdString();
}

}  // namespace
