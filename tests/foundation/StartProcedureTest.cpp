#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sys/stat.h>

#include "foundation/Foundation.h"
#include "foundation/IFoundationDialogs.h"
#include "foundation/LanguageSettings.h"
#include "foundation/ProgramVersion.h"
#include "foundation/StartProcedure.h"
#include "foundation/UsefullCodePages.h"
#include "platform/FlockInstanceLock.h"
#include "platform/LocalSocketInstanceWake.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// The language dialog as the start reaches it: each showing is counted and runs `OnShow`.
struct CountedDialogs : IFoundationDialogs {
    void ShowLanguageDialog(bool IsStartup) override {
        EXPECT_TRUE(IsStartup);
        ++LanguageDialogs;
        if (OnShow) OnShow();
    }
    void UnloadLanguageDialog() override {}
    void ShowDebugLog() override {}
    void BringProgramToFront() override { ++BroughtToFront; }
    int LanguageDialogs = 0;
    int BroughtToFront = 0;
    std::function<void()> OnShow;
};

struct SingleCopy : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    CountedDialogs dialogs;
    const int& languageDialogs = dialogs.LanguageDialogs;
    int mainForms = 0;

    SingleCopy() {
        f.Windows.Dialogs = &dialogs;
        QFile path(platform.ProgramFolder() + "/DataPath.txt");
        EXPECT_TRUE(path.open(QIODevice::WriteOnly));
        path.write(platform.DataFolder().toLocal8Bit());
    }
    bool Run() {
        return Main(f, [this] { ++mainForms; });
    }
};

// A second copy says so in the stored language and ends before it reads or writes any file or
// setting of the running copy: no data folder work, no language dialog, no main window.
TEST_F(SingleCopy, ASecondCopyShowsOneBoxAndTouchesNothing) {
    platform.Instance.OtherCopyRunning = true;
    platform.Settings.Save("tidepost", "MultiLang", "LangId", "1049");
    const int savesBefore = platform.Settings.SaveCount;
    EXPECT_FALSE(Run());
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, f.Strings.GetString(2696, 1049));
    EXPECT_EQ(platform.Boxes.Shown[0].title, f.Strings.GetString(12, 1049));
    EXPECT_EQ(platform.Boxes.Shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(languageDialogs, 0);
    EXPECT_EQ(mainForms, 0);
    EXPECT_FALSE(f.FoundationLoaded);
    EXPECT_TRUE(QDir(platform.DataFolder()).isEmpty());
    EXPECT_EQ(platform.Settings.SaveCount, savesBefore);
}

// Without a runtime folder the lock is made in the data folder; when it cannot be made at all,
// the start ends with a box that says why, before anything of the data folder is touched.
TEST_F(SingleCopy, ALockThatCannotBeMadeStopsTheStartWithABox) {
    platform.Instance.RuntimeFolderUsable = false;
    platform.Instance.FailWith = {kErrPermissionDenied, "Permission denied"};
    platform.Instance.FailedPath = platform.DataFolder() + "/Tidepost.lock";
    EXPECT_FALSE(Run());
    EXPECT_EQ(platform.Instance.FallbackFolder, platform.DataFolder());
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_TRUE(platform.Boxes.Shown[0].text.startsWith("(Main) Error '70': Permission denied."))
        << platform.Boxes.Shown[0].text.toStdString();
    EXPECT_TRUE(platform.Boxes.Shown[0].text.contains(platform.DataFolder() + "/Tidepost.lock"));
    EXPECT_EQ(platform.Boxes.Shown[0].title, "Error 70");
    EXPECT_EQ(languageDialogs, 0);
    EXPECT_EQ(mainForms, 0);
    EXPECT_FALSE(f.FoundationLoaded);
    EXPECT_TRUE(QDir(platform.DataFolder()).isEmpty());
}

// The data folder's lock that cannot be opened as a lock file (here a pipe in its place, as another
// account might leave) stops the start with a box that names it, before anything of the data
// folder is read or written: whether a copy runs on the folder cannot be known.
TEST_F(SingleCopy, ADataFolderLockThatCannotBeOpenedStopsTheStartWithABox) {
    FlockDataFolderLock folderLock;
    platform.Os.DataFolder = &folderLock;
    const QString lock = platform.DataFolder() + "/Tidepost-data.lock";
    ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0644), 0);
    EXPECT_FALSE(Run());
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_TRUE(platform.Boxes.Shown[0].text.startsWith("(Main) Error '75': Path/File access error."))
        << platform.Boxes.Shown[0].text.toStdString();
    EXPECT_TRUE(platform.Boxes.Shown[0].text.contains(lock));
    EXPECT_FALSE(platform.Wake.Listening());
    EXPECT_EQ(mainForms, 0);
    EXPECT_FALSE(f.FoundationLoaded);
    EXPECT_EQ(QDir(platform.DataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList{"Tidepost-data.lock"});
}

