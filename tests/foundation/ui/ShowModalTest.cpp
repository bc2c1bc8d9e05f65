/*
 * Tests cShowModal::ShowModal, which shows a dialog and waits in a nested event loop until the
 * dialog is hidden or destroyed, keeping the owner disabled meanwhile. Each test queues its steps
 * with single-shot timers, which fire inside that wait, and checks the state once ShowModal has
 * returned. The owner and dialog are held through QPointer, so tests that delete either one leave
 * a null pointer behind.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "foundation/ui/cShowModal.h"

using namespace tidepost;

namespace {

// Runs `step` once the nested wait is under way.
void Later(std::function<void()> step, int ms = 0) { QTimer::singleShot(ms, std::move(step)); }

// The fixture's destructor deletes whatever the QPointers still hold; after a test has deleted a
// widget, data() is null and that delete does nothing.
struct ShowModalFixture : ::testing::Test {
    QPointer<QWidget> owner = new QWidget;
    QPointer<QWidget> dialog = new QWidget;
    // The field is a child of the dialog, so reading its text after the wait shows that hiding the
    // dialog leaves it and its contents alive.
    QLineEdit* field = new QLineEdit(dialog);

    ShowModalFixture() { owner->show(); }
    ~ShowModalFixture() override {
        delete dialog.data();
        delete owner.data();
    }
};

// The first step runs inside the wait, so what it records is the state during the wait; the checks
// after ShowModal see the state after it.
TEST_F(ShowModalFixture, ReturnsOnHideWithTheOwnerEnabledAndTheFieldsReadable) {
    bool ownerWasDisabled = false;
    bool dialogWasUsable = false;
    Later([&] {
        ownerWasDisabled = !owner->isEnabled();
        dialogWasUsable = dialog->isVisible() && dialog->isEnabled();
        field->setText("typed");
        dialog->hide();  // OK
    });
    cShowModal().ShowModal(dialog, owner);
    EXPECT_TRUE(ownerWasDisabled);
    EXPECT_TRUE(dialogWasUsable);
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(field->text(), "typed");
}

TEST_F(ShowModalFixture, ReturnsWhenTheDialogIsDestroyed) {
    Later([&] { delete dialog.data(); });
    cShowModal().ShowModal(dialog, owner);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(owner->isEnabled());
}

// A dialog that is already visible is not taken as finished: at 5 ms it is still waited for, and
// only the hide at 20 ms ends the wait.
TEST_F(ShowModalFixture, AnAlreadyVisibleDialogIsWaitedForUntilHidden) {
    dialog->show();
    bool stillWaiting = false;
    Later([&] { stillWaiting = dialog->isVisible(); }, 5);
    Later([&] { dialog->hide(); }, 20);
    cShowModal().ShowModal(dialog, owner);
    EXPECT_TRUE(stillWaiting);
    EXPECT_FALSE(dialog->isVisible());
}

// The 1 ms ticks are delivered by the nested wait. The fifth tick hides the dialog, and ticks is
// read as soon as ShowModal returns, before any more events are processed, so it reads exactly 5.
TEST_F(ShowModalFixture, TimersRunDuringTheWait) {
    int ticks = 0;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == 5) dialog->hide();
    });
    timer.start();
    cShowModal().ShowModal(dialog, owner);
    EXPECT_EQ(ticks, 5);
}

// The second call disables the owner again, even though the first call has already given it back.
TEST_F(ShowModalFixture, TwoDialogsInARow) {
    QPointer<QWidget> second = new QWidget;
    Later([&] { dialog->hide(); });
    cShowModal().ShowModal(dialog, owner);
    Later([&] {
        EXPECT_FALSE(owner->isEnabled());
        second->hide();
    });
    cShowModal().ShowModal(second, owner);
    EXPECT_TRUE(owner->isEnabled());
    delete second.data();
}

// A second dialog opened over the same owner while the first waits (a timer's) leaves the owner
// blocked by the first when it closes.
TEST_F(ShowModalFixture, ANestedWaitLeavesTheOwnerToTheOuterOne) {
    QPointer<QWidget> second = new QWidget;
    bool blockedBetween = false;
    // The inner ShowModal runs inside the outer wait. When it returns, the owner must still be
    // disabled, because the outer wait has not ended yet.
    Later([&] {
        Later([&] { second->hide(); });
        cShowModal().ShowModal(second, owner);
        blockedBetween = !owner->isEnabled();
        dialog->hide();
    });
    cShowModal().ShowModal(dialog, owner);
    EXPECT_TRUE(blockedBetween);
    EXPECT_TRUE(owner->isEnabled());
    delete second.data();
}

// The wait must end once the owner is gone; afterwards both QPointers read null.
TEST_F(ShowModalFixture, TheOwnerDestroyedDuringTheWaitEndsItUntouched) {
    Later([&] {
        // The dialog was given the owner as its window, so it goes with it.
        delete owner.data();
    });
    cShowModal().ShowModal(dialog, owner);
    EXPECT_TRUE(owner.isNull());
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(ShowModalFixture, WithoutAnOwnerItStillWaits) {
    Later([&] { dialog->hide(); });
    cShowModal().ShowModal(dialog, nullptr);
    EXPECT_FALSE(dialog->isVisible());
}

// Minimising hides the windows from the screen only: the dialog is still open and so is the wait.
TEST_F(ShowModalFixture, MinimisingKeepsTheWait) {
    // showNormal restores an owner that the previous round minimised, so each round starts from a
    // normal window.
    for (const bool minimiseOwner : {false, true}) {
        SCOPED_TRACE(minimiseOwner);
        owner->showNormal();
        bool waitedPastMinimise = false;
        Later([&] { (minimiseOwner ? owner : dialog)->showMinimized(); });
        Later(
            [&] {
                waitedPastMinimise = true;
                dialog->hide();
            },
            40);
        cShowModal().ShowModal(dialog, owner);
        EXPECT_TRUE(waitedPastMinimise);
    }
}

// With no dialog, ShowModal returns without waiting and never disables the owner.
TEST(ShowModal, NoDialogReturnsAtOnce) {
    QWidget owner;
    cShowModal().ShowModal(nullptr, &owner);
    EXPECT_TRUE(owner.isEnabled());
}

}  // namespace
