/*
 * Tests of the message editor's To, Cc, Bcc and Subject fields, built on the EditorTest fixture.
 * Most tests call a handler such as AddressFieldKeyDown or SubjectFieldText_KeyDown directly,
 * passing the key by reference; the handler sets it to 0 when it takes the key. Others show the
 * window and send real key or mouse events through QTest. Where the editor acts only after the
 * event loop runs, they wait with qWaitFor. The fixture's host counts sends, hot-list uses and the
 * view shown, and the address book holds Alice, Bob and Carol. The last send test goes all the way
 * to the link's command queue and OUT.IDX.
 */
#include <optional>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

#include "EditorFixture.h"
#include "foundation/Definitions.h"
#include "foundation/IniFile.h"
#include "foundation/IspRecord.h"
#include "foundation/ui/LineEditAccessible.h"
#include "foundation/ui/WindowRoles.h"
#include "messages/SendDialogue.h"
#include "messages/ui/AddressBookForm.h"
#include "messages/ui/AddressNameList.h"
#include "messages/ui/AddressCard.h"
#include "support/SettleWrites.h"
#include "support/AccessibilityEvents.h"
#include "support/QueuedCalls.h"
#include "support/QueuedTexts.h"

using namespace tidepost;

namespace {

using HeaderFieldsTest = test::EditorTest;

// Shift states as the key handlers take them: the cases use a bare 1 for Shift, 2 for Ctrl and 4
// for Alt.
constexpr int kCtrl = 2;
constexpr int kAlt = 4;

// Reads column 0 of each model row as text, in model order, so a dialog's list can be compared
// whole.
QStringList ListTexts(const QAbstractItemView* list) {
    QStringList texts;
    for (int i = 0; i < list->model()->rowCount(); ++i) texts << list->model()->index(i, 0).data().toString();
    return texts;
}

// Landing on To, Cc or Subject by Tab or Shift+Tab, the first time and again: a screen reader is
// told of the focus before the box selects its text and moves its caret. Told the other way
// round, Orca moved to the box unannounced and then took the focus for old news.
TEST_F(HeaderFieldsTest, AScreenReaderHearsOfTheFocusBeforeTheCaret) {
    InstallWindowRoles();
    controls.ToFieldText->setText("Alice;");
    // Cc stays empty: an empty box is entered the same way.
    controls.SubjectFieldText->setText("Position report");
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // from holds the focus before the key, back chooses Shift+Tab, and to is the box that must
    // then have the focus; the starting widgets show that Subject follows Bcc and that ToButton
    // follows Subject.
    struct Case {
        const char* what;
        QWidget* from;
        bool back;  // Shift+Tab
        QLineEdit* to;
    };
    const Case cases[] = {
        {"Shift+Tab to To", controls.CCFieldText, true, controls.ToFieldText},
        {"Tab to Cc", controls.ToFieldText, false, controls.CCFieldText},
        {"Tab to Subject", controls.BccFieldText, false, controls.SubjectFieldText},
        {"Shift+Tab to Subject", controls.ToButton, true, controls.SubjectFieldText},
    };
    // Either event shows the box took its caret after the focus; at least one must be heard
    // besides the single Focus.
    const auto caretOrSelection = [](QAccessible::Event e) {
        return e == QAccessible::TextCaretMoved || e == QAccessible::TextSelectionChanged;
    };
    // The second pass checks a box that has already held the focus once, which must be announced
    // the same way.
    for (int landing = 1; landing <= 2; ++landing)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (landing == 1 ? ", first landing" : ", again"));
            // The focus is moved and its events delivered before the recorder is made, so only the
            // Tab's own events are heard.
            c.from->setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
            test::AccessibilityEvents heard;
            // What the reader's bridge is told, as it is told in the program.
            TellLineEditFocusFirst();
            QTest::keyClick(c.from, Qt::Key_Tab, c.back ? Qt::ShiftModifier : Qt::NoModifier);
            QCoreApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), c.to);
            // Only the events of the box that was landed on count; the first must be Focus, and
            // Focus must come exactly once.
            const std::vector<QAccessible::Event> events = heard.EventsOf(c.to);
            ASSERT_FALSE(events.empty());
            EXPECT_EQ(events.front(), QAccessible::Focus);
            EXPECT_EQ(std::count(events.begin(), events.end(), QAccessible::Focus), 1) << "told once";
            EXPECT_TRUE(std::any_of(events.begin(), events.end(), caretOrSelection)) << "the box did take its caret";
        }
}

