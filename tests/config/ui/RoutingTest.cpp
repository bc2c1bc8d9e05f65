/*
 * Checks the routing dialog from three sides. It checks how the transceiver's replies to the
 * printer query ("set -z") and to the routing menu ("ro") fill the form's printer options and
 * route boxes. It checks what OK, Cancel and the close box queue or restore. It checks how the
 * three folder buttons take, refuse or give back the inbox, outbox and EGC folders. Replies are
 * fed in through Dispatch and the form is read back from cu.RoutingForm; folder choices come from
 * platform.Files.FolderAnswers and finish with SettleDialogue or a wait on the background looks.
 * Clock-driven timers let each time bound be passed to the millisecond, and
 * RoutingBesideAnotherCopy adds a second copy's folder locks.
 */
#include <QAccessible>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "ConfigFixture.h"
#include "config/RoutingMenuText.h"
#include "foundation/FileDialogStart.h"
#include "foundation/WorkingFolderClaims.h"
#include "platform/FileLookup.h"
#include "platform/WorkingFolderLocks.h"
#include "support/AssistiveActions.h"
#include "support/ClockDrivenTimers.h"
#include "support/DialogueLooks.h"
#include "support/HungFolder.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"

namespace tidepost::test {
namespace {

// The availability flags follow the product alone: products 4 and 5 make the PC and modem options
// unavailable and leave only OFF. The chosen value follows the reply, matched without regard to
// case. For example, "printer=no" on product 2 picks PC, "PRINTER=NO PRINTER=OFF" picks OFF, and
// an empty reply on product 0 picks the modem. Products 4 and 5 pick OFF whatever the reply says.
TEST_F(ConfigFixture, PrinterReplyChoosesTheLocalPrinterOption) {
    struct Case {
        int product;
        const char* reply;
        // The option each case expects to be chosen, as distinct from the availability flags
        // checked below.
        bool pc, modem, off;  // chosen
    };
    const Case cases[] = {
        {4, "PRINTER=NO", false, false, true},
        {5, "PRINTER=YES", false, false, true},
        {1, "PRINTER=NO\r\nFFEED=NO", true, false, false},
        {1, "PRINTER=OFF", false, false, true},
        {1, "PRINTER=NO PRINTER=OFF", false, false, true},
        {1, "PRINTER=YES", false, true, false},
        {0, "", false, true, false},
        {2, "printer=no", true, false, false},
        {3, "Printer=Off", false, false, true},
    };
    for (const Case& k : cases) {
        f.gSession.SetProductType(k.product);
        // Each reply is framed as the printer command's echo, the reply lines and the shell
        // prompt, as the dispatcher receives them.
        Dispatch(QString("set -z\r\n") + k.reply + "\r\ncan0:/$ ");
        ASSERT_TRUE(cu.RoutingForm.isLoaded());
        RoutingForm& form = cu.RoutingForm.get();
        const bool pcOnly = k.product == 4 || k.product == 5;
        EXPECT_EQ(form.LocalPrinterPC, !pcOnly) << k.reply;
        EXPECT_EQ(form.LocalPrinterModem, !pcOnly) << k.reply;
        EXPECT_EQ(form.LocalPrinterOFF, pcOnly) << k.reply;
        EXPECT_EQ(form.LocalPrinterPCValue, k.pc) << k.reply;
        EXPECT_EQ(form.LocalPrinterModemValue, k.modem) << k.reply;
        EXPECT_EQ(form.LocalPrinterOFFValue, k.off) << k.reply;
        // Unloading between cases makes every reply build a fresh form, so no choice carries over
        // from the case before.
        cu.RoutingForm.unload();
    }
}

// With the link up, opening queues both queries as whole "\r\n" lines even though the echo
// terminator is "\r\r\n", and it shows only the wait form. Without the link, nothing is queued and
// the form opens at once, with every printer option disabled and unchecked and no route box
// ticked.
TEST_F(ConfigFixture, OpeningAsksForPrinterAndMenuInTwoWholeLines) {
    link.Dialogue.EchoTerminator = "\r\r\n";
    f.gSession.SetMesConnected(true);
    OpenRoutingSetup(c);
    EXPECT_EQ(link.Dialogue.CommandQueue, "set -z\r\nro\r\n");
    EXPECT_EQ(window.Calls, QStringList{"ShowWaitForm"});
    EXPECT_FALSE(cu.RoutingForm.isLoaded());

    link.Dialogue.CommandQueue.clear();
    f.gSession.SetMesConnected(false);
    OpenRoutingSetup(c);
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    ASSERT_TRUE(cu.RoutingForm.isLoaded());
    RoutingForm& form = cu.RoutingForm.get();
    EXPECT_TRUE(form.isVisible());
    for (QRadioButton* o : {form.OptionPC, form.OptionModem, form.OptionOFF}) {
        EXPECT_FALSE(o->isEnabled());
        EXPECT_FALSE(o->isChecked());
    }
    for (auto& row : form.RouteBoxes)
        for (QCheckBox* box : row) EXPECT_FALSE(box->isChecked());
}

// For each of the three echo terminators, the menu reply puts "0\n" ahead of the commands already
// waiting, so the menu is left before they run. The reply also unloads the wait form and shows the
// masks read.
TEST_F(ConfigFixture, MenuReplyLeavesTheMenuFirstAndShowsTheMasks) {
    for (const char* end : {"\r\n", "\n", "\r\r\n"}) {
        link.Dialogue.EchoTerminator = end;
        link.Dialogue.EchoTerminatorLength = static_cast<qint16>(QString(end).size());
        link.Dialogue.CommandQueue = "st -l\r\nse -p\r\n";
        window.Calls.clear();
        Dispatch("ro" + QString(end) + Menu(end, kAllClasses));
        EXPECT_EQ(link.Dialogue.CommandQueue, "0\nst -l\r\nse -p\r\n") << end;
        EXPECT_EQ(window.Calls, QStringList{"UnloadWaitForm"});
        ASSERT_TRUE(cu.RoutingForm.isLoaded());
        RoutingForm& form = cu.RoutingForm.get();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.Route10, 3);
        EXPECT_EQ(form.Route33, 7);
        // Bit n of a row's mask ticks column n. For example, row 3's mask 5 (binary 101) ticks
        // columns 0 and 2 and leaves column 1 clear. Row 0 is Mail, column 1 is the local printer
        // and column 2 is the remote printer.
        const int masks[5] = {3, 0, 4, 5, 7};
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ(form.RouteBoxes[row][col]->isChecked(), (masks[row] >> col & 1) == 1) << row << col;
        cu.RoutingForm.unload();
    }
    // None of the three terminators may leave an error in the queue.
    EXPECT_TRUE(DrainErrorQueue(f).isEmpty());
}

// Every unreadable reply unloads the wait form, queues exactly the one error text and leaves no
// dialog visible. "0" goes ahead of the waiting "st -l" only where the menu is still waiting for
// an entry; after the shell's own prompt nothing extra is queued.
TEST_F(ConfigFixture, UnreadableMenuIsLeftAndTheOperatorTold) {
    struct Case {
        const char* what;
        QString reply;
        bool answered;  // the menu still waits, so "0" goes first
    };
    const Case cases[] = {
        {"no header, menu prompt", "ro\r\n10 : Mail\r\nEnter filenumber > ", true},
        {"header, no filenumber prompt", "ro\r\nConfiguration\r\nChoose > ", true},
        {"cut by the time-out", "ro\r\nConfigur", true},
        {"shell's own prompt", "ro\r\nro: command not found\r\ncan0:/$ ", false},
    };
    for (const Case& k : cases) {
        link.Dialogue.CommandQueue = "st -l\r\n";
        window.Calls.clear();
        Dispatch(k.reply);
        EXPECT_EQ(link.Dialogue.CommandQueue, QString(k.answered ? "0\n" : "") + "st -l\r\n") << k.what;
        EXPECT_TRUE(window.Calls.contains("UnloadWaitForm")) << k.what;
        EXPECT_EQ(DrainErrorQueue(f),
                  QStringList{"The routing of received traffic could not be read from the transceiver."})
            << k.what;
        // The form may stay loaded, but it must not be shown.
        EXPECT_FALSE(cu.RoutingForm.isLoaded() && cu.RoutingForm.get().isVisible()) << k.what;
    }
}

// The lines OK queued, one per entry.
QStringList QueuedLines(const Link& link) {
    // A queue ending in "\r\n" splits into a trailing empty entry, which is dropped, so
    // "a\r\nb\r\n" gives two lines rather than three.
    QStringList lines = link.Dialogue.CommandQueue.split("\r\n");
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// OK writes one "ro" line per class the menu listed, in menu order, and then the printer line.
// Clicking Mail's column 1 box turns its mask 1 into 3 (1 | 2). The modem option chosen by
// "PRINTER=YES" goes back as "se -z PRINTER=YES". The please-wait window is shown and then hidden,
// and the form is unloaded.
TEST_F(ConfigFixture, OkWritesBackEveryClassReadAndThePrinter) {
    f.gSession.SetMesConnected(true);
    f.gSession.SetProductType(1);
    Dispatch("set -z\r\nPRINTER=YES\r\ncan0:/$ ");
    Dispatch("ro\r\n" + Menu("\r\n", {{10, 1}, {30, 0}, {31, 1}, {32, 1}, {33, 1}}));
    link.Dialogue.CommandQueue.clear();
    RoutingForm& form = cu.RoutingForm.get();
    EXPECT_TRUE(form.OptionModem->isChecked());
    form.RouteBoxes[0][1]->click();  // Mail, Local Printer
    form.OKButton_Click();
    // Each routing line has two spaces between the class number and its mask.
    EXPECT_EQ(QueuedLines(link), (QStringList{"ro 10  3", "ro 30  0", "ro 31  1", "ro 32  1", "ro 33  1",
                                              "se -z PRINTER=YES"}));
    EXPECT_EQ(window.Calls.mid(window.Calls.indexOf("ShowPleaseWait")),
              (QStringList{"ShowPleaseWait", "HidePleaseWait"}));
    EXPECT_FALSE(cu.RoutingForm.isLoaded());
}

// Classes 10 and 32 were neither read nor changed, so they get no line. Class 33 is written after
// its row changed: the remote printer bit 4 plus the disk bit 1 that stays ticked on this row
// gives 5.
TEST_F(ConfigFixture, OkLeavesUnreadClassesAloneAndKeepsSafetyOnDisk) {
    f.gSession.SetMesConnected(true);
    Dispatch("set -z\r\nPRINTER=NO\r\ncan0:/$ ");
    // Mail and the SafetyNET classes are missing from the menu.
    Dispatch("ro\r\n" + Menu("\r\n", {{30, 0}, {31, 1}}));
    link.Dialogue.CommandQueue.clear();
    RoutingForm& form = cu.RoutingForm.get();
    form.RouteBoxes[4][2]->click();  // Urgent+Distress, Remote Printer, without its disk box
    form.OKButton_Click();
    EXPECT_EQ(QueuedLines(link), (QStringList{"ro 30  0", "ro 31  1", "ro 33  5", "se -z PRINTER=NO"}));
}

// Nothing was read while the link was down, so OK queues no routing line and no printer line, even
// though the link is back by then.
TEST_F(ConfigFixture, OkAfterOpeningWithoutTheLinkSendsNoRoutingLine) {
    OpenRoutingSetup(c);
    RoutingForm& form = cu.RoutingForm.get();
    f.gSession.SetMesConnected(true);  // the link came back while the dialog was open
    form.OKButton_Click();
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

// On product 4, OFF is chosen and column 1 is disabled on every row. With the link lost before OK,
// only the printer line is queued, and it says OFF.
TEST_F(ConfigFixture, LinkLostBeforeOkQueuesOnlyThePrinterLine) {
    f.gSession.SetMesConnected(true);
    f.gSession.SetProductType(4);
    Dispatch("set -z\r\nPRINTER=YES\r\ncan0:/$ ");
    Dispatch("ro\r\n" + Menu("\r\n", kAllClasses));
    link.Dialogue.CommandQueue.clear();
    RoutingForm& form = cu.RoutingForm.get();
    EXPECT_TRUE(form.OptionOFF->isChecked());
    for (auto& row : form.RouteBoxes) EXPECT_FALSE(row[1]->isEnabled());
    f.gSession.SetMesConnected(false);
    form.OKButton_Click();
    EXPECT_EQ(QueuedLines(link), QStringList{"se -z PRINTER=OFF"});
}

// Neither a click nor the toggle of switch access or voice control (which clicks nothing) clears them.
TEST_F(ConfigFixture, SafetyAndDistressDiskBoxesStayTicked) {
    // The two ways a box is changed: an ordinary click, and the toggle action an assistive tool
    // sends.
    const struct {
        const char* how;
        std::function<void(QCheckBox*)> change;
    } ways[] = {
        {"click", [](QCheckBox* box) { box->click(); }},
        {"assistive toggle",
         [](QCheckBox* box) { EXPECT_TRUE(DoAssistiveAction(box, QAccessibleActionInterface::toggleAction())); }},
    };
    OpenRoutingSetup(c);
    RoutingForm& form = cu.RoutingForm.get();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // Rows 3 and 4 keep their disk box ticked after each change. Row 0's disk box is then
        // cleared by the same change, which shows that the change does reach an ordinary box.
        for (int row : {3, 4}) {
            form.RouteBoxes[row][0]->setChecked(true);
            way.change(form.RouteBoxes[row][0]);
            EXPECT_TRUE(form.RouteBoxes[row][0]->isChecked());
        }
        form.RouteBoxes[0][0]->setChecked(true);
        way.change(form.RouteBoxes[0][0]);
        EXPECT_FALSE(form.RouteBoxes[0][0]->isChecked());
    }
}

// "/" stays "/", "/srv/mail" gains one slash, "/srv/mail2/" keeps its single slash, and an empty
// answer (the chooser cancelled) keeps the folder as it was. Each choice shows both in gInboxDir
// and in the inbox path box.
TEST_F(ConfigFixture, FolderButtonsTakeTheChosenFolderWithOneTrailingSlash) {
    const QString inbox = platform.DataFolder() + "/inbox/";
    QDir().mkpath(inbox);
    f.gInboxDir = inbox;
    f.gOutboxDir = platform.DataFolder() + "/outbox/";
    f.gEgcDir = platform.DataFolder() + "/egc/";
    struct Case {
        QString answer;
        QString expected;  // "" keeps the folder
    };
    const Case cases[] = {{"/", "/"}, {"/srv/mail", "/srv/mail/"}, {"/srv/mail2/", "/srv/mail2/"}, {"", ""}};
    OpenRoutingSetup(c);
    RoutingForm& form = cu.RoutingForm.get();
    for (const Case& k : cases) {
        const QString before = f.gInboxDir;
        platform.Files.FolderAnswers = {k.answer};
        platform.Files.FolderRequests.clear();
        form.FolderButton_Click(0);
        // The chooser is not asked until SettleDialogue lets the background look at its start
        // folder finish.
        EXPECT_TRUE(platform.Files.FolderRequests.isEmpty()) << "the chooser waits for the look at its folder";
        SettleDialogue(f);
        ASSERT_EQ(platform.Files.FolderRequests.size(), 1);
        EXPECT_EQ(platform.Files.FolderRequests[0].first, "Select A Directory");
        // A folder there is where the chooser starts; the root, or one not there, gives the home folder.
        EXPECT_EQ(platform.Files.FolderRequests[0].second, before == inbox ? inbox.chopped(1) : QDir::homePath());
        // After the first case chooses "/", the folder before each later case is "/", so those
        // cases expect the chooser to start in the home folder.
        const QString expected = k.expected.isEmpty() ? before : k.expected;
        EXPECT_EQ(f.gInboxDir, expected) << qPrintable(k.answer);
        EXPECT_EQ(form.PathBoxes[0]->text(), expected) << qPrintable(k.answer);
    }
}

// The inbox folder's disk stops answering: its chooser leaves the window thread free (nothing of
// the folder is used there) and opens in the home folder, saying why, once the bound has passed.
TEST_F(ConfigFixture, TheFolderChooserNeverWaitsForAFolderThatDoesNotAnswer) {
    f.gInboxDir = platform.DataFolder() + "/inbox/";
    QDir().mkpath(f.gInboxDir);
    OpenRoutingSetup(c);
    // The look bound's timer runs on platform.Clock, so AdvanceMs passes it exactly without a real
    // wait.
    ClockDrivenTimers timers(platform.Clock, {&f.DialogStarts.Bound()});
    std::optional<HungFolder> hung(std::in_place, platform.DataFolder());
    cu.RoutingForm.get().FolderButton_Click(0);
    // Waits until the look is stuck inside the data folder before time is moved on.
    ASSERT_TRUE(hung->WaitUntilHolding());
    QCoreApplication::sendPostedEvents();
    // While the look hangs, and before the bound has passed, the chooser is not opened.
    EXPECT_TRUE(platform.Files.FolderRequests.isEmpty());
    ASSERT_TRUE(AnswerLooksUntilHeld(f));
    // Moving time on by exactly the bound opens the chooser in the home folder and records the
    // note naming the inbox folder without its trailing slash.
    timers.AdvanceMs(kDialogFolderLookBound.count());
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(platform.Files.FolderRequests.size(), 1);
    EXPECT_EQ(platform.Files.FolderRequests[0].second, QDir::homePath());
    EXPECT_EQ(platform.Files.FolderNotes[0], "The folder " + platform.DataFolder() +
                                                 "/inbox did not answer in time, so the dialog starts in your home folder.");
    // The hung folder must record no access made from the window thread; any that it does record
    // are printed with the failure.
    EXPECT_TRUE(hung->OnWindowThread().isEmpty()) << hung->OnWindowThread().join("\n").toStdString();
}

// An answer holding a line break leaves the outbox folder as it was and shows one box whose text
// mentions the line break.
TEST_F(ConfigFixture, FolderNameWithLineBreakIsRefused) {
    f.gOutboxDir = "/data/outbox/";
    OpenRoutingSetup(c);
    platform.Files.FolderAnswers = {"/data/out\nbox"};
    cu.RoutingForm.get().FolderButton_Click(1);
    SettleDialogue(f);
    EXPECT_EQ(f.gOutboxDir, "/data/outbox/");
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_TRUE(platform.Boxes.Shown[0].text.contains("line break"));
}

// The EGC button clears the low-disk warning flag both when the chooser is cancelled (the empty
// answer) and when a folder is chosen. The inbox button leaves the flag set.
TEST_F(ConfigFixture, EgcFolderButtonAllowsTheLowDiskWarningAgain) {
    f.gEgcDir = "/data/egc/";
    OpenRoutingSetup(c);
    for (const QString& answer : {QString(), QString("/data/egc2")}) {
        link.Polls.LowDiskWarningShown = true;
        platform.Files.FolderAnswers = {answer};
        cu.RoutingForm.get().FolderButton_Click(2);
        SettleDialogue(f);
        EXPECT_FALSE(link.Polls.LowDiskWarningShown) << qPrintable(answer);
        link.Polls.LowDiskWarningShown = true;
        cu.RoutingForm.get().FolderButton_Click(0);
        SettleDialogue(f);
        EXPECT_TRUE(link.Polls.LowDiskWarningShown) << "the inbox button leaves it";
    }
}

// Cancel on the first pass and the close box on the second both put the inbox and EGC folders
// back, in memory and in the ini file. OK then stores the new inbox, keeps the EGC folder and
// queues no command.
TEST_F(ConfigFixture, OkStoresTheFoldersCancelAndCloseBoxRestoreThem) {
    f.gInboxDir = "/data/inbox/";
    f.gOutboxDir = "/data/outbox/";
    f.gEgcDir = "/data/egc/";
    SetIniValue(f, "[inbox]", f.gInboxDir, true);
    for (int closing = 0; closing < 2; ++closing) {
        OpenRoutingSetup(c);
        platform.Files.FolderAnswers = {"/srv/in", "/srv/egc"};
        cu.RoutingForm.get().FolderButton_Click(0);
        SettleDialogue(f);
        cu.RoutingForm.get().FolderButton_Click(2);
        SettleDialogue(f);
        EXPECT_EQ(f.gInboxDir, "/srv/in/");
        if (closing == 0) cu.RoutingForm.get().CancelButton_Click();
        else cu.RoutingForm.get().close();
        EXPECT_EQ(f.gInboxDir, "/data/inbox/");
        EXPECT_EQ(f.gEgcDir, "/data/egc/");
        EXPECT_EQ(GetIniValue(f, "[inbox]"), "/data/inbox/");
        // Flushes deferred deletions so that the closed form is gone before the next opening
        // builds a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    OpenRoutingSetup(c);
    platform.Files.FolderAnswers = {"/srv/in"};
    cu.RoutingForm.get().FolderButton_Click(0);
    SettleDialogue(f);
    cu.RoutingForm.get().OKButton_Click();
    EXPECT_EQ(f.gInboxDir, "/srv/in/");
    EXPECT_TRUE(Data("Tidepost.ini").contains("[inbox]\r\n/srv/in/\r\n"));
    EXPECT_TRUE(Data("Tidepost.ini").contains("[egc]\r\n/data/egc/\r\n"));
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

// The routing dialog of a copy whose working folders are locked for it, beside another copy on
// another data folder that holds a folder of its own.
struct RoutingBesideAnotherCopy : ConfigFixture {
    // This copy's locks, installed as the platform's folder locks for the dialog; other stands for
    // the second copy.
    WorkingFolderLocks locks;
    QTemporaryDir otherData, held, free;
    WorkingFolderLocks other;
    std::optional<ClockDrivenTimers> timers;

    RoutingBesideAnotherCopy() {
        platform.Os.FolderLocks = &locks;
        // The other copy claims held on its own data folder before the dialog opens, so choosing
        // held must find it taken.
        EXPECT_EQ(other.Claim(held.path(), otherData.path()).outcome, InstanceClaim::Claimed);
        f.gInboxDir = platform.DataFolder() + "/inbox/";
        f.gOutboxDir = platform.DataFolder() + "/sent items/";
        f.gEgcDir = platform.DataFolder() + "/egc/";
        // All three working folders are made on disk, so the chooser's starting looks find them.
        for (const QString& folder : {f.gInboxDir, f.gOutboxDir, f.gEgcDir}) EXPECT_TRUE(QDir().mkpath(folder));
        // The timers drive the folder-claim bound, so
        // AClaimThatDoesNotAnswerWithinTheBoundIsRefused can pass it exactly.
        timers.emplace(platform.Clock, std::initializer_list<QTimer*>{&f.FolderClaims.Bound()});
        OpenRoutingSetup(c);
    }
    ~RoutingBesideAnotherCopy() override {
        // All background writes are waited for before the folder locks are unhooked, so no queued
        // write runs with FolderLocks unset.
        f.Writes.WaitForAll();
        platform.Os.FolderLocks = nullptr;
    }
    RoutingForm& Form() { return cu.RoutingForm.get(); }
    // The folder button `folder` chooses `answer`, the look at the folder the chooser starts in done.
    void Choose(int folder, const QString& answer) {
        platform.Files.FolderAnswers = {answer};
        Form().FolderButton_Click(folder);
        // Choose returns once the look at the chooser's start folder is done, waiting at most ten
        // seconds; the claim on the answer may still be pending.
        f.DialogStarts.Looks().WaitForAll(std::chrono::seconds(10));
    }
};

// Each folder button: a folder another copy uses, or one whose lock cannot be made (so whether
// another copy uses it is unknown), is refused, saying why, and the folder stays as it was; a free
// one is taken, and this copy holds it until the dialog ends without it.
TEST_F(RoutingBesideAnotherCopy, AFolderAnotherCopyUsesIsRefusedAFreeOneIsTaken) {
    QTemporaryDir unknown;
    // A directory where the lock file belongs means the lock file can be neither made nor opened.
    ASSERT_TRUE(QDir().mkpath(unknown.path() + "/Tidepost-data.lock"));
    const struct {
        QString folder;
        QString refusal;
    } refused[] = {
        {held.path(), "The folder " + held.path() +
                          " is in use by a copy of Tidepost that runs on another data folder, so it was not chosen. "
                          "Choose another folder, or end that copy first."},
        {unknown.path(), "The folder " + unknown.path() +
                             " was not chosen: whether another copy of Tidepost uses it cannot be told, since its "
                             "lock file " +
                             unknown.path() +
                             "/Tidepost-data.lock cannot be made or opened (Path/File access error). Please choose "
                             "another folder."},
    };
    // Every button and both refused folders are tried. Each attempt leaves the path box unchanged
    // and shows exactly one warning box titled "Routing" with the reason.
    for (int folder = 0; folder < 3; ++folder) {
        for (const auto& k : refused) {
            SCOPED_TRACE(folder);
            SCOPED_TRACE(k.folder.toStdString());
            const QString before = Form().PathBoxes[folder]->text();
            platform.Boxes.Shown.clear();
            Choose(folder, k.folder);
            SettleWrites(f.Writes);
            EXPECT_EQ(Form().PathBoxes[folder]->text(), before);
            ASSERT_EQ(platform.Boxes.Shown.size(), 1);
            EXPECT_EQ(platform.Boxes.Shown[0].text, k.refusal);
            EXPECT_EQ(platform.Boxes.Shown[0].title, "Routing");
            EXPECT_EQ(platform.Boxes.Shown[0].icon, MsgIcon::Warning);
        }
    }
    // No refusal has changed any of the three folders.
    EXPECT_EQ(f.gInboxDir, platform.DataFolder() + "/inbox/");
    EXPECT_EQ(f.gOutboxDir, platform.DataFolder() + "/sent items/");
    EXPECT_EQ(f.gEgcDir, platform.DataFolder() + "/egc/");

    platform.Boxes.Shown.clear();
    Choose(0, free.path());
    SettleWrites(f.Writes);
    EXPECT_EQ(Form().PathBoxes[0]->text(), free.path() + "/");
    EXPECT_EQ(f.gInboxDir, free.path() + "/");
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    // Once the free folder is taken, this copy holds it, so the other copy's claim is refused.
    EXPECT_EQ(other.Claim(free.path(), otherData.path()).outcome, InstanceClaim::HeldByAnother);

    // Cancelled: the folder goes back, and the one chosen is free for other copies again.
    Form().CancelButton_Click();
    SettleWrites(f.Writes);
    EXPECT_EQ(f.gInboxDir, platform.DataFolder() + "/inbox/");
    EXPECT_EQ(other.Claim(free.path(), otherData.path()).outcome, InstanceClaim::Claimed);
}

// OK keeps the folder chosen and lets go of the one routed away from.
TEST_F(RoutingBesideAnotherCopy, OkLetsGoOfTheFolderRoutedAwayFrom) {
    Choose(2, free.path());
    SettleWrites(f.Writes);
    EXPECT_EQ(f.gEgcDir, free.path() + "/");
    // The folder routed away from was this copy's, as the start claims it.
    const QString away = platform.DataFolder() + "/egc";
    {
        // The start's claim, and the other copy's, are not the window's.
        const auto start = platform.NotTheWindow();
        // This copy already holds the folder it is leaving, so its own claim succeeds, while the
        // other copy's claim is refused.
        ASSERT_EQ(locks.Claim(away, platform.DataFolder()).outcome, InstanceClaim::Claimed);
        EXPECT_EQ(other.Claim(away, otherData.path()).outcome, InstanceClaim::HeldByAnother);
    }
    Form().OKButton_Click();
    SettleWrites(f.Writes);
    EXPECT_TRUE(Data("Tidepost.ini").contains("[egc]\r\n" + (free.path() + "/").toLatin1() + "\r\n"));
    const auto otherCopy = platform.NotTheWindow();
    // After OK, the folder left is free for the other copy, and the folder chosen stays held by
    // this copy.
    EXPECT_EQ(other.Claim(away, otherData.path()).outcome, InstanceClaim::Claimed);
    EXPECT_EQ(other.Claim(free.path(), otherData.path()).outcome, InstanceClaim::HeldByAnother);
}

// The claim is made on the data disk's writer and waited for no longer than its bound: where the
// folder chosen does not answer, or the writer is held by another folder's write, the folder is
// refused once the bound has passed, saying so, and the window never touches the folder. The claim
// that comes back later changes nothing, and what it took is let go of with the dialog.
TEST_F(RoutingBesideAnotherCopy, AClaimThatDoesNotAnswerWithinTheBoundIsRefused) {
    struct Case {
        const char* name;
        bool folderHangs;  // else the writer is held
    };
    // In the first case the chosen folder itself hangs. In the second, the blocked folder hangs,
    // and a queued write that looks at it keeps the data disk's writer busy, so the claim waits
    // behind that write.
    for (const Case& k : {Case{"the folder does not answer", true}, Case{"the writer is held", false}}) {
        SCOPED_TRACE(k.name);
        QTemporaryDir silent, blocked;
        std::optional<HungFolder> hung(std::in_place, k.folderHangs ? silent.path() : blocked.path());
        platform.Boxes.Shown.clear();
        // The chooser answers silent in both cases; only what hangs differs.
        platform.Files.FolderAnswers = {silent.path()};
        Form().FolderButton_Click(0);
        // The looks at the folder the chooser starts in and at the home folder are done; their
        // answers open the chooser.
        f.DialogStarts.Looks().WaitForAll(std::chrono::seconds(10));
        // The look is queued on the same writer as the claim, so the claim cannot run while the
        // look is stuck.
        if (!k.folderHangs) {
            BackgroundWrite look;
            look.Write = [folder = blocked.path()] {
                (void)IsFolderThere(folder);
                return FileError{};
            };
            f.Writes.Write(std::move(look));
        }
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(hung->WaitUntilHolding());

        // At one millisecond short of the bound there is no box yet; the last millisecond brings
        // exactly one box, and the inbox folder is unchanged.
        timers->AdvanceMs(kFolderClaimBound.count() - 1);
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(platform.Boxes.Shown.isEmpty()) << "not before the bound";
        timers->AdvanceMs(1);
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(platform.Boxes.Shown.size(), 1);
        EXPECT_EQ(platform.Boxes.Shown[0].text, "The folder " + silent.path() +
                                                    " did not answer in time, so it was not chosen. Please try "
                                                    "again, or choose another folder.");
        EXPECT_EQ(Form().PathBoxes[0]->text(), platform.DataFolder() + "/inbox/");
        EXPECT_EQ(f.gInboxDir, platform.DataFolder() + "/inbox/");
        EXPECT_TRUE(hung->OnWindowThread().isEmpty()) << hung->OnWindowThread().join("\n").toStdString();

        // Letting the folder answer lets the late claim finish. It shows no second box and changes
        // no folder, yet the claim it made holds the folder until Cancel lets go of it.
        hung->Answer();
        SettleWrites(f.Writes);
        EXPECT_EQ(platform.Boxes.Shown.size(), 1);
        EXPECT_EQ(f.gInboxDir, platform.DataFolder() + "/inbox/");
        hung.reset();
        EXPECT_EQ(other.Claim(silent.path(), otherData.path()).outcome, InstanceClaim::HeldByAnother)
            << "taken when it came back";
        Form().CancelButton_Click();
        SettleWrites(f.Writes);
        EXPECT_EQ(other.Claim(silent.path(), otherData.path()).outcome, InstanceClaim::Claimed);
        // The form is deleted and opened again so that the next case starts on a fresh dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OpenRoutingSetup(c);
    }
}

}  // namespace
}  // namespace tidepost::test
