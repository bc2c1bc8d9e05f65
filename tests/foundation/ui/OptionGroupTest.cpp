#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include "foundation/ui/OptionGroup.h"

using namespace tidepost;

namespace {

// A box, four options (Tab order as made) and a box after them, in a window that has the keyboard.
struct OptionsWindow {
    QWidget window{nullptr, Qt::Dialog};
    QLineEdit* before = new QLineEdit(&window);
    QList<QRadioButton*> options;
    QLineEdit* after;
    QButtonGroup group;
    QStringList clicked;

    explicit OptionsWindow(bool inButtonGroup) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        for (const char* name : {"North", "East", "South", "West"}) {
            auto* option = new QRadioButton(name, &window);
            option->setObjectName(name);
            if (inButtonGroup) group.addButton(option);
            QObject::connect(option, &QRadioButton::clicked, &window, [this, name] { clicked << name; });
            options << option;
            layout->addWidget(option);
        }
        after = new QLineEdit(&window);
        layout->addWidget(after);
        QList<QAbstractButton*> buttons(options.begin(), options.end());
        if (inButtonGroup) MakeOptionGroup(group);
        else MakeOptionGroup(buttons);
    }
    void Show() {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QString Focused() const {
        const QWidget* w = QApplication::focusWidget();
        return w == before ? "before" : w == after ? "after" : w ? w->objectName() : "nothing";
    }
    QString Chosen() const {
        for (QRadioButton* option : options)
            if (option->isChecked()) return option->objectName();
        return "none";
    }
};

// Keys as the operator types them: each to the control that has the keyboard.
void Type(const QList<QKeyCombination>& keys) {
    for (QKeyCombination key : keys) QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
}

// The group is entered at its chosen option from either side; the arrows change the choice
// round the group, passing over what cannot be chosen; the options' own rules run as by a click.
TEST(OptionGroup, TabReachesTheChosenOptionAndTheArrowsChangeTheChoice) {
    const QKeyCombination tab(Qt::Key_Tab), backTab(Qt::ShiftModifier, Qt::Key_Tab), down(Qt::Key_Down),
        up(Qt::Key_Up), left(Qt::Key_Left), right(Qt::Key_Right);
    struct Case {
        const char* what;
        int chosen;         // -1 none
        int disabled;       // -1 none
        bool fromBefore;    // Tab from the box before, else Shift+Tab from the box after
        QList<QKeyCombination> keys;
        const char* focused;
        const char* chosenAfter;
        QStringList clicked;
    };
    const Case cases[] = {
        {"Tab in", 2, -1, true, {tab}, "South", "South", {}},
        {"Shift+Tab in", 2, -1, false, {backTab}, "South", "South", {}},
        {"Tab in on the first", 0, -1, true, {tab}, "North", "North", {}},
        {"Shift+Tab in on the last", 3, -1, false, {backTab}, "West", "West", {}},
        {"Tab passes over the others", 1, -1, true, {tab, tab}, "after", "East", {}},
        {"Shift+Tab passes over the others", 1, -1, false, {backTab, backTab}, "before", "East", {}},
        {"Down chooses the next", 1, -1, true, {tab, down}, "South", "South", {"South"}},
        {"Right chooses the next", 1, -1, true, {tab, right}, "South", "South", {"South"}},
        {"Up chooses the one before", 1, -1, true, {tab, up}, "North", "North", {"North"}},
        {"Left chooses the one before", 1, -1, true, {tab, left}, "North", "North", {"North"}},
        {"Down from the last goes round", 3, -1, true, {tab, down}, "North", "North", {"North"}},
        {"Up from the first goes round", 0, -1, true, {tab, up}, "West", "West", {"West"}},
        {"a disabled option is passed over", 1, 2, true, {tab, down}, "West", "West", {"West"}},
        {"after arrows Tab leaves and comes back on the choice", 0, -1, false,
         {backTab, down, down, tab, backTab}, "South", "South", {"East", "South"}},
        {"none chosen: the first, and an arrow chooses", -1, -1, true, {tab, down}, "East", "East", {"East"}},
        {"none chosen, from after: the first", -1, -1, false, {backTab}, "North", "none", {}},
        {"the chosen one disabled: the first that can", 0, 0, true, {tab}, "East", "North", {}},
    };
    for (bool inButtonGroup : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (inButtonGroup ? " (button group)" : " (options of one parent)"));
            OptionsWindow w(inButtonGroup);
            if (c.chosen >= 0) w.options[c.chosen]->setChecked(true);
            if (c.disabled >= 0) w.options[c.disabled]->setEnabled(false);
            w.Show();
            (c.fromBefore ? w.before : w.after)->setFocus(Qt::OtherFocusReason);
            Type(c.keys);
            EXPECT_EQ(w.Focused(), c.focused);
            EXPECT_EQ(w.Chosen(), c.chosenAfter);
            EXPECT_EQ(w.clicked, c.clicked);
        }
    }
}

// The Tab stop follows the choice however it changes: from the program, or by a click on another
// option, also after a press on an option that was let go elsewhere (no click, no choice).
TEST(OptionGroup, TheTabStopFollowsTheChoiceMadeAnyWay) {
    OptionsWindow w(true);
    w.options[0]->setChecked(true);
    w.Show();
    w.options[3]->setChecked(true);
    w.before->setFocus(Qt::OtherFocusReason);
    Type({QKeyCombination(Qt::Key_Tab)});
    EXPECT_EQ(w.Focused(), "West");

    QTest::mouseClick(w.options[1], Qt::LeftButton, {}, QPoint(6, w.options[1]->height() / 2));
    EXPECT_EQ(w.Chosen(), "East");
    w.before->setFocus(Qt::OtherFocusReason);
    Type({QKeyCombination(Qt::Key_Tab)});
    EXPECT_EQ(w.Focused(), "East");

    w.options[2]->setFocus(Qt::MouseFocusReason);
    w.after->setFocus(Qt::OtherFocusReason);
    Type({QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab)});
    EXPECT_EQ(w.Focused(), "East");
}

// An option destroyed while it has the keyboard (its window closing, or the option alone) still
// sends its focus and hide events as a bare widget: the group takes no button of it and the
// options left keep working.
TEST(OptionGroup, AnOptionDestroyedWithTheKeyboardLeavesTheOthersWorking) {
    for (bool inButtonGroup : {true, false}) {
        SCOPED_TRACE(inButtonGroup ? "button group" : "options of one parent");
        OptionsWindow w(inButtonGroup);
        w.options[1]->setChecked(true);
        w.Show();
        w.options[1]->setFocus(Qt::OtherFocusReason);
        delete w.options.takeAt(1);
        w.options[0]->setFocus(Qt::OtherFocusReason);
        Type({QKeyCombination(Qt::Key_Down)});
        EXPECT_EQ(w.Focused(), "South");
        EXPECT_EQ(w.Chosen(), "South");
    }
    auto* w = new OptionsWindow(false);
    w->Show();
    w->options[2]->setFocus(Qt::OtherFocusReason);
    delete w;
}

}  // namespace