// Key codes as the case names give them: 8 Backspace, 13 Enter, 35 End, 36 Home, 37 Left, 40 Down,
// 75 K, 88 X. Backspace takes the last entry, so "A;B;C" becomes "A;B", and "Alice;Bob;" loses
// only its final separator. Ctrl+K or Alt+K writes the names as the book has them, with a
// separator after each, while Shift+K stays a letter.
TEST_F(HeaderFieldsTest, KeysInTheCcAndBccFields) {
    const struct {
        const char* name;
        QString before;
        int key;
        int shift;
        QString after;
        bool consumed;
        int sends;
    } cases[] = {
        {"Backspace removes the last entry", "A;B;C", 8, 0, "A;B", true, 0},
        {"Backspace after a final separator", "Alice;Bob;", 8, 0, "Alice;Bob", true, 0},
        {"Backspace on one name", "A", 8, 0, "", true, 0},
        {"Backspace on nothing", "", 8, 0, "", true, 0},
        {"End is swallowed", "A;", 35, 0, "A;", true, 0},
        {"Home with Shift is swallowed", "A;", 36, 1, "A;", true, 0},
        {"Left is swallowed", "A;", 37, 0, "A;", true, 0},
        {"Down is swallowed", "A;", 40, 0, "A;", true, 0},
        {"Ctrl+Enter sends", "A;", 13, kCtrl, "A;", true, 1},
        {"a letter is typed", "A;", 88, 0, "A;", false, 0},
        {"Ctrl+K normalises", "alice ; bob", 75, kCtrl, "Alice;Bob;", true, 0},
        {"Alt+K normalises", "carol", 75, kAlt, "Carol;", true, 0},
        {"Shift+K is a letter", "carol", 75, 1, "carol", false, 0},
    };
    for (MessageEditor::Field field : {MessageEditor::Cc, MessageEditor::Bcc}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (field == MessageEditor::Cc ? " (Cc)" : " (Bcc)"));
            Field(field)->setText(c.before);
            // Reset for each case so that sends counts only the key under test.
            host.Sends = 0;
            int key = c.key;
            // The key goes by reference; consumed means the handler set it to 0.
            editor->AddressFieldKeyDown(field, key, c.shift);
            EXPECT_EQ(Field(field)->text(), c.after);
            EXPECT_EQ(key == 0, c.consumed);
            EXPECT_EQ(host.Sends, c.sends);
            // Each key that is taken without sending leaves the caret at the end of the text.
            if (c.consumed && c.sends == 0) {
                EXPECT_EQ(Field(field)->cursorPosition(), Field(field)->text().size()) << "caret at the end";
            }
        }
    }
    // Outside the distress editor, none of these keys queues an error text.
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

TEST_F(HeaderFieldsTest, ShortcutsReachTheBodyAndTheAddressBook) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    controls.Editor->setPlainText("line 1\nline 2");
    controls.CCFieldText->setText("Alice;");

    int key = 65;  // Ctrl+A in Cc selects the body, not the Cc text
    editor->AddressFieldKeyDown(MessageEditor::Cc, key, kCtrl);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(test::EditorTest::Body(), "line 1\r\nline 2");
    EXPECT_EQ(SelectedBodyText(controls), "line 1\r\nline 2");
    EXPECT_TRUE(controls.CCFieldText->selectedText().isEmpty());

    // Alt+T, Alt+C and Alt+B open the book tagged TO, CC and BCC, and key 190 with Alt opens it as
    // TO. Alt+B with Bcc hidden, Ctrl+T and a plain C open nothing.
    const struct {
        int key;
        int shift;
        bool bccShown;
        const char* tag;  // "" opens nothing
    } cases[] = {
        {84, kAlt, true, "TO"}, {190, kAlt, true, "TO"}, {67, kAlt, true, "CC"}, {66, kAlt, true, "BCC"},
        {66, kAlt, false, ""},  {84, kCtrl, true, ""},   {67, 0, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " " + c.tag);
        controls.BccFieldText->setVisible(c.bccShown);
        // The form is unloaded before each key, so isLoaded reflects only that key.
        ui.AddressBookForms.AddressBookForm.unload();
        int k = c.key;
        editor->HandleEditorShortcutKeys(k, c.shift);
        const bool opened = ui.AddressBookForms.AddressBookForm.isLoaded();
        EXPECT_EQ(opened, QString(c.tag) != "");
        // The key is taken exactly when the book opened, and left alone otherwise.
        EXPECT_EQ(k == 0, opened);
        if (opened) {
            EXPECT_EQ(ui.AddressBookForms.AddressBookForm.get().Tag, c.tag);
        }
    }
    ui.AddressBookForms.AddressBookForm.unload();
}

