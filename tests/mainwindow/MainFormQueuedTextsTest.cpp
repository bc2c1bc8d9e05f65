#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <functional>

#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/ui/QuestionWindows.h"
#include "foundation/ui/WindowOwner.h"
#include "foundation/ui/WindowRoles.h"
#include "foundation/cErrorQueue.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/BusyWindows.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/PleaseWait.h"
#include "platform/ui/QtMessageBoxes.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

struct QueuedTexts : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    MainForm form{f, linkUi};

    QueuedTexts() { f.gConfiguration.DataPath = platform.DataFolder(); }
    QTimer* Timer(const char* name) { return form.findChild<QTimer*>(name); }
};

TEST_F(QueuedTexts, TheScreenSaverIsEndedEveryTwoSecondsOnlyWhileABoxIsOpen) {
    QTimer* screensaver = Timer("ScreensaverTimer");
    ASSERT_NE(screensaver, nullptr);
    QList<bool> activeWhileShown;
    platform.Boxes.OnShow = [&](const MessageBoxRequest&) {
        activeWhileShown.append(screensaver->isActive());
        EXPECT_EQ(screensaver->interval(), 2000);
        form.ScreensaverTimer_Timer();
    };
    form.MBoxTimer_Timer();  // nothing queued
    EXPECT_TRUE(activeWhileShown.isEmpty());
    EXPECT_FALSE(screensaver->isActive());

    QueueMessageBox(f, "First");
    QueueMessageBox(f, "Second");
    form.MBoxTimer_Timer();
    form.MBoxTimer_Timer();
    EXPECT_EQ(activeWhileShown, (QList<bool>{true, true}));
    EXPECT_FALSE(screensaver->isActive());
    EXPECT_EQ(platform.ScreenSaver.ActivityCount, 2);
    ASSERT_EQ(platform.Boxes.Shown.size(), 2);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "First");
    EXPECT_EQ(platform.Boxes.Shown[1].text, "Second");
    EXPECT_EQ(platform.Boxes.Shown[1].title, "Tidepost Info");
}

TEST_F(QueuedTexts, ANoticeWaitsWhileAModalWindowIsOpenAndComesWhenItCloses) {
    QDialog question(&form);
    question.setModal(true);
    question.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &question);
    QueueMessageBox(f, "New message received");
    form.MBoxTimer_Timer();
    form.MBoxTimer_Timer();
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty()) << "nothing lands on the open question";

    question.hide();
    form.MBoxTimer_Timer();
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "New message received");
}

// The first-start question is not modal, yet it is answered now: the start-up's notices wait for
// the answer rather than land over it, and come centred over the main window afterwards.
TEST_F(QueuedTexts, ANoticeWaitsWhileAQuestionThatIsNotModalIsOpen) {
    form.show();
    QDialog question(&form);
    MarkAsQuestion(question);
    question.show();
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    QueueMessageBox(f, "When using Tidepost, please make sure that :");
    form.MBoxTimer_Timer();
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty()) << "nothing lands on the open question";
    EXPECT_EQ(ErrorQueue(f).Count(), 1) << "the notice is kept";

    question.hide();
    form.MBoxTimer_Timer();
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "When using Tidepost, please make sure that :");
}

// The main window shown and active, with the keyboard in its editor.
struct NoticesWhileTyping : QueuedTexts {
    NoticesWhileTyping() {
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        editor = form.findChild<QPlainTextEdit*>("Editor");
        EXPECT_NE(editor, nullptr);
        editor->setFocus();
    }
    // Keys as the operator types them: to whatever has the keyboard.
    static void Type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }

    QPlainTextEdit* editor = nullptr;
};

