#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QWidget>

#include "foundation/ui/BringToFront.h"

using namespace tidepost;

namespace {

// A later start asked for the running copy: its main window comes back from the task bar as it
// was and takes the keyboard.
TEST(BringToFront, TheMinimisedMainWindowComesBackAndTakesTheKeyboard) {
    for (const Qt::WindowState before : {Qt::WindowNoState, Qt::WindowMaximized}) {
        SCOPED_TRACE(int(before));
        QWidget main;
        main.setWindowState(before);
        main.show();
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        main.setWindowState(main.windowState() | Qt::WindowMinimized);
        ASSERT_TRUE(main.isMinimized());
        BringProgramToFront(&main);
        EXPECT_FALSE(main.isMinimized());
        EXPECT_EQ(main.windowState() & Qt::WindowMaximized, before & Qt::WindowMaximized) << "as it was";
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    }
}

// A box or dialog waiting for the operator comes in front; a main window hidden on purpose (behind
// the disclaimer) stays hidden.
TEST(BringToFront, TheWindowWaitingForAnAnswerComesForward) {
    QWidget main;
    QDialog waiting;
    waiting.setModal(true);
    waiting.show();
    BringProgramToFront(&main);
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&waiting));
    BringProgramToFront(nullptr);
    EXPECT_FALSE(main.isVisible());
}

}  // namespace