// On leaving a field, entries are trimmed, empty entries dropped and names given the book's
// spelling, each followed by a separator. An address is replaced by the name whose entry holds it:
// 4712345 is Bob's Telex entry, so it becomes "Bob;". Blank text becomes empty.
TEST_F(HeaderFieldsTest, LeavingAFieldWritesItsNamesAsTheBookHasThem) {
    const struct {
        QString typed;
        QString after;
    } cases[] = {
        {"alice ; bob", "Alice;Bob;"},
        {"Alice;", "Alice;"},
        {"alice;;bob;", "Alice;Bob;"},
        {"   ", ""},
        {"", ""},
        {"4712345", "Bob;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        controls.CCFieldText->setText(c.typed);
        editor->AddressField_LostFocus(MessageEditor::Cc);
        EXPECT_EQ(controls.CCFieldText->text(), c.after);
    }
    // The book's file is compared byte for byte, so the normalising must not rewrite it.
    EXPECT_EQ(BookBytes(), "Alice:Email:5:alice@example.org\r\nBob:Telex:5:4712345\r\nCarol:Fax:5:4455\r\n")
        << "the book is only read";
}

TEST_F(HeaderFieldsTest, FocusLeavingTheFieldNormalisesItOnceTheFocusHasMoved) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    controls.BccFieldText->setFocus();
    controls.BccFieldText->setText("bob");
    controls.SubjectFieldText->setFocus();
    // Checked straight after the focus moves: the field is rewritten only later, and qWaitFor
    // allows it up to 2000 ms.
    EXPECT_EQ(controls.BccFieldText->text(), "bob") << "not inside the focus change";
    EXPECT_TRUE(QTest::qWaitFor([&] { return controls.BccFieldText->text() == "Bob;"; }, 2000));
}

TEST_F(HeaderFieldsTest, ToIsNotNormalisedInTheDistressEditor) {
    // Priority 1 puts the editor in distress mode, where To is left exactly as typed.
    f.gSession.SetMessagePriority(1);
    controls.ToFieldText->setText("SEARCH & RESCUE;");
    editor->AddressField_LostFocus(MessageEditor::To);
    EXPECT_EQ(controls.ToFieldText->text(), "SEARCH & RESCUE;");
}

TEST_F(HeaderFieldsTest, SubjectKeys) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    controls.SubjectFieldText->setFocus();
    // Enter (13) alone moves the focus to the body after the event loop runs and sends nothing;
    // Ctrl+Enter sends once.
    int key = 13;
    editor->SubjectFieldText_KeyDown(key, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return controls.Editor->hasFocus(); }, 2000));
    EXPECT_EQ(host.Sends, 0);
    key = 13;
    editor->SubjectFieldText_KeyDown(key, kCtrl);
    EXPECT_EQ(host.Sends, 1);
    // Unlike Cc, the Subject field does not take Ctrl+A (65): the key comes back unchanged.
    key = 65;
    editor->SubjectFieldText_KeyDown(key, kCtrl);
    EXPECT_EQ(key, 65) << "the Subject field leaves other keys to the text box";
}

TEST_F(HeaderFieldsTest, CtrlEnterTypedInAFieldSendsOnce) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (QLineEdit* field : {controls.CCFieldText.data(), controls.BccFieldText.data(),
                             controls.SubjectFieldText.data(), controls.ToFieldText.data()}) {
        SCOPED_TRACE(field->objectName().toStdString());
        host.Sends = 0;
        // Real Ctrl+Return events; host.Sends is reset per field, so exactly one send each shows
        // the key is not handled twice.
        QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(host.Sends, 1);
    }
    // Backspace typed in Cc takes the last entry and nothing more.
    controls.CCFieldText->setText("Alice;Bob;");
    QTest::keyClick(controls.CCFieldText, Qt::Key_Backspace);
    EXPECT_EQ(controls.CCFieldText->text(), "Alice;Bob");
    // The second Backspace removes ";Bob", taking "Alice;Bob" down to "Alice".
    QTest::keyClick(controls.CCFieldText, Qt::Key_Backspace);
    EXPECT_EQ(controls.CCFieldText->text(), "Alice");
}

TEST_F(HeaderFieldsTest, TheDistressNoticeIsQueuedOnceForKeysInCcAndBcc) {
    f.gSession.SetMessagePriority(1);
    // Three letters in Cc and Bcc, then one in To, all in distress mode: the queue holds the
    // notice once in all.
    for (int i = 0; i < 3; ++i) {
        int key = 88;
        editor->AddressFieldKeyDown(i == 2 ? MessageEditor::Bcc : MessageEditor::Cc, key, 0);
    }
    int key = 88;
    editor->AddressFieldKeyDown(MessageEditor::To, key, 0);
    EXPECT_EQ(test::DrainErrorQueue(f),
              QStringList{"Distress priority selected; modification of this field is not possible"});
}

