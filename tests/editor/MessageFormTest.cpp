/*
 * Drives the message viewer window through the ViewerFixture: each test writes message and index
 * files into the platform's data folder, opens a message with Open or LoadText, and checks the
 * window, the index file, queued notices and stored settings. Opening an inbox or EGC message
 * rewrites the read field of every index line naming that file. Sent-items lines are left as they
 * are. Failures to read the message or store the mark become queued notices, and the message still
 * shows where it can. Tests that hang the data folder check that reads stay off the window thread
 * and that only the latest load asked for is shown.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <optional>

#include "ViewerFixture.h"
#include "foundation/GeneralRoutines.h"
#include "foundation/ui/OpenForms.h"
#include "foundation/FileDialogStart.h"
#include "support/ClockDrivenTimers.h"
#include "support/DialogueLooks.h"
#include "support/FailingStaging.h"
#include "support/HungFolder.h"
#include "support/SettleWrites.h"

namespace tidepost::test {
namespace {

struct MessageFormTest : ViewerFixture {};

// Two inbox index lines, colon-separated, each with its read field No just before the file name;
// tests that open 26120101.in expect only the first line to change and the second to keep No.
const QByteArray kInboxIdx =
    "0001.in:101:Routine:IA5:2026-12-01 10:15:120:REF1:Normal:No:26120101.in\r\n"
    "0002.in:101:Routine:IA5:2026-12-01 10:16:120:REF2:Normal:No:26120102.in\r\n";

TEST_F(MessageFormTest, OpeningMarksOnlyTheReadFieldOfTheMatchingLines) {
    // One row of the table: the index name is given per case so its letter case can vary, type
    // picks the message kind and the file extension, and before and after are the whole index
    // contents around the open.
    struct Case {
        const char* what;
        const char* folder;
        const char* index;
        long type;
        QByteArray before;
        QByteArray after;
    };
    // The read field is set only on lines whose last field is exactly the opened name. No is
    // matched in any letter case, and an existing YES is kept as written. Extra middle fields
    // survive, a final line without CRLF is handled, and xm.in is not taken for m.in. EGC lines
    // carry the read field eleventh, so a No in the tenth stays; the semicolon-separated
    // sent-items line is not rewritten.
    const Case cases[] = {
        {"inbox, No", "Inbox", "in.idx", 1,
         "a:101:R:IA5:2026-12-01 10:15:12:REF:N:No:m.in\r\nb:101:R:IA5:2026-12-01 10:16:12:REF:N:No:o.in\r\n",
         "a:101:R:IA5:2026-12-01 10:15:12:REF:N:Yes:m.in\r\nb:101:R:IA5:2026-12-01 10:16:12:REF:N:No:o.in\r\n"},
        {"inbox, nO in any case", "Inbox", "in.idx", 1, "a:1:R:B:d 1:2:3:R:N:nO:m.in\r\n",
         "a:1:R:B:d 1:2:3:R:N:Yes:m.in\r\n"},
        {"inbox, already Yes", "Inbox", "in.idx", 1, "a:1:R:B:d 1:2:3:R:N:YES:m.in\r\n",
         "a:1:R:B:d 1:2:3:R:N:YES:m.in\r\n"},
        {"inbox, several matching lines", "Inbox", "IN.IDX", 1,
         "a:1:R:B:d 1:2:3:R:N:No:m.in\r\nb:1:R:B:d 1:2:3:R:N:No:m.in\r\nc:1:R:B:d 1:2:3:R:N:No:x.in",
         "a:1:R:B:d 1:2:3:R:N:Yes:m.in\r\nb:1:R:B:d 1:2:3:R:N:Yes:m.in\r\nc:1:R:B:d 1:2:3:R:N:No:x.in"},
        {"inbox, a line of 13 fields keeps every field", "Inbox", "in.idx", 1,
         "a:1:R:B:d 1:2:3:R:N:No:extra:more:m.in\r\n", "a:1:R:B:d 1:2:3:R:N:Yes:extra:more:m.in\r\n"},
        {"inbox, a name only ending like the file", "Inbox", "in.idx", 1, "a:1:R:B:d 1:2:3:R:N:No:xm.in\r\n",
         "a:1:R:B:d 1:2:3:R:N:No:xm.in\r\n"},
        {"EGC, field 11", "Egc", "egc.idx", 3, "EGC.1:101:31:0:0:2026-12-01 10:15:99:12:00:No:m.egc\r\n",
         "EGC.1:101:31:0:0:2026-12-01 10:15:99:12:00:Yes:m.egc\r\n"},
        {"EGC, No in field 10 is not the read field", "Egc", "egc.idx", 3, "E:1:3:0:0:d 1:9:No:0:0:m.egc\r\n",
         "E:1:3:0:0:d 1:9:No:0:0:m.egc\r\n"},
        {"sent items, unchanged", "Sent items", "OUT.IDX", 2, "m.out;a;b;c;d;e;f;REF;Delivered;No\n",
         "m.out;a;b;c;d;e;f;REF;Delivered;No\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Type 1 gives in, 2 gives out and any other value egc, so the message file is always
        // m.<ext>.
        const QString ext = c.type == 1 ? "in" : c.type == 2 ? "out" : "egc";
        const QString file = "m." + ext;
        platform.WriteDataFile(QString(c.folder) + "/" + file, "Text of the message");
        platform.WriteDataFile(QString(c.folder) + "/" + c.index, c.before);

        EXPECT_TRUE(Open(Folder(c.folder), file, c.type, true, false));
        EXPECT_EQ(platform.ReadDataFile(QString(c.folder) + "/" + c.index), c.after);
        // No <ext>.bak may be left beside the index after opening, whether the index changed or
        // not.
        EXPECT_FALSE(QFileInfo::exists(Folder(c.folder) + "/" + ext + ".bak"));
        EXPECT_TRUE(Form().isVisible());
        EXPECT_EQ(Form().windowTitle(), "Message: " + file);
        EXPECT_TRUE(DrainErrorQueue(f).isEmpty());
        // The index is removed so the next case starts without it; the message file is simply
        // written over by the next case.
        QFile::remove(Folder(c.folder) + "/" + c.index);
    }
}

// The index copy lands on a full disk: the message is shown, the index stays as it was, and the
// operator is told that the read mark was not stored.
TEST_F(MessageFormTest, AFullDiskKeepsTheIndexAndReportsTheMarkNotStored) {
    platform.WriteDataFile("Inbox/26120101.in", "Text of the message");
    platform.WriteDataFile("Inbox/in.idx", kInboxIdx);
    // While this object lives, staging the rewrite of in.idx by way of in.bak fails with ENOSPC.
    const test::FailingStaging full(Folder("Inbox") + "/in.idx", ENOSPC, Folder("Inbox") + "/in.bak");

    EXPECT_TRUE(Open(f.gInboxDir, "26120101.in", 1));
    EXPECT_TRUE(Form().isVisible());
    // The index reads back byte for byte as written, so the failed copy left no partial content
    // behind.
    EXPECT_EQ(platform.ReadDataFile("Inbox/in.idx"), kInboxIdx);
    const QStringList queued = DrainErrorQueue(f);
    ASSERT_EQ(queued.size(), 1);
    // The notice carries the routine prefix with its quoted error number and must name in.idx, so
    // the operator knows which file kept its old mark.
    EXPECT_TRUE(queued[0].startsWith("(MessageForm.LoadText) Error '61': ")) << queued[0].toStdString();
    EXPECT_TRUE(queued[0].contains("in.idx")) << queued[0].toStdString();
}

// A message file gone from its folder is told; the window that opened for it goes again, and one
// that showed a message shows it again, as it was.
TEST_F(MessageFormTest, MissingMessageFileQueuesANoticeAndKeepsWhatWasShown) {
    platform.WriteDataFile("Inbox/in.idx", kInboxIdx);
    // Opened from nothing, a missing file makes the open fail and leaves no form loaded; the index
    // is untouched and exactly one notice is queued.
    EXPECT_FALSE(Open(f.gInboxDir, "gone.in", 1, true, true));
    EXPECT_FALSE(viewer.Form.isLoaded()) << "opened for it, the window went again";
    EXPECT_EQ(platform.ReadDataFile("Inbox/in.idx"), kInboxIdx);
    EXPECT_EQ(DrainErrorQueue(f).size(), 1);

    // Second half: an EGC message is shown first, so the failed inbox open afterwards must bring
    // back its text, title, path, type and enabled commands.
    platform.WriteDataFile("Egc/egc.idx", "");
    platform.WriteDataFile("Egc/m.egc", "An EGC");
    ASSERT_TRUE(Open(f.gEgcDir, "m.egc", 3, false, true));
    EXPECT_FALSE(Open(f.gInboxDir, "gone.in", 1, true, true));
    ASSERT_TRUE(viewer.Form.isLoaded());
    EXPECT_TRUE(Form().isVisible());
    EXPECT_EQ(Form().findChild<QPlainTextEdit*>("MessageText")->toPlainText(), "An EGC");
    EXPECT_EQ(Form().windowTitle(), "Message: m.egc");
    EXPECT_EQ(Form().FilePath(), f.gEgcDir + "/m.egc");
    EXPECT_EQ(Form().MessageType(), 3);
    for (const char* name : {"PrintButton", "SaveButton", "ForwardButton"})
        EXPECT_TRUE(Form().findChild<QWidget*>(name)->isEnabled()) << name;
    EXPECT_EQ(platform.ReadDataFile("Inbox/in.idx"), kInboxIdx);
    const QStringList queued = DrainErrorQueue(f);
    ASSERT_EQ(queued.size(), 1);
    // The exact notice text, with CRLF between its two sentences and the full path in quotes.
    EXPECT_EQ(queued[0], "'" + f.gInboxDir + "/gone.in' Does not exist!\r\n"
                         "The file might have been manually deleted by operator.");
}

// The read mark cannot be stored without an index: the message is shown all the same, and the
// operator learns that the mark was not kept.
TEST_F(MessageFormTest, AMissingIndexKeepsNoMarkButTheMessageShows) {
    platform.WriteDataFile("Inbox/m.in", "text");
    EXPECT_TRUE(Open(f.gInboxDir, "m.in", 1));
    EXPECT_TRUE(Form().isVisible());
    const QStringList queued = DrainErrorQueue(f);
    ASSERT_EQ(queued.size(), 1);
    // The notice starts with the routine prefix and ends with the index path it tried to save.
    EXPECT_TRUE(queued[0].startsWith("(MessageForm.LoadText) Error '53': ")) << queued[0].toStdString();
    EXPECT_TRUE(queued[0].endsWith("Could not save the file '" + f.gInboxDir + "/in.idx'.")) << queued[0].toStdString();
    // The failed mark must not create an index file either.
    EXPECT_FALSE(QFileInfo::exists(f.gInboxDir + "/in.idx"));
}

TEST_F(MessageFormTest, EmptyMessageOpens) {
    platform.WriteDataFile("Inbox/in.idx", "");
    platform.WriteDataFile("Inbox/empty.in", "");
    // For each wrap setting the form is unloaded first, so the next Open builds it again and reads
    // WrapText anew.
    for (const char* wrap : {"0", "1"}) {
        SCOPED_TRACE(wrap);
        platform.Settings.Save("Tidepost", "MessageForm", "WrapText", wrap);
        viewer.Form.unload();
        EXPECT_TRUE(Open(f.gInboxDir, "empty.in", 1));
        EXPECT_TRUE(Form().isVisible());
        // The resize comes after opening so any rewrap on the new width also runs on the empty
        // text; trimmed() allows whitespace that rewrap may leave.
        Form().resize(800, 500);
        EXPECT_EQ(Form().findChild<QPlainTextEdit*>("MessageText")->toPlainText().trimmed(), "");
    }
}

// The window opens on the message, not on the row of commands above it: the operator reads
// at once, and Tab goes on to the commands.
TEST_F(MessageFormTest, OpensWithTheTextHoldingTheKeyboard) {
    platform.WriteDataFile("Inbox/in.idx", kInboxIdx);
    platform.WriteDataFile("Inbox/26120101.in", "Text of the message");
    ASSERT_TRUE(Open(f.gInboxDir, "26120101.in", 1));
    // Focus is checked only once the window is active, since QApplication::focusWidget reports the
    // focus of the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    auto* text = Form().findChild<QPlainTextEdit*>("MessageText");
    EXPECT_EQ(QApplication::focusWidget(), text);

    // Stepping on to the next message leaves the keyboard where the operator put it.
    QWidget* print = Form().findChild<QWidget*>("PrintButton");
    // Focus is moved by hand, then a second message is loaded into the same visible form; the load
    // must not pull the focus back to the text.
    print->setFocus();
    platform.WriteDataFile("Inbox/26120102.in", "Another text");
    ASSERT_TRUE(Open(f.gInboxDir, "26120102.in", 1));
    EXPECT_EQ(QApplication::focusWidget(), print);

    // Closed and opened again, it is on the text again.
    Form().hide();
    ASSERT_TRUE(Open(f.gInboxDir, "26120101.in", 1));
    EXPECT_EQ(Form().focusWidget(), text) << "what takes the keyboard when the window is active";
}

TEST_F(MessageFormTest, OpeningRemovesTheNewMessageIcon) {
    // Both the stored flag and the tray show the new-message icon before the open.
    f.Windows.TrayIconShown = true;
    platform.Tray.Visible = true;
    // The file does not exist, so the open fails; the icon must go all the same, and the notice
    // this queues is drained and ignored.
    Open(f.gInboxDir, "none.in", 1);
    DrainErrorQueue(f);
    EXPECT_FALSE(platform.Tray.Visible);
    EXPECT_FALSE(f.Windows.TrayIconShown);
}

TEST_F(MessageFormTest, WrapFollowsTheWidthAndTheTextSize) {
    // Forty repeats of "word " make one 200-character line with no break, long enough to wrap at
    // the width set below.
    QString word = "word ";
    platform.WriteDataFile("Inbox/in.idx", "");
    platform.WriteDataFile("Inbox/m.in", word.repeated(40).toLatin1());
    platform.Settings.Save("Tidepost", "MessageForm", "WrapText", "1");
    // WrapText 1 and text size 11 are set before the form is built, so the checkbox must already
    // be ticked before any message is opened.
    host.Size = 11;
    MessageForm& m = Form();
    ASSERT_TRUE(m.findChild<QCheckBox*>("CheckWrap")->isChecked());
    Open(f.gInboxDir, "m.in", 1);
    auto* text = m.findChild<QPlainTextEdit*>("MessageText");
    text->resize(600, 200);  // 9000 twips
    // CalcNewTextWidth is called directly to rewrap at the new width; at 600 pixels and size 11
    // every line must hold at most 63 characters and the first more than 55, so breaks fall near
    // the box width rather than early.
    m.CalcNewTextWidth();
    const QStringList lines = text->toPlainText().split('\n');
    for (const QString& line : lines) EXPECT_LE(line.size(), 63);
    EXPECT_GT(lines.first().size(), 55);

    // Unticking brings back the original single line exactly, trailing space included, and stores
    // WrapText 0.
    m.findChild<QCheckBox*>("CheckWrap")->setChecked(false);
    EXPECT_EQ(text->toPlainText(), word.repeated(40));
    EXPECT_EQ(platform.Settings.Get("Tidepost", "MessageForm", "WrapText", ""), "0");
}

// "Wrap text" shows the message's words as they came, none run into the next, and the signature
// keeps its lines, at the standard width and at the width of the text box: also where the lines
// of a text wrapped wider than the box are joined again.
TEST_F(MessageFormTest, WrapKeepsEveryWordApartAndTheSignatureOnItsLines) {
    // The signature starts with CRLF, so after any rewrap it must still come out as its own two
    // lines.
    const QString signature = "\r\nMaster\r\nMV Nordic Star";
    // The first message is one long line. The second is already broken with CRLF at close to
    // seventy characters, wider than the narrow box, so the wrap has to join those lines and break
    // them again without fusing words at the old breaks.
    const QString messages[] = {
        "Arriving at the pilot station at 0600 UTC on the 14th, requesting pilot and two tugs" + signature,
        "Arriving at the pilot station at 0600 UTC on the 14th, requesting two\r\n"
        "tugs and a pilot boat at the fairway buoy, and the agent on the quay at\r\n"
        "berth 7 with the customs officer and the surveyor on the same morning\r\n"
        "for the inspection of the cargo holds.\r\n" +
            signature,
    };
    platform.Settings.Save("Tidepost", "MessageForm", "WrapText", "1");
    host.Size = 11;
    for (const QString& message : messages) {
        SCOPED_TRACE(message.toStdString());
        platform.WriteDataFile("Inbox/in.idx", "");
        platform.WriteDataFile("Inbox/m.in", message.toLatin1());
        MessageForm& m = Form();
        Open(f.gInboxDir, "m.in", 1);
        auto* text = m.findChild<QPlainTextEdit*>("MessageText");
        // Reduces a text to its words joined by single spaces, so two texts differ only if words
        // were lost, fused or reordered, not where the lines break.
        const auto words = [](const QString& text) {
            return text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts).join(u' ').toStdString();
        };
        // Width 0 checks the text as opened; 600 and then 300 pixels rewrap it narrower each time.
        for (const int width : {0, 600, 300}) {
            SCOPED_TRACE(width);
            if (width > 0) {
                text->resize(width, 200);
                m.CalcNewTextWidth();
            }
            const QString shown = text->toPlainText();
            EXPECT_EQ(words(shown), words(message)) << shown.toStdString();
            // toPlainText gives plain newlines, so the CRLF lines of the signature are matched
            // with \n at the end.
            EXPECT_TRUE(shown.trimmed().endsWith("\nMaster\nMV Nordic Star")) << shown.toStdString();
        }
        // Unloading and flushing deferred deletes makes the next message open in a newly built
        // form.
        viewer.Form.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MessageFormTest, ControlKeysInTheText) {
    platform.WriteDataFile("Inbox/in.idx", "");
    platform.WriteDataFile("Inbox/m.in", "some text");
    MessageForm& m = Form();
    Open(f.gInboxDir, "m.in", 1);
    auto* text = m.findChild<QPlainTextEdit*>("MessageText");
    // Ctrl+Shift+A must not select; only plain Ctrl+A selects the whole text.
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(text->textCursor().hasSelection());
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(text->textCursor().selectedText(), "some text");
    // Of Ctrl+F1 and Ctrl+Alt+F1, exactly one counts as a decrease of the text size on the host.
    QTest::keyClick(text, Qt::Key_F1, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_F1, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(host.Decreases, 1);
}

TEST_F(MessageFormTest, CodePageListOnlyInRussian) {
    // In the default language the code page list is both hidden and disabled.
    EXPECT_TRUE(Form().findChild<QComboBox*>("SelectCodePage")->isHidden());
    EXPECT_FALSE(Form().findChild<QComboBox*>("SelectCodePage")->isEnabled());
    // The form is unloaded and its deletion flushed, so it is built again under the language id
    // and ANSI codec set below.
    viewer.Form.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    f.Strings.CurrentLanguageId = 1049;
    platform.Os.Codec = AnsiCodec("windows-1251");
    platform.WriteDataFile("Inbox/in.idx", "");
    platform.WriteDataFile("Inbox/m.in", "\x8f\xe0\xa8\xa2\xa5\xe2");  // "Привет" in IBM866
    MessageForm& m = Form();
    auto* list = m.findChild<QComboBox*>("SelectCodePage");
    ASSERT_FALSE(list->isHidden());
    EXPECT_TRUE(list->isEnabled());
    // Built in that setting, the list is shown, enabled and holds two entries.
    EXPECT_EQ(list->count(), 2);
    Open(f.gInboxDir, "m.in", 1);
    // Right after opening, the unwrapped text equals the raw text, with no conversion yet.
    EXPECT_EQ(m.UnwrappedText(), m.RawText());
    // Picking the second entry and calling the change handler directly converts the text; encoded
    // with the windows-1251 codec it must give exactly these bytes.
    list->setCurrentIndex(1);
    m.SelectCodePage_Change();
    EXPECT_EQ(platform.Os.Codec.Encode(m.UnwrappedText()), QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2"));
}

TEST_F(MessageFormTest, TilingOnANarrowScreen) {
    screen.screen = QSize(1024, 768);  // 15360 twips wide
    QWidget main;
    // A plain widget stands in as the main window that the tile commands place next to the form.
    mainForm.Window = &main;
    MessageForm& m = Form();
    // Side by side: the form starts where the main window ends, 533 pixels in, and the widths 533
    // and 491 add up to the 1024-pixel screen, both at the 720-pixel height the asserts take as
    // the work area.
    m.HTileButton_Click();
    EXPECT_EQ(m.frameGeometry().left(), 533);   // 7990 twips
    EXPECT_EQ(m.frameGeometry().width(), 491);  // 7370 twips
    EXPECT_EQ(m.frameGeometry().height(), 720);
    EXPECT_EQ(main.frameGeometry().width(), 533);
    EXPECT_EQ(main.frameGeometry().height(), 720);

    // Stacked: the form spans the full width at 0.4 of 720, which is 288 pixels, against the
    // bottom, and the main window keeps the 432 above it.
    m.VTileButton_Click();
    EXPECT_EQ(m.frameGeometry().width(), 1024);
    EXPECT_EQ(m.frameGeometry().height(), 288);  // 0.4 of the work area
    EXPECT_EQ(m.frameGeometry().top(), 720 - 288);
    EXPECT_EQ(main.frameGeometry().height(), 720 - 288);
}

TEST_F(MessageFormTest, ForwardAsksOnlyWhenTheEditorHoldsText) {
    // References let the test read and reset the host's editor text and view count as Forward
    // changes them.
    QString& editor = host.Editor;
    const int& editorViews = host.EditorViews;
    platform.WriteDataFile("Inbox/in.idx", "");
    platform.WriteDataFile("Inbox/m.in", "incoming");

    // With an empty editor, Forward copies the text without asking, shows the editor once and
    // unloads the viewer.
    Open(f.gInboxDir, "m.in", 1);
    Form().ForwardButton_Click();
    EXPECT_EQ(editor, "incoming");
    EXPECT_EQ(editorViews, 1);
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    EXPECT_FALSE(viewer.Form.isLoaded());

    // With a draft in the editor, both No and Cancel leave the draft and keep the viewer loaded
    // and visible.
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Cancel}) {
        editor = "draft";
        Open(f.gInboxDir, "m.in", 1);
        platform.Boxes.Answer(answer);
        Form().ForwardButton_Click();
        EXPECT_EQ(editor, "draft");
        EXPECT_TRUE(viewer.Form.isLoaded());
        EXPECT_TRUE(Form().isVisible());
    }
    // The form from the Cancel pass is still open, so Yes is tried on it directly and replaces the
    // draft after the box titled as checked.
    platform.Boxes.Answer(MsgAnswer::Yes);
    Form().ForwardButton_Click();
    EXPECT_EQ(editor, "incoming");
    EXPECT_EQ(platform.Boxes.Shown.last().title, "Replace text in Editor ?");
}

TEST_F(MessageFormTest, SaveWritesTheTextAsStored) {
    platform.WriteDataFile("Egc/egc.idx", "");
    // The stored text has a bare \n and a byte above 127; saving must write CRLF and keep that
    // byte unchanged, over the old file.
    platform.WriteDataFile("Egc/m.egc", "line one\nline two \xe9");
    // The file dialog answers with this path, where a file already exists.
    platform.Files.Answers = {Folder("Drafts") + "/saved.txt"};
    platform.WriteDataFile("Drafts/saved.txt", "old");
    Open(f.gEgcDir, "m.egc", 3);
    Form().SaveButton_Click();
    // SettleDialogue lets the dialog's start and answer complete before the saved file is read.
    SettleDialogue(f);
    EXPECT_EQ(platform.ReadDataFile("Drafts/saved.txt"), QByteArray("line one\r\nline two \xe9"));
    ASSERT_EQ(platform.Files.Requests.size(), 1);
    const SaveFileRequest& asked = platform.Files.Requests[0];
    EXPECT_EQ(asked.Filters, (QStringList{"Text Files (*.txt)", "In Files (*.in)", "Out Files (*.out)",
                                          "EGC Files (*.egc)", "All Files (*)"}));
    EXPECT_EQ(asked.FileName, "message.txt");
    EXPECT_EQ(asked.Title, "Save message to file");
    EXPECT_EQ(asked.Folder, f.gDraftsDir) << "the drafts folder answers";
    EXPECT_EQ(asked.Note, "");

    // A path in a folder that does not exist makes the write fail and queues one notice starting
    // with Error '.
    platform.Files.Answers = {Folder("no such folder") + "/x.txt"};
    Form().SaveButton_Click();
    SettleDialogue(f);
    const QStringList queued = DrainErrorQueue(f);
    ASSERT_EQ(queued.size(), 1);
    EXPECT_TRUE(queued[0].startsWith("Error '")) << queued[0].toStdString();
}

// The drafts folder stops answering: Save leaves the window thread free (nothing of the folder is
// used there), and the dialog opens in the home folder, saying why, once the bound has passed.
TEST_F(MessageFormTest, SaveNeverWaitsForADraftsFolderThatDoesNotAnswer) {
    platform.WriteDataFile("Egc/egc.idx", "");
    platform.WriteDataFile("Egc/m.egc", "text");
    platform.WriteDataFile("Drafts/d.txt", "");
    Open(f.gEgcDir, "m.egc", 3);
    // The timer of the dialog's folder-look bound runs on the test clock, so the test decides when
    // the bound passes.
    ClockDrivenTimers timers(platform.Clock, {&f.DialogStarts.Bound()});
    std::optional<HungFolder> hung(std::in_place, platform.DataFolder());
    Form().SaveButton_Click();
    // The look at the drafts folder is now blocked in the hung folder; posted events run to show
    // that no dialog was requested meanwhile.
    ASSERT_TRUE(hung->WaitUntilHolding());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(platform.Files.Requests.isEmpty());
    ASSERT_TRUE(AnswerLooksUntilHeld(f));
    // Advancing exactly the bound makes the dialog give up on the drafts folder and open in the
    // home folder with a note saying why.
    timers.AdvanceMs(kDialogFolderLookBound.count());
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(platform.Files.Requests.size(), 1);
    EXPECT_EQ(platform.Files.Requests[0].Folder, QDir::homePath());
    EXPECT_EQ(platform.Files.Requests[0].Note,
              "The folder " + f.gDraftsDir + " did not answer in time, so the dialog starts in your home folder.");
    EXPECT_EQ(platform.Files.Requests[0].Title, "Save message to file");
    // Nothing touched the folder on the window thread for the whole time it hung.
    EXPECT_TRUE(hung->OnWindowThread().isEmpty()) << hung->OnWindowThread().join("\n").toStdString();
}

// The data folder stops answering while a message is opened: the window shows at once that it is
// loading, with nothing to print, save or forward, and the window thread waits for nothing and
// looks at no file; once the folder answers the text comes, the commands come back and the read
// mark is stored.
TEST_F(MessageFormTest, AMessageOfAFolderThatDoesNotAnswerShowsOnceItIsRead) {
    platform.WriteDataFile("Inbox/in.idx", kInboxIdx);
    platform.WriteDataFile("Inbox/26120101.in", "Text of the message");
    std::optional<HungFolder> hung;
    hung.emplace(platform.DataFolder());
    std::optional<bool> shown;
    // LoadText is called directly with a callback; it returns false because the text is not shown
    // yet, and the callback must not fire until the read finishes.
    EXPECT_FALSE(Form().LoadText(f.gInboxDir, "26120101.in", true, false, 1, [&shown](bool s) { shown = s; }));
    ASSERT_TRUE(hung->WaitUntilHolding());
    // One pass of events lets the form show its loading state.
    QCoreApplication::processEvents();

    auto* text = Form().findChild<QPlainTextEdit*>("MessageText");
    const QStringList commands = {"PrintButton", "SaveButton", "ForwardButton"};
    EXPECT_TRUE(Form().isVisible());
    EXPECT_TRUE(Form().Loading());
    EXPECT_EQ(text->toPlainText(), "Loading the message...");
    EXPECT_EQ(Form().windowTitle(), "Message: 26120101.in");
    for (const QString& name : commands) EXPECT_FALSE(Form().findChild<QWidget*>(name)->isEnabled()) << name.toStdString();
    // Next stays enabled while loading; only print, save and forward are held back.
    EXPECT_TRUE(Form().findChild<QToolButton*>("NextButton")->isEnabled());
    EXPECT_FALSE(shown.has_value());
    EXPECT_EQ(hung->OnWindowThread().join("\n").toStdString(), "");

    // Releasing the folder lets the read finish; SettleWrites waits for the index rewrite, after
    // which the callback has reported true.
    hung->Answer();
    SettleWrites(f.Writes);
    EXPECT_EQ(shown, std::optional<bool>(true));
    EXPECT_FALSE(Form().Loading());
    EXPECT_EQ(text->toPlainText(), "Text of the message");
    for (const QString& name : commands) EXPECT_TRUE(Form().findChild<QWidget*>(name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(platform.ReadDataFile("Inbox/in.idx").contains(":Yes:26120101.in"));
    EXPECT_TRUE(DrainErrorQueue(f).isEmpty());
}

// A read that comes back after the operator asked for another message is dropped: only the last
// one asked for is shown, marked and told.
TEST_F(MessageFormTest, OnlyTheLastMessageAskedForIsShown) {
    platform.WriteDataFile("Inbox/in.idx", kInboxIdx);
    platform.WriteDataFile("Inbox/26120101.in", "First");
    platform.WriteDataFile("Inbox/26120102.in", "Second");
    QStringList told;
    // The second load is asked for before events run, so the first result is stale when it
    // arrives: its callback never runs and its index line keeps No.
    Form().LoadText(f.gInboxDir, "26120101.in", false, false, 1, [&told](bool s) { told << QString("first %1").arg(s); });
    Form().LoadText(f.gInboxDir, "26120102.in", false, false, 1, [&told](bool s) { told << QString("second %1").arg(s); });
    SettleWrites(f.Writes);
    EXPECT_EQ(told, QStringList{"second 1"});
    EXPECT_EQ(Form().findChild<QPlainTextEdit*>("MessageText")->toPlainText(), "Second");
    EXPECT_EQ(Form().windowTitle(), "Message: 26120102.in");
    // Only the line of 26120102.in is marked Yes.
    EXPECT_EQ(platform.ReadDataFile("Inbox/in.idx"), QByteArray(kInboxIdx).replace(":No:26120102", ":Yes:26120102"));
}

TEST_F(MessageFormTest, ClosingLetsTheWindowGoAndStoresItsPlacement) {
    platform.WriteDataFile("Inbox/in.idx", "");
    platform.WriteDataFile("Inbox/m.in", "x");
    Open(f.gInboxDir, "m.in", 1);
    // CountOpenForms sees exactly one MessageForm while it is open.
    EXPECT_EQ(CountOpenForms("MessageForm"), 1);
    // Cancel unloads the form and stores its placement, shown by a Height setting that is not
    // empty.
    Form().CancelButton_Click();
    EXPECT_FALSE(viewer.Form.isLoaded());
    EXPECT_EQ(CountOpenForms("MessageForm"), 0);
    EXPECT_FALSE(platform.Settings.Get("Tidepost", "MessageForm", "Height", "").isEmpty());
}

}  // namespace
}  // namespace tidepost::test