// A routine notice while the operator types a message: it comes up aside and the editor keeps
// the keyboard, so a typed Space presses no OK and no key typed meanwhile is lost. The next text
// waits until the notice has been closed.
TEST_F(NoticesWhileTyping, ANoticeDoesNotTakeTheKeyboardFromTheOperatorTyping) {
    Type("abc");
    QueueMessageBox(f, "New message received");
    form.MBoxTimer_Timer();
    ASSERT_EQ(platform.Boxes.Aside.size(), 1);
    EXPECT_EQ(platform.Boxes.Aside[0].text, "New message received");
    EXPECT_EQ(platform.Boxes.Aside[0].title, "Tidepost Info");
    Type(" abc");
    EXPECT_EQ(editor->toPlainText(), "abc abc");
    EXPECT_TRUE(Timer("ScreensaverTimer")->isActive()) << "the notice stays visible past a screen saver";

    QueueMessageBox(f, "Second");
    form.MBoxTimer_Timer();
    EXPECT_EQ(platform.Boxes.Shown.size(), 1) << "one notice at a time";
    platform.Boxes.CloseAside();
    EXPECT_FALSE(Timer("ScreensaverTimer")->isActive());
    form.MBoxTimer_Timer();
    ASSERT_EQ(platform.Boxes.Shown.size(), 2);
    EXPECT_EQ(platform.Boxes.Aside.size(), 2) << "still typing";
    platform.Boxes.CloseAside();
}

// Where nobody types (nothing typed yet, or the keyboard has gone on from the text typed in), a
// notice takes the keyboard as it always did.
TEST_F(NoticesWhileTyping, ANoticeTakesTheKeyboardWhereNobodyTypes) {
    const struct {
        const char* what;
        std::function<void(NoticesWhileTyping&)> before;
    } cases[] = {
        {"nothing typed", [](NoticesWhileTyping&) {}},
        {"only moved about in the text", [](NoticesWhileTyping&) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
         }},
        {"moved on to a button", [](NoticesWhileTyping& t) {
             Type("abc");
             auto* button = new QPushButton("Elsewhere", &t.form);
             button->show();
             button->setFocus();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform.Boxes.Shown.clear();
        c.before(*this);
        QueueMessageBox(f, "New message received");
        form.MBoxTimer_Timer();
        ASSERT_EQ(platform.Boxes.Shown.size(), 1);
        EXPECT_TRUE(platform.Boxes.Aside.isEmpty());
    }
}

// An alarm keeps the keyboard until it is acknowledged: a notice comes up aside of it.
TEST_F(NoticesWhileTyping, ANoticeLeavesTheKeyboardToAnAlarm) {
    QWidget alarm;
    KeepWithoutOwner(alarm);
    alarm.show();
    alarm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&alarm));
    QueueMessageBox(f, "New message received");
    form.MBoxTimer_Timer();
    EXPECT_EQ(platform.Boxes.Aside.size(), 1);
    platform.Boxes.CloseAside();
}

// The same with the real boxes: the notice is up, not the active window and blocking nothing; a
// screen reader is told of it; the operator reaches it as any window and closes it with its OK.
TEST_F(NoticesWhileTyping, TheNoticeAsideIsUpWithoutTakingTheKeyboard) {
    InstallWindowRoles();
    QtMessageBoxes boxes;
    platform.Os.Boxes = &boxes;
    Type("abc");
    QueueMessageBox(f, "New message received");
    form.MBoxTimer_Timer();
    QPointer<QMessageBox> notice;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) notice = box;
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), "New message received");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
    // What the window system does with the new window (this one makes it active all the same).
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    Type(" abc");
    EXPECT_EQ(editor->toPlainText(), "abc abc");
    EXPECT_EQ(QApplication::activeWindow(), &form);

    notice->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == notice; }, 2000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return notice == nullptr || !notice->isVisible(); }, 2000));
    EXPECT_FALSE(Timer("ScreensaverTimer")->isActive()) << "the closing was heard";
    platform.Os.Boxes = &platform.Boxes;
}

// The lines already typed, on the screen: from the first line's start to the end of the longest.
QRect TypedLines(const QPlainTextEdit& editor) {
    QRect lines;
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        QTextCursor start(block);
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        lines |= editor.cursorRect(start) | editor.cursorRect(end);
    }
    return QRect(editor.viewport()->mapToGlobal(lines.topLeft()), lines.size());
}

