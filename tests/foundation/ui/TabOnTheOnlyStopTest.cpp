#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/ui/WindowRoles.h"
#include "support/AccessibilityEvents.h"
#include "support/ClockDrivenTimers.h"
#include "support/ManualClock.h"

using namespace tidepost;

namespace {

int Count(const std::vector<QAccessible::Event>& events, QAccessible::Event type) {
    return static_cast<int>(std::count(events.begin(), events.end(), type));
}

// Tab on a notice's only button moves the focus nowhere; a screen reader is told of the notice
// and then of its button again, so the operator hears where the keyboard is (and a reader whose
// place had gone elsewhere comes back). Where Tab moves on, nothing more is told.
TEST(TabOnTheOnlyStop, TheNoticesOnlyButtonIsToldAgain) {
    InstallWindowRoles();
    QTimer* later = qApp->findChild<QTimer*>("TabOnTheOnlyStopTimer");
    ASSERT_NE(later, nullptr);
    test::ManualClock clock;
    test::ClockDrivenTimers timers(clock, {later});

    QMessageBox notice(QMessageBox::Information, "Tidepost Info", "The folder does not answer.", QMessageBox::Ok);
    notice.setModal(false);
    notice.show();
    QApplication::setActiveWindow(&notice);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&notice));
    QAbstractButton* ok = notice.button(QMessageBox::Ok);
    ok->setFocus();
    ASSERT_TRUE(ok->hasFocus());
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        SCOPED_TRACE(modifiers == Qt::NoModifier ? "Tab" : "Shift+Tab");
        test::AccessibilityEvents heard;
        QTest::keyClick(ok, modifiers == Qt::NoModifier ? Qt::Key_Tab : Qt::Key_Backtab, modifiers);
        EXPECT_TRUE(ok->hasFocus());
        EXPECT_EQ(Count(heard.EventsOf(&notice), QAccessible::Focus), 1) << "the notice first";
        EXPECT_EQ(Count(heard.EventsOf(ok), QAccessible::Focus), 0);
        timers.AdvanceMs(150);
        EXPECT_EQ(Count(heard.EventsOf(ok), QAccessible::Focus), 1) << "then its button";
    }

    // Two buttons: Tab moves, as Qt tells; nothing is told of the window.
    QWidget dialog(nullptr, Qt::Dialog);
    auto* layout = new QVBoxLayout(&dialog);
    auto* yes = new QPushButton("Yes", &dialog);
    auto* no = new QPushButton("No", &dialog);
    layout->addWidget(yes);
    layout->addWidget(no);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    yes->setFocus();
    test::AccessibilityEvents heard;
    QTest::keyClick(yes, Qt::Key_Tab);
    EXPECT_TRUE(no->hasFocus());
    timers.AdvanceMs(150);
    EXPECT_EQ(Count(heard.EventsOf(&dialog), QAccessible::Focus), 0);
    EXPECT_EQ(Count(heard.EventsOf(yes), QAccessible::Focus), 0);
}

}  // namespace
