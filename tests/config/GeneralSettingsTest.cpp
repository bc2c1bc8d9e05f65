#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "config/ConfigCore.h"
#include "config/GeneralSettings.h"
#include "foundation/AppSettings.h"
#include "foundation/SettingKeys.h"
#include "platform/AnsiCodec.h"
#include "platform/QtSettingsStore.h"
#include "foundation/IniFile.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"

namespace tidepost::test {
namespace {

const char* const kSetUp =
    "se -z PRINTER=YES\r\nst -w\r\nse -z FFEED=NO\r\nst -w\r\nse -z PLINES=40\r\nst -w\r\n"
    "se -z PRTYPEMAX=72\r\nst -w\r\nse -z PRTYPEREM=4";

// The configuration area over the per-user settings file in a folder of its own.
struct GeneralSettingsCore : ConfigCore {
    QTemporaryDir config;
    QtSettingsStore store{config.path()};

    GeneralSettingsCore() {
        platform.Os.Settings = &store;
        f.gSession.SetProductType(1);
    }
    // What the per-user file holds once the store's writes are done, read by a store of its own.
    QString Stored(const char* key) {
        store.WaitForWrites();
        return QtSettingsStore(config.path()).Get("Tidepost", "Settings", key, "<none>");
    }
    static GeneralSettings Chosen() {
        GeneralSettings s;
        s.UseMesPrinter = true;
        s.PageLines = "40";
        s.LineWidth = "72";
        s.WrapMargin = "4";
        s.NewMessageNotify = false;
        s.AllowRemoteConfig = true;
        s.PrintIncomingMsg = true;
        s.PrintEgcs = false;
        s.PrintMsgConf = true;
        s.DefaultMsgAddress = "ops@example.org";
        s.DefaultMsgType = "e-mail";
        s.DefaultMsgFormat = "7-bit";
        s.ShowInHarbourButton = true;
        return s;
    }
};

TEST_F(GeneralSettingsCore, EveryValueLandsInItsFile) {
    const GeneralSettingsNotStored failed = StoreGeneralSettings(link, Chosen());
    EXPECT_FALSE(failed);
    const std::pair<const char*, const char*> expected[] = {
        {"UseMesPrinter", "True"},  {"PageLines", "40"},          {"LineWidth", "72"},
        {"WrapMargin", "4"},        {"NewMessageNotify", "0"},    {"AllowRemoteConfig", "1"},
        {"PrintIncomingMsg", "1"},  {"PrintEgcs", "0"},           {"PrintMsgConf", "1"},
        {"DefaultMsgAddress", "ops@example.org"}, {"DefaultMsgType", "e-mail"}, {"DefaultMsgFormat", "7-bit"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(Stored(key), value) << key;
    EXPECT_TRUE(Data("Tidepost.ini").contains("[InHarbourButton]\r\n1\r\n"));
    // The PC printer stored as such.
    GeneralSettings pc = Chosen();
    pc.UseMesPrinter = false;
    pc.ShowInHarbourButton = false;
    EXPECT_FALSE(StoreGeneralSettings(link, pc));
    EXPECT_EQ(Stored("UseMesPrinter"), "False");
    EXPECT_TRUE(Data("Tidepost.ini").contains("[InHarbourButton]\r\n0\r\n"));
}

TEST_F(GeneralSettingsCore, ThePrinterIsSetUpOnlyWhenChosenAndTheTransceiverAnswers) {
    const struct {
        bool mobile;
        bool connected;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "mobile " << k.mobile << ", connected " << k.connected);
        link.Dialogue.CommandQueue.clear();
        link.Transceiver.MesPrinterConfigured = false;
        f.gSession.SetMesConnected(k.connected);
        GeneralSettings s = Chosen();
        s.UseMesPrinter = k.mobile;
        EXPECT_FALSE(StoreGeneralSettings(link, s));
        const bool sent = k.mobile && k.connected;
        EXPECT_EQ(link.Dialogue.CommandQueue, sent ? "\r\n" + QString(kSetUp) + "\r\n" : QString());
        EXPECT_EQ(link.Transceiver.MesPrinterConfigured, sent);
    }
}

// Whatever step fails, nothing after it is stored and the transceiver's printer is not set up.
TEST_F(GeneralSettingsCore, AStoreThatCannotBeWrittenStopsAtTheFirstValue) {
    f.gSession.SetMesConnected(true);
    // A store whose folder would lie below a file: nothing can be written there, even as root.
    QFile blocker(config.path() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QtSettingsStore blocked(config.path() + "/blocker/Tidepost");
    platform.Os.Settings = &blocked;
    // The store has found that its writes fail.
    blocked.Save("Tidepost", "Settings", "VesselName", "MV Example");
    blocked.WaitForWrites();
    const QByteArray ini = Data("Tidepost.ini");

    const GeneralSettingsNotStored failed = StoreGeneralSettings(link, Chosen());
    EXPECT_EQ(failed.What, GeneralSettingsNotStored::Setting);
    EXPECT_EQ(failed.Key, &kUseMesPrinter);
    EXPECT_EQ(Data("Tidepost.ini"), ini);
    EXPECT_EQ(link.Dialogue.CommandQueue, "");
    EXPECT_FALSE(link.Transceiver.MesPrinterConfigured);
}

TEST_F(GeneralSettingsCore, AValueRefusedMidwayKeepsTheOnesBeforeAndStoresNoneAfter) {
    // Redirected into the settings file, whose code page lacks a character of the address.
    f.OsMajorVersion = 5;
    f.OsSuiteMask = 64;
    platform.Os.Codec = AnsiCodec("windows-1251");
    f.gSession.SetMesConnected(true);
    GeneralSettings s = Chosen();
    s.DefaultMsgAddress = "opé@example.org";

    const GeneralSettingsNotStored failed = StoreGeneralSettings(link, s);
    EXPECT_EQ(failed.What, GeneralSettingsNotStored::Setting);
    EXPECT_EQ(failed.Key, &kDefaultMsgAddress);
    const QByteArray ini = Data("Tidepost.ini");
    EXPECT_TRUE(ini.contains("[Settings_PrintMsgConf]\r\n1\r\n")) << ini.toStdString();
    for (const char* after : {"[Settings_DefaultMsgAddress]", "[Settings_DefaultMsgType]",
                              "[Settings_DefaultMsgFormat]", "[InHarbourButton]\r\n1"})
        EXPECT_FALSE(ini.contains(after)) << after;
    EXPECT_EQ(link.Dialogue.CommandQueue, "");
    EXPECT_FALSE(link.Transceiver.MesPrinterConfigured);
}

// OK does not wait for the disk: the settings file's write is handed to its writer, and a write the
// disk refuses is told once it is known (queued); the settings stay in memory for the next save.
TEST_F(GeneralSettingsCore, ASettingsFileThatCannotBeWrittenIsToldOnceItsWriteFails) {
    f.gSession.SetMesConnected(true);
    // The data folder taken away under the program.
    ASSERT_TRUE(QDir(platform.DataFolder()).removeRecursively());

    const GeneralSettingsNotStored failed = StoreGeneralSettings(link, Chosen());
    EXPECT_EQ(failed.What, GeneralSettingsNotStored::Nothing);
    EXPECT_EQ(Stored("DefaultMsgFormat"), "7-bit");
    EXPECT_EQ(GetIniValue(f, "[InHarbourButton]"), Chosen().ShowInHarbourButton ? "1" : "0");
    test::SettleWrites(f.Writes);
    const QStringList told = test::DrainErrorQueue(f);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("(cFile.Save) Error '76': Path not found.")) << told[0].toStdString();
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// A settings file the program must not write over (not read to its end) is refused at once: the
// dialog says so, and nothing is sent to the transceiver.
TEST_F(GeneralSettingsCore, ASettingsFileNotWrittenOverIsSaidAndNothingIsSent) {
    f.gSession.SetMesConnected(true);
    f.gIniEntries.ReadWhole = false;

    const GeneralSettingsNotStored failed = StoreGeneralSettings(link, Chosen());
    EXPECT_EQ(failed.What, GeneralSettingsNotStored::SettingsFile);
    EXPECT_EQ(failed.Error.number, 62);
    EXPECT_EQ(Stored("DefaultMsgFormat"), "7-bit");
    EXPECT_EQ(link.Dialogue.CommandQueue, "");
    EXPECT_FALSE(link.Transceiver.MesPrinterConfigured);
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

}  // namespace
}  // namespace tidepost::test
