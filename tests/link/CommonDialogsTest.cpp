/*
 * Tests the shared save and print dialogs. Before SaveToFile asks the platform's file dialog, it
 * looks at the starting folder off the window thread. It writes the text as single bytes and only
 * then records the chosen folder in gSavedFilesDir and the settings file, reporting failures to
 * the error queue rather than in a box. PrintText reads UseMesPrinter and the product type. It
 * then either queues a transceiver upload, with the printer settings sent once per connection and
 * the text held in RawTransferText, or sends a PC print job with margins through the fake printer.
 * Tests pump the asynchronous steps with SettleDialogue and collect reported failures with
 * DrainErrorQueue.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

#include "foundation/FileDialogStart.h"
#include "foundation/IniFile.h"
#include "link/CommandQueue.h"
#include "link/CommonDialogs.h"
#include "link/Link.h"
#include "support/ClockDrivenTimers.h"
#include "support/DialogueLooks.h"
#include "support/HungFolder.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;

namespace {

// The message every print failure in these tests leaves in the error queue.
const QString kPrintFailed = "Error occurred when printing. The text might not have been printed";

class CommonDialogsTest : public ::testing::Test {
public:
    CommonDialogsTest() {
        f.gConfiguration.DataPath = platform.DataFolder();
        // The settings entries are marked as loaded and their load as tried, so the code under
        // test works from the entries held in memory.
        f.gIniEntries.Loaded = f.gIniEntries.LoadTried = true;
        // As the start's read leaves it: the settings file's path is known from then on.
        f.gIniEntries.Path = platform.DataFolder() + "/Tidepost.ini";
        // The saved-files folder ends with a slash and is created, so a dialog can really open
        // there.
        f.gSavedFilesDir = platform.DataFolder() + "/saved/";
        QDir().mkpath(f.gSavedFilesDir);
    }
    // Writes a value under application "Tidepost", section "Settings", in the fake settings store
    // PrintText reads from.
    void Set(const QString& key, const QString& value) { platform.Settings.Save("Tidepost", "Settings", key, value); }
    QByteArray ReadFile(const QString& path) const {
        QFile file(path);
        // An unopenable file reads as "<missing>", so a comparison against real content fails
        // visibly instead of matching empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Declaration order matters: the Foundation takes the platform's Os and the Link takes the
    // Foundation.
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
};

// --- saving ---

TEST_F(CommonDialogsTest, SavingWritesTheBytesAndRemembersTheFolder) {
    const QString folder = platform.DataFolder() + "/x";
    QDir().mkpath(folder);
    platform.Files.Answers = {folder + "/y.txt"};
    QString initial;  // empty: the saved-files folder is offered and handed back
    const QString before = f.gSavedFilesDir;
    // Records any use of the data folder's disk on the window thread. An empty record after
    // settling means the look and the write both ran elsewhere.
    test::WindowThreadDiskUse window(platform.DataFolder());
    // The text holds a non-ASCII letter, used to check that it is written as a single byte.
    SaveToFile(link, nullptr, nullptr, QString("Caf\u00e9\r\nline 2"), "Editor.txt", "Save Editor to file", initial);
    EXPECT_TRUE(platform.Files.Requests.isEmpty()) << "the dialog waits for the look at its folder";
    EXPECT_EQ(f.gSavedFilesDir, before) << "the folder is taken once the file is there";
    // Runs the pending folder look, the dialog and the write to completion.
    test::SettleDialogue(f);
    EXPECT_EQ(window.Uses().join("\n").toStdString(), "") << "the folder is looked at and the file written off the window thread";

    // An empty initial folder is filled with the saved-files folder that was offered.
    EXPECT_EQ(initial, before);
    ASSERT_EQ(platform.Files.Requests.size(), 1);
    const SaveFileRequest& r = platform.Files.Requests.first();
    EXPECT_EQ(r.Folder, before);
    EXPECT_EQ(r.Note, "") << "it opens where it was asked to";
    EXPECT_EQ(r.FileName, "Editor.txt");
    EXPECT_EQ(r.Title, "Save Editor to file");
    EXPECT_EQ(r.DefaultSuffix, "txt");
    EXPECT_EQ(r.Filters, QStringList{"All Files (*)"});
    EXPECT_EQ(ReadFile(folder + "/y.txt"), QByteArray("Caf\xe9\r\nline 2")) << "single-byte text, no line end added";
    // The remembered folder is stored with a trailing slash, like the fixture's own.
    EXPECT_EQ(f.gSavedFilesDir, folder + "/");
    EXPECT_EQ(GetIniValue(f, "[Saved files]"), folder + "/");
    // The settings file is written by a background writer, so all writes must finish before its
    // bytes are read.
    f.Writes.WaitForAll();
    EXPECT_TRUE(ReadFile(GetIniFilePath(f)).contains(("[Saved files]\r\n" + folder + "/").toLatin1()))
        << "the settings file is handed to its writer at once";

    // The next save with an empty folder starts where the last one ended.
    platform.Files.Answers = {""};
    // Another empty initial folder, this time expected to start where the first save ended.
    QString again;
    SaveToFile(link, nullptr, nullptr, "x", "Editor.txt", "t", again);
    test::SettleDialogue(f);
    EXPECT_EQ(platform.Files.Requests.last().Folder, folder + "/");
}

TEST_F(CommonDialogsTest, AGivenFolderIsKeptAndCancelWritesNothing) {
    const QString given = platform.DataFolder() + "/else/";
    QDir().mkpath(given);
    platform.Files.Answers = {""};
    // A non-empty initial folder is used as given and comes back unchanged.
    QString initial = given;
    SaveToFile(link, nullptr, nullptr, "text", "Status.txt", "Save Transceiver status", initial);
    test::SettleDialogue(f);
    ASSERT_EQ(platform.Files.Requests.size(), 1);
    EXPECT_EQ(platform.Files.Requests.first().Folder, given);
    EXPECT_EQ(initial, given);
    // The dialog's empty answer counts as cancel: the remembered folder and the settings entry
    // keep their old values, and no box is shown.
    EXPECT_EQ(f.gSavedFilesDir, platform.DataFolder() + "/saved/");
    EXPECT_TRUE(GetIniValue(f, "[Saved files]").isEmpty());
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(CommonDialogsTest, ReplacingAFileKeepsNoTraceOfTheOldContent) {
    // Pre-fills the target with longer text, so any leftover tail would show after the save.
    const QString path = f.gSavedFilesDir + "Editor.txt";
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("a much longer text that was there before");
    old.close();
    platform.Files.Answers = {path};
    QString initial;
    SaveToFile(link, nullptr, nullptr, "new", "Editor.txt", "t", initial);
    test::SettleDialogue(f);
    EXPECT_EQ(ReadFile(path), "new");
    // The folder must then hold only the target file, so no temporary copy is left beside it.
    EXPECT_EQ(QDir(f.gSavedFilesDir).entryList(QDir::Files), QStringList{"Editor.txt"}) << "no staging file left";
}

TEST_F(CommonDialogsTest, AFolderThatCannotBeWrittenShowsTheFileErrorAndKeepsTheSavedFolder) {
    // The chosen path lies in a folder that does not exist, so the write itself fails.
    platform.Files.Answers = {platform.DataFolder() + "/no such folder/y.txt"};
    QString initial;
    SaveToFile(link, nullptr, nullptr, "text", "Editor.txt", "t", initial);
    test::SettleDialogue(f);
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty()) << "no box opens in the write's outcome";
    const QStringList queued = test::DrainErrorQueue(f);
    ASSERT_EQ(queued.size(), 1);
    // The queued message starts with the calling function's name and error number 76.
    EXPECT_TRUE(queued.first().startsWith("(CommonDialogs.SaveToFile) Error '76'")) << queued.first().toStdString();
    EXPECT_EQ(f.gSavedFilesDir, platform.DataFolder() + "/saved/");
}

// The saved-files folder's disk stops answering (a network share, a disk gone to sleep): choosing
// Save uses nothing of it on the window thread, and the dialog opens in the home folder, saying
// why, once the bound has passed; the next Save after the disk answers again opens in the folder.
TEST_F(CommonDialogsTest, ASavedFilesFolderThatDoesNotAnswerHoldsNothingAndTheDialogOpensAtHome) {
    // Ties the dialog-start bound timer to the fake clock, so AdvanceMs fires it on demand.
    test::ClockDrivenTimers timers(platform.Clock, {&f.DialogStarts.Bound()});
    std::optional<test::HungFolder> hung(std::in_place, platform.DataFolder());
    // One cancel answer for each of the two saves in this test.
    platform.Files.Answers = {"", ""};
    QString initial;
    SaveToFile(link, nullptr, nullptr, "text", "Editor.txt", "Save Editor to file", initial);
    // Holds until the background look is blocked inside the unanswering folder.
    ASSERT_TRUE(hung->WaitUntilHolding()) << "the look at the folder waits for its disk";
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(platform.Files.Requests.isEmpty());
    ASSERT_TRUE(test::AnswerLooksUntilHeld(f));
    // Passing the bound makes the dialog open in the home folder, with a note naming the folder
    // that did not answer.
    timers.AdvanceMs(kDialogFolderLookBound.count());
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(platform.Files.Requests.size(), 1);
    EXPECT_EQ(platform.Files.Requests[0].Folder, QDir::homePath());
    EXPECT_EQ(platform.Files.Requests[0].Note, "The folder " + f.gSavedFilesDir +
                                                   " did not answer in time, so the dialog starts in your home folder.");
    EXPECT_EQ(platform.Files.Requests[0].Title, "Save Editor to file");
    EXPECT_TRUE(hung->OnWindowThread().isEmpty()) << hung->OnWindowThread().join("\n").toStdString();

    // Releases the folder. The following save's look then succeeds, and the dialog opens in the
    // saved folder with no note.
    hung->Answer();
    test::SettleDialogue(f);
    SaveToFile(link, nullptr, nullptr, "text", "Editor.txt", "Save Editor to file", initial);
    test::SettleDialogue(f);
    ASSERT_EQ(platform.Files.Requests.size(), 2);
    EXPECT_EQ(platform.Files.Requests[1].Folder, f.gSavedFilesDir);
    EXPECT_EQ(platform.Files.Requests[1].Note, "");
}

// --- printing on the transceiver ---

TEST_F(CommonDialogsTest, TheFirstTransceiverPrintSendsThePrinterSettingsLaterOnesOnlyTheFile) {
    Set("UseMesPrinter", "True");
    // A line already queued shows that the print batch goes ahead of it. The first print's batch
    // carries the five printer settings, each followed by "st -w", then the upload and print
    // commands. The byte count 12 is the length of "Hello\r\nWorld" (5 + 2 + 5).
    QueueCommand(link, "st -l", true, false);
    PrintText(link, nullptr, "Hello\r\nWorld", 0);
    EXPECT_EQ(link.Dialogue.CommandQueue,
              "\r\nse -z PRINTER=YES\r\nst -w\r\nse -z FFEED=NO\r\nst -w\r\nse -z PLINES=53\r\nst -w\r\n"
              "se -z PRTYPEMAX=70\r\nst -w\r\nse -z PRTYPEREM=3\r\nst -w\r\ntr tideprnt.txt -b 12\r\n"
              "print tideprnt.txt -d\r\n\r\nst -l\r\n");
    // The printer-settings flag is set, and the transfer mode and text wait for the streaming step
    // to send the upload.
    EXPECT_TRUE(link.Transceiver.MesPrinterConfigured);
    EXPECT_TRUE(link.Transfer.RawTransferMode);
    EXPECT_EQ(link.Transfer.RawTransferText, "Hello\r\nWorld");

    // The upload has been streamed; the next print in the same connection.
    link.Dialogue.CommandQueue = "st -l\r\n";
    // Clearing the transfer mode and text stands for the finished upload. Without this the second
    // print would be refused as overlapping the first.
    link.Transfer.RawTransferMode = false;
    link.Transfer.RawTransferText.clear();
    PrintText(link, nullptr, QString(1250, 'x'), 0);
    // With the settings already sent in this connection, only the upload of 1250 bytes and the
    // print command are queued.
    EXPECT_EQ(link.Dialogue.CommandQueue, "\r\ntr tideprnt.txt -b 1250\r\nprint tideprnt.txt -d\r\nst -l\r\n");
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
    EXPECT_TRUE(platform.Printer.Jobs.isEmpty());
}

// Worked rows: page lines "0" become 1, "99.6" becomes 99 and empty becomes 53. Line width "word"
// becomes 70, "9" becomes 10 and "100" becomes 99. Wrap margin "12" becomes 9, "-1" becomes 0 and
// "x" becomes 3. So the sent values stay within 1 to 99, 10 to 99 and 0 to 9.
TEST_F(CommonDialogsTest, PrinterSettingsAreHeldToTheirLimits) {
    const struct {
        const char* pageLines;
        const char* lineWidth;
        const char* wrapMargin;
        const char* expected;  // PLINES, PRTYPEMAX, PRTYPEREM
    } cases[] = {
        {"0", "word", "12", "1 70 9"},
        {"99.6", "9", "-1", "99 10 0"},
        {"0.4", "100", "x", "1 99 3"},
        {"25", "80", "5", "25 80 5"},
        {"", "", "", "53 70 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        Set("UseMesPrinter", "1");
        Set("PageLines", c.pageLines);
        Set("LineWidth", c.lineWidth);
        Set("WrapMargin", c.wrapMargin);
        // Each case starts with an empty queue, with settings not yet sent and no upload pending,
        // so every case sends all three settings afresh.
        link.Dialogue.CommandQueue.clear();
        link.Transceiver.MesPrinterConfigured = false;
        link.Transfer.RawTransferMode = false;
        PrintText(link, nullptr, "x", 0);
        const QString q = link.Dialogue.CommandQueue;
        // Takes the text after each key up to its CR and joins the three values with spaces.
        const QString got = q.section("PLINES=", 1).section('\r', 0, 0) + " " +
                            q.section("PRTYPEMAX=", 1).section('\r', 0, 0) + " " +
                            q.section("PRTYPEREM=", 1).section('\r', 0, 0);
        EXPECT_EQ(got, c.expected);
    }
}

// Rows: a true setting ("True", "-1" or "1") with product type 1 or 2 uses the transceiver. Types
// 4 and 5, or a false setting, print on the PC.
TEST_F(CommonDialogsTest, WhichPrinterIsUsed) {
    const struct {
        const char* useMesPrinter;
        int productType;
        bool transceiver;
    } cases[] = {
        {"True", 1, true}, {"-1", 2, true},  {"1", 4, false},    {"True", 5, false},
        {"0", 1, false},   {"False", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.useMesPrinter) + " / " + std::to_string(c.productType));
        Set("UseMesPrinter", c.useMesPrinter);
        f.gSession.SetProductType(c.productType);
        link.Dialogue.CommandQueue.clear();
        link.Transfer.RawTransferMode = false;
        // Jobs are cleared per case, so the count shows only this case's print.
        platform.Printer.Jobs.clear();
        PrintText(link, nullptr, "A", 0);
        EXPECT_EQ(link.Dialogue.CommandQueue.contains("tr tideprnt.txt"), c.transceiver);
        EXPECT_EQ(platform.Printer.Jobs.size(), c.transceiver ? 0 : 1);
    }
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

TEST_F(CommonDialogsTest, AnUnreadablePrinterChoiceFails) {
    // Neither an unparsable word nor an empty value selects a printer, so both fail without
    // queuing or printing anything.
    for (const char* value : {"maybe", ""}) {
        SCOPED_TRACE(value);
        Set("UseMesPrinter", value);
        PrintText(link, nullptr, "A", 0);
        EXPECT_EQ(test::DrainErrorQueue(f), QStringList{kPrintFailed});
        EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
        EXPECT_TRUE(platform.Printer.Jobs.isEmpty());
    }
}

TEST_F(CommonDialogsTest, ASecondPrintWhileTheFirstUploadWaitsIsRefusedAndTheFirstTextStays) {
    Set("UseMesPrinter", "1");
    PrintText(link, nullptr, "first", 0);
    const QString queued = link.Dialogue.CommandQueue;
    // The second print is refused while the first upload text is still waiting, and the queue and
    // the first text are left untouched.
    PrintText(link, nullptr, "second text", 0);
    EXPECT_EQ(link.Dialogue.CommandQueue, queued);
    EXPECT_EQ(link.Transfer.RawTransferText, "first");
    EXPECT_EQ(test::DrainErrorQueue(f), QStringList{kPrintFailed});

    // Its line has gone out and the engine waits for the echo: still refused.
    link.Dialogue.CommandQueue.clear();
    // With the queue emptied but a reply still awaited (state 1), printing is still refused.
    link.Dialogue.DialogueState = 1;
    PrintText(link, nullptr, "second text", 0);
    EXPECT_EQ(link.Transfer.RawTransferText, "first");
    EXPECT_EQ(test::DrainErrorQueue(f), QStringList{kPrintFailed});
}

TEST_F(CommonDialogsTest, ABatchTheQueueRefusesChangesNothing) {
    Set("UseMesPrinter", "1");
    link.Dialogue.ClosingDown = true;  // only download commands pass now
    // The whole batch is refused by the closing gate, leaving no settings flag, transfer mode or
    // text behind.
    PrintText(link, nullptr, "text", 0);
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_FALSE(link.Transceiver.MesPrinterConfigured) << "the settings were never sent";
    EXPECT_FALSE(link.Transfer.RawTransferMode);
    EXPECT_TRUE(link.Transfer.RawTransferText.isEmpty());
    EXPECT_EQ(test::DrainErrorQueue(f), QStringList{kPrintFailed});
}

// --- printing on the PC ---

TEST_F(CommonDialogsTest, PcPrintPutsTheMarginsBeforeEveryLine) {
    // In these tests the PC job starts with one more empty line than the top margin: top margin 3
    // gives four empty lines here, and 0 gives one in the next test. The left margin becomes
    // leading spaces.
    Set("PCPrnTopMargin", "3");
    Set("PCPrnLeftMargin", "5");
    PrintText(link, nullptr, "A\r\nB", 0);
    ASSERT_EQ(platform.Printer.Jobs.size(), 1);
    EXPECT_EQ(platform.Printer.Jobs.first(), (QStringList{"", "", "", "", "     A", "     B"}));
    EXPECT_EQ(platform.Printer.DialogFlags, 0);
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

TEST_F(CommonDialogsTest, PcPrintUsesWhatTheDialogChoseAndOffersItNextTime) {
    Set("PCPrnTopMargin", "0");
    Set("PCPrnLeftMargin", "0");
    platform.Printer.Names = {"Office", "Bridge"};
    platform.Printer.DialogChoice = PrintSetup{"Bridge", 2, true, 1};
    // LF, CR and CR LF each end a line of the printed text.
    PrintText(link, nullptr, "A\nB\rC", 0);
    ASSERT_EQ(platform.Printer.JobSetups.size(), 1);
    EXPECT_EQ(platform.Printer.JobSetups.first().PrinterName, "Bridge");
    EXPECT_EQ(platform.Printer.JobSetups.first().Copies, 2);
    EXPECT_TRUE(platform.Printer.JobSetups.first().Landscape);
    EXPECT_EQ(platform.Printer.JobSetups.first().Duplex, 1);
    ASSERT_EQ(platform.Printer.Jobs.size(), 1);
    EXPECT_EQ(platform.Printer.Jobs.first(), (QStringList{"", "A", "B", "C"}));

    // The second print's dialog is preset with the printer and orientation chosen the first time.
    PrintText(link, nullptr, "again", 0);
    EXPECT_EQ(platform.Printer.DialogPreset.PrinterName, "Bridge");
    EXPECT_TRUE(platform.Printer.DialogPreset.Landscape);
}

// Nothing waits for the print system: the dialog comes when it has named its printers, and a job
// it refuses later is told then. Meanwhile PrintText has long returned.
TEST_F(CommonDialogsTest, PcPrintGoesOnWhenThePrintSystemAnswers) {
    Set("PCPrnTopMargin", "0");
    Set("PCPrnLeftMargin", "0");
    // Silent makes the fake printer hold each request until Answer is called.
    platform.Printer.Silent = true;
    PrintText(link, nullptr, "A", 0);
    EXPECT_EQ(platform.Printer.DialogsShown, 0);
    EXPECT_EQ(platform.Printer.Waiting(), 1);

    platform.Printer.Answer();  // the printers are named: the dialog, then the job
    EXPECT_EQ(platform.Printer.DialogsShown, 1);
    EXPECT_EQ(platform.Printer.Handed, 1);
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());

    platform.Printer.Failure = {kErrPrinter, "Printer error: Destination \"Office\" is not accepting jobs"};
    // The second answer fails the queued job, and the failure reaches the error queue after
    // PrintText has returned.
    platform.Printer.Answer();
    EXPECT_TRUE(platform.Printer.Jobs.isEmpty());
    EXPECT_EQ(test::DrainErrorQueue(f), QStringList{kPrintFailed});
}

// Each row arranges one failure and gives the messages expected in the error queue and how many
// dialogs were shown. A cancelled dialog queues nothing. Margin errors and job failures show the
// dialog first. A missing or unknown printer list fails before any dialog.
TEST_F(CommonDialogsTest, PcPrintFailures) {
    const struct {
        const char* name;
        std::function<void(test::TestPlatform&, CommonDialogsTest&)> arrange;
        QStringList queued;
        int dialogs;
    } cases[] = {
        {"no printer", [](test::TestPlatform& p, CommonDialogsTest&) { p.Printer.Names.clear(); },
         {"No PC printers available. Please add printer in Windows printer settings."}, 0},
        {"cancelled", [](test::TestPlatform& p, CommonDialogsTest&) { p.Printer.DialogAccepts = false; }, {}, 1},
        {"negative margin", [](test::TestPlatform&, CommonDialogsTest& t) { t.Set("PCPrnLeftMargin", "-2"); },
         {kPrintFailed}, 1},
        {"margin no number", [](test::TestPlatform&, CommonDialogsTest& t) { t.Set("PCPrnTopMargin", "lots"); },
         {kPrintFailed}, 1},
        {"job fails", [](test::TestPlatform& p, CommonDialogsTest&) { p.Printer.Failure = {kErrPrinter, "Printer error"}; },
         {kPrintFailed}, 1},
        {"printers unknown",
         [](test::TestPlatform& p, CommonDialogsTest&) {
             p.Printer.ListFailure = {kErrPrinter, "Printer error: the print system did not answer within 60 s"};
         },
         {kPrintFailed}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh platform per row keeps printer state from leaking between cases.
        test::TestPlatform p;
        Foundation pf(p.Os);
        Link pl(pf);
        CommonDialogsTest& self = *this;
        // The margins are this fixture's settings; the rest is the fresh platform's.
        platform.Settings.DeleteApplication("Tidepost");
        c.arrange(p, self);
        // The fresh platform reads its settings from the fixture's store, where the arrange step's
        // margins were written.
        p.Os.Settings = &platform.Settings;
        PrintText(pl, nullptr, "text", 0);
        EXPECT_EQ(test::DrainErrorQueue(pf), c.queued);
        EXPECT_TRUE(p.Printer.Jobs.isEmpty());
        EXPECT_EQ(p.Printer.DialogsShown, c.dialogs);
    }
}

}  // namespace
