/*
 * Tests the message editor's To field and header controls through the EditorTest fixture. It
 * covers key handling in ToFieldText_KeyDown, the rewriting of names on focus loss, the lock under
 * message priority 1, and how EnableEditorGUI and HeaderFieldsEditable depend on priority, view
 * and whether a row is shown. Each test sets the field text or the session priority, calls one
 * editor method, then reads back the widgets and the host's counters. Key codes go in by
 * reference, and the tests check whether the editor set them to 0 to consume them.
 */
#include <QTest>

#include "EditorFixture.h"
#include "foundation/ui/ShownControls.h"
#include "messages/ui/AddressBookForm.h"

using namespace tidepost;

namespace {

using ToFieldTest = test::EditorTest;

// Modifier bits for the shift argument of ToFieldText_KeyDown; the cases OR them with 1, as in
// kCtrl | 1 for the Ctrl+Shift+K case.
constexpr int kCtrl = 2;
constexpr int kAlt = 4;

TEST_F(ToFieldTest, KeyRules) {
    // One row per key: the starting text, the key and modifier mask passed in, the text expected
    // afterwards, and how many sends the host should count.
    const struct {
        const char* name;
        QString before;
        int key;
        int shift;
        QString after;
        int sends;
    } cases[] = {
        {"End dropped", "Alice;", 35, 0, "Alice;", 0},
        {"Home dropped", "Alice;", 36, 0, "Alice;", 0},
        {"Up dropped", "Alice;", 38, 0, "Alice;", 0},
        {"Right dropped", "Alice;", 39, 0, "Alice;", 0},
        {"Backspace after the last name", "ALPHA;BRAVO;", 8, 0, "ALPHA;BRAVO", 0},
        {"Backspace on a name without its separator", "ALPHA;BRAVO", 8, 0, "ALPHA", 0},
        {"Backspace on the only name", "ALPHA", 8, 0, "", 0},
        {"Backspace on a half-typed name", "ALPHA;BR", 8, 0, "ALPHA", 0},
        {"Backspace with Shift", "ALPHA;BR", 8, 1, "ALPHA", 0},
        {"Backspace on nothing", "", 8, 0, "", 0},
        {"Ctrl+Enter sends", "Alice;", 13, kCtrl, "Alice;", 1},
        {"Ctrl+K normalises", "alice ; bob", 75, kCtrl, "Alice;Bob;", 0},
        {"Alt+K normalises", "carol", 75, kAlt, "Carol;", 0},
        {"Ctrl+Shift+K is passed on", "carol", 75, kCtrl | 1, "carol", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controls.ToFieldText->setText(c.before);
        // The cursor starts at 0, so the end-of-text check below shows that the editor moved it
        // there itself.
        controls.ToFieldText->setCursorPosition(0);
        // Reset per case, so only a case whose key sends can show a count of 1.
        host.Sends = 0;
        // Copied because the editor takes the key by reference and may zero it.
        int key = c.key;
        editor->ToFieldText_KeyDown(key, c.shift);
        EXPECT_EQ(controls.ToFieldText->text(), c.after);
        EXPECT_EQ(host.Sends, c.sends);
        // Every case except Ctrl+Shift+K must consume its key; that one case must pass the key on
        // unchanged.
        if (c.key != 75 || c.shift != (kCtrl | 1)) {
            EXPECT_EQ(key, 0) << "the key has no further effect";
            // Backspace and K rewrite the text; the cursor must then sit at its end, e.g. position
            // 10 after "alice ; bob" becomes "Alice;Bob;".
            if (c.key == 8 || c.key == 75) {
                EXPECT_EQ(controls.ToFieldText->cursorPosition(), controls.ToFieldText->text().size());
            }
        } else {
            EXPECT_EQ(key, 75);
        }
    }
}

TEST_F(ToFieldTest, LeavingTheFieldWritesTheNamesAsTheBookHasThem) {
    // Whitespace around names is dropped and casing follows the book, e.g. "ALICE;carol ;" becomes
    // "Alice;Carol;"; blank or empty input leaves the field empty.
    for (const auto& [typed, after] : {std::pair<QString, QString>{"alice ; bob", "Alice;Bob;"},
                                       {"ALICE;carol ;", "Alice;Carol;"},
                                       {"  ", ""},
                                       {"", ""}}) {
        SCOPED_TRACE(typed.toStdString());
        controls.ToFieldText->setText(typed);
        editor->ToFieldText_LostFocus();
        EXPECT_EQ(controls.ToFieldText->text(), after);
    }
}

TEST_F(ToFieldTest, TheDistressAddressIsLocked) {
    // The priority is set before EnableEditorGUI so that the lock is applied while the field is
    // disabled.
    f.gSession.SetMessagePriority(1);
    controls.ToFieldText->setText("SEARCH & RESCUE;");
    editor->EnableEditorGUI(false);
    for (const auto& [key, shift] : {std::pair{8, 0}, {75, kCtrl}, {75, kAlt}, {37, 0}}) {
        SCOPED_TRACE(key);
        int code = key;
        editor->ToFieldText_KeyDown(code, shift);
        EXPECT_EQ(controls.ToFieldText->text(), "SEARCH & RESCUE;");
    }
    // Losing focus and double-clicking must not rewrite the locked text either.
    editor->ToFieldText_LostFocus();
    editor->AddressField_DblClick(MessageEditor::To);
    EXPECT_EQ(controls.ToFieldText->text(), "SEARCH & RESCUE;");
    EXPECT_FALSE(ui.AddressBookForms.AddressBookForm.isLoaded()) << "a double-click opens no book";

    // Alt+T still reaches the To button's command.
    int code = 84;
    editor->ToFieldText_KeyDown(code, kAlt);
    EXPECT_TRUE(ui.AddressBookForms.AddressBookForm.isLoaded());
    ui.AddressBookForms.AddressBookForm.unload();
}

TEST_F(ToFieldTest, EnableEditorGuiByPriority) {
    for (quint8 priority : {0, 1}) {
        for (bool enable : {false, true}) {
            SCOPED_TRACE(std::to_string(priority) + (enable ? " enable" : " disable"));
            f.gSession.SetMessagePriority(priority);
            editor->EnableEditorGUI(enable);
            for (QWidget* w : {static_cast<QWidget*>(controls.ToButton), static_cast<QWidget*>(controls.CCButton),
                               static_cast<QWidget*>(controls.BccButton), static_cast<QWidget*>(controls.CCFieldText),
                               static_cast<QWidget*>(controls.BccFieldText), controls.SubjectLabel.data(),
                               static_cast<QWidget*>(controls.SubjectFieldText)})
                EXPECT_EQ(w->isEnabled(), enable) << w->objectName().toStdString();
            const bool distress = priority == 1;
            // Under priority 1 the field turns read-only instead of disabled, so it stays enabled
            // while its text cannot change.
            EXPECT_EQ(controls.ToFieldText->isReadOnly(), distress);
            EXPECT_TRUE(controls.ToFieldText->isEnabled()) << "the To field itself is never disabled";
            EXPECT_EQ(controls.AddrbookButton->isEnabled(), !distress);
            const QColor text = controls.ToFieldText->palette().color(QPalette::Text);
            // The To field and the editor body both turn red only under priority 1.
            EXPECT_EQ(text == QColor(Qt::red), distress);
            EXPECT_EQ(controls.Editor->palette().color(QPalette::Text) == QColor(Qt::red), distress);
        }
    }
}

// The main window hides the Cc row (and the Subject row in other views); the editor's enabling
// must not wake a hidden row, and a row shown again takes what the editor last allowed.
TEST_F(ToFieldTest, AHiddenHeaderRowStaysDisabledUntilShown) {
    QWidget* row[] = {controls.CCButton, controls.CCFieldText, controls.SubjectLabel.data(), controls.SubjectFieldText};
    for (QWidget* w : row) SetControlShown(w, false);
    editor->EnableEditorGUI(true);
    for (QWidget* w : row) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QWidget* w : row) SetControlShown(w, true);
    for (QWidget* w : row) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // The second half hides the row before disabling: showing it again must restore that disabled
    // state, not enable it.
    for (QWidget* w : row) SetControlShown(w, false);
    editor->EnableEditorGUI(false);
    for (QWidget* w : row) SetControlShown(w, true);
    for (QWidget* w : row) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(ToFieldTest, HeaderFieldsAreEditableOnlyInTheRoutineEditorView) {
    // Six views by two priorities: only view 0 with priority 0 of the 12 combinations allows
    // editing.
    for (int view = 0; view <= 5; ++view) {
        for (quint8 priority : {0, 1}) {
            host.View = view;
            f.gSession.SetMessagePriority(priority);
            EXPECT_EQ(editor->HeaderFieldsEditable(), view == 0 && priority == 0) << view << " " << int(priority);
        }
    }
}

}  // namespace
