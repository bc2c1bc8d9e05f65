/*
 * Drives the programs dialog end to end against the simulated shell: opening it, deleting,
 * starting and stopping programs, reading one program's status, and pressing hidden buttons
 * through accessibility. The shell is seeded with four programs before the link connects. Each
 * user action queues commands that RunUntilIdle carries over the pseudo-terminal until the link is
 * idle, and the tests then compare what the shell received and holds with what the dialog shows.
 * Each command that changes a program is followed by a fresh list request and the position format
 * command.
 */
#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

#include "reporting/ui/ReportingOverPty.h"
#include "reporting/ui/ReportingUiFixture.h"

#include "link/CommandQueue.h"
#include "link/Link.h"
#include "reporting/ui/DNIDPUProgramForm.h"
#include "reporting/Reporting.h"
#include "reporting/ReportingHandlers.h"
#include "sim/SimShell.h"
#include "support/LinkTicks.h"
#include "support/QueuedTexts.h"
#include "support/ParamNames.h"

using namespace tidepost;

namespace {

// The programs dialog against the simulated transceiver, over the real serial adapter on a
// pseudo-terminal; the engine ticks as the main window's timer would. Each run uses one of the
// line ends a transceiver puts after its echo.
class ReportingOverPty : public test::ReportingOverPtyFixture {
protected:
    // Runs before OpenAndConnect, so the link's first list already sees these programs; a failed
    // assertion here makes SetUp stop before connecting.
    void Prepare() override {
        for (const auto& [n, words] : std::initializer_list<std::pair<int, QStringList>>{
                 {0, {"local", "started", "12,12345,1", "101,23456,2"}},
                 {1, {"closed", "none"}},
                 {2, {"remote", "stopped", "300,555,7"}},
                 {3, {"local", "stopped", "102,12345,3"}}})
            ASSERT_TRUE(sim::SetReportingProgram(shell.ReportingPrograms, n, words));
    }
    // These helpers are valid only while the dialog is loaded, and Text expects a label with that
    // object name.
    PUReportingForm& Form() { return *reportingUi.PUReportingForms.loaded(); }
    QString Text(const char* name) { return Form().findChild<QLabel*>(name)->text(); }
    QString Buttons(int i) { return test::ProgramButtons(Form(), i); }

};

// Opening asks for the list and then sets posformat=pu, which the shell records in its printer
// settings.
TEST_P(ReportingOverPty, OpenDeleteProgramFourAndReadProgramThree) {
    reportingUi.OpenPUReporting();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(shell.Received, (QStringList{"pg -d", "se -z posformat=pu"}));
    EXPECT_EQ(shell.PrinterSettings.value("posformat"), "pu");
    ASSERT_TRUE(reportingUi.PUReportingForms.isLoaded());
    ASSERT_TRUE(Form().isVisible());
    EXPECT_EQ(window.Calls, (QStringList{"ShowWaitForm", "UnloadWaitForm"}));
    EXPECT_EQ(Text("PrgType(0)"), "Type: PU-Local");
    EXPECT_EQ(Text("PrgStatus(0)"), "Status: Started");
    EXPECT_EQ((QStringList{Text("LES1"), Text("DNID1"), Text("Mem1"), Text("LES2"), Text("DNID2"), Text("Mem2")}),
              (QStringList{"012", "12345", "1", "101", "23456", "2"}));
    EXPECT_EQ(Text("PrgType(1)"), "Type: PU-Closed");
    EXPECT_FALSE(Form().StatusButton(1)->isEnabled());
    EXPECT_EQ(Text("PrgType(2)"), "Type: PU-Remote");
    EXPECT_EQ((QStringList{Text("LES12"), Text("DNID12"), Text("Mem12")}), (QStringList{"300", "555", "7"}));
    EXPECT_EQ((QStringList{Buttons(0), Buttons(1), Buttons(2), Buttons(3)}), (QStringList{"--TD", "N---", "----", "-S-D"}));

    // Delete program 4, answered OK.
    shell.Received.clear();
    // The fake box returns the preset answer when shown, so the answer must be set before the
    // click.
    platform.Boxes.Answer(MsgAnswer::Ok);
    Form().DeleteButton_Click(3);
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown.first().text, "Do you want to delete Program 4?");
    ASSERT_TRUE(RunUntilIdle());
    // After pg -c 3 the dialog re-reads the list, which now shows program 3 closed, and its slot
    // that held 102 is empty.
    EXPECT_EQ(shell.Received, (QStringList{"pg -c 3", "pg -d", "se -z posformat=pu"}));
    EXPECT_EQ(Text("PrgType(3)"), "Type: PU-Closed");
    EXPECT_EQ(Text("PrgStatus(3)"), "Status: None");
    EXPECT_EQ(Buttons(3), "N---");
    EXPECT_EQ(Text("LES14"), "");