TEST_F(SingleCopy, TheFirstCopyClaimsTheLockAndStarts) {
    EXPECT_TRUE(Run());
    EXPECT_EQ(platform.Instance.Claims, 1);
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    EXPECT_TRUE(f.FoundationLoaded);
    EXPECT_EQ(languageDialogs, 1);
    EXPECT_EQ(mainForms, 1);
    // Written by the settings file's writer, which the start does not wait for.
    f.Writes.WaitForAll();
    EXPECT_TRUE(QFile::exists(platform.DataFolder() + "/Tidepost.ini"));
}

// The running copy listens beside its lock; each request of a later copy brings it to the front.
TEST_F(SingleCopy, TheRunningCopyComesToTheFrontWhenALaterOneAsks) {
    EXPECT_TRUE(Run());
    EXPECT_EQ(platform.Wake.ListeningIn, "/run/user/1000");
    ASSERT_TRUE(platform.Wake.Listening());
    EXPECT_TRUE(platform.Wake.AskedIn.isEmpty());
    EXPECT_EQ(dialogs.BroughtToFront, 0);
    platform.Wake.Request();
    platform.Wake.Request();
    EXPECT_EQ(dialogs.BroughtToFront, 2);
}

// A copy whose requests cannot be heard runs just the same.
TEST_F(SingleCopy, ARunningCopyThatCannotListenRunsOn) {
    platform.Wake.CanListen = false;
    EXPECT_TRUE(Run());
    EXPECT_EQ(mainForms, 1);
}

// A refused copy asks the running one, where its lock is, to show itself, then still says why it
// ends; it does so whether or not the running copy heard it.
TEST_F(SingleCopy, ASecondCopyAsksTheRunningOneToShowItselfThenSaysSo) {
    for (const bool heard : {true, false}) {
        SCOPED_TRACE(heard);
        platform.Instance.OtherCopyRunning = true;
        platform.Wake.Heard = heard;
        platform.Wake.AskedIn.clear();
        platform.Boxes.Shown.clear();
        QStringList askedBeforeTheBox;
        platform.Boxes.OnShow = [&](const MessageBoxRequest&) { askedBeforeTheBox = platform.Wake.AskedIn; };
        EXPECT_FALSE(Run());
        EXPECT_EQ(askedBeforeTheBox, QStringList{"/run/user/1000"}) << "asked before the box waits for OK";
        EXPECT_EQ(platform.Wake.AskedIn, QStringList{"/run/user/1000"});
        ASSERT_EQ(platform.Boxes.Shown.size(), 1);
        EXPECT_EQ(platform.Boxes.Shown[0].text, "Tidepost instance already running.");
        EXPECT_FALSE(platform.Wake.Listening());
        EXPECT_EQ(mainForms, 0);
    }
}

// A lock that cannot be made says nothing of any other copy: none is asked and none listened for.
TEST_F(SingleCopy, AFailedLockNeitherAsksNorListens) {
    platform.Instance.FailWith = {kErrPermissionDenied, "Permission denied"};
    EXPECT_FALSE(Run());
    EXPECT_TRUE(platform.Wake.AskedIn.isEmpty());
    EXPECT_FALSE(platform.Wake.Listening());
}

// Two copies with the real lock and the real socket in the user's runtime folder: the second
// start's request reaches the running copy, which comes to the front.
TEST(SingleCopyOverALocalSocket, ASecondStartBringsTheRunningCopyToTheFront) {
    QTemporaryDir runtime;
    struct Copy {
        test::TestPlatform platform;
        Foundation f{platform.Os};
        CountedDialogs dialogs;
        FlockInstanceLock lock;
        LocalSocketInstanceWake wake;
        explicit Copy(const QString& folder) : lock(folder) {
            platform.Os.Instance = &lock;
            platform.Os.Wake = &wake;
            f.Windows.Dialogs = &dialogs;
        }
    };
    Copy first(runtime.path());
    Copy second(runtime.path());
    EXPECT_FALSE(RefuseSecondCopy(first.f));
    EXPECT_TRUE(QFile::exists(runtime.path() + "/Tidepost.socket"));
    EXPECT_TRUE(RefuseSecondCopy(second.f));
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.dialogs.BroughtToFront == 1; }));
    ASSERT_EQ(second.platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(second.platform.Boxes.Shown[0].text, "Tidepost instance already running.");
    EXPECT_EQ(second.dialogs.BroughtToFront, 0);
    EXPECT_TRUE(first.platform.Boxes.Shown.isEmpty());
}

