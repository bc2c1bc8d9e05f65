#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "foundation/ui/WindowRoles.h"

using namespace tidepost;

namespace {

QAccessibleInterface* Accessible(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

// A window is announced as what it is made as; a plain QWidget window would otherwise be a "filler".
TEST(WindowRoles, DialogsAreAnnouncedAsDialogsAndOtherWindowsAsWindows) {
    InstallWindowRoles();
    struct Case {
        const char* name;
        Qt::WindowFlags flags;
        QAccessible::Role role;
    };
    const Case cases[] = {
        {"dialog", Qt::Dialog, QAccessible::Dialog},
        {"fixed dialog", Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint,
         QAccessible::Dialog},
        {"window", Qt::Window, QAccessible::Window},
        {"alarm", Qt::Window | Qt::WindowStaysOnTopHint, QAccessible::Window},
    };
    for (const Case& c : cases) {
        QWidget window(nullptr, c.flags);
        window.setWindowTitle(c.name);
        QAccessibleInterface* a = Accessible(&window);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->role(), c.role) << c.name;
        EXPECT_EQ(a->text(QAccessible::Name), QString(c.name));
    }
    QDialog dialog;
    EXPECT_EQ(Accessible(&dialog)->role(), QAccessible::Dialog) << "Qt's own";
}

// A choice is heard by its caption, its value as the value: its given name, else the label it is
// the buddy of, else (nothing to go by) its current text. An edit part answers to the same name.
TEST(WindowRoles, ComboBoxesAreNamedByTheirCaptionNotTheirValue) {
    InstallWindowRoles();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* named = new QComboBox(&window);
    named->setAccessibleName("Additional NAVAREA 1");
    auto* caption = new QLabel("&Interval:", &window);
    auto* labelled = new QComboBox(&window);
    caption->setBuddy(labelled);
    auto* bare = new QComboBox(&window);
    auto* edit = new QComboBox(&window);
    edit->setEditable(true);
    edit->setAccessibleName("Default LES West");
    for (QComboBox* c : {named, labelled, bare, edit}) {
        c->addItems({"12", "24"});
        c->setCurrentIndex(1);
        layout->addWidget(c);
    }
    layout->addWidget(caption);

    const struct {
        QComboBox* combo;
        const char* name;
    } cases[] = {{named, "Additional NAVAREA 1"}, {labelled, "Interval:"}, {bare, "24"}, {edit, "Default LES West"}};
    for (const auto& c : cases) {
        QAccessibleInterface* a = Accessible(c.combo);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::ComboBox);
        EXPECT_EQ(a->text(QAccessible::Name), QString(c.name));
        EXPECT_EQ(a->text(QAccessible::Value), "24") << c.name;
        EXPECT_NE(a->child(0), nullptr) << "its list";
    }
    named->setCurrentIndex(0);
    EXPECT_EQ(Accessible(named)->text(QAccessible::Value), "12");
    EXPECT_EQ(Accessible(named)->text(QAccessible::Name), "Additional NAVAREA 1");

    QAccessibleInterface* editable = Accessible(edit);
    ASSERT_EQ(editable->childCount(), 2);
    QAccessibleInterface* part = editable->child(1);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->object(), edit->lineEdit());
    EXPECT_EQ(part->text(QAccessible::Name), "Default LES West");
    EXPECT_EQ(editable->indexOfChild(part), 1);
}

}  // namespace
