/*
 * Tests that a window given OK and Cancel through AddOkCancelButtons turns Return and Enter into a
 * press of its default button, or of a focused push button, and turns Escape into Cancel.
 * KeysWindow builds one such window, and each button appends its name to a shared list. Each case
 * makes a fresh window, focuses one control, clicks one key and compares the joined list of
 * presses.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "foundation/DialogKeys.h"
#include "foundation/OkCancelButtons.h"

using namespace tidepost;

namespace {

// A small window that is not a QDialog, with the keys of a dialog.
struct KeysWindow {
    // A plain QWidget with the Qt::Dialog flag, so any key handling has to come from
    // AddOkCancelButtons rather than from QDialog.
    QWidget window{nullptr, Qt::Dialog};
    QLineEdit* line = new QLineEdit(&window);
    QComboBox* combo = new QComboBox(&window);
    QCheckBox* box = new QCheckBox("Box", &window);
    QListWidget* list = new QListWidget(&window);
    QPlainTextEdit* lines = new QPlainTextEdit(&window);
    QPushButton* other = new QPushButton("Other", &window);
    OkCancelButtons buttons;
    // Joined with commas, this gives the order of presses; it is empty when no button fired.
    QStringList pressed;

    explicit KeysWindow(bool okIsDefault = true) {
        // With okIsDefault false there is no default button, which the absent-default case relies
        // on.
        buttons = AddOkCancelButtons(window, [this] { pressed << "OK"; }, [this] { pressed << "Cancel"; }, okIsDefault);
        QObject::connect(other, &QPushButton::clicked, &window, [this] { pressed << "Other"; });
        combo->addItems({"a", "b"});
        list->addItems({"1", "2"});
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{line, combo, box, list, lines, other}) layout->addWidget(w);
        layout->addLayout(buttons.Row);
        window.show();
        window.activateWindow();
        // Waits until the window is active before any case sets focus; if activation fails, only
        // this expectation fails and the case still runs.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST(DialogKeys, ReturnPressesTheDefaultOrTheFocusedButtonAndEscCancels) {
    struct Case {
        const char* focus;
        Qt::Key key;
        const char* expected;  // what was pressed, "" nothing
    };
    // The multi-line editor keeps Return, so nothing is pressed. A focused push button other than
    // OK takes Return itself, and Escape cancels from any control.
    const Case cases[] = {
        {"line", Qt::Key_Return, "OK"},       {"line", Qt::Key_Enter, "OK"},   {"combo", Qt::Key_Return, "OK"},
        {"box", Qt::Key_Return, "OK"},        {"list", Qt::Key_Return, "OK"},  {"lines", Qt::Key_Return, ""},
        {"other", Qt::Key_Return, "Other"},   {"cancel", Qt::Key_Return, "Cancel"},
        {"line", Qt::Key_Escape, "Cancel"},   {"lines", Qt::Key_Escape, "Cancel"}, {"list", Qt::Key_Escape, "Cancel"},
    };
    for (const Case& c : cases) {
        // A new window for each case, so presses from one case never reach the next.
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
        // With no default button, ReturnKeyButton finds nothing.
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

}  // namespace