// A termination signal while a start-up question is open: the question answers as closed without
// a button, and the start goes no further, so nothing is left waiting for an operator who is gone.
TEST_F(SingleCopy, AnEndRequestedDuringTheStartStopsBeforeTheLanguageDialog) {
    const QByteArray oldIsp = "VERSION 099\r\nMine|001||||TO:||||||||||\r\n";
    platform.WriteDataFile("isp.dat", oldIsp);
    platform.Boxes.OnShow = [this](const MessageBoxRequest&) { f.Windows.EndRequested = true; };
    platform.Boxes.AnswerNoButton();
    EXPECT_TRUE(Run());
    EXPECT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(languageDialogs, 0);
    EXPECT_EQ(mainForms, 0);
    EXPECT_EQ(platform.ReadDataFile("isp.dat"), oldIsp);
}

// The signal during the language dialog: no main window follows.
TEST_F(SingleCopy, AnEndRequestedDuringTheLanguageDialogCreatesNoMainWindow) {
    dialogs.OnShow = [this] { f.Windows.EndRequested = true; };
    EXPECT_TRUE(Run());
    EXPECT_EQ(languageDialogs, 1);
    EXPECT_EQ(mainForms, 0);
}

// Text a Russian user types must reach the transceiver and the files in a code page that has its
// letters, unless a code page is stored.
TEST_F(SingleCopy, TheCodePageFollowsTheLanguageUnlessOneIsStored) {
    struct Case {
        const char* language;
        const char* stored;
        const char* chosen;
    };
    for (const Case& c : {Case{"1049", "", "windows-1251"}, Case{"1033", "", "windows-1252"},
                          Case{"1049", "windows-1252", "windows-1252"}, Case{"1033", "windows-1251", "windows-1251"},
                          Case{"1049", "no-such-page", "windows-1251"}}) {
        SCOPED_TRACE(std::string(c.language) + " " + c.stored);
        platform.Settings.Save("tidepost", "MultiLang", "LangId", c.language);
        if (*c.stored) platform.Settings.Save(f.gProductName, "Config", "ANSI Code Page", c.stored);
        else platform.Settings.DeleteKey(f.gProductName, "Config", "ANSI Code Page");
        platform.Os.Codec = AnsiCodec();
        ApplyStoredLanguage(f);
        ChooseAnsiCodePage(f);
        EXPECT_EQ(f.Os.Codec.CodePage(), c.chosen);
    }
    // The start chooses it once the language is known.
    platform.Settings.Save("tidepost", "MultiLang", "LangId", "1049");
    platform.Settings.DeleteKey(f.gProductName, "Config", "ANSI Code Page");
    platform.Os.Codec = AnsiCodec();
    EXPECT_TRUE(Run());
    EXPECT_EQ(f.Os.Codec.Decode("\xC0"), QString::fromUtf8("А"));
}

TEST(ProgramVersion, NumberTextAndRevision) {
    const ProgramVersion v{2, 1, 16};
    EXPECT_EQ(FormatVersionNumber(v), "201");
    EXPECT_EQ(FormatVersionText(v), "2.01 ");
    EXPECT_EQ(FormatRevision(v), "016");
    EXPECT_EQ(FormatVersionNumber({1, 12, 0}), "112");
    EXPECT_EQ(FormatVersionText({1, 12, 0}), "1.12 ");
    EXPECT_EQ(FormatRevision({0, 1, 1234}), "1234");
}

TEST(ProgramVersion, TheStartSetsTheVersionOfThisBuild) {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Main(f, {});
    EXPECT_EQ(f.VersionNumber, FormatVersionNumber(GetProgramVersion()));
    EXPECT_EQ(f.VersionText, FormatVersionText(GetProgramVersion()));
}

}  // namespace
