/*
 * Checks the viewer that a pg -d reply with a program number fills. Its title counts programs from
 * 1, and the third reply line becomes the plain-text status, keeping its trailing carriage return.
 * The busy window closes only when the reply is complete. Later replies reuse the loaded viewer,
 * and a language change swaps the numbered title for the general one.
 */
#include <QPushButton>
#include <gtest/gtest.h>

#include "reporting/ui/ReportingUiFixture.h"
#include "reporting/ProgramStatusReply.h"

using namespace tidepost;
using test::ReportingUiFixture;

namespace {

struct StatusViewer : ReportingUiFixture {};

TEST_F(StatusViewer, TheReplyFillsTitlesAndShowsTheViewerAndClosesTheBusyWindow) {
    Dispatch("pg -d 2\r\n\r\nReporting program 2: remote, stopped\r\ncan0:/$ ");
    ASSERT_TRUE(reportingUi.ProgramStatusForms.isLoaded());
    ProgramStatusForm& form = *reportingUi.ProgramStatusForms.loaded();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), "Program 3 Status");
    EXPECT_EQ(form.Status()->text(), "Reporting program 2: remote, stopped\r");
    // Plain text keeps markup such as the bold tags in the second reply from being rendered.
    EXPECT_EQ(form.Status()->textFormat(), Qt::PlainText);
    EXPECT_EQ(window.Calls, QStringList{"UnloadWaitForm"});

    // A second reply replaces text and title in the same window.
    Dispatch("pg -d 0\r\n\r\n<b>local</b>\r\ncan0:/$ ");
    EXPECT_EQ(reportingUi.ProgramStatusForms.loaded(), &form);
    EXPECT_EQ(form.windowTitle(), "Program 1 Status");
    EXPECT_EQ(form.Status()->text(), "<b>local</b>\r");
}

// Without the blank line and status line, the viewer is loaded but left hidden with its default
// text, and the busy window stays up.
TEST_F(StatusViewer, AShortReplyOnlyTitlesTheHiddenViewerAndLeavesTheBusyWindow) {
    Dispatch("pg -d 1\r\nabcdef");
    ASSERT_TRUE(reportingUi.ProgramStatusForms.isLoaded());
    EXPECT_FALSE(reportingUi.ProgramStatusForms.loaded()->isVisible());
    EXPECT_EQ(reportingUi.ProgramStatusForms.loaded()->windowTitle(), "Program 2 Status");
    EXPECT_EQ(reportingUi.ProgramStatusForms.loaded()->Status()->text(), "Program Status Info");
    EXPECT_TRUE(window.Calls.isEmpty());
}

TEST_F(StatusViewer, ALanguageChangeGivesTheGeneralTitleAndOkStartsAfresh) {
    Dispatch("pg -d 3\r\n\r\nText\r\ncan0:/$ ");
    ProgramStatusForm* form = reportingUi.ProgramStatusForms.loaded();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->CloseButton()->text(), "OK");
    f.Strings.Notifier.AnnounceLanguage(1049, "Russian");
    EXPECT_EQ(form->windowTitle(), "Состояние программы");
    EXPECT_EQ(form->Status()->text(), "Text\r");
    f.Strings.Notifier.AnnounceLanguage(1033, "English");
    EXPECT_EQ(form->windowTitle(), "Program Status");

    form->CloseButton()->click();
    EXPECT_FALSE(reportingUi.ProgramStatusForms.isLoaded());
    // Closing only schedules deletion; flushing deferred deletes lets the next reply build a new
    // viewer, whose default text shows the old one is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Dispatch("pg -d 1\r\nabcdef");
    EXPECT_EQ(reportingUi.ProgramStatusForms.loaded()->Status()->text(), "Program Status Info");
}

}  // namespace
