/*
 * Message reporting set-up end to end against the simulated transceiver over the real serial
 * adapter on a pseudo-terminal. Queuing "rs" fetches the transceiver's listing and shows the
 * dialog filled from it; OK sends the dialog's values as a batch of rs commands. Prepare points
 * the address book at the data folder, writes two entries and loads them before each test. Like
 * the DNID suite, each test runs once for each echo line end.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "reporting/ui/ReportingOverPty.h"

#include "foundation/IniFile.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "reporting/Reporting.h"
#include "reporting/ReportingHandlers.h"
#include "sim/SimShell.h"
#include "support/LinkTicks.h"
#include "support/ParamNames.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

// Message reporting against the simulated transceiver over the real serial adapter on a
// pseudo-terminal: the operator's "rs" shows the dialog, and OK sets what the dialog holds.
class MessageReportingOverPty : public test::ReportingOverPtyFixture {
protected:
    void Prepare() override {
        // Writing the book file does not load it: the ini entry says where it is, Load reads it,
        // and the writes are settled before the test acts.
        SetIniValue(f, "[addressbook]", platform.DataFolder() + "/addressbook", false);
        platform.WriteDataFile("addressbook/address.dat", "Ops:Telex:5:007\r\nOffice:Fax:8:0044123456\r\n");
        // As the start reads it.
        m.AddressBook.Load();
        test::SettleWrites(f.Writes);
    }

};

TEST_P(MessageReportingOverPty, RsShowsTheSettingsAndOkSetsThem) {
    QueueCommand(link, "rs", true, false);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_TRUE(reportingUi.MessageReportingForms.isLoaded());
    MessageReportingForm& form = *reportingUi.MessageReportingForms.loaded();
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ((QStringList{form.MonthText->text(), form.DayOfMonthText->text(), form.DayOfWeekText->text(),
                           form.HourOfDayText->text(), form.MinuteOfDayText->text(), form.PINCodeText->text()}),
              (QStringList{"1-12", "*", "*", "0,6,12,18", "0", "1234"}));
    EXPECT_FALSE(form.rsFunctionCheck->isChecked());
    EXPECT_FALSE(form.NoPrintCopyCheck->isChecked());
    EXPECT_TRUE(form.ConfirmationCheck->isChecked());
    EXPECT_EQ(form.rsDestinationAddressText->currentText(), "Ops");
    // When TIDEPOST_SHOT_DIR is set, a picture of the filled dialog is saved there; otherwise
    // nothing extra happens.
    if (const QByteArray shot = qgetenv("TIDEPOST_SHOT_DIR"); !shot.isEmpty())
        form.grab().save(QString::fromLocal8Bit(shot) + "/message-reporting.png");

    // OK sends five commands after the listing request. The last one carries the telex type 0, the
    // book's "007" as address 7 without its leading zeros, and function 0. The shell then holds t
    // as "0".
    form.OKButton_Click();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(shell.Received, (QStringList{"rs", "rs -f 6", "rs -m 1-12 -d *", "rs -w * -h 0,6,12,18",
                                           "rs -u 0 -n 0 -v 1 -p 1234", "rs -t 0 -l 6 -a 7 -f 0"}));
    EXPECT_EQ(shell.MessageReporting.Other.value("t"), "0");
    EXPECT_FALSE(reportingUi.MessageReportingForms.isLoaded());
}

TEST_P(MessageReportingOverPty, ATransceiverWithoutItShowsTheNotice) {
    // Unsupported makes the shell refuse the listing. The notice form then shows instead of the
    // dialog, and its OK unloads it.
    shell.MessageReporting.Unsupported = true;
    QueueCommand(link, "rs", true, false);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(reportingUi.MessageReportingForms.isLoaded());
    ASSERT_TRUE(reportingUi.NoMsgRepForms.isLoaded());
    EXPECT_TRUE(reportingUi.NoMsgRepForms.loaded()->isVisible());
    reportingUi.NoMsgRepForms.loaded()->OKButton_Click();
    EXPECT_FALSE(reportingUi.NoMsgRepForms.isLoaded());
}

INSTANTIATE_TEST_SUITE_P(EchoLineEnds, MessageReportingOverPty, ::testing::Values("\r\n", "\n", "\r\r\n"),
                         tidepost::test::ByText());

}  // namespace
