/*
 * Unit tests of the DNID program set-up dialog without a link: Dispatch feeds replies straight in,
 * and the commands OK queues are read back as text. The fixture marks the session connected and
 * gives programs at indices 1 and 3 type "1", the others "2", so index 1 is the lowest closed
 * program. New points the DNID reply at the set-up dialog and returns the dialog it loads. The
 * tests cover how the reply fills the four ocean lists and what OK queues with and without a free
 * program or a connection. They also cover language changes, the Immediately preset, assistive
 * toggles and keyboard reach.
 */
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "reporting/ui/ReportingUiFixture.h"
#include "reporting/ui/DNIDPUProgramForm.h"
#include "reporting/DnidProgramSetup.h"
#include "reporting/cDnid.h"
#include "support/AssistiveActions.h"

using namespace tidepost;
using test::ReportingUiFixture;

namespace {

const QString kNorth = ReportingUiFixture::DnidLine("North Sea Fleet Services", 1, 12, 12345, 1);
const QString kHarbour = ReportingUiFixture::DnidLine("Harbour Data Ltd", 1, 102, 12345, 3);
// kIndian has status 0 and a three-digit DNID: the dialog still offers it, padded to 00777.
const QString kIndian = ReportingUiFixture::DnidLine("Indian Ocean Reports", 0, 305, 777, 12);

struct SetUpDialog : ReportingUiFixture {
    SetUpDialog() {
        f.gSession.SetMesConnected(true);
        // Programs 2 and 4 are closed.
        for (int i = 0; i < 4; ++i) Form().SetProgramType(i, i == 1 || i == 3 ? "1" : "2", "PU-");
    }
    DNIDPUProgramForm& New(const QStringList& lines) {
        // Target 1 hands the reply to the set-up dialog rather than to the DNID store and list
        // dialog.
        r.DnidReplyTarget = 1;
        Dispatch(DnidReply(lines));
        return *reportingUi.DNIDPUProgramForms.loaded();
    }
    static QStringList Items(const QComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        return items;
    }
    // Every command queued so far, as one string with CRLF after each.
    QString Queue() const { return link.Dialogue.CommandQueue; }
};

TEST_F(SetUpDialog, TheReplyFillsTheListsOfTheLowestClosedProgram) {
    // The line with LES 450 lands in no list, so Pacific stays empty while each of the other three
    // lists gets one entry.
    DNIDPUProgramForm& form = New({kNorth, kHarbour, kIndian, DnidLine("Nowhere", 1, 450, 1, 1)});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "PU Program 2");
    // Index 1 is the lowest program of type "1", and the title numbers it from 1.
    EXPECT_EQ(form.ProgramIndex, 1);
    EXPECT_EQ(Items(form.WestLESCombo), QStringList{"North Sea Fleet Services  012 12345 001"});
    EXPECT_EQ(Items(form.EastLESCombo), QStringList{"Harbour Data Ltd          102 12345 003"});
    EXPECT_EQ(Items(form.IndianLESCombo), QStringList{"Indian Ocean Reports      305 00777 012"});
    EXPECT_EQ(form.PacificLESCombo->count(), 0);
    for (QComboBox* box : {form.WestLESCombo, form.EastLESCombo, form.IndianLESCombo}) {
        // Nothing is preselected, so the placeholder shows. A list that cannot be edited keeps
        // typed text from becoming a DNID, and the fixed-pitch font keeps the padded columns lined
        // up.
        EXPECT_EQ(box->currentIndex(), -1);
        EXPECT_EQ(box->placeholderText(), "Choose DNID from list");
        EXPECT_FALSE(box->isEditable());
        EXPECT_EQ(box->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    }
    // An ocean without entries gets its own placeholder text.
    EXPECT_EQ(form.PacificLESCombo->placeholderText(), "No DNID for this ocean");
    // The defaults are start 00:00 and interval 01:00. Without PrepareNewProgram, Immediately is
    // off and the start time can be edited.
    EXPECT_EQ((QStringList{form.StartHour->currentText(), form.StartMinute->currentText(),
                           form.IntervalHour->currentText(), form.IntervalMinute->currentText()}),
              (QStringList{"00", "00", "01", "00"}));
    EXPECT_FALSE(form.StartCheck->isChecked());
    EXPECT_TRUE(form.StartHour->isEnabled());
    EXPECT_EQ(window.Calls.last(), "UnloadWaitForm");
}

TEST_F(SetUpDialog, EachLineEndOfTheEchoFillsTheLists) {
    // Each pass reopens the dialog with another echo line end. The size streamed on failure (2, 1
    // or 3) tells which end failed.
    for (const QString end : {"\r\n", "\n", "\r\r\n"}) {
        UseLineEnd(end);
        DNIDPUProgramForm& form = New({kNorth, kHarbour});
        EXPECT_EQ(form.WestLESCombo->count(), 1) << end.size();
        EXPECT_EQ(form.EastLESCombo->count(), 1) << end.size();
    }
}

TEST_F(SetUpDialog, OkSetsTheProgramUpAndAsksForTheListAgain) {
    DNIDPUProgramForm& form = New({kNorth, kHarbour});
    form.WestLESCombo->setCurrentIndex(0);
    form.IntervalHour->setEditText("01");
    // The click turns Immediately on from its unchecked default.
    form.StartCheck->click();
    window.Calls.clear();
    form.OKButton->click();
    // Same batch as over the pseudo-terminal, but -p and -i carry index 1, the closed program the
    // dialog chose.
    EXPECT_EQ(Queue(), "pg -o \"012,12345,001 \"\r\npg -p 1,417\r\npg -i 1,P\r\npg -d\r\nse -z posformat=pu\r\n");
    // The please-wait box wraps the queueing. The wait form then covers the program list refresh,
    // and the set-up dialog is unloaded.
    EXPECT_EQ(window.Calls, (QStringList{"ShowPleaseWait", "HidePleaseWait", "ShowWaitForm"}));
    EXPECT_EQ(window.PleaseWaitCaption, "Saving PU Settings in Modem.");
    EXPECT_FALSE(reportingUi.DNIDPUProgramForms.isLoaded());
}

TEST_F(SetUpDialog, WithoutAClosedProgramOkOnlyRefreshes) {
    // With indices 1 and 3 no longer type "1", no program is free: ProgramIndex is -1 and OK
    // queues only the refresh pair.
    Form().SetProgramType(1, "2", "PU-");
    Form().SetProgramType(3, "3", "PU-");
    DNIDPUProgramForm& form = New({kNorth});
    EXPECT_EQ(form.ProgramIndex, -1);
    EXPECT_EQ(form.windowTitle(), "DNID PU Programming");
    form.WestLESCombo->setCurrentIndex(0);
    form.OKButton->click();
    EXPECT_EQ(Queue(), "pg -d\r\nse -z posformat=pu\r\n");
}

TEST_F(SetUpDialog, NotConnectedOkSendsNothingAndShowsThePrograms) {
    DNIDPUProgramForm& form = New({kNorth});
    form.WestLESCombo->setCurrentIndex(0);
    // The connection is dropped only at OK time. Nothing is queued and no window call happens, yet
    // the dialog closes and the program list is shown.
    f.gSession.SetMesConnected(false);
    window.Calls.clear();
    form.OKButton->click();
    EXPECT_EQ(Queue(), "");
    EXPECT_TRUE(window.Calls.isEmpty());
    EXPECT_TRUE(FormShown());
    EXPECT_FALSE(reportingUi.DNIDPUProgramForms.isLoaded());
}

TEST_F(SetUpDialog, TheProgramStaysNamedAfterALanguageChange) {
    DNIDPUProgramForm& form = New({kNorth});
    f.Strings.Notifier.AnnounceLanguage(1049, "Russian");
    // The retranslated title keeps the program number 2.
    EXPECT_EQ(form.windowTitle(), "Программа PU 2");
    EXPECT_EQ(form.StartCheck->text(), "Немедленно");
    f.Strings.Notifier.AnnounceLanguage(1033, "English");
    form.WestLESCombo->setCurrentIndex(0);
    form.OKButton->click();
    // After switching back, OK still targets index 1: the language change did not lose the chosen
    // program.
    EXPECT_TRUE(Queue().startsWith("pg -o \"012,12345,001 \"\r\npg -p 1,417\r\npg -i 1,P\r\n"));
}

TEST_F(SetUpDialog, ThePositionReportingCommandPresetsImmediatelyUntilTheDialogCloses) {
    // PrepareNewProgram loads the dialog hidden, before any reply arrives.
    reportingUi.PrepareNewProgram();
    ASSERT_TRUE(reportingUi.DNIDPUProgramForms.isLoaded());
    EXPECT_FALSE(reportingUi.DNIDPUProgramForms.loaded()->isVisible());
    DNIDPUProgramForm& form = New({kNorth});
    // The preset checks Immediately, which disables the start hour and minute; unchecking frees
    // them again.
    EXPECT_TRUE(form.StartCheck->isChecked());
    EXPECT_FALSE(form.StartHour->isEnabled());
    EXPECT_FALSE(form.StartMinute->isEnabled());
    form.StartCheck->click();
    EXPECT_TRUE(form.StartHour->isEnabled());
    form.StartCheck->click();
    form.CancelButton->click();
    EXPECT_EQ(Queue(), "");
    // Running the deferred deletes destroys the cancelled dialog, so New below builds a fresh form
    // instead of reusing the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DNIDPUProgramForm& fresh = New({kNorth});
    // A plain reply after the close gives an unchecked box: the preset lasted only until the
    // cancelled dialog went away.
    EXPECT_FALSE(fresh.StartCheck->isChecked());
    EXPECT_TRUE(fresh.StartMinute->isEnabled());
}

// The toggle of switch access or voice control clicks nothing: the start time follows the box all the same.
TEST_F(SetUpDialog, AnAssistiveToggleOfImmediatelyLocksAndFreesTheStartTime) {
    reportingUi.PrepareNewProgram();
    DNIDPUProgramForm& form = New({kNorth});
    ASSERT_TRUE(form.StartCheck->isChecked());
    // The accessibility toggle changes the check state without a click signal, and the start boxes
    // must still follow the state.
    ASSERT_TRUE(test::DoAssistiveAction(form.StartCheck, QAccessibleActionInterface::toggleAction()));
    EXPECT_TRUE(form.StartHour->isEnabled());
    EXPECT_TRUE(form.StartMinute->isEnabled());
    ASSERT_TRUE(test::DoAssistiveAction(form.StartCheck, QAccessibleActionInterface::toggleAction()));
    EXPECT_FALSE(form.StartHour->isEnabled());
    EXPECT_FALSE(form.StartMinute->isEnabled());
    form.CancelButton->click();
}

TEST_F(SetUpDialog, TheKeyboardReachesEveryControlAndTypesNothingIntoTheLists) {
    DNIDPUProgramForm& form = New({kNorth, kHarbour});
    QApplication::setActiveWindow(&form);
    QStringList names;
    QWidget* w = form.WestLESCombo;
    do {
        // The walk collects widgets that are enabled, take Tab focus and have a name; the name
        // check drops unnamed inner widgets such as a combo's line edit. The loop stops when the
        // focus ring returns to WestLESCombo.
        if (w->focusPolicy() & Qt::TabFocus && w->isEnabled() && !w->objectName().isEmpty()) names << w->objectName();
        w = w->nextInFocusChain();
    } while (w != form.WestLESCombo);
    EXPECT_EQ(names, (QStringList{"WestLESCombo", "EastLESCombo", "PacificLESCombo", "IndianLESCombo", "StartHour",
                                  "StartMinute", "StartCheck", "IntervalHour", "IntervalMinute", "OKButton",
                                  "CancelButton"}));
    // Accessible names join the group label to the field label, as in "START: Hour:".
    EXPECT_EQ(form.WestLESCombo->accessibleName(), "WEST:");
    EXPECT_EQ(form.StartHour->accessibleName(), "START: Hour:");
    EXPECT_EQ(form.IntervalMinute->accessibleName(), "INTERVAL: Minute:");
    form.WestLESCombo->setFocus();
    QTest::keyClicks(form.WestLESCombo, "North");
    // Typed letters pick no item in the non-editable list; only Down selects the first entry.
    EXPECT_EQ(form.WestLESCombo->currentIndex(), -1);
    QTest::keyClick(form.WestLESCombo, Qt::Key_Down);
    EXPECT_EQ(form.WestLESCombo->currentIndex(), 0);
    // Enter in a time box is OK.
    form.IntervalMinute->lineEdit()->setFocus();
    // Return inside the interval minute's line edit works as OK: the dialog unloads and the
    // program commands are queued.
    QTest::keyClick(form.IntervalMinute->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(reportingUi.DNIDPUProgramForms.isLoaded());
    EXPECT_TRUE(Queue().startsWith("pg -o \"012,12345,001 \"\r\npg -p 1,417\r\npg -i 1,P\r\n"));
}

}  // namespace
