// The data folder's small files and their owners: address.dat, isp.dat, the LES lists, the
// default messages, Hotlist.xml and the pages of the html folder. Whatever changes one of them —
// the operator in a dialog, or a remote-configuration packet — goes through the file's one owner:
// the change is in memory at once, the window thread touches no file of the data folder, and the
// write lands on the disk once the data disk's writer has carried it out, also after a disk that
// stopped answering for a while; a write the disk refuses is told.
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cerrno>
#include <functional>
#include <memory>

#include "AllAreasFixture.h"
#include "config/ui/EMailServicesForm.h"
#include "config/ui/LESConfigForm.h"
#include "editor/DefaultMessageKeys.h"
#include "foundation/HotList.h"
#include "foundation/IspFile.h"
#include "foundation/LesLists.h"
#include "messages/AddressBookTable.h"
#include "messages/cDefaultMessage.h"
#include "messages/ui/AddressBookForm.h"
#include "messages/ui/AddressBookWindows.h"
#include "messages/ui/AddressNameList.h"
#include "remote/cRemoteConfigProcess.h"
#include "support/HeldFlushes.h"
#include "support/HungFolder.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"
#include "support/WindowThreadDiskUse.h"

namespace tidepost::test {
namespace {

const QByteArray kBook = "Agent:Telex:5:123456:12\r\nOps:Email:7:ops@ship.example\r\nFleet:DNID:8:12345:7\r\n"
                         "Pilot:Telex:5:4712345\r\n";
const QByteArray kIsp = "VERSION 100\r\n"
                        "Alpha|001|101|201|301|TO:|CC:|BCC:|SU:|STX:|SAC|28|;||||\r\n"
                        "Bravo|002|102|202|302|TO:|||SU:|STX:|X.25|29|,||||\r\n";

// Every area over a data folder whose small files the start has read, their owners loaded.
struct DataFileOwners : AllAreasFixture {
    DefaultMessageKeys keys{f};
    cHotList hotList{f};