    // The status of program 3.
    shell.Received.clear();
    window.Calls.clear();
    // Index 2 is sent as pg -d 2, while the viewer title counts from 1.
    Form().StatusButton_Click(2);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(shell.Received, QStringList{"pg -d 2"});
    ASSERT_TRUE(reportingUi.ProgramStatusForms.isLoaded());
    ProgramStatusForm& viewer = *reportingUi.ProgramStatusForms.loaded();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), "Program 3 Status");
    EXPECT_TRUE(viewer.Status()->text().startsWith("Reporting program 3: remote, stopped")) << "counted from 1, as the title";
    EXPECT_EQ(window.Calls, (QStringList{"ShowWaitForm", "UnloadWaitForm"}));
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

// Program 3 starts stopped and program 0 started, so each press flips the state in the shell and
// the buttons follow: --TD when started, -S-D when stopped.
TEST_P(ReportingOverPty, StartAndStopReachTheTransceiverAndTheListFollows) {
    reportingUi.OpenPUReporting();
    ASSERT_TRUE(RunUntilIdle());
    Form().StartButton_Click(3);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(shell.ReportingPrograms.Programs[3].Status, "started");
    EXPECT_EQ(Buttons(3), "--TD");
    Form().StopButton_Click(0);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(shell.ReportingPrograms.Programs[0].Status, "stopped");
    EXPECT_EQ(Buttons(0), "-S-D");
    EXPECT_EQ(Text("PrgStatus(0)"), "Status: Stopped");
}

// Pressed through the accessibility interface, as a screen reader may press any button it finds,
// the buttons the list hides reach nothing; the shown ones still act.
TEST_P(ReportingOverPty, HiddenButtonsPressedFromOutsideReachNothing) {
    reportingUi.OpenPUReporting();
    ASSERT_TRUE(RunUntilIdle());
    PUReportingForm& form = Form();
    ASSERT_EQ((QStringList{Buttons(0), Buttons(1), Buttons(2), Buttons(3)}), (QStringList{"--TD", "N---", "----", "-S-D"}));
    shell.Received.clear();
    window.Calls.clear();
    // Only hidden buttons are pressed, once through the accessibility press action and once by
    // click; neither may send a command, show the busy window or open the new-program dialog.
    int pressed = 0;
    for (int i = 0; i < PUReportingForm::kPrograms; ++i) {
        for (QPushButton* b : {form.NewButton(i), form.StartButton(i), form.StopButton(i), form.DeleteButton(i)}) {
            if (b->isVisibleTo(&form)) continue;
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(b);
            ASSERT_TRUE(button && button->actionInterface()) << b->objectName().toStdString();
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            EXPECT_FALSE(b->isDown()) << b->objectName().toStdString();
            b->click();
            ++pressed;
        }
    }
    // 11 is the number of dashes in the four button strings: 2 + 3 + 4 + 2.
    EXPECT_EQ(pressed, 11);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(shell.Received, QStringList{});
    EXPECT_TRUE(window.Calls.isEmpty());
    EXPECT_EQ(shell.ReportingPrograms.Programs[0].Status, "started");
    EXPECT_EQ(shell.ReportingPrograms.Programs[3].Status, "stopped");
    EXPECT_FALSE(reportingUi.DNIDPUProgramForms.isLoaded());

    // A shown button still acts, so the silence above comes from the hidden buttons and not from a
    // dead dialog.
    form.StopButton(0)->click();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(shell.Received, (QStringList{"pg -s 0", "pg -d", "se -z posformat=pu"}));
    EXPECT_EQ(shell.ReportingPrograms.Programs[0].Status, "stopped");
    EXPECT_EQ(Buttons(0), "-S-D");
}

// With programs unsupported, the list is refused: an error is queued and no dialog loads, though
// the busy window is still shown and then closed.
TEST_P(ReportingOverPty, ATransceiverWithoutProgramsSaysSo) {
    shell.ReportingPrograms.Unsupported = true;
    reportingUi.OpenPUReporting();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(test::DrainErrorQueue(f), QStringList{"Feature not supported"});
    EXPECT_FALSE(reportingUi.PUReportingForms.isLoaded());
    EXPECT_EQ(window.Calls, (QStringList{"ShowWaitForm", "UnloadWaitForm"}));
}

INSTANTIATE_TEST_SUITE_P(EchoLineEnds, ReportingOverPty, ::testing::Values("\r\n", "\n", "\r\r\n"),
                         tidepost::test::ByText());

}  // namespace