TEST_F(HeaderFieldsTest, TheAddressBookDialogListsTheBookAndTheFields) {
    controls.ToFieldText->setText("Alice;Bob;");
    controls.CCFieldText->clear();
    controls.BccFieldText->setText(" Carol ;");
    // View 2 stands for another view; clicking Cc must switch it to 0, the editor, before the
    // dialog opens.
    host.View = 2;
    editor->CCButton_Click();
    EXPECT_EQ(host.View, 0) << "the editor is shown first";
    AddressBookForm& dialog = ui.AddressBookForms.AddressBookForm.get();
    EXPECT_EQ(dialog.Tag, "CC");
    // List1 holds the whole book and List2 to List4 hold To, Cc and Bcc; " Carol ;" is trimmed to
    // "Carol".
    EXPECT_EQ(ListTexts(dialog.List1), (QStringList{"Alice", "Bob", "Carol"}));
    EXPECT_EQ(ListTexts(dialog.List2), (QStringList{"Alice", "Bob"}));
    EXPECT_EQ(dialog.List3->count(), 0);
    EXPECT_EQ(ListTexts(dialog.List4), QStringList{"Carol"});
    EXPECT_FALSE(dialog.isModal());

    // OK writes the lists back into the fields and returns to the editor.
    dialog.List3->addItem("Bob");
    // OK writes List3 back to Cc with a separator per name and leaves To as it was.
    dialog.OKButton_Click();
    EXPECT_EQ(controls.CCFieldText->text(), "Bob;");
    EXPECT_EQ(controls.ToFieldText->text(), "Alice;Bob;");
}

TEST_F(HeaderFieldsTest, ContactsCountsOneUsePerClick) {
    editor->mnuContacts_Click();
    editor->AddrbookButton_Click();
    // The menu item and the button each add one hot-list use of the same pair; both open the book
    // tagged TO.
    EXPECT_EQ(host.HotList, (QList<QPair<int, int>>{{2014, 0}, {2014, 0}}));
    EXPECT_EQ(ui.AddressBookForms.AddressBookForm.get().Tag, "TO");
    ui.AddressBookForms.AddressBookForm.unload();
}

TEST_F(HeaderFieldsTest, ClicksPutTheCaretAtTheEndAndADoubleClickOpensTheBook) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    controls.CCFieldText->setText("Alice;Bob;");
    QTest::mouseClick(controls.CCFieldText, Qt::LeftButton, {}, QPoint(3, 5));
    // Ten is the length of "Alice;Bob;", so the click near the start still leaves the caret at the
    // end once the click has been handled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return controls.CCFieldText->cursorPosition() == 10; }, 2000));

    f.gSession.SetMessagePriority(1);
    QTest::mouseDClick(controls.CCFieldText, Qt::LeftButton, {}, QPoint(3, 5));
    // Runs the calls the double click queued; in distress mode none of them may open the book.
    ASSERT_TRUE(test::RunQueuedCalls());
    EXPECT_FALSE(ui.AddressBookForms.AddressBookForm.isLoaded()) << "not in the distress editor";
    f.gSession.SetMessagePriority(0);
    QTest::mouseDClick(controls.BccFieldText, Qt::LeftButton, {}, QPoint(3, 5));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui.AddressBookForms.AddressBookForm.isLoaded(); }, 2000));
    EXPECT_EQ(ui.AddressBookForms.AddressBookForm.get().Tag, "BCC");
    ui.AddressBookForms.AddressBookForm.unload();
}