// A notice that comes while the operator types a message stands beside what is typed, not over
// it, and the operator still closes it by keyboard.
TEST_F(NoticesWhileTyping, TheNoticeAsideHidesNoTextBeingTyped) {
    QtMessageBoxes boxes;
    platform.Os.Boxes = &boxes;
    for (int line = 1; line <= 24; ++line) {
        Type(QString("Line %1 of the noon report").arg(line));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    Type("and the last");
    QueueMessageBox(f, "New message received");
    form.MBoxTimer_Timer();
    QPointer<QMessageBox> notice;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) notice = box;
    ASSERT_NE(notice, nullptr);
    const QRect typed = TypedLines(*editor);
    const QRect shown = notice->frameGeometry();
    EXPECT_FALSE(shown.intersects(typed)) << "notice " << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                                          << shown.height() << "; text " << typed.x() << "," << typed.y() << " "
                                          << typed.width() << "x" << typed.height();
    EXPECT_TRUE(notice->screen()->availableGeometry().contains(shown));
    // What the window system does with the new window (this one makes it active all the same).
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    // The line being typed grows to the right, up to the editor's edge: the notice is not there.
    Type(" words, and on and on to the far edge of the editor");
    EXPECT_TRUE(editor->toPlainText().endsWith("and the last words, and on and on to the far edge of the editor"));
    const QRect caret = editor->cursorRect();
    const QRect caretLine(editor->viewport()->mapToGlobal(QPoint(0, caret.top())),
                          QSize(editor->viewport()->width(), caret.height()));
    EXPECT_FALSE(shown.intersects(caretLine));

    notice->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == notice; }, 2000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return notice == nullptr || !notice->isVisible(); }, 2000));
    platform.Os.Boxes = &platform.Boxes;
}

TEST_F(QueuedTexts, ProgressRunsOneToTenAndStartsOver) {
    QList<int> values;
    for (int i = 0; i < 12; ++i) {
        form.ProgressTimer_Timer();
        values.append(form.Busy().Working.get().ProgressBar()->value());
    }
    EXPECT_EQ(values, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}));
    EXPECT_FALSE(form.Busy().Working.get().isVisible());
}

TEST_F(QueuedTexts, TheDebugBeatAddsStarsUpToFiveAndStartsOver) {
    auto* beat = form.findChild<QLabel*>("Label12");
    ASSERT_NE(beat, nullptr);
    form.ProgressTimer_Timer();
    EXPECT_EQ(beat->text(), "Progr: ");  // not in debug mode

    link.Dialogue.DebugMode = 1;
    QStringList seen;
    for (int i = 0; i < 7; ++i) {
        form.ProgressTimer_Timer();
        seen.append(beat->text());
    }
    EXPECT_EQ(seen, (QStringList{"Progr: *", "Progr: **", "Progr: ***", "Progr: ****", "Progr: *****", "Progr: ",
                                 "Progr: *"}));
}

TEST_F(QueuedTexts, EnableTimersStartsTheStatusAndProgressTimers) {
    form.EnableTimers(true);
    EXPECT_TRUE(Timer("GUITimer")->isActive());
    EXPECT_TRUE(Timer("ProgressTimer")->isActive());
    EXPECT_EQ(Timer("GUITimer")->interval(), 100);
    EXPECT_EQ(Timer("ProgressTimer")->interval(), 100);
    form.EnableTimers(false);
    EXPECT_FALSE(Timer("GUITimer")->isActive());
    EXPECT_FALSE(Timer("ProgressTimer")->isActive());
    // The test window's timer answers an ask from the window's creation on, whatever
    // EnableTimers does; until one comes it rests.
    EXPECT_FALSE(Timer("DistressButtonsTestWindowTimer")->isActive());
    form.ShowDistressButtonsTestWindow();
    EXPECT_TRUE(Timer("DistressButtonsTestWindowTimer")->isActive());
}

}  // namespace
