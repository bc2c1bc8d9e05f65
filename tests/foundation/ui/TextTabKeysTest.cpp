/*
 * Checks LetTabLeaveText on a plain text edit placed between a line edit and a button. With it on,
 * Tab and Shift+Tab move the focus out of the text and Ctrl+Tab types a tab; with it off, or on a
 * read-only text, Ctrl+Tab types nothing. Each test gets a fresh, active window from the fixture.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "foundation/ui/TextTabKeys.h"

using namespace tidepost;

namespace {

struct TabWindow : ::testing::Test {
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    QPlainTextEdit* text = new QPlainTextEdit(&window);
    QPushButton* after = new QPushButton("Next", &window);

    TabWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(text);
        layout->addWidget(after);
        // Strong focus lets Tab land on the button, which the first test expects.
        after->setFocusPolicy(Qt::StrongFocus);
        window.show();
        window.activateWindow();
        // A fixture constructor cannot use gtest's fatal ASSERT macros, so a window that never
        // activates is only reported.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST_F(TabWindow, TabAndShiftTabLeaveTheTextAndCtrlTabPutsATabIn) {
    LetTabLeaveText(text, true);
    text->setFocus();
    text->setPlainText("ab");
    // The cursor goes to the end so Ctrl+Tab appends: "ab" becomes "ab\t".
    text->moveCursor(QTextCursor::End);
    QTest::keyClick(text, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText(), "ab\t");
    EXPECT_TRUE(text->hasFocus());

    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(text->toPlainText(), "ab\t") << "Tab types nothing";
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(before->hasFocus());
}

TEST_F(TabWindow, AReadOnlyTextOrOneWithoutTabsTakesNone) {
    LetTabLeaveText(text, false);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText(), "");
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());

    QPlainTextEdit readOnly;
    readOnly.setReadOnly(true);
    LetTabLeaveText(&readOnly, true);
    QTest::keyClick(&readOnly, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(readOnly.toPlainText(), "");
}

}  // namespace
