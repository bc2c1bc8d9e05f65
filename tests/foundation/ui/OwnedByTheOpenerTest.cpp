#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QWindow>
#include <functional>
#include <memory>

#include "foundation/ui/WindowOwner.h"

using namespace tidepost;

namespace {

// The main window with the rule, a dialog opened from it, and the window the test opens.
struct OwnedByTheOpener : ::testing::Test {
    QWidget main;
    QDialog dialog;
    std::unique_ptr<QDialog> window = std::make_unique<QDialog>();

    OwnedByTheOpener() {
        OwnWindowsBy(main);
        main.show();
        Activate(main);
        dialog.show();
        Activate(dialog);
    }
    ~OwnedByTheOpener() override {
        window.reset();
        QApplication::setActiveWindow(nullptr);
    }
    // The operator clicks into the window (the window system tells the program it is active).
    static void Activate(QWidget& w) { QApplication::setActiveWindow(&w); }
    // As the window system sees it.
    static QWidget* TransientOwner(const QWidget& w) {
        const QWindow* owner = w.windowHandle() ? w.windowHandle()->transientParent() : nullptr;
        for (QWidget* candidate : QApplication::topLevelWidgets())
            if (owner && candidate->windowHandle() == owner) return candidate;
        return nullptr;
    }
};

// What is active when a window opens decides the window it belongs to.
TEST_F(OwnedByTheOpener, AWindowBelongsToTheDialogItIsOpenedFrom) {
    struct Case {
        const char* name;
        std::function<QWidget*(OwnedByTheOpener&)> before;  // returns the expected owner
    };
    const Case cases[] = {
        {"the dialog in use", [](OwnedByTheOpener& t) { return &t.dialog; }},
        {"the main window in use",
         [](OwnedByTheOpener& t) {
             Activate(t.main);
             return &t.main;
         }},
        {"another program has the keyboard: the dialog last in use",
         [](OwnedByTheOpener&) {
             QApplication::setActiveWindow(nullptr);
             return nullptr;
         }},
    };
    for (const Case& c : cases) {
        window = std::make_unique<QDialog>();
        Activate(dialog);
        QWidget* expected = c.before(*this);
        if (expected == nullptr) expected = &dialog;
        window->show();
        EXPECT_EQ(OwnerOf(*window), expected) << c.name;
        EXPECT_EQ(TransientOwner(*window), expected) << c.name << ": the window system is told another owner";
    }
}

// A window whose parent is the main window (made so that it goes with it) still belongs to the
// dialog it is opened from.
TEST_F(OwnedByTheOpener, AChildOfTheMainWindowOpenedFromADialogBelongsToTheDialog) {
    QDialog child(&main);
    child.show();
    EXPECT_EQ(OwnerOf(child), &dialog);
}

// Windows that come and go by themselves or wait for an answer own nothing: what opens while one
// of them has the keyboard belongs to the window they belong to.
TEST_F(OwnedByTheOpener, ABoxOrABusyWindowPassesOwnershipToItsOwner) {
    QMessageBox box(QMessageBox::Question, "Question", "Delete?", QMessageBox::Yes | QMessageBox::No, &dialog);
    box.setWindowModality(Qt::WindowModal);
    box.show();
    Activate(box);
    window->show();
    EXPECT_EQ(OwnerOf(*window), &dialog) << "a box";
    box.hide();

    QWidget busy(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    busy.show();
    EXPECT_EQ(OwnerOf(busy), &dialog);
    Activate(busy);
    QDialog second;
    second.show();
    EXPECT_EQ(OwnerOf(second), &dialog) << "a busy window";
    // Closed before the window opens, as the reply handlers close the busy window first.
    busy.hide();
    QDialog third;
    third.show();
    EXPECT_EQ(OwnerOf(third), &dialog) << "a busy window just closed";
}

// An alarm belongs to no window, and what opens over it belongs to the main window.
TEST_F(OwnedByTheOpener, NothingBelongsToAnAlarm) {
    QDialog alarm;
    KeepWithoutOwner(alarm);
    alarm.show();
    EXPECT_EQ(OwnerOf(alarm), nullptr);
    Activate(alarm);
    window->show();
    EXPECT_EQ(OwnerOf(*window), &main);
}

// A box or dialog waiting for its answer stays with the window it was shown over, and a dialog
// shown over an owner that waits for it stays with that owner, whichever window is in use.
TEST_F(OwnedByTheOpener, AGivenOwnerIsKept) {
    QMessageBox box(QMessageBox::Information, "Info", "Done.", QMessageBox::Ok, &main);
    box.setWindowModality(Qt::WindowModal);
    box.show();
    EXPECT_EQ(OwnerOf(box), &main);
    box.hide();

    QDialog waitedFor(&main);
    KeepWithParent(waitedFor);
    waitedFor.show();
    EXPECT_EQ(OwnerOf(waitedFor), &main);
}

// The window the windows it owns were opened from closes: they pass to its own owner, so none is
// left tied to a window that is gone (the window system would then let it fall behind the others).
TEST_F(OwnedByTheOpener, WhenTheOwnerClosesItsWindowsPassToItsOwner) {
    window->show();
    Activate(*window);
    QDialog grandchild;
    grandchild.show();
    ASSERT_EQ(OwnerOf(grandchild), window.get());
    QDialog hidden;
    hidden.show();
    hidden.hide();

    window->hide();
    EXPECT_TRUE(grandchild.isVisible()) << "it stays open";
    EXPECT_EQ(OwnerOf(grandchild), &dialog);
    dialog.hide();
    EXPECT_EQ(OwnerOf(grandchild), &main);

    // Deleted with a window of its own still open: that window passes on just the same.
    dialog.show();
    Activate(dialog);
    window = std::make_unique<QDialog>();
    window->show();
    Activate(*window);
    QDialog last;
    last.show();
    ASSERT_EQ(OwnerOf(last), window.get());
    window.reset();
    EXPECT_EQ(OwnerOf(last), &dialog);
}

// Shown again after it was closed, a window belongs to the window it is opened from then.
TEST_F(OwnedByTheOpener, AReopenedWindowBelongsToItsNewOpener) {
    window->show();
    ASSERT_EQ(OwnerOf(*window), &dialog);
    Activate(main);
    window->hide();
    window->show();
    EXPECT_EQ(OwnerOf(*window), &main);
}

// A window never comes to belong to a window it owns, even one last in use.
TEST_F(OwnedByTheOpener, AWindowNeverBelongsToAWindowItOwns) {
    window->show();
    Activate(*window);
    QDialog child;
    child.show();
    ASSERT_EQ(OwnerOf(child), window.get());
    Activate(child);
    child.hide();
    window->hide();
    window->show();
    EXPECT_EQ(OwnerOf(*window), &dialog);
}

}  // namespace
