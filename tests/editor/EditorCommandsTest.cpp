/*
 * Drives MessageEditor's menu and button handlers against real widgets and fake platform services,
 * and checks both their effect and the (id, parent) pair each one adds to the host's hot list. It
 * covers clearing for a new message and a full round trip into and out of the distress editor. It
 * also covers the editor view's layout, the clipboard, inserted position, speed and vessel lines,
 * code page marks, saving, printing, the don't-send mark and text size steps. cFont's snapping of
 * sizes to its table is tested on its own.
 */
#include <QDir>
#include <QFile>
#include <QTest>

#include "EditorFixture.h"
#include "foundation/IniFile.h"
#include "messages/ui/AddressBookForm.h"
#include "support/DialogueLooks.h"
#include "support/SettleWrites.h"
#include "support/QueuedTexts.h"

using namespace tidepost;

namespace {

using EditorCommandsTest = test::EditorTest;

// This is the one text expected in the error queue after any clipboard failure.
const QString kClipboardError = "Error occurred getting Clipboard. Another program may be accessing it.";

TEST_F(EditorCommandsTest, NewMessageAsksOnlyWhenTheBodyHasText) {
    const struct {
        const char* name;
        QString body;
        bool yes;
        bool asked;
        bool cleared;
    } cases[] = {
        {"empty body, filled header", "", true, false, false},
        {"text, Yes", "Hello", true, true, true},
        {"text, No", "Hello", false, true, false},
    };
    // Each case starts with the same header, and only the body and the answer change between
    // cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list of shown boxes is emptied so that the count checked below belongs to this case
        // alone.
        platform.Boxes.Shown.clear();
        SetBodyText(controls, c.body);
        controls.ToFieldText->setText("Alice;");
        controls.CCFieldText->setText("Bob;");
        controls.SubjectFieldText->setText("Noon");
        // The answer is queued before the click because the question, if asked, is answered at
        // once.
        platform.Boxes.Answer(c.yes ? MsgAnswer::Yes : MsgAnswer::No);
        editor->mnuNewMessage_Click();
        EXPECT_EQ(platform.Boxes.Shown.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(platform.Boxes.Shown.first().text, "Clear Editor?");
            EXPECT_EQ(platform.Boxes.Shown.first().title, "Confirm!");
            EXPECT_EQ(platform.Boxes.Shown.first().buttons, MsgButtons::YesNo);
            // The default button is index 1, which is No.
            EXPECT_EQ(platform.Boxes.Shown.first().defaultButton, 1) << "No, as the exit question";
        }
        // The body ends up empty if it was cleared or was already empty. An empty body means no
        // question, so nothing is cleared and the header stays.
        EXPECT_EQ(Body().isEmpty(), c.cleared || c.body.isEmpty());
        EXPECT_EQ(controls.ToFieldText->text().isEmpty(), c.cleared);
        EXPECT_EQ(controls.SubjectFieldText->text().isEmpty(), c.cleared);
        // Every case records the same hot list entry, whether or not anything was cleared.
        EXPECT_EQ(host.HotList.last(), qMakePair(2013, 0));
        // When no question was asked, the queued answer is still waiting, so it is used up here to
        // keep it from answering the next case.
        if (!c.asked) platform.Boxes.Show({});  // use up the answer nobody asked for
    }
}

TEST_F(EditorCommandsTest, NewMessageFromTheDistressEditorPutsTheHeaderBackFirst) {
    controls.ToFieldText->setText("Alice;");
    controls.SubjectFieldText->setText("Noon");
    SetBodyText(controls, "Body");
    AnswerDistressQuestion(true);  // enter the distress editor
    editor->DistressEditorButton_Click();
    ASSERT_EQ(controls.ToFieldText->text(), "SEARCH & RESCUE;");

    // The check runs at the moment the question is shown, which proves that the saved header is
    // back before the user is asked.
    platform.Boxes.OnShow = [&](const MessageBoxRequest&) {
        EXPECT_EQ(controls.ToFieldText->text(), "Alice;") << "restored before the question";
    };
    platform.Boxes.Answer(MsgAnswer::No);
    editor->mnuNewMessage_Click();
    EXPECT_EQ(platform.Boxes.Shown.last().text, "Clear Editor?");
    EXPECT_EQ(controls.SubjectFieldText->text(), "Noon");
    // Leaving the distress editor drops the priority even though the answer was No.
    EXPECT_EQ(f.gSession.MessagePriority(), 0);
}

