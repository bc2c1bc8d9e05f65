#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <vector>

#include "foundation/ui/ReadOnlyCombo.h"
#include "foundation/ui/WindowRoles.h"
#include "support/AccessibilityEvents.h"

using namespace tidepost;
using tidepost::test::TextChange;

namespace {

QAccessibleInterface* Accessible(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

// The kinds of choice the program has: a plain list, a text that only the list changes, and a
// text the operator types.
struct Kind {
    const char* name;
    std::function<QComboBox*(QWidget*)> make;
};

const Kind kKinds[] = {
    {"list", [](QWidget* parent) { return new QComboBox(parent); }},
    {"read-only text", [](QWidget* parent) { return NewReadOnlyCombo(parent, "ReadOnly"); }},
    {"editable text",
     [](QWidget* parent) {
         auto* combo = new QComboBox(parent);
         combo->setEditable(true);
         return combo;
     }},
};

const QStringList kStations{"002, Burum", "003, Southbury", "004, Nordby"};

// What a screen reader reads as a combo box's value: the text of its edit part where it has one,
// else its own text.
QString ReadEntry(QComboBox* combo) {
    QAccessibleInterface* a = Accessible(combo);
    for (int i = 0; i < a->childCount(); ++i) {
        QAccessibleInterface* part = a->child(i);
        if (part != nullptr && part->role() == QAccessible::EditableText && part->textInterface() != nullptr)
            return part->textInterface()->text(0, part->textInterface()->characterCount());
    }
    QAccessibleTextInterface* text = a->textInterface();
    return text != nullptr ? text->text(0, text->characterCount()) : QString();
}

// The entries a screen reader was told came into the combo (or its edit part), in order.
QStringList Arrived(const std::vector<TextChange>& changes, QComboBox* combo) {
    QStringList arrived;
    for (const TextChange& c : changes)
        if ((c.object == combo || c.object == combo->lineEdit()) && !c.inserted.isEmpty()) arrived << c.inserted;
    return arrived;
}

class ComboBoxAccessible : public ::testing::Test {
protected:
    void SetUp() override { InstallWindowRoles(); }

    // A window with the combo beside its caption, shown, the combo holding the keyboard.
    QComboBox* Shown(const Kind& kind) {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        auto* caption = new QLabel("&Atlantic Ocean Region West:", window.get());
        QComboBox* combo = kind.make(window.get());
        combo->setObjectName("Combo");
        caption->setBuddy(combo);
        combo->addItems(kStations);
        combo->setCurrentIndex(0);
        layout->addWidget(caption);
        layout->addWidget(combo);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        combo->setFocus();
        return combo;
    }

    test::AccessibilityEvents heard;
    std::vector<TextChange>& changes = heard.textChanges;
    std::unique_ptr<QWidget> window;
};

TEST_F(ComboBoxAccessible, EveryKindIsNamedByItsCaptionAndReadsItsEntry) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        QComboBox* combo = Shown(kind);
        QAccessibleInterface* a = Accessible(combo);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::ComboBox);
        EXPECT_EQ(a->text(QAccessible::Name), "Atlantic Ocean Region West:");
        EXPECT_EQ(a->text(QAccessible::Value), "002, Burum");
        EXPECT_EQ(ReadEntry(combo), "002, Burum");
        combo->setCurrentIndex(2);
        EXPECT_EQ(a->text(QAccessible::Name), "Atlantic Ocean Region West:") << "the name never becomes the entry";
        EXPECT_EQ(ReadEntry(combo), "004, Nordby");
    }
}

TEST_F(ComboBoxAccessible, EveryKindTellsOfEachNewEntry) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        QComboBox* combo = Shown(kind);
        Accessible(combo);  // a screen reader has met the combo when it holds the keyboard
        changes.clear();
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Up);
        combo->setCurrentIndex(0);
        EXPECT_EQ(Arrived(changes, combo), (QStringList{"003, Southbury", "004, Nordby", "003, Southbury", "002, Burum"}));
    }
}

// A list has no edit part: it is its own text, the entry all selected. The new entry goes in
// before the old one comes out, so a reader that speaks a selected text as it arrives speaks the
// new entry and never hears a selection deleted.
TEST_F(ComboBoxAccessible, AListIsItsOwnTextTheNewEntryArrivingSelectedBeforeTheOldLeaves) {
    QComboBox* combo = Shown(kKinds[0]);
    QAccessibleTextInterface* text = Accessible(combo)->textInterface();
    ASSERT_NE(text, nullptr);
    int start = -1, end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 10));
    EXPECT_EQ(text->text(0, -1), "002, Burum");
    EXPECT_EQ(text->text(5, 8), "Bur");

    changes.clear();
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].object, combo);
    EXPECT_EQ(changes[0].inserted, "003, Southbury");
    EXPECT_EQ(changes[0].position, 0);
    EXPECT_EQ(changes[1].object, combo);
    EXPECT_EQ(changes[1].removed, "002, Burum");
    EXPECT_EQ(changes[1].position, 14) << "after the new entry";
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 14));

    changes.clear();
    combo->setCurrentIndex(1);
    combo->setItemText(1, "003, Southbury");
    EXPECT_TRUE(changes.empty()) << "the same entry again tells of nothing";

    combo->clear();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].removed, "003, Southbury");
    EXPECT_EQ(text->characterCount(), 0);
    EXPECT_EQ(text->selectionCount(), 0);
}

// The editable kinds are heard through their edit part, which Qt keeps; the combo itself offers
// no second text that a reader would read twice.
TEST_F(ComboBoxAccessible, AnEditableKindSpeaksThroughItsEditPartOnly) {
    for (const Kind& kind : {kKinds[1], kKinds[2]}) {
        SCOPED_TRACE(kind.name);
        QComboBox* combo = Shown(kind);
        EXPECT_EQ(Accessible(combo)->textInterface(), nullptr);
        // A reader knows the edit part (and so reads the entry from it) by its being editable text,
        // even where the list alone changes it.
        QAccessibleInterface* part = Accessible(combo)->child(1);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->role(), QAccessible::EditableText);
        EXPECT_TRUE(part->state().editable);
        changes.clear();
        combo->setCurrentIndex(1);
        for (const TextChange& c : changes) EXPECT_NE(c.object, combo);
    }
}

// Qt may drop a combo's accessible and make a new one while the combo lives on: the one dropped
// hears no more of it.
TEST_F(ComboBoxAccessible, ADroppedAccessibleHearsNoMoreOfItsCombo) {
    QComboBox* combo = Shown(kKinds[0]);
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Accessible(combo)));
    changes.clear();
    combo->setCurrentIndex(2);
    EXPECT_EQ(Accessible(combo)->text(QAccessible::Value), "004, Nordby");
    combo->setCurrentIndex(1);
    EXPECT_EQ(Arrived(changes, combo), QStringList{"003, Southbury"});
}

}  // namespace
