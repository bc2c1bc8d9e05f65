#include <cerrno>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "foundation/AppSettings.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/SettingKeys.h"
#include "foundation/StartUp.h"
#include "foundation/TimerTick.h"
#include "platform/QtSettingsStore.h"
#include "support/HeldFlushes.h"
#include "support/QueuedTexts.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.gConfiguration.DataPath = platform.DataFolder();
        platform.WriteDataFile("Tidepost.ini", "[COM port]\r\n1\r\n");
    }
    void RunOn(OsVersionRecord version) {
        platform.OsFacts.Version = version;
        ReadOsVersion(f);
    }

    test::TestPlatform platform;
    Foundation f{platform.Os};
};

TEST_F(AppSettingsTest, RedirectOnlyForMajorVersionFiveWithSuiteMaskExactly64) {
    const struct {
        OsVersionRecord version;
        bool redirected;
    } cases[] = {
        {{5, 1, 64}, true},  {{5, 0, 64}, true},   {{5, 1, 0}, false}, {{5, 1, 64 | 256}, false},
        {{5, 1, 65}, false}, {{6, 1, 64}, false}, {{4, 10, 64}, false}, {{0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        RunOn(c.version);
        EXPECT_EQ(IsAppSettingRedirected(f), c.redirected)
            << c.version.MajorVersion << "." << c.version.MinorVersion << " suite " << c.version.SuiteMask;
    }
}

TEST_F(AppSettingsTest, NotRedirectedUseTheStoreUnderTheApplication) {
    RunOn({6, 1, 0});
    SaveAppSetting(f, "Tidepost", "Settings", "PageLines", "60");
    EXPECT_EQ(platform.Settings.Get("Tidepost", "Settings", "PageLines", "x"), "60");
    EXPECT_EQ(GetAppSetting(f, "Tidepost", "Settings", "PageLines", "53"), "60");
    EXPECT_EQ(GetAppSetting(f, "Tidepost", "Settings", "LineWidth", "69"), "69");
    EXPECT_EQ(GetAppSetting(f, "tidepost.exe", "Settings", "PageLines", "53"), "53");
    // The settings file is not touched.
    EXPECT_FALSE(f.gIniEntries.Loaded);
    EXPECT_EQ(platform.ReadDataFile("Tidepost.ini"), QByteArray("[COM port]\r\n1\r\n"));
}

TEST_F(AppSettingsTest, RedirectedKeepsTheSettingInTheSettingsFile) {
    RunOn({5, 1, 64});
    SaveAppSetting(f, "Tidepost", "Settings", "PageLines", "");
    EXPECT_EQ(platform.ReadDataFile("Tidepost.ini"),
              QByteArray("[COM port]\r\n1\r\n\r\n[Settings_PageLines]\r\n\r\n\r\n"));
    EXPECT_EQ(GetAppSetting(f, "Tidepost", "Settings", "PageLines", "53"), "53");

    SaveAppSetting(f, "tidepost.exe", "MultiLang", "LangId", "1049");
    EXPECT_EQ(GetIniValue(f, "[MultiLang_LangId]"), "1049");
    // The application plays no part.
    EXPECT_EQ(GetAppSetting(f, "another", "MultiLang", "LangId", "1033"), "1049");
    EXPECT_EQ(platform.Settings.SaveCount, 0);
    EXPECT_TRUE(platform.ReadDataFile("Tidepost.ini").contains("[MultiLang_LangId]\r\n1049\r\n"));
}

TEST_F(AppSettingsTest, VersionIsReadOnlyByTheStartUpChecks) {
    platform.OsFacts.SetEmbeddedEdition();
    SaveAppSetting(f, "Tidepost", "Settings", "MsgFontSize", "10");
    EXPECT_EQ(platform.Settings.SaveCount, 1);
    EXPECT_FALSE(f.gIniEntries.Loaded);

    ReadOsVersion(f);
    EXPECT_EQ(f.OsMajorVersion, 5);
    EXPECT_EQ(f.OsSuiteMask, 64);
    EXPECT_EQ(GetAppSetting(f, "Tidepost", "Settings", "MsgFontSize", "8"), "8");
}

}  // namespace

namespace {

TEST_F(AppSettingsTest, ASaveThatStoresNothingSaysSo) {
    RunOn({6, 1, 0});
    EXPECT_TRUE(SaveAppSetting(f, "Tidepost", "Settings", "VesselName", "A"));
    platform.Settings.FailSaves = true;
    EXPECT_FALSE(SaveAppSetting(f, "Tidepost", "Settings", "VesselName", "B"));

    // Redirected: the settings file's write decides; a file that could not be read is never
    // written over.
    RunOn({5, 1, 64});
    EXPECT_TRUE(SaveAppSetting(f, "Tidepost", "Settings", "VesselName", "C"));
    f.gIniEntries.Loaded = false;
    EXPECT_FALSE(SaveAppSetting(f, "Tidepost", "Settings", "VesselName", "D"));
    EXPECT_TRUE(platform.ReadDataFile("Tidepost.ini").contains("[Settings_VesselName]\r\nC\r\n"));
}

TEST_F(AppSettingsTest, AFailureIsToldWithTheStoresFileAndByWritersNobodyWaitsForOnlyOnce) {
    RunOn({6, 1, 0});
    // A real store whose folder would lie below a file: nothing can be written there, even as root.
    QTemporaryDir dir;
    QFile blocker(dir.path() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QtSettingsStore store(dir.path() + "/blocker/Tidepost");
    platform.Os.Settings = &store;
    const QString file = store.FileOf("Tidepost");
    EXPECT_EQ(AppSettingFile(f, "Tidepost"), file);
    const QString told = "Error '76': Path not found.\r\nCould not open the file '" + file +
                         "'.\r\nPlease make sure you have write access to this directory and file, and that the file "
                         "is not opened by another process.";

    // The store writes in the background: a Save says so once it has found that its writes fail.
    EXPECT_TRUE(SaveAppSetting(f, "Tidepost", "Settings", "PageLines", "60"));
    store.WaitForWrites();
    EXPECT_FALSE(SaveAppSetting(f, "Tidepost", "Settings", "PageLines", "60"));
    TellSettingNotStored(f, "SettingsForm.OKButton_Click", "Tidepost");
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "(SettingsForm.OKButton_Click) " + told);
    EXPECT_EQ(platform.Boxes.Shown[0].title, "Error 76");
    // Inside a timer tick it is queued.
    bool running = false;
    RunTimerTick(f, running, [&] { TellSettingNotStored(f, "EGCForm.OKButton_Click", "Tidepost"); });
    EXPECT_EQ(test::DrainErrorQueue(f), QStringList{"(EGCForm.OKButton_Click) " + told});

    // A writer nobody waits for: the first failure of the run is queued, the later ones are not.
    for (int drag = 0; drag < 3; ++drag)
        EXPECT_FALSE(SaveAppSettingOrTellOnce(f, "SaveGridWidths", "Tidepost", "Config", "EGCGRID", "1:2"));
    EXPECT_EQ(test::DrainErrorQueue(f), QStringList{"(SaveGridWidths) " + told});
    EXPECT_EQ(platform.Boxes.Shown.size(), 1);

    // Redirected into the settings file, that file is named.
    RunOn({5, 1, 64});
    EXPECT_EQ(AppSettingFile(f, "Tidepost"), platform.DataFolder() + "/Tidepost.ini");
}

// A background write of the store that failed is told as the write met it, queued, and only as the
// run's first failure of the store: it shares the once with the writers nobody waits for.
TEST_F(AppSettingsTest, AFailedBackgroundWriteIsQueuedOnceWithItsOwnError) {
    RunOn({6, 1, 0});
    QTemporaryDir dir;
    QtSettingsStore store(dir.path());
    store.SetWriteFailed([&](const QString& file, const FileError& error) {
        TellSettingsFileNotWrittenOnce(f, "SaveSettings", file, error);
    });
    platform.Os.Settings = &store;
    const QString file = store.FileOf("Tidepost");
    test::HeldFlushes held;
    held.Fail(ENOSPC);
    held.Release();

    EXPECT_TRUE(SaveAppSetting(f, "Tidepost", "Config", "EGCGRID", "1:2"));
    store.WaitForWrites();
    QCoreApplication::sendPostedEvents();
    const QStringList told = test::DrainErrorQueue(f);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("(SaveSettings) Error '61': Disk full.")) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(file)) << told[0].toStdString();
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());

    EXPECT_FALSE(SaveAppSettingOrTellOnce(f, "SaveGridWidths", "Tidepost", "Config", "EGCGRID", "3:4"));
    store.WaitForWrites();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(test::DrainErrorQueue(f), QStringList());
}

TEST(SettingKeys, ReadTheDefaultUntilStoredUnderTheKeysOwnSection) {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    EXPECT_EQ(ReadSetting(f, kPageLines), "53");
    EXPECT_EQ(SettingValue(f, kNewMessageNotify), 1);
    EXPECT_EQ(ReadSetting(f, kElectronicFormsDir), "html");

    ASSERT_TRUE(StoreSetting(f, kElectronicFormsDir, "forms"));
    EXPECT_EQ(platform.Settings.Get(f.gProductName, "ElectronicForms", "Dir", "x"), "forms");
    EXPECT_EQ(ReadSetting(f, kElectronicFormsDir), "forms");

    // A number is read from the start of the text; a text that begins with none counts as 0.
    const struct {
        const char* stored;
        qint64 value;
    } cases[] = {{"1", 1}, {"12 lines", 12}, {"-3", -3}, {"yes", 0}, {"", 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(StoreSetting(f, kPrintEgcs, c.stored));
        EXPECT_EQ(SettingValue(f, kPrintEgcs), c.value) << c.stored;
    }
}

}  // namespace
