#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/ui/WindowRoles.h"
#include "platform/ui/AccessibleRole.h"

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

// A widget given a role of its own is heard in that role with the words it shows, as its name and
// as its text (a reader speaks one or the other): a label made a notification is not an empty
// "notification". A window keeps its title as its name; its text is what its labels show.
TEST(WindowRoles, AWidgetWithARoleOfItsOwnCarriesItsWords) {
    InstallWindowRoles();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* waiting = new QLabel("The message is being written to the disk.", &window);
    auto* marked = new QLabel("<b>Written</b> at noon", &window);
    marked->setTextFormat(Qt::RichText);
    auto* named = new QLabel("Shown words", &window);
    named->setAccessibleName("Given name");
    auto* holder = new QRadioButton(&window);
    holder->setAccessibleName("Press Tab, then Enter or Space, to acknowledge the alarm.");
    for (QWidget* w : {static_cast<QWidget*>(waiting), static_cast<QWidget*>(marked), static_cast<QWidget*>(named),
                       static_cast<QWidget*>(holder)})
        layout->addWidget(w);
    QMessageBox box(QMessageBox::Information, "Tidepost", "New message received", QMessageBox::Ok);
    box.setInformativeText("From Ops");
    QWidget alarm(nullptr, Qt::Window);
    alarm.setWindowTitle("Distress Alarm");
    auto* alarmLayout = new QVBoxLayout(&alarm);
    auto* hidden = new QLabel("not shown", &alarm);
    hidden->hide();
    alarmLayout->addWidget(new QLabel("DISTRESS PRIORITY MESSAGE", &alarm));
    alarmLayout->addWidget(new QLabel("RECEIVED", &alarm));
    alarmLayout->addWidget(hidden);

    const struct {
        QWidget* widget;
        QAccessible::Role role;
        QString name;
        QString text;
    } cases[] = {
        {waiting, QAccessible::Notification, waiting->text(), waiting->text()},
        {marked, QAccessible::Notification, "Written at noon", "Written at noon"},
        {named, QAccessible::StaticText, "Given name", "Shown words"},
        {holder, QAccessible::Client, holder->accessibleName(), holder->accessibleName()},
        {&box, QAccessible::Notification, "Tidepost", "New message received\nFrom Ops"},
        {&alarm, QAccessible::AlertMessage, "Distress Alarm", "DISTRESS PRIORITY MESSAGE\nRECEIVED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        SetAccessibleRole(*c.widget, c.role);
        QAccessibleInterface* a = Accessible(c.widget);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), c.role);
        EXPECT_EQ(a->text(QAccessible::Name), c.name);
        QAccessibleTextInterface* text = a->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->characterCount(), c.text.size());
        EXPECT_EQ(text->text(0, text->characterCount()), c.text);
        int start = -1, end = -1;
        text->attributes(0, &start, &end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, c.text.size()) << "one run: a reader loses no word at its end";
    }
    // A new text is what is heard from then on.
    waiting->setText("Written.");
    EXPECT_EQ(Accessible(waiting)->text(QAccessible::Name), "Written.");
    EXPECT_EQ(Accessible(waiting)->textInterface()->text(0, -1), "Written.");
}

}  // namespace
