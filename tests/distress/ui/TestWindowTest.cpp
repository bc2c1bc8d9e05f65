#include <QKeySequence>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "distress/TestModeFixture.h"
#include "distress/ui/DistressContextFixture.h"
#include "distress/ui/DistressModeForm.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

// The test mode with its window, built from the area's context.
struct TestMode : WithDistressContext<TestModeFixture> {
    DistressModeFormHolder testWindow{context};
};

TEST_F(TestMode, WindowShowsTheStateAndCancelOnlyUnderTest) {
    DistressModeForm& form = testWindow.Window();
    EXPECT_EQ(form.windowTitle(), "Distress Test Mode");
    EXPECT_EQ(form.DistressHeader->text(), "DISTRESS TEST MODE");
    const struct {
        qint32 state;
        const char* text;
    } states[] = {
        {kTestInitiating, "Initiating the Distress buttons test"},
        {kTestUnderTest,
         "Distress buttons are under test.\r\nCancel the test mode if a real Distress Alert needs to be sent."},
        {kTestCancelling, "Cancelling the Distress buttons test"},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.state);
        machine().HandleEvent(kTestModeLeft);
        machine().HandleEvent(kTestModeLeft);
        Reach(s.state);
        EXPECT_EQ(form.StatusLabel->text(), s.text);
        EXPECT_EQ(form.CancelButton->isEnabled(), s.state == kTestUnderTest);
    }
    form.show();
    machine().HandleEvent(kTestModeLeft);
    EXPECT_EQ(form.StatusLabel->text(), "Distress buttons test not running");
    EXPECT_FALSE(form.isVisible()) << "the return to Idle hides it";

    Reach(kTestUnderTest);
    form.show();
    form.CancelButton->click();
    EXPECT_EQ(machine().GetState(), kTestCancelling);
    EXPECT_EQ(queue(), "\r\nse -q 0\r\n");
}

// The window opens with the keyboard in it: on its status while Cancel cannot be pressed, on
// Cancel once it can.
TEST_F(TestMode, TheWindowOpensWithAControlFocused) {
    DistressModeForm& form = testWindow.Window();
    Reach(kTestInitiating);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.focusWidget(), form.StatusLabel);
    // The test starts running while the window is up: the focus moves on to Cancel.
    machine().HandleEvent(kTestModeEntered);
    ASSERT_EQ(machine().GetState(), kTestUnderTest);
    EXPECT_EQ(form.focusWidget(), form.CancelButton);
    form.hide();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.focusWidget(), form.CancelButton);
    form.hide();
}

// An operator who must end the test to send a real alert presses Return on the focused Cancel,
// as Space; Return on the status presses nothing.
TEST_F(TestMode, ReturnOnTheFocusedCancelEndsTheTest) {
    DistressModeForm& form = testWindow.Window();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        machine().HandleEvent(kTestModeLeft);
        machine().HandleEvent(kTestModeLeft);
        Reach(kTestUnderTest);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.StatusLabel->setFocus();
        QTest::keyClick(form.StatusLabel, key);
        EXPECT_EQ(machine().GetState(), kTestUnderTest);
        QTest::keyClick(form.StatusLabel, Qt::Key_Tab);
        ASSERT_EQ(form.focusWidget(), form.CancelButton);
        QTest::keyClick(form.CancelButton, key);
        EXPECT_EQ(machine().GetState(), kTestCancelling);
        EXPECT_EQ(queue(), "\r\nse -q 0\r\n");
    }
    // Opened on a running test the window has the keyboard on Cancel: Return presses it at once.
    machine().HandleEvent(kTestModeLeft);
    machine().HandleEvent(kTestModeLeft);
    Reach(kTestUnderTest);
    form.hide();
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(form.focusWidget(), form.CancelButton);
    QTest::keyClick(form.CancelButton, Qt::Key_Return);
    EXPECT_EQ(machine().GetState(), kTestCancelling);
    form.hide();
}

TEST_F(TestMode, ClosingTheWindowEndsARunningTestInsteadOfHidingIt) {
    struct Case {
        qint32 state;
        qint32 next;
        const char* queued;
        bool visible;
    };
    const Case cases[] = {
        {kTestIdle, kTestIdle, "", false},
        {kTestInitiating, kTestCancelling, "\r\nse -q 0\r\n", true},
        {kTestUnderTest, kTestCancelling, "\r\nse -q 0\r\n", true},
        {kTestCancelling, kTestCancelling, "", true},
    };
    DistressModeForm& form = testWindow.Window();
    for (const Case& c : cases) {
        for (int way = 0; way < 2; ++way) {
            SCOPED_TRACE(testing::Message() << c.state << (way == 0 ? " close box" : " Esc"));
            machine().HandleEvent(kTestModeLeft);
            machine().HandleEvent(kTestModeLeft);
            Reach(c.state);
            form.show();
            if (way == 0) form.close();
            else form.reject();
            EXPECT_EQ(machine().GetState(), c.next);
            EXPECT_EQ(queue(), c.queued);
            EXPECT_EQ(form.isVisible(), c.visible);
        }
    }
    // While the program closes down, the window may go.
    Reach(kTestCancelling);
    form.show();
    link.Dialogue.ClosingDown = true;
    form.close();
    EXPECT_FALSE(form.isVisible());
}
TEST_F(TestMode, WindowIsNotShownForATestThatHasAlreadyEnded) {
    QWidget owner;
    // A late INFO 733 and its INFO 803 in one status list: the request to show stays, the test
    // is over.
    machine().HandleEvent(kTestModeEntered);
    machine().HandleEvent(kTestModeLeft);
    distress.Test.ShowModal(&owner);
    EXPECT_FALSE(testWindow.WindowLoaded());
    EXPECT_TRUE(owner.isEnabled());
}

}  // namespace