    DataFileOwners() {
        QDir().mkpath(platform.DataFolder() + "/addressbook");
        QDir().mkpath(platform.DataFolder() + "/html");
        SetIniValue(f, "[addressbook]", platform.DataFolder() + "/addressbook/", true);
        platform.WriteDataFile("addressbook/address.dat", kBook);
        platform.WriteDataFile("isp.dat", kIsp);
        for (int ocean = 0; ocean < 4; ++ocean)
            platform.WriteDataFile(LesFileName(ocean), f.Os.Codec.Encode(LesFileText(GetDefaultLesList(ocean))));
        platform.WriteDataFile("DefaultMessages/DefaultMsg1.txt", "[Noon]\r\nbody");
        hotList.FilePath(HotListFilePath(f));
        hotList.add(2020, 0);
        // As the start reads them.
        EXPECT_FALSE(ReadIspFile(f));
        m.AddressBook.Load();
        f.LesLists.Load();
        f.DefaultMessages.Load();
        SettleWrites(f.Writes);
        EXPECT_TRUE(DrainErrorQueue(f).isEmpty());
    }
    ~DataFileOwners() override {
        keys.Form.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QByteArray Disk(const QString& name) const { return platform.ReadDataFile(name); }
    // The file as the disk holds it this moment, without waiting for the writes of it on their way.
    QByteArray DiskNow(const QString& name) const {
        QFile file(platform.DataFolder() + "/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // A packet's commands as the executor carries them out once its note is on the disk.
    void Remote(const QString& command, const QStringList& params, const QString& payload = {}) {
        RemoteConfigCommand c;
        c.Name = command;
        for (int i = 0; i < params.size(); ++i) c.Params[i] = params[i];
        c.ParamCount = quint8(params.size());
        c.Valid = true;
        RemoteConfigPacket packet;
        packet.PasswordOK = true;
        packet.Commands = {c};
        packet.Payload = payload;
        // It has its result once the write's outcome came (the disk may refuse it).
        remote = std::make_unique<cRemoteConfigProcess>(m);
        remote->ProcessConfig(packet, nullptr, [](bool) {});
    }
    std::unique_ptr<cRemoteConfigProcess> remote;

    // The address-book dialog's Delete of the entry named `name`, answered Yes.
    void DeleteInTheAddressBook(const QString& name) {
        ShowAddressBookDialog(messagesUi.Context, "TO");
        AddressBookForm& dialog = *messagesUi.AddressBookForms.AddressBookForm.loaded();
        const QAbstractItemModel& names = *dialog.List1->model();
        int row = 0;
        while (row < names.rowCount() && names.index(row, 0).data().toString() != name) ++row;
        ASSERT_LT(row, names.rowCount()) << name.toStdString();
        dialog.List_GotFocus(dialog.List1);
        dialog.List1->selectionModel()->setCurrentIndex(names.index(row, 0), QItemSelectionModel::ClearAndSelect);
        platform.Boxes.Answer(MsgAnswer::Yes);
        dialog.DeleteButton->click();
        dialog.CancelButton->click();
    }
    // The provider dialog: Alpha's Cc prefix becomes `cc`, then OK.
    void EditProvider(const QString& cc) {
        cu.OpenEMailServices();
        EMailServicesForm& form = *cu.EMailServicesForm.loaded();
        form.ISPListBox->setCurrentItem(form.ISPListBox->findItems("Alpha", Qt::MatchExactly).front());
        form.CCText->setText(cc);
        form.OKButton->click();
    }
    // The LES lists dialog: the Atlantic East list renamed station by station, stored.
    void RenameStations(const QString& name) {
        LESConfigForm& form = cu.LESConfigForm.get();
        form.SetLesList(1, {"101, " + name});
        form.LesList[1]->setCurrentRow(-1);
        form.EditButton_Click(1);
    }
    // The function-key dialog: key n stored under `name`.
    void StoreKey(int n, const QString& name) {
        FunctionKeyForm& form = keys.Form.get();
        form.KeyIndex = static_cast<std::int16_t>(n);
        form.ShowForm();
        form.findChild<QLineEdit*>("NameBox")->setText(name);
        platform.Boxes.Answer(MsgAnswer::Yes);
        form.OKButton_Click();
    }
};

// One road to a file: what it does the `round`-th time (each round a change of its own), where the
// change shows in memory, and its file on the disk.
struct Road {
    const char* name;
    QString file;
    std::function<void(DataFileOwners&, int round)> act;
    std::function<bool(DataFileOwners&, int round)> inMemory;
    std::function<bool(DataFileOwners&, int round)> onDisk;
};

QString Round(const char* text, int round) { return QString::fromLatin1(text) + QString::number(round); }

const QStringList kBookNames{"Agent", "Ops", "Fleet", "Pilot"};

std::vector<Road> Roads() {
    return {
        {"address.dat, the address-book dialog's Delete", "addressbook/address.dat",
         [](DataFileOwners& t, int round) { t.DeleteInTheAddressBook(kBookNames.at(round)); },
         [](DataFileOwners& t, int round) { return FindAddressEntry(t.m, kBookNames.at(round), false) < 0; },
         [](DataFileOwners& t, int round) {
             return !t.Disk("addressbook/address.dat").contains(kBookNames.at(round).toLatin1() + ":");
         }},
        {"address.dat, the remote SAVECONTACT", "addressbook/address.dat",
         [](DataFileOwners& t, int round) {
             t.Remote("SAVECONTACT", {Round("Tug", round), "telex", "5", "4712345", ""});
         },
         [](DataFileOwners& t, int round) { return FindAddressEntry(t.m, Round("Tug", round), false) >= 0; },
         [](DataFileOwners& t, int round) {
             return t.Disk("addressbook/address.dat").contains(Round("Tug", round).toLatin1() + ":Telex:5:4712345");
         }},
        {"isp.dat, the provider dialog's OK", "isp.dat",
         [](DataFileOwners& t, int round) { t.EditProvider(Round("KOPI", round)); },
         [](DataFileOwners& t, int round) { return GetISPElement(t.f, "Alpha", 7) == Round("KOPI", round); },
         [](DataFileOwners& t, int round) { return t.Disk("isp.dat").contains("|" + Round("KOPI", round).toLatin1() + "|"); }},
        {"isp.dat, the remote SAVEISP", "isp.dat",
         [](DataFileOwners& t, int round) {
             t.Remote("SAVEISP", {}, "VERSION 100\r\n" + Round("Harbour", round) + "|101|102|203|301||To: |||||E-Mail|1234|||||\r\n");
         },
         [](DataFileOwners& t, int round) {
             return GetISPData(t.f, Round("Harbour", round)) == 0 && t.f.Isp.Text().contains(Round("Harbour", round));
         },
         [](DataFileOwners& t, int round) { return t.Disk("isp.dat").contains(Round("Harbour", round).toLatin1() + "|101"); }},
        {"les_aore.dat, the LES lists dialog", "les_aore.dat",
         [](DataFileOwners& t, int round) { t.RenameStations(Round("Station", round)); },
         [](DataFileOwners& t, int round) { return GetLesDisplayName(t.f, "101") == "101, " + Round("Station", round); },
         [](DataFileOwners& t, int round) { return t.Disk("les_aore.dat").contains("101|" + Round("Station", round).toLatin1() + "\r\n"); }},
        {"DefaultMsg2.txt, the function-key dialog", "DefaultMessages/DefaultMsg2.txt",
         [](DataFileOwners& t, int round) { t.StoreKey(2, Round("Report", round)); },
         [](DataFileOwners& t, int round) {
             cDefaultMessage message(t.f);
             return message.LoadMessage(2) && message.GetName() == Round("Report", round);
         },
         [](DataFileOwners& t, int round) {
             return t.Disk("DefaultMessages/DefaultMsg2.txt").contains("<Name>" + Round("Report", round).toLatin1() + "</Name>");
         }},
        {"Hotlist.xml, the reset", "Hotlist.xml",
         [](DataFileOwners& t, int round) {
             for (int i = 0; i <= round; ++i) t.hotList.add(2020, 0);
             t.hotList.Reset();
         },
         [](DataFileOwners& t, int) { return t.hotList.GetItems().isEmpty(); },
         [](DataFileOwners& t, int) {
             const QByteArray file = t.Disk("Hotlist.xml");
             return file.contains("<Version>2</Version>") && !file.contains("<Item>");
         }},
        {"an html page, the remote SAVEHTML", "html/forms/page.htm",
         [](DataFileOwners& t, int round) { t.Remote("SAVEHTML", {"forms\\page.htm"}, Round("<p>page ", round) + "</p>"); },
         // The forms server reads the pages from the disk: nothing of a page is kept in memory.
         [](DataFileOwners&, int) { return true; },
         [](DataFileOwners& t, int round) { return t.Disk("html/forms/page.htm") == Round("<p>page ", round).toLatin1() + "</p>"; }},
    };
}

// The act touches no file of the data folder on the window thread, its change is in memory at
// once, and on the disk once the writes settle; their outcomes touch no file there either.
TEST_F(DataFileOwners, EachRoadChangesMemoryAtOnceAndTheFileOnTheWriter) {
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        WindowThreadDiskUse uses(platform.DataFolder());
        road.act(*this, 0);
        EXPECT_TRUE(road.inMemory(*this, 0)) << "a read after the write sees it at once";
        SettleWrites(f.Writes);
        EXPECT_TRUE(uses.Uses().isEmpty()) << uses.Uses().join("\n").toStdString();
        EXPECT_TRUE(road.onDisk(*this, 0)) << Disk(road.file).toStdString();
        EXPECT_TRUE(DrainErrorQueue(f).isEmpty());
        EXPECT_TRUE(platform.Boxes.Shown.isEmpty() ||
                    platform.Boxes.Shown.last().buttons != MsgButtons::Ok) << "no error box";
        platform.Boxes.Shown.clear();
    }
}

// A data folder that stops answering holds the writer, never the window: the act returns with its
// change in memory, nothing of it is on the disk meanwhile, and it lands once the disk answers.
TEST_F(DataFileOwners, AHungDataFolderHoldsOnlyTheWriter) {
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        const QByteArray before = DiskNow(road.file);
        {
            HungFolder hung(platform.DataFolder());
            road.act(*this, 1);
            EXPECT_TRUE(road.inMemory(*this, 1));
            ASSERT_TRUE(hung.WaitUntilHolding());
            EXPECT_TRUE(f.Writes.Busy());
            EXPECT_EQ(DiskNow(road.file), before) << "nothing lands while the disk does not answer";
            EXPECT_TRUE(hung.OnWindowThread().isEmpty()) << hung.OnWindowThread().join("\n").toStdString();
            hung.Answer();
        }
        SettleWrites(f.Writes);
        EXPECT_TRUE(road.onDisk(*this, 1)) << Disk(road.file).toStdString();
        EXPECT_TRUE(DrainErrorQueue(f).isEmpty());
        platform.Boxes.Shown.clear();
    }
}

// A full disk refuses the new content: the file stays as it was, the memory keeps the change, and
// the operator is told by a queued box (never a modal one from the outcome).
TEST_F(DataFileOwners, AWriteTheDiskRefusesIsTold) {
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        const QByteArray before = Disk(road.file);
        {
            HeldFlushes full;
            full.Fail(ENOSPC);
            full.Release();
            road.act(*this, 2);
            EXPECT_TRUE(road.inMemory(*this, 2));
            platform.Boxes.Shown.clear();
            SettleWrites(f.Writes);
            EXPECT_TRUE(full.OnWindowThread().isEmpty());
        }
        EXPECT_EQ(Disk(road.file), before);
        EXPECT_TRUE(platform.Boxes.Shown.isEmpty()) << "no modal box from an outcome";
        // Told (the provider dialog's copy newisp.dat, refused as well, is told beside it).
        EXPECT_FALSE(DrainErrorQueue(f).isEmpty());
        f.StoreFailures.Succeeded(platform.DataFolder() + "/" + road.file);
    }
}

}  // namespace
}  // namespace tidepost::test