// An address typed in a field and saved as a new entry in the card that is offered for it: the
// field then names the entry, and Send sends to the address. A card closed with Cancel leaves the
// typed text as it was.
TEST_F(HeaderFieldsTest, AnAddressSavedInTheOfferedCardIsSentTo) {
    // Sending needs an outbox folder, a default ISP with a Direct address, and a default LES and
    // ISP LES for the last ocean. The ISP's LES is 101 and the default LES is 112.
    const QString outbox = platform.DataFolder() + "/sent items/";
    QDir().mkpath(outbox);
    f.gOutboxDir = outbox;
    SetIniValue(f, "[outbox]", outbox, false);
    SetIniValue(f, "[Default ISP]", "Shore Mail", false);
    IspRecord isp;
    isp.Name = "Shore Mail";
    isp.AddressType = "Direct";
    isp.Address = "5678";
    isp.ToPrefix = "To: ";
    f.gIspList = {isp};
    InitDestinationTypeNames(f);
    f.gConfiguration.SetLastOcean(kOceanAorW);
    f.gConfiguration.SetDefaultLes(kOceanAorW, "112");
    f.gConfiguration.SetDefaultISPLes(kOceanAorW, "101");

    controls.ToFieldText->setText("bob;new@example.org");
    editor->AddressField_LostFocus(MessageEditor::To);
    EXPECT_EQ(BoxTexts(), QStringList{"'new@example.org' will be added to the address book . "});
    AddressCard* card = ui.AddressBookForms.AddressCard.loaded();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->NumberTextField->text(), "new@example.org");
    EXPECT_EQ(controls.ToFieldText->text(), "Bob;new@example.org;");
    card->NameTextField->setText("Newco");
    // OK with a name closes the card and puts the new entry's name in place of the typed address.
    card->OKButton->click();
    EXPECT_FALSE(ui.AddressBookForms.AddressCard.isLoaded());
    EXPECT_EQ(controls.ToFieldText->text(), "Bob;Newco;");

    // Cancel leaves what was typed.
    controls.CCFieldText->setText("other@example.org");
    editor->AddressField_LostFocus(MessageEditor::Cc);
    ASSERT_TRUE(ui.AddressBookForms.AddressCard.isLoaded());
    ui.AddressBookForms.AddressCard.get().CancelButton->click();
    // Cancel keeps the typed address but still adds the separator.
    EXPECT_EQ(controls.CCFieldText->text(), "other@example.org;");
    controls.CCFieldText->clear();

    controls.SubjectFieldText->setText("Noon");
    controls.Editor->setPlainText("All well");
    // The sent items are read, then the send ends once its files and lines are on the disk.
    if (!m.SentItems.Loaded()) test::SettleWrites(f.Writes);
    std::optional<SendEnd> ended;
    // The send first reports Submitting; the callback gets Sent only after the queued writes are
    // on the disk.
    ASSERT_EQ(SendEditorMessage(m, SendingChoices{}, nullptr, [&ended](SendEnd e) { ended = e; }), SendEnd::Submitting);
    test::SettleWrites(f.Writes);
    ASSERT_EQ(ended, SendEnd::Sent);
    const QString queue = link.Dialogue.CommandQueue;
    // Two submissions are queued. One goes through LES 101 with the ISP address 5678, for the
    // e-mail. The other goes through the default LES 112.
    EXPECT_TRUE(queue.contains(QRegularExpression("tx \\S+ -c 101 -s 0 -t 255 -l 0 -e 5678 -n -v\n")))
        << queue.toStdString();
    EXPECT_TRUE(queue.contains(QRegularExpression("tx \\S+ -c 112 -s 0 -t 0 -l 6 -n -v\n"))) << queue.toStdString();
    const QString log = QString::fromLatin1(platform.ReadDataFile("sent items/OUT.IDX"));
    // OUT.IDX records the e-mail address with LES 101 and its type name, and a line naming Newco
    // with the subject Noon.
    EXPECT_TRUE(log.contains(";new@example.org;101;E-Mail 7 Bit;")) << log.toStdString();
    EXPECT_TRUE(log.contains(";Newco;;;Noon\r\n")) << log.toStdString();
    EXPECT_EQ(controls.ToFieldText->text(), "") << "sent";
}

TEST_F(HeaderFieldsTest, TheStatusBarCountsTheBodyWithCrLfLineEnds) {
    controls.Editor->setPlainText("ab\ncd");
    // Panel 3 counts each line end as CR LF: "ab\ncd" holds five characters but counts 6.
    EXPECT_EQ(panels.Panels.value(3), "6");
    controls.Editor->clear();
    EXPECT_EQ(panels.Panels.value(3), "0");
}

TEST_F(HeaderFieldsTest, TypingStopsAtTheLimitButTheProgramsTextIsNotCut) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The limit minus two x's, plus a newline counted as two, fills the body exactly to the limit,
    // so neither typed letter is taken.
    const QString full = QString(EditorWiring::kTypingLimit - 2, 'x') + "\n";  // CR LF counts two
    controls.Editor->setPlainText(full);
    controls.Editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(controls.Editor, "yz");
    EXPECT_EQ(Body().size(), EditorWiring::kTypingLimit);
    // Text set by the program goes past the limit and is kept whole.
    SetBodyText(controls, QString(EditorWiring::kTypingLimit + 10, 'q'));
    EXPECT_EQ(Body().size(), EditorWiring::kTypingLimit + 10);
}

}  // namespace
