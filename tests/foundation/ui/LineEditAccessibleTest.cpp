/*
 * Checks what a screen reader gets from a QLineEdit once InstallWindowRoles has run: its role, a
 * name taken from its buddy label, a value and text read as one whole run, a cursor and selection
 * shared with the box, masked password text, and writes that obey read-only, disabled and
 * validator rules as typing does. Each case builds a fresh Box and queries the edit's accessible
 * interface through QAccessible.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "foundation/ui/WindowRoles.h"

using namespace tidepost;

namespace {

// A window holding a label and a line edit; the label is made the edit's buddy, and that link is
// what the tests read as the edit's accessible name.
struct Box {
    QWidget window;
    QLabel* caption;
    QLineEdit* edit;

    explicit Box(const QString& text) {
        auto* layout = new QVBoxLayout(&window);
        caption = new QLabel("Latitude degrees:", &window);
        edit = new QLineEdit(text, &window);
        caption->setBuddy(edit);
        layout->addWidget(caption);
        layout->addWidget(edit);
    }
    // Heard may be null; Text and Writes use it without a check, so callers assert on it first.
    QAccessibleInterface* Heard() const { return QAccessible::queryAccessibleInterface(edit); }
    QAccessibleTextInterface* Text() const { return Heard()->textInterface(); }
    QAccessibleEditableTextInterface* Writes() const { return Heard()->editableTextInterface(); }
};

class LineEditAccessible : public ::testing::Test {
protected:
    void SetUp() override { InstallWindowRoles(); }
};

// A reader that splits a line at its attribute runs must get the whole value back: with a run of
// no width per character the last character was lost ("55" heard as "5").
TEST_F(LineEditAccessible, TheTextIsOneRunAndReadsWhole) {
    // Covers a single character, a leading zero and a value with spaces.
    for (const char* value : {"55", "012", "7", "Latitude 55 40.12 N"}) {
        SCOPED_TRACE(value);
        Box box(value);
        QAccessibleInterface* heard = box.Heard();
        ASSERT_NE(heard, nullptr);
        EXPECT_EQ(heard->role(), QAccessible::EditableText);
        EXPECT_EQ(heard->text(QAccessible::Name), "Latitude degrees:");
        EXPECT_EQ(heard->text(QAccessible::Value), value);
        QAccessibleTextInterface* text = box.Text();
        ASSERT_NE(text, nullptr);
        const int count = int(strlen(value));
        EXPECT_EQ(text->characterCount(), count);
        // Every offset must report the same run, from 0 to the text's length; for "55" that means
        // (0, 2) at both offsets.
        for (int offset = 0; offset < count; ++offset) {
            int start = -1, end = -1;
            text->attributes(offset, &start, &end);
            EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, count)) << offset;
        }
        int start = -1, end = -1;
        EXPECT_EQ(text->textAtOffset(count - 1, QAccessible::LineBoundary, &start, &end), value);
        EXPECT_EQ(text->text(0, count), value);
    }
}

TEST_F(LineEditAccessible, CursorAndSelectionAreTheBoxs) {
    Box box("55 40");
    // Start 3 with length 2 covers "40", which the interface reports as start 3 and end 5.
    box.edit->setSelection(3, 2);
    QAccessibleTextInterface* text = box.Text();
    int start = -1, end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(3, 5));
    text->setSelection(0, 0, 2);
    EXPECT_EQ(box.edit->selectedText(), "55");
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setCursorPosition(1);
    EXPECT_EQ(text->cursorPosition(), 1);
    int wordStart = -1, wordEnd = -1;
    // The cursor was set to 1, so reading the character at the cursor gives the second "5".
    EXPECT_EQ(text->textAtOffset(-2, QAccessible::CharBoundary, &wordStart, &wordEnd), "5") << "-2 is the cursor";
}

// A password is shown masked and told masked: no interface gives the secret away.
TEST_F(LineEditAccessible, APasswordIsToldOnlyMasked) {
    Box box("secret");
    box.edit->setEchoMode(QLineEdit::Password);
    QAccessibleInterface* heard = box.Heard();
    EXPECT_TRUE(heard->state().passwordEdit);
    EXPECT_NE(heard->text(QAccessible::Value), "secret");
    // The masked value keeps the length of "secret", six characters, without its content.
    EXPECT_EQ(heard->text(QAccessible::Value).size(), 6);
    EXPECT_FALSE(box.Text()->text(0, 6).contains("secret"));
    int start = -1, end = -1;
    EXPECT_FALSE(box.Text()->textAtOffset(0, QAccessible::LineBoundary, &start, &end).contains("secret"));
    // With NoEcho the value is empty and the character count zero, and a delete by position leaves
    // the text untouched.
    box.edit->setEchoMode(QLineEdit::NoEcho);
    EXPECT_EQ(heard->text(QAccessible::Value), "");
    EXPECT_EQ(box.Text()->characterCount(), 0);
    box.Writes()->deleteText(0, 6);
    EXPECT_EQ(box.edit->text(), "secret") << "a text nobody sees is not taken apart by place";
}

// What a reader writes goes in as typed text does: never into a box that takes no typing, never
// past the box's validator, and the window hears of it as an edit.
TEST_F(LineEditAccessible, WrittenTextGoesInAsTypedTextDoes) {
    struct Case {
        const char* what;
        bool readOnly;
        bool enabled;
        std::function<void(QAccessibleInterface*)> write;
        const char* result;
    };
    // Captures offset and text by value, so the returned writer stays valid after the helper
    // returns.
    const auto insert = [](int offset, const char* text) {
        return [=](QAccessibleInterface* a) { a->editableTextInterface()->insertText(offset, text); };
    };
    // Every write starts from "55" under the validator [0-9]{0,3}: inserting "4" at 1 gives "545",
    // which fits three digits, while "x" and "8,9" are refused and leave "55".
    const Case cases[] = {
        {"insert", false, true, insert(1, "4"), "545"},
        {"insert refused by the validator", false, true, insert(1, "x"), "55"},
        {"delete", false, true, [](QAccessibleInterface* a) { a->editableTextInterface()->deleteText(0, 1); }, "5"},
        {"replace", false, true,
         [](QAccessibleInterface* a) { a->editableTextInterface()->replaceText(0, 2, "12"); }, "12"},
        {"value", false, true, [](QAccessibleInterface* a) { a->setText(QAccessible::Value, "89"); }, "89"},
        {"value refused by the validator", false, true,
         [](QAccessibleInterface* a) { a->setText(QAccessible::Value, "8,9"); }, "55"},
        {"an empty delete deletes nothing", false, true,
         [](QAccessibleInterface* a) { a->editableTextInterface()->deleteText(1, 1); }, "55"},
        {"read only: insert", true, true, insert(0, "1"), "55"},
        {"read only: value", true, true, [](QAccessibleInterface* a) { a->setText(QAccessible::Value, "90"); }, "55"},
        {"read only: delete", true, true,
         [](QAccessibleInterface* a) { a->editableTextInterface()->deleteText(0, 2); }, "55"},
        {"disabled: replace", false, false,
         [](QAccessibleInterface* a) { a->editableTextInterface()->replaceText(0, 2, "12"); }, "55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Box box("55");
        box.edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), box.edit));
        box.edit->setReadOnly(c.readOnly);
        box.edit->setEnabled(c.enabled);
        QSignalSpy edited(box.edit, &QLineEdit::textEdited);
        EXPECT_EQ(box.Heard()->state().readOnly, c.readOnly);
        // The box reports itself editable even when read-only; only the readOnly state changes.
        EXPECT_TRUE(box.Heard()->state().editable) << "a text box to a reader, read only or not";
        c.write(box.Heard());
        EXPECT_EQ(box.edit->text(), c.result);
        // Exactly one textEdited signal when the text changed and none when it stayed "55", so
        // only real changes reach the window as an edit.
        EXPECT_EQ(edited.size(), box.edit->text() == "55" ? 0 : 1) << "heard by the window as an edit";
    }
}

}  // namespace