TEST_F(EditorCommandsTest, TheDistressEditorRoundTrip) {
    platform.Settings.Save("Tidepost", "Settings", "VesselName", "Nordlys");
    controls.ToFieldText->setText("Alice;");
    controls.CCFieldText->setText("Bob;");
    controls.BccFieldText->setText("Carol;");
    controls.SubjectFieldText->setText("Noon");
    SetBodyText(controls, "Earlier text");

    // No comes first, so the Yes pass below also shows that a refused entry leaves nothing behind.
    AnswerDistressQuestion(false);
    editor->DistressEditorButton_Click();
    EXPECT_EQ(f.gSession.MessagePriority(), 0) << "No keeps the routine editor";
    EXPECT_EQ(controls.ToFieldText->text(), "Alice;");

    AnswerDistressQuestion(true);
    editor->DistressEditorButton_Click();
    EXPECT_EQ(f.gSession.MessagePriority(), 1);
    // Entry 0 comes from the No pass. Entries 1 and 2 are the Yes pass's question and its notice,
    // each stored as title|text.
    ASSERT_EQ(DistressInfoTexts.size(), 3);
    EXPECT_EQ(DistressInfoTexts[1],
              "Continue to Distress Message Editor ?|A message with distress priority will automatically be sent to "
              "Maritime Rescue Coordination Centre (MRCC).\r\n\r\nContinue to Distress Message Editor ?");
    EXPECT_EQ(DistressInfoTexts[2],
              "Important|Please make sure that the distress priority message is written in English.");
    // The first dialog shown belongs to the No pass, so it is skipped.
    EXPECT_EQ(platform.Boxes.DialogsShown.mid(1),
              (QStringList{"DistressEditorInfo1", "DistressEditorInfo2"}));
    EXPECT_EQ(controls.ToFieldText->text(), "SEARCH & RESCUE;");
    EXPECT_TRUE(controls.ToFieldText->isReadOnly());
    EXPECT_TRUE(controls.CCFieldText->text().isEmpty());
    EXPECT_TRUE(controls.SubjectFieldText->text().isEmpty());
    // Every header control except the read-only To field is disabled while the distress editor is
    // active.
    for (QWidget* w : {static_cast<QWidget*>(controls.ToButton), static_cast<QWidget*>(controls.CCButton),
                       static_cast<QWidget*>(controls.BccButton), static_cast<QWidget*>(controls.CCFieldText),
                       static_cast<QWidget*>(controls.SubjectFieldText), static_cast<QWidget*>(controls.AddrbookButton)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // No mobile number was set, so it reads 0, and there is no position line, as in the unlinked
    // case.
    EXPECT_EQ(Body(), "Mobile No.: 0\r\nVessel name: Nordlys\r\nEarlier text")
        << "inserted at the start, the old text below";
    EXPECT_TRUE(host.HotList.contains(qMakePair(2002, 0)));

    // Alt+C still opens the address book, and its OK returns to the distress editor.
    int key = 67;
    // Key 67 ('C') with shift state 4 is the Alt+C of the comment above.
    editor->HandleEditorShortcutKeys(key, 4);
    ASSERT_TRUE(ui.AddressBookForms.AddressBookForm.isLoaded());
    ui.AddressBookForms.AddressBookForm.get().OKButton_Click();
    // Confirming the address book does not drop the distress priority.
    EXPECT_EQ(f.gSession.MessagePriority(), 1);

    // A second click asks nothing; the editor view puts the header back.
    const qsizetype shown = platform.Boxes.DialogsShown.size();
    editor->DistressEditorButton_Click();
    // Once the editor is in distress mode, clicking the button again shows no dialog.
    EXPECT_EQ(platform.Boxes.DialogsShown.size(), shown);
    // The routine editor button restores all four saved header fields, re-enables the controls and
    // empties the saved To text.
    editor->EditorButton_Click();
    EXPECT_EQ(f.gSession.MessagePriority(), 0);
    EXPECT_EQ(controls.ToFieldText->text(), "Alice;");
    EXPECT_EQ(controls.CCFieldText->text(), "Bob;");
    EXPECT_EQ(controls.BccFieldText->text(), "Carol;");
    EXPECT_EQ(controls.SubjectFieldText->text(), "Noon");
    EXPECT_FALSE(controls.ToFieldText->isReadOnly());
    EXPECT_TRUE(controls.AddrbookButton->isEnabled());
    EXPECT_TRUE(controls.CCFieldText->isEnabled());
    EXPECT_TRUE(editor->SavedToText.isEmpty());
    EXPECT_EQ(host.HotList.last(), qMakePair(2001, 0));
}

TEST_F(EditorCommandsTest, TheEditorViewIsLaidOutWithRoutinePriority) {
    host.View = 3;
    f.gSession.SetMessagePriority(1);
    // Entering the editor view sets view 0 and the routine priority, then asks the host for
    // set-up, CC/BCC availability and a resize, in that order.
    editor->ChangeViewEditor();
    EXPECT_EQ(host.View, 0);
    EXPECT_EQ(f.gSession.MessagePriority(), 0);
    EXPECT_EQ(host.Calls, (QStringList{"MainFormSetUp", "ApplyIspCcBccAvailability", "Form_Resize"}));
    EXPECT_TRUE(editor->HeaderFieldsEditable());
    host.View = 1;
    // Whether the header can be edited depends only on the current view: the same state is
    // editable in view 0 and not in view 1.
    EXPECT_FALSE(editor->HeaderFieldsEditable());
}

TEST_F(EditorCommandsTest, CutCopyAndPaste) {
    SetBodyText(controls, "Hello world");
    QTextCursor cursor = controls.Editor->textCursor();
    // The selection runs from 5 to 11, which is " world".
    cursor.setPosition(5);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    controls.Editor->setTextCursor(cursor);
    editor->mnuCopy_Click();
    EXPECT_EQ(platform.Clipboard.Content, " world");
    editor->mnuCut_Click();
    EXPECT_EQ(Body(), "Hello");
    EXPECT_EQ(controls.Editor->textCursor().position(), 5);
    // A cut with nothing selected still records a cut in the hot list, which is why 986 appears
    // twice below.
    editor->mnuCut_Click();  // nothing selected: the body stays
    EXPECT_EQ(Body(), "Hello");
    platform.Clipboard.Content = ",\r\nthere";
    editor->mnuPaste_Click();
    // Body reports line breaks as \r\n, so the pasted text comes back unchanged.
    EXPECT_EQ(Body(), "Hello,\r\nthere");
    EXPECT_EQ(host.HotList, (QList<QPair<int, int>>{{987, 0}, {986, 0}, {986, 0}, {988, 0}}));
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

TEST_F(EditorCommandsTest, AClipboardThatFailsChangesNothing) {
    SetBodyText(controls, "Hello world");
    controls.Editor->selectAll();
    platform.Clipboard.Fails = true;
    // All three commands fail here, yet the body, the hot list and the error queue show each one
    // giving up before it does anything.
    editor->mnuCut_Click();
    editor->mnuCopy_Click();
    editor->mnuPaste_Click();
    EXPECT_EQ(Body(), "Hello world");
    EXPECT_TRUE(host.HotList.isEmpty()) << "no use counted";
    // Three failures leave a single queued error text.
    EXPECT_EQ(test::DrainErrorQueue(f), QStringList{kClipboardError}) << "one waiting text is shown once";
}

TEST_F(EditorCommandsTest, InsertedTexts) {
    const struct {
        const char* name;
        // Degrees, minutes and hundredths of a minute, then the hemisphere, first for latitude and
        // then for longitude.
        const char* pos;  // as the position reply gives it
        bool valid;
        void (MessageEditor::*command)();
        QString text;
    } cases[] = {
        {"position", "5 7 3 N 123 45 67 W", true, &MessageEditor::InsertPositionText,
         "Position: 5,7.03N , 123,45.67W\r\n"},
        {"south east", "05 07 30 S 001 00 00 E", true, &MessageEditor::InsertPositionText,
         "Position: 5,7.30S , 1,0.00E\r\n"},
        {"no fix", "5 7 3 N 123 45 67 W", false, &MessageEditor::InsertPositionText, "Position: not available\r\n"},
        {"speed", "5 7 3 N 123 45 67 W", true, &MessageEditor::InsertSpeedCourseText,
         "Speed: 12 knots, Course: 270 deg.\r\n"},
        {"no speed", "5 7 3 N 123 45 67 W", false, &MessageEditor::InsertSpeedCourseText, "Speed: not available\r\n"},
    };
    // In the cases shown, the hundredths are padded to two digits (3 becomes .03) and the leading
    // zeros on degrees and minutes are dropped (001 becomes 1). An invalid fix gives "not
    // available" instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The arguments after the position supply the course (270) and the speed (12) that the
        // speed line prints.
        f.gSession.SetPos(c.pos, "270", "12:00", "12", c.valid);
        SetBodyText(controls, "ab");
        QTextCursor cursor = controls.Editor->textCursor();
        cursor.setPosition(1);
        controls.Editor->setTextCursor(cursor);
        ((*editor).*c.command)();
        EXPECT_EQ(Body(), "a" + c.text + "b");
        // The inserted line break counts as one character in the editor's document, so the caret
        // lands just after the inserted text.
        EXPECT_EQ(controls.Editor->textCursor().position(), 1 + c.text.size() - 1) << "caret after the text";
    }
}

TEST_F(EditorCommandsTest, VesselLines) {
    const struct {
        const char* name;
        QList<QPair<QString, QString>> settings;
        void (MessageEditor::*command)();
        QString text;
        QPair<int, int> counted;
    } cases[] = {
        {"name and comment", {{"VesselName", "Nordlys"}, {"VesselComment", "Bound north"}},
         &MessageEditor::mnuInsertVesselData_Click, "Vessel name: Nordlys\r\nComment: Bound north\r\n", {1997, 1989}},
        {"all six",
         {{"VesselName", "N"}, {"VesselType", "T"}, {"VesselFlag", "F"}, {"VesselDestination", "D"},
          {"VesselCargo", "C"}, {"VesselComment", "K"}},
         &MessageEditor::mnuInsertVesselData_Click,
         "Vessel name: N\r\nVessel type: T\r\nFlag: F\r\nDestination: D\r\nCargo: C\r\nComment: K\r\n", {1997, 1989}},
        {"nothing set", {}, &MessageEditor::mnuInsertVesselData_Click, "", {1997, 1989}},
        {"name only", {{"VesselName", "Nordlys"}, {"VesselType", "Tanker"}}, &MessageEditor::mnuInsertVesselName_Click,
         "Vessel name: Nordlys\r\n", {1996, 1989}},
        {"no name", {}, &MessageEditor::mnuInsertVesselName_Click, "", {1996, 1989}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleting the application's settings keeps the previous case's values from leaking into
        // this one.
        platform.Settings.DeleteApplication("Tidepost");
        for (const auto& [key, value] : c.settings) platform.Settings.Save("Tidepost", "Settings", key, value);
        SetBodyText(controls, "");
        ((*editor).*c.command)();
        EXPECT_EQ(Body(), c.text);
        EXPECT_EQ(host.HotList.last(), c.counted);
    }
}

TEST_F(EditorCommandsTest, ChoosingTheCheckedCodePageAgainConvertsNothing) {
    // The stored code page starts at 1251, so choosing 866 is a real change.
    SetIniValue(f, "[CodePage]", "1251", false);
    const QString cyrillic = QString::fromUtf8("\u041f\u0440\u0438\u0432\u0435\u0442");  // in windows-1251 bytes
    SetBodyText(controls, cyrillic);
    controls.mnuDos866Cyrillic->setCheckable(true);
    controls.mnuWindows1251Cyrillic->setCheckable(true);
    // The trigger imitates a real menu click, which flips the check mark before the handler sees
    // it.
    controls.mnuDos866Cyrillic->trigger();  // Qt flips the mark before the handler runs
    editor->mnuDos866Cyrillic_Click();
    const QString once = Body();
    EXPECT_NE(once, cyrillic);
    EXPECT_EQ(GetIniValue(f, "[CodePage]"), "866");
    EXPECT_TRUE(controls.mnuDos866Cyrillic->isChecked());
    EXPECT_FALSE(controls.mnuWindows1251Cyrillic->isChecked());

    // Choosing the checked item again unchecks it. The handler puts the mark back and leaves the
    // body alone.
    controls.mnuDos866Cyrillic->trigger();  // unchecks it
    editor->mnuDos866Cyrillic_Click();
    EXPECT_EQ(Body(), once) << "converted once";
    EXPECT_TRUE(controls.mnuDos866Cyrillic->isChecked());

    // The other item stores its own code page and takes the mark.
    editor->mnuWindows1251Cyrillic_Click();
    EXPECT_EQ(GetIniValue(f, "[CodePage]"), "1251");
    EXPECT_TRUE(controls.mnuWindows1251Cyrillic->isChecked());
}

TEST_F(EditorCommandsTest, SavingTheEditorWritesTheBodyAndTheFolder) {
    // The saved files folder is set explicitly so that the dialog's starting folder is known.
    f.gSavedFilesDir = platform.DataFolder() + "/";
    const QString path = platform.DataFolder() + "/out/Editor.txt";
    QDir().mkpath(platform.DataFolder() + "/out");
    // The fake file dialog answers with this path.
    platform.Files.Answers = {path};
    controls.Editor->setPlainText("Noon report\nAll well");
    host.View = 1;
    editor->mnuSaveMsg_Click();
    EXPECT_EQ(host.View, 0) << "the editor is shown first";
    // The file is written by the background writer, so the test waits for the writer to finish
    // before reading the file.
    test::SettleDialogue(f);  // the file is the writer's to write
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The editor's \n line break is written to disk as \r\n.
    EXPECT_EQ(file.readAll(), "Noon report\r\nAll well");
    EXPECT_EQ(platform.Files.Requests.first().FileName, "Editor.txt");
    EXPECT_EQ(platform.Files.Requests.first().Title, "Save Editor to file");
    // The folder of the chosen file, with a trailing slash, is stored as the saved files folder.
    EXPECT_EQ(GetIniValue(f, "[Saved files]"), platform.DataFolder() + "/out/");
    EXPECT_EQ(host.HotList.last(), qMakePair(1980, 0));
}

TEST_F(EditorCommandsTest, PrintingTheEditorQueuesItsBodyForTheTransceiver) {
    // The printer path needs the setting, product type 1 and a configured transceiver printer, all
    // at once.
    platform.Settings.Save("Tidepost", "Settings", "UseMesPrinter", "True");
    f.gSession.SetProductType(1);
    link.Transceiver.MesPrinterConfigured = true;
    controls.Editor->setPlainText("A\nB");
    editor->mnuPrintEditor_Click();
    // The body is sent to the transceiver as a file and then printed, and both steps go through
    // the command queue.
    EXPECT_EQ(link.Dialogue.CommandQueue, "\r\ntr tideprnt.txt -b 4\r\nprint tideprnt.txt -d\r\n");
    EXPECT_EQ(link.Transfer.RawTransferText, "A\r\nB");
    EXPECT_EQ(host.HotList.last(), qMakePair(1983, 0));
}

TEST_F(EditorCommandsTest, DontSendTogglesItsMark) {
    controls.mnuDontSendMsg->setCheckable(true);
    // Unlike the code page items, this handler keeps the mark that the trigger flipped, so two
    // clicks toggle it on and then off.
    controls.mnuDontSendMsg->trigger();
    editor->mnuDontSendMsg_Click();
    EXPECT_TRUE(controls.mnuDontSendMsg->isChecked());
    controls.mnuDontSendMsg->trigger();
    editor->mnuDontSendMsg_Click();
    EXPECT_FALSE(controls.mnuDontSendMsg->isChecked());
}

// --- text size ---

TEST(cFontTest, SizesAreTableEntries) {
    // Sizes outside the table are clamped to 8 or 72, and in these cases values in between are
    // raised to the next table entry. Size(int&) also writes the snapped value back into its
    // argument.
    const struct {
        int asked;
        int size;
    } cases[] = {{13, 14}, {5, 8}, {100, 72}, {8, 8}, {72, 72}, {30, 36}, {11, 11}, {-4, 8}};
    for (const auto& c : cases) {
        cFont font;
        int size = c.asked;
        font.Size(size);
        EXPECT_EQ(size, c.size) << c.asked;
        EXPECT_EQ(font.Size(), c.size) << c.asked;
    }
    cFont font;
    EXPECT_EQ(font.Size(), 11);
    int size = 72;
    font.Size(size);
    // Increasing at 72 and decreasing at 8 have no effect, and one step from 72 goes down to 48.
    font.Increase();
    EXPECT_EQ(font.Size(), 72);
    font.Decrease();
    EXPECT_EQ(font.Size(), 48);
    size = 8;
    font.Size(size);
    font.Decrease();
    EXPECT_EQ(font.Size(), 8);
    font.Increase();
    EXPECT_EQ(font.Size(), 9);
}

TEST_F(EditorCommandsTest, TextSizeStepsEnableTheMenuItemsAndAreStored) {
    platform.Settings.Save("Tidepost", "Settings", "MsgFontSize", "48");
    // Applying the stored size sets the editor's font and enables each step item that is not at
    // the end of the table.
    editor->ApplyStoredTextSize();
    EXPECT_EQ(controls.Editor->font().pointSize(), 48);
    EXPECT_TRUE(controls.mnuMsgTextSizeInc->isEnabled());
    EXPECT_TRUE(controls.mnuMsgTextSizeDec->isEnabled());

    editor->mnuMsgTextSizeInc_Click();
    EXPECT_EQ(controls.Editor->font().pointSize(), 72);
    EXPECT_FALSE(controls.mnuMsgTextSizeInc->isEnabled());
    // A step at the top changes nothing, yet it still stores the size and passes it to the viewer,
    // as the 72, 72, 48 below shows.
    editor->mnuMsgTextSizeInc_Click();
    EXPECT_EQ(platform.Settings.Get("Tidepost", "Settings", "MsgFontSize", ""), "72");
    editor->mnuMsgTextSizeDec_Click();
    EXPECT_EQ(controls.Editor->font().pointSize(), 48);
    EXPECT_TRUE(controls.mnuMsgTextSizeInc->isEnabled());
    EXPECT_EQ(platform.Settings.Get("Tidepost", "Settings", "MsgFontSize", ""), "48");
    EXPECT_EQ(host.ViewerSizes, (QList<int>{72, 72, 48}));
    EXPECT_TRUE(host.HotList.isEmpty()) << "the steps count nothing";

    const struct {
        const char* stored;
        int size;
    } stored[] = {{"13", 14}, {"5", 8}, {"100", 72}, {"word", 8}};
    for (const auto& c : stored) {
        platform.Settings.Save("Tidepost", "Settings", "MsgFontSize", c.stored);
        editor->ApplyStoredTextSize();
        EXPECT_EQ(editor->cFont.Size(), c.size) << c.stored;
    }
    int size = 9;
    editor->cFont.Size(size);
    // Reaching 8 disables the decrease item.
    editor->mnuMsgTextSizeDec_Click();
    EXPECT_FALSE(controls.mnuMsgTextSizeDec->isEnabled());
    EXPECT_EQ(editor->cFont.Size(), 8);
}

}  // namespace
