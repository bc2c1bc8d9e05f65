/*
 * Drives the DNID list dialog and the set-up of a new program end to end: commands go through the
 * real serial adapter over a pseudo-terminal to the simulated transceiver's shell. Prepare fills
 * the shell's DNID store before each test. Each test then acts on the UI and calls RunUntilIdle so
 * the exchange can finish. It checks the command lines the shell received and what the forms show.
 * Every test runs once for each echo line end given as the parameter, so reply parsing is
 * exercised with CRLF, a bare LF and CR CR LF.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "reporting/ui/ReportingOverPty.h"

#include "link/CommandQueue.h"
#include "link/Link.h"
#include "reporting/ui/DNIDForm.h"
#include "reporting/ui/DNIDPUProgramForm.h"
#include "reporting/DnidProgramSetup.h"
#include "reporting/Reporting.h"
#include "reporting/ReportingHandlers.h"
#include "sim/SimDnidCommands.h"
#include "sim/SimShell.h"
#include "support/LinkTicks.h"
#include "support/QueuedTexts.h"
#include "support/ParamNames.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

// The DNID list and the set-up of a new program against the simulated transceiver, over the real
// serial adapter on a pseudo-terminal, with each line end a transceiver puts after its echo.
class DnidOverPty : public test::ReportingOverPtyFixture {
protected:
    void Prepare() override {
        QString problem;
        // Each spec is pipe-separated fields in the listing's column order (Name, St, LES, DNID,
        // Mem, Sa, Ch, Rd). A false return or a non-empty problem aborts the test before it
        // starts.
        for (const QString spec : {"North Sea Fleet Services|1|12|12345|1|0|1|0", "Harbour Data Ltd|1|102|12345|3|0|1|0"})
            ASSERT_TRUE(sim::DnidControl(shell, "dnid", spec, problem) && problem.isEmpty());
    }
    // The error log once the lines handed over have landed.
    QString ErrorLog() {
        // Without settling, lines handed to the writer may not have reached the file yet, and
        // endsWith would see an older tail of the log.
        test::SettleWrites(f.Writes);
        return QString::fromLatin1(platform.ReadDataFile("ErrorLog.txt"));
    }

};

TEST_P(DnidOverPty, TheListIsShownAndOneDnidIsSwitchedOffByKeyboard) {
    reportingUi.OpenDnidList();
    ASSERT_TRUE(RunUntilIdle());
    // Opening the list sends exactly one listing request and nothing else.
    EXPECT_EQ(shell.Received, QStringList{"st -d"});
    // The listing is one line of the error log, its line ends written out.
    const QString end = QString(GetParam()).replace("\r", "<CR>").replace("\n", "<LF>");
    // endsWith allows earlier log content. Only the final line end is a real CRLF, and the LES 12
    // stored by Prepare is listed padded as "012".
    EXPECT_TRUE(ErrorLog().endsWith("Name St LES DNID Mem Sa Ch Rd" + end +
                                    "North Sea Fleet Services    1 012  12345    1   0     1  0" + end +
                                    "Harbour Data Ltd            1 102  12345    3   0     1  0" + end +
                                    "2 DNID(s) stored\r\n"));
    ASSERT_TRUE(reportingUi.DNIDForms.isLoaded());
    DNIDForm& form = *reportingUi.DNIDForms.loaded();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(form.RowCount(), 2);
    EXPECT_EQ(form.LabelStatus(0)->text(), "Enabled");
    EXPECT_EQ(form.LabelStatus(1)->text(), "Enabled");
    // The wait form is shown when the request goes out and unloaded once the reply has filled the
    // dialog.
    EXPECT_EQ(window.Calls, (QStringList{"ShowWaitForm", "UnloadWaitForm"}));

    // The form must be the active window for focus and Tab to work. Tab from row 0's box must land
    // on row 1's box, so the tab order follows the rows.
    QApplication::setActiveWindow(&form);
    form.CheckEnabled(0)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form.CheckEnabled(1));
    // Space clears row 1's box. OK then sends one command, for the changed row only, naming its
    // LES 102, DNID 12345 and member 3; row 0 keeps status 1 in the store.
    QTest::keyClick(form.CheckEnabled(1), Qt::Key_Space);
    form.OKButton->click();
    // Clearing first leaves in Received only the commands that OK caused.
    shell.Received.clear();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(shell.Received, QStringList{"st -d D102,12345,3,0"});
    EXPECT_EQ(shell.DnidStore.List[1].Status, 0);
    EXPECT_EQ(shell.DnidStore.List[0].Status, 1);

    // The next list shows it.
    reportingUi.OpenDnidList();
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_TRUE(reportingUi.DNIDForms.isLoaded());
    // Reopening asks for the list again, so the label and box reflect the status 0 the shell now
    // holds.
    EXPECT_EQ(reportingUi.DNIDForms.loaded()->LabelStatus(1)->text(), "Disabled");
    EXPECT_EQ(reportingUi.DNIDForms.loaded()->CheckEnabled(1)->checkState(), Qt::Unchecked);
    // No error was queued anywhere during the exchange.
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

TEST_P(DnidOverPty, NewSetsUpProgramOneFromTheWestDnid) {
    // Preparing a new program before opening the program list presets the set-up dialog's
    // Immediately box, as the check of StartCheck below shows.
    reportingUi.PrepareNewProgram();
    reportingUi.OpenPUReporting();
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_TRUE(reportingUi.PUReportingForms.isLoaded());
    shell.Received.clear();
    // New on program 0 asks for the DNID list again, and the set-up dialog is built from that
    // reply; index 0 is titled "PU Program 1".
    reportingUi.PUReportingForms.loaded()->NewButton(0)->click();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(shell.Received, QStringList{"st -d"});
    ASSERT_TRUE(reportingUi.DNIDPUProgramForms.isLoaded());
    DNIDPUProgramForm& setup = *reportingUi.DNIDPUProgramForms.loaded();
    EXPECT_TRUE(setup.isVisible());
    EXPECT_EQ(setup.windowTitle(), "PU Program 1");
    EXPECT_TRUE(setup.StartCheck->isChecked());
    // The two stored DNIDs land in different ocean lists. An item is the provider padded to 26
    // columns, then the LES padded to 3 digits, the DNID to 5 digits and the member to 3 digits:
    // member 1 becomes "001".
    ASSERT_EQ(setup.WestLESCombo->count(), 1);
    EXPECT_EQ(setup.WestLESCombo->itemText(0), "North Sea Fleet Services  012 12345 001");
    EXPECT_EQ(setup.EastLESCombo->itemText(0), "Harbour Data Ltd          102 12345 003");

    setup.WestLESCombo->setCurrentIndex(0);
    setup.IntervalHour->setEditText("01");
    setup.IntervalMinute->setEditText("00");
    shell.Received.clear();
    // OK sends the program commands with program index 0 as the first argument of -p and -i, then
    // "pg -d" to read the programs back and the position format. The -o argument is the item's
    // LES, DNID and member joined by commas.
    setup.OKButton->click();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(shell.Received, (QStringList{"pg -o \"012,12345,001 \"", "pg -p 0,417", "pg -i 0,P", "pg -d",
                                           "se -z posformat=pu"}));
    PUReportingForm& programs = *reportingUi.PUReportingForms.loaded();
    // After the read-back, program 0 shows its type and started status. Its first slot shows the
    // member unpadded as "1".
    EXPECT_EQ(programs.findChild<QLabel*>("PrgType(0)")->text(), "Type: PU-Local");
    EXPECT_EQ(programs.findChild<QLabel*>("PrgStatus(0)")->text(), "Status: Started");
    EXPECT_EQ((QStringList{programs.LesLabel(0, 0)->text(), programs.DnidLabel(0, 0)->text(),
                           programs.MemLabel(0, 0)->text()}),
              (QStringList{"012", "12345", "1"}));
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

// A DNID of four digits, listed right-aligned in its columns: the set-up offers it and sets the
// program up with it, and the transceiver then lists it in the program.
TEST_P(DnidOverPty, AShortDnidIsOfferedAndSentAsListed) {
    QString problem;
    // A third DNID whose DNID has four digits and whose member has two is added to the shell's
    // store.
    ASSERT_TRUE(sim::DnidControl(shell, "dnid", "Indian Ocean Reports|1|305|4567|12|0|1|0", problem) && problem.isEmpty());
    reportingUi.OpenPUReporting();
    ASSERT_TRUE(RunUntilIdle());
    reportingUi.PUReportingForms.loaded()->NewButton(0)->click();
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_TRUE(reportingUi.DNIDPUProgramForms.isLoaded());
    DNIDPUProgramForm& setup = *reportingUi.DNIDPUProgramForms.loaded();
    ASSERT_EQ(setup.IndianLESCombo->count(), 1);
    // In the item the DNID is padded to five digits ("04567") and the member to three ("012").
    EXPECT_EQ(setup.IndianLESCombo->itemText(0), "Indian Ocean Reports      305 04567 012");
    setup.IndianLESCombo->setCurrentIndex(0);
    shell.Received.clear();
    setup.OKButton->click();
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_FALSE(shell.Received.isEmpty());
    // The padded text goes to the transceiver as is. The shell then keeps the slot unpadded, and
    // the program list shows "4567" in slot 3 of program 0.
    EXPECT_EQ(shell.Received.first(), "pg -o \"305,04567,012\"");
    EXPECT_EQ(shell.ReportingPrograms.Programs[0].Slots, QStringList{"305,4567,12"});
    EXPECT_EQ(reportingUi.PUReportingForms.loaded()->DnidLabel(0, 3)->text(), "4567");
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

// ByText names each instance after its line end text, so a failure report shows which echo form
// broke.
INSTANTIATE_TEST_SUITE_P(EchoLineEnds, DnidOverPty, ::testing::Values("\r\n", "\n", "\r\r\n"),
                         tidepost::test::ByText());

}  // namespace
