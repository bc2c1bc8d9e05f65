#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>

#include "foundation/AccessKeys.h"
#include "foundation/ui/ControlAccessKeys.h"

using namespace tidepost;

namespace {

TEST(AccessKeys, ButtonsOfAWindowClashWithNoMenuLabelOrOtherButton) {
    QMainWindow window;
    auto* bar = window.menuBar();
    bar->addMenu("&File");
    bar->addMenu("&Send");
    QMenu* hidden = bar->addMenu("&Test");
    hidden->menuAction()->setVisible(false);
    auto* area = new QWidget(&window);
    window.setCentralWidget(area);
    auto* field = new QLineEdit(area);
    auto* label = new QLabel("&Subject:", area);
    label->setBuddy(field);
    auto* fixed = new QPushButton("&Edit", area);
    auto* to = new QPushButton("To...", area);
    auto* send = new QPushButton("Send", area);
    auto* editor = new QPushButton("Editor", area);
    auto* end = new QPushButton("&Send", area);
    AssignAccessKeys(&window, {to, send, editor, end});

    EXPECT_EQ(to->text(), "&To...") << "a hidden menu's key is free";
    EXPECT_EQ(send->text(), "Se&nd");
    EXPECT_EQ(editor->text(), "E&ditor") << "E is the other button's, whose key stays";
    EXPECT_EQ(fixed->text(), "&Edit");
    EXPECT_EQ(end->text(), "Send") << "every letter is taken: no key rather than a clash";
    QSet<QChar> keys;
    for (QPushButton* b : {fixed, to, send, editor, end}) {
        const QChar key = AccessKeyOf(b->text());
        if (key.isNull()) continue;
        EXPECT_FALSE(keys.contains(key)) << b->text().toStdString();
        EXPECT_FALSE(key == u'F' || key == u'S') << b->text().toStdString() << " clashes with a menu or label";
        keys.insert(key);
    }
    // Running it again, as a change of language does, keeps what it gave.
    AssignAccessKeys(&window, {to, send, editor, end});
    EXPECT_EQ(send->text(), "Se&nd");
}

TEST(AccessKeys, MenuTitlesGetUniqueKeysAndHiddenOnesNone) {
    QMenuBar bar;
    QMenu* file = bar.addMenu("&File");
    QMenu* forms = bar.addMenu("&Forms");
    QMenu* test = bar.addMenu("&Test");
    test->menuAction()->setVisible(false);
    AssignMenuAccessKeys(&bar);
    EXPECT_EQ(file->menuAction()->text(), "&File");
    EXPECT_EQ(forms->menuAction()->text(), "F&orms");
    EXPECT_EQ(test->menuAction()->text(), "Test");
}

// The items of one menu choose in menu order, hidden ones too: a key stays with its item whatever
// shows or hides, so the same keys open the same commands in every run.
TEST(AccessKeys, MenuItemsGetUniqueKeysInMenuOrderWhateverIsHidden) {
    const QStringList expected{"&Settings...", "Send &message", "S&can", "S&etup", "Send &later", " +"};
    // Whichever item is hidden when the keys are first handed out, and whatever shows later.
    for (int hidden : {-1, 0, 1, 2}) {
        SCOPED_TRACE(hidden);
        QMenu menu;
        QList<QAction*> items{menu.addAction("&Settings..."), menu.addAction("&Send message")};
        menu.addSeparator();
        items << menu.addAction("Scan") << menu.addAction("Setup") << menu.addMenu("&Send later")->menuAction()
              << menu.addAction(" +");
        const auto texts = [&items] {
            QStringList t;
            for (const QAction* a : items) t << a->text();
            return t;
        };
        if (hidden >= 0) items[hidden]->setVisible(false);
        AssignMenuItemAccessKeys(&menu);
        EXPECT_EQ(texts(), expected);
        for (QAction* a : items) a->setVisible(hidden < 0 ? a != items[3] : true);
        AssignMenuItemAccessKeys(&menu);
        EXPECT_EQ(texts(), expected) << "after a change of what shows";
    }
}

// Labels that lead to a buddy take part, in the order given with the buttons.
TEST(AccessKeys, LabelsAndButtonsOfAWindowAreServedInTheOrderGiven) {
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* fixed = new QLabel("[Fixed  Positions]", &window);
    fixed->setBuddy(field);
    auto* box = new QPushButton("Fishery", &window);
    auto* other = new QLabel("&Fleet:", &window);
    other->setBuddy(new QLineEdit(&window));
    AssignControlAccessKeys(&window, {fixed, box}, QChar::Script_Latin);
    EXPECT_EQ(fixed->text(), "[Fixed  &Positions]") << "F is the other label's";
    EXPECT_EQ(box->text(), "F&ishery");
}

}  // namespace
