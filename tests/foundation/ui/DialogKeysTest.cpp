/*
 * Tests the Return and Esc handling that AddOkCancelButtons gives a window. KeysWindow builds a
 * top-level window that is not a QDialog, with one of each common input control and an extra
 * button, adds OK and Cancel whose callbacks record their names in pressed, and waits until the
 * window is active. Each case focuses one control, clicks a key and compares what was recorded.
 * Further tests cover a disabled, hidden or non-default OK, Return with Ctrl, a real QDialog's own
 * Esc, and buttons with their own captions and no row.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "foundation/ui/DialogKeys.h"
#include "foundation/ui/OkCancelButtons.h"

using namespace tidepost;

namespace {

// A small window that is not a QDialog, with the keys of a dialog.
struct KeysWindow {
    // A plain widget with the Dialog flag, so no QDialog handling of Return or Esc is involved.
    QWidget window{nullptr, Qt::Dialog};
    QLineEdit* line = new QLineEdit(&window);
    QComboBox* combo = new QComboBox(&window);
    QCheckBox* box = new QCheckBox("Box", &window);
    QListWidget* list = new QListWidget(&window);
    QPlainTextEdit* lines = new QPlainTextEdit(&window);
    QPushButton* other = new QPushButton("Other", &window);
    OkCancelButtons buttons;
    QStringList pressed;

    // okIsDefault false leaves no default button, used to check that Return then presses nothing.
    explicit KeysWindow(bool okIsDefault = true) {
        buttons = AddOkCancelButtons(window, [this] { pressed << "OK"; }, [this] { pressed << "Cancel"; },
                                     OkCancelLook{.OkIsDefault = okIsDefault});
        QObject::connect(other, &QPushButton::clicked, &window, [this] { pressed << "Other"; });
        combo->addItems({"a", "b"});
        list->addItems({"1", "2"});
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{line, combo, box, list, lines, other}) layout->addWidget(w);
        // The returned row is a layout the caller places itself.
        layout->addLayout(buttons.Row);
        window.show();
        // The constructor waits for the window to be active so the focus and key clicks of each
        // case act on it.
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST(DialogKeys, ReturnPressesTheDefaultOrTheFocusedButtonAndEscCancels) {
    struct Case {
        const char* focus;
        Qt::Key key;
        const char* expected;  // what was pressed, "" nothing
    };
    // Return in a line, combo, check box or list presses the default OK; in the multi-line box it
    // is left to the text and nothing is pressed; on a focused button it presses that button. Esc
    // cancels from any control.
    const Case cases[] = {
        {"line", Qt::Key_Return, "OK"},       {"line", Qt::Key_Enter, "OK"},   {"combo", Qt::Key_Return, "OK"},
        {"box", Qt::Key_Return, "OK"},        {"list", Qt::Key_Return, "OK"},  {"lines", Qt::Key_Return, ""},
        {"other", Qt::Key_Return, "Other"},   {"cancel", Qt::Key_Return, "Cancel"},
        {"line", Qt::Key_Escape, "Cancel"},   {"lines", Qt::Key_Escape, "Cancel"}, {"list", Qt::Key_Escape, "Cancel"},
    };
    for (const Case& c : cases) {
        // A fresh window per case, so pressed holds only this case's presses.
        KeysWindow w;
        const QMap<QString, QWidget*> controls{{"line", w.line},   {"combo", w.combo}, {"box", w.box},
                                               {"list", w.list},   {"lines", w.lines}, {"other", w.other},
                                               {"cancel", w.buttons.CancelButton}};
        QWidget* focus = controls.value(c.focus);
        focus->setFocus();
        QTest::keyClick(focus, c.key);
        EXPECT_EQ(w.pressed.join(","), QString(c.expected)) << c.focus << " " << c.key;
    }
}

TEST(DialogKeys, ADisabledHiddenOrAbsentDefaultButtonLeavesReturnAlone) {
    {
        KeysWindow w;
        // Each block builds its own window, so a change to OK does not carry into the next block.
        w.buttons.OKButton->setEnabled(false);
        w.line->setFocus();
        QTest::keyClick(w.line, Qt::Key_Return);
        EXPECT_TRUE(w.pressed.isEmpty());
    }
    {
        KeysWindow w;
        w.buttons.OKButton->hide();
        w.line->setFocus();
        QTest::keyClick(w.line, Qt::Key_Return);
        EXPECT_TRUE(w.pressed.isEmpty());
    }
    {
        KeysWindow w(false);
        w.line->setFocus();
        QTest::keyClick(w.line, Qt::Key_Return);
        EXPECT_TRUE(w.pressed.isEmpty()) << "no default button";
        EXPECT_EQ(ReturnKeyButton(w.window), nullptr);
    }
    {
        // With a modifier Return is someone else's (Ctrl+Return sends in the editor).
        KeysWindow w;
        w.line->setFocus();
        QTest::keyClick(w.line, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(w.pressed.isEmpty());
    }
}

// A QDialog answers Esc itself (reject) unless its OK and Cancel take the keys over.
TEST(DialogKeys, AQDialogKeepsItsOwnEscWithoutTheDialogKeys) {
    struct Case {
        bool dialogKeys;
        const char* expected;
    };
    const Case cases[] = {{true, "Cancel"}, {false, "rejected"}};
    for (const Case& c : cases) {
        // With DialogKeys off, Esc reaches QDialog's own handling and emits rejected; with it on,
        // Cancel's callback runs and rejected is not emitted.
        QDialog dialog;
        QStringList pressed;
        QObject::connect(&dialog, &QDialog::rejected, [&pressed] { pressed << "rejected"; });
        auto* line = new QLineEdit(&dialog);
        const OkCancelButtons b = AddOkCancelButtons(
            dialog, [&pressed] { pressed << "OK"; }, [&pressed] { pressed << "Cancel"; },
            OkCancelLook{.DialogKeys = c.dialogKeys});
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(line);
        layout->addLayout(b.Row);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        line->setFocus();
        QTest::keyClick(line, Qt::Key_Escape);
        EXPECT_EQ(pressed.join(","), QString(c.expected)) << c.dialogKeys;
    }
}

// A dialog may keep its own captions and place the two buttons in a layout of its own.
TEST(DialogKeys, TheButtonsMayCarryADialogsOwnCaptionsOutsideARow) {
    QWidget window;
    QStringList pressed;
    const OkCancelButtons b = AddOkCancelButtons(
        window, [&pressed] { pressed << "OK"; }, [&pressed] { pressed << "Cancel"; },
        OkCancelLook{.OkText = "&Ok", .CancelText = "&Cancel", .MakeRow = false});
    EXPECT_EQ(b.Row, nullptr);
    EXPECT_EQ(b.OKButton->text(), "&Ok");
    EXPECT_EQ(b.OKButton->objectName(), "OKButton");
    EXPECT_TRUE(b.OKButton->isDefault());
    EXPECT_EQ(b.CancelButton->text(), "&Cancel");
    EXPECT_EQ(b.CancelButton->objectName(), "CancelButton");
    b.OKButton->click();
    b.CancelButton->click();
    EXPECT_EQ(pressed.join(","), "OK,Cancel");
}

}  // namespace
