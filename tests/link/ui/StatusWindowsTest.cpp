/*
 * Tests the transceiver-status, GPS-status and link-test windows that the link fills from its
 * replies. The fixture hands simulated transceiver replies straight to the link's dispatch, so
 * each Reply call acts like one answered command. Windows load on their first get and unload once
 * OK or Cancel has run and the deferred deletes are processed. Cases follow the accumulated status
 * text, window titles, showing on request, saving and printing through the test platform, the
 * link-test confirmation and the tab order.
 */
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "../DialogueFixture.h"
#include "foundation/IniFile.h"
#include "link/CommandQueue.h"
#include "link/ui/LinkUi.h"
#include "link/ui/StatusWindows.h"
#include "sim/SimShell.h"
#include "support/DialogueLooks.h"
#include "support/SettleWrites.h"
#include "support/SimReply.h"
#include "support/QueuedTexts.h"
#include "support/TabRound.h"

namespace tidepost::test {
namespace {

// The link's windows with the simulated transceiver's replies dispatched as the engine hands them
// over, the transceiver answering.
struct StatusWindows : DialogueFixture {
    LinkUi ui{link};
    sim::SimShell sim;
    StatusWindows() {
        // A fixed simulated clock makes the title after a time reply predictable: 10:22:33 shows
        // as 2025-03-14 10:22 UTC.
        sim.Transceiver.Utc = QDateTime(QDate(2025, 3, 14), QTime(10, 22, 33), Qt::UTC);
        f.gSession.SetMesConnected(true);
        link.Dialogue.EchoTerminator = "\r\n";
        link.Dialogue.EchoTerminatorLength = 2;
        // The settings as the start reads them: a saved text's folder is kept in them.
        ReadIniFile(f);
        // Waits for the settings writes started by reading the file, so none of them runs into a
        // case's own writes.
        f.Writes.WaitForAll();
    }
    // Each call runs one command through the simulated transceiver and dispatches its reply.
    void Reply(const QString& command) { DispatchSimReply(link, sim, command); }
    // Closed windows are deleted later; running the deferred deletes is what turns isLoaded false.
    void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// ---- Status windows ----

TEST_F(StatusWindows, TransceiverStatusGainsOneBlockPerReplyAndStartsAfreshAfterClosing) {
    Reply("st -w");
    ASSERT_TRUE(ui.TransceiverStatusForm.isLoaded());
    TransceiverStatusForm& form = ui.TransceiverStatusForm.get();
    const QString block = form.StatusOutput();
    // Each block ends in a blank line, so two replies give two separate blocks, block + block
    // below.
    ASSERT_TRUE(block.endsWith("\r\n\r\n"));
    EXPECT_TRUE(block.contains("Mobile no"));
    EXPECT_EQ(form.windowTitle(), "Transceiver Status updated");
    // The time reply comes between the two status replies, and the second status title then
    // carries the simulated time.
    Reply("ti -u");
    Reply("st -w");
    EXPECT_EQ(form.StatusOutput(), block + block);
    EXPECT_EQ(form.windowTitle(), "Transceiver Status last updated at 2025-03-14 10:22 UTC");
    // The stored text keeps "\r\n" while the box holds plain line breaks.
    EXPECT_FALSE(form.statusoutput->toPlainText().contains('\r'));

    // Queuing the query while the window shows announces the update.
    form.ShowForm();
    QueueCommand(link, "st -w", true, false);
    EXPECT_EQ(form.windowTitle(), "Transceiver Status updating...");

    form.OKButton->click();
    Settle();
    EXPECT_FALSE(ui.TransceiverStatusForm.isLoaded());
    Reply("st -w");
    // A window loaded after closing starts empty, so one reply gives one block again.
    EXPECT_EQ(ui.TransceiverStatusForm.get().StatusOutput(), block);
    ui.TransceiverStatusForm.get().CancelButton->click();
    Settle();
    EXPECT_FALSE(ui.TransceiverStatusForm.isLoaded());
}

// The polls write a hidden window's text; whenever the window is shown, its box holds the whole
// text as written up to then, with plain line breaks and the caret at the end, and a reply that
// comes while it shows goes straight into the box.
TEST_F(StatusWindows, StatusBoxShowsTheTextWrittenWhileTheWindowWasHidden) {
    Reply("st -w");
    Reply("st -w");
    TransceiverStatusForm& form = ui.TransceiverStatusForm.get();
    ASSERT_FALSE(form.isVisible());
    // What the box must hold: the stored text with each "\r\n" turned into "\n".
    const auto shown = [&form] { return form.StatusOutput().replace("\r\n", "\n"); };
    const auto caretAtEnd = [&form] { return form.statusoutput->textCursor().atEnd(); };

    form.ShowForm();
    EXPECT_EQ(form.statusoutput->toPlainText(), shown());
    EXPECT_TRUE(caretAtEnd());

    Reply("st -w");
    EXPECT_EQ(form.statusoutput->toPlainText(), shown());
    EXPECT_TRUE(caretAtEnd());

    // Hidden again (not closed): the next reply shows when the window comes back.
    form.hide();
    Reply("st -w");
    form.ShowForm();
    EXPECT_EQ(form.statusoutput->toPlainText(), shown());
    EXPECT_TRUE(caretAtEnd());

    GPSStatusForm& gps = ui.GPSStatusForm.get();
    Reply("ru -g");
    gps.ShowForm();
    EXPECT_EQ(gps.statusoutput->toPlainText(), gps.StatusOutput().replace("\r\n", "\n"));
    EXPECT_TRUE(gps.statusoutput->textCursor().atEnd());
}

TEST_F(StatusWindows, TransceiverStatusMenuShowsTheWindowWithTheReply) {
    // The flag as the menu sets it: the reply shows the window and clears the flag.
    link.Requests.TransceiverStatusRequested = true;
    Reply("st -w");
    EXPECT_TRUE(ui.TransceiverStatusForm.get().isVisible());
    EXPECT_FALSE(link.Requests.TransceiverStatusRequested);
}

TEST_F(StatusWindows, StatusWindowsSaveAndPrintTheirText) {
    Reply("st -w");
    Reply("ru -g");
    TransceiverStatusForm& status = ui.TransceiverStatusForm.get();
    GPSStatusForm& gps = ui.GPSStatusForm.get();
    EXPECT_TRUE(gps.StatusOutput().startsWith("Test Summary"));
    EXPECT_TRUE(gps.windowTitle().startsWith("GPS Status last updated at "));

    const QString statusFile = platform.DataFolder() + "/status-saved.txt";
    const QString gpsFile = platform.DataFolder() + "/gps-saved.txt";
    // The fake save dialog answers the two requests with these paths in order.
    platform.Files.Answers = {statusFile, gpsFile};
    // Each dialog opens once the saved-files folder was looked at, off the window thread.
    status.SaveButton->click();
    test::SettleDialogue(f);
    gps.SaveButton->click();
    test::SettleDialogue(f);
    ASSERT_EQ(platform.Files.Requests.size(), 2);
    EXPECT_EQ(platform.Files.Requests[0].Title, "Save Transceiver status");
    EXPECT_EQ(platform.Files.Requests[0].FileName, "Status.txt");
    EXPECT_EQ(platform.Files.Requests[1].Title, "Save GPS status");
    EXPECT_EQ(platform.Files.Requests[1].FileName, "GPSStatus.txt");
    // The file is read only after the pending writes finish.
    test::SettleWrites(f.Writes);  // the files are the writer's to write
    QFile saved(statusFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Read as Latin-1, the file holds exactly the stored text, "\r\n" breaks included.
    EXPECT_EQ(QString::fromLatin1(saved.readAll()), status.StatusOutput());

    status.PrintButton->click();
    ASSERT_EQ(platform.Printer.Jobs.size(), 1);
    EXPECT_TRUE(platform.Printer.LastJob().contains("Mobile no"));
    gps.PrintButton->click();
    EXPECT_TRUE(platform.Printer.LastJob().contains("Test Summary"));
}

TEST_F(StatusWindows, GpsReplyShowsTheWindowWhenAskedFor) {
    link.Requests.GpsStatusRequested = true;
    Reply("ru -g");
    EXPECT_TRUE(ui.GPSStatusForm.get().isVisible());
    ui.GPSStatusForm.get().CancelButton->click();
    Settle();
    EXPECT_FALSE(ui.GPSStatusForm.isLoaded());
}

TEST_F(StatusWindows, LinkTestResultIsShownAndPrinted) {
    LinkTestForm& fresh = ui.LinkTestForm.get();
    // A window with no result yet prints the fixed text "No test results".
    fresh.PrintButton->click();
    EXPECT_EQ(platform.Printer.LastJob().trimmed(), "No test results");
    fresh.CancelButton->click();
    // Unloading the fresh window makes the reply below load a new one.
    Settle();

    Reply("st -m");
    LinkTestForm& form = ui.LinkTestForm.get();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.LinkTestResultText().contains("Passed"));
    EXPECT_FALSE(form.LinkTestResult->text().contains('\r'));
}

TEST_F(StatusWindows, LinkTestExecuteAsksFirst) {
    LinkTestForm& form = ui.LinkTestForm.get();
    link.Dialogue.CommandQueue.clear();
    // Cancel on the warning queues nothing and leaves the window loaded.
    platform.Boxes.Answer(MsgAnswer::Cancel);
    form.ExecuteButton->click();
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    const MessageBoxRequest& box = platform.Boxes.Shown[0];
    EXPECT_EQ(box.title, "Link test warning");
    EXPECT_EQ(box.text, "ATTENTION!\r\n\r\nA Link test can take up to about 30 minutes.\r\n\r\n"
                        "Do you want to proceed with the Link test?");
    EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
    EXPECT_EQ(box.icon, MsgIcon::Warning);
    EXPECT_EQ(link.Dialogue.CommandQueue, "");
    Settle();
    EXPECT_TRUE(ui.LinkTestForm.isLoaded());

    // A "test" already waiting does not stop another from being appended; Ok also reports the
    // request and unloads the window.
    link.Dialogue.CommandQueue = "st -l\r\ntest\r\n";
    platform.Boxes.Answer(MsgAnswer::Ok);
    form.ExecuteButton->click();
    EXPECT_EQ(link.Dialogue.CommandQueue, "st -l\r\ntest\r\ntest\r\n");
    EXPECT_EQ(DrainErrorQueue(f), QStringList{"The Link test Request has been sent."});
    Settle();
    EXPECT_FALSE(ui.LinkTestForm.isLoaded());
}

// ---- Keyboard ----

TEST_F(StatusWindows, TabReachesEveryControl) {
    TransceiverStatusForm& status = ui.TransceiverStatusForm.get();
    // Control names as TabRound returns them, starting from the given control.
    EXPECT_EQ(TabRound(status.statusoutput),
              (QStringList{"statusoutput", "OKButton", "CancelButton", "SaveButton", "PrintButton"}));
    EXPECT_EQ(status.statusoutput->accessibleName(), "Transceiver Status");
    EXPECT_TRUE(status.statusoutput->isReadOnly());
    // Tab moves focus out of the read-only box instead of being typed into it, which the round
    // above relies on.
    EXPECT_TRUE(status.statusoutput->tabChangesFocus());
    GPSStatusForm& gps = ui.GPSStatusForm.get();
    EXPECT_EQ(TabRound(gps.statusoutput), (QStringList{"statusoutput", "OKButton", "CancelButton", "SaveButton", "PrintButton"}));
    EXPECT_EQ(TabRound(ui.LinkTestForm.get().ExecuteButton), (QStringList{"ExecuteButton", "CancelButton", "PrintButton"}));
}

}  // namespace
}  // namespace tidepost::test
