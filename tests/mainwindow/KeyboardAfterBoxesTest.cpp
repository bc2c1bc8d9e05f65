// A box over a window, with the real boxes on the offscreen platform: whichever window the operator
// is in (the address book, a message window, the editor, a dialog) and however the box closes
// (Return, Esc, a click), the keyboard is afterwards in that window and in the control that had
// it, where a screen reader finds it too. The same for an alarm before a box, for the address
// chooser, for the distress test window and for the LES name dialog, which make their owner wait.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "AllAreasFixture.h"
#include "config/ui/LESConfigForm.h"
#include "config/ui/LesEditForm.h"
#include "distress/DistressTestMode.h"
#include "distress/ui/AlarmForm.h"
#include "distress/ui/DistressModeForm.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/cErrorQueue.h"
#include "link/DispatchReply.h"
#include "messages/AddressBookFile.h"
#include "mainwindow/DistressMenuCommands.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormEditorWindows.h"
#include "messages/ui/AddressBookForm.h"
#include "messages/ui/AddressBookWindows.h"
#include "messages/ui/AddressListForm.h"
#include "platform/ui/QtMessageBoxes.h"
#include "remote/ui/RemotePasswordForm.h"
#include "foundation/Definitions.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

const QString kPrompt = QStringLiteral("can0:/$ ");

// The window in front when the box comes, and the control in it with the keyboard.
enum class Front { AddressBook, MessageWindow, Editor, EditorTyping, Dialog, ToField, LesNames };
// What comes over it.
enum class Over { Notice, PrintBox, AlarmThenFailureBox, Chooser, TestWindow, LesNameDialog };
// How the operator closes it.
enum class Close { Return, Escape, Click, Space };

struct BoxCase {
    Front front;
    Over over;
    Close close;
};

const char* Name(Front f) {
    switch (f) {
    case Front::AddressBook: return "AddressBook";
    case Front::MessageWindow: return "MessageWindow";
    case Front::Editor: return "Editor";
    case Front::EditorTyping: return "EditorWhileTyping";
    case Front::Dialog: return "Dialog";
    case Front::ToField: return "ToField";
    case Front::LesNames: return "LesNames";
    }
    return "";
}
const char* Name(Over o) {
    switch (o) {
    case Over::Notice: return "Notice";
    case Over::PrintBox: return "PrintBox";
    case Over::AlarmThenFailureBox: return "AlarmThenFailureBox";
    case Over::Chooser: return "AddressChooser";
    case Over::TestWindow: return "DistressTestWindow";
    case Over::LesNameDialog: return "LesNameDialog";
    }
    return "";
}
const char* Name(Close c) {
    switch (c) {
    case Close::Return: return "Return";
    case Close::Escape: return "Esc";
    case Close::Click: return "Click";
    case Close::Space: return "Space";
    }
    return "";
}

// The table: every window in front under every kind of box it meets, closed every way.
std::vector<BoxCase> Cases() {
    std::vector<BoxCase> cases;
    const auto add = [&cases](Front front, Over over, std::initializer_list<Close> closes) {
        for (Close close : closes) cases.push_back({front, over, close});
    };
    const auto keysAndClick = {Close::Return, Close::Escape, Close::Click};
    for (Front front : {Front::AddressBook, Front::MessageWindow, Front::Editor, Front::EditorTyping, Front::Dialog})
        add(front, Over::Notice, keysAndClick);
    add(Front::MessageWindow, Over::PrintBox, keysAndClick);
    for (Front front : {Front::AddressBook, Front::MessageWindow, Front::Dialog})
        add(front, Over::AlarmThenFailureBox, keysAndClick);
    add(Front::ToField, Over::Chooser, keysAndClick);
    // Its Cancel is no default button: the keyboard presses it with Space.
    for (Front front : {Front::ToField, Front::AddressBook}) add(front, Over::TestWindow, {Close::Space, Close::Click});
    add(Front::LesNames, Over::LesNameDialog, keysAndClick);
    return cases;
}

struct KeyboardAfterBoxes : test::AllAreasFixture, ::testing::WithParamInterface<BoxCase> {
    std::unique_ptr<MainForm> form;
    EditorWindows windows{f};
    QtMessageBoxes boxes;

    KeyboardAfterBoxes() {
        QFile wav(platform.ProgramFolder() + "/alarm.wav");
        if (wav.open(QIODevice::WriteOnly)) wav.write("RIFF");
        f.gEgcDir = platform.DataFolder() + "/egc";
        f.gInboxDir = platform.DataFolder() + "/Inbox";
        for (const QString& folder : {f.gEgcDir, f.gInboxDir}) QDir().mkpath(folder);
        platform.Os.Boxes = &boxes;
        platform.Printer.Names.clear();  // no printer on this PC
        RegisterDistressHandlers(d);
        link.Dialogue.EchoTerminator = "\r\n";
        link.Dialogue.EchoTerminatorLength = 2;
        link.Dialogue.CurrentPrompt = kPrompt;
        f.gSession.SetMesConnected(true);
        QDir().mkpath(platform.DataFolder() + "/AddressBook");
        SetIniValue(f, "[addressbook]", platform.DataFolder() + "/AddressBook/", true);
        platform.WriteDataFile("AddressBook/address.dat", "");
        for (int ocean = 0; ocean < 4; ++ocean) platform.WriteDataFile(LesFileName(ocean), "");
        // As the start reads them.
        m.AddressBook.Load();
        f.LesLists.Load();
        test::SettleWrites(f.Writes);
        m.AddressBookEntries = {{"Ops North", 0, 1, "north@ship.example", {}},
                                {"Ops South", 0, 1, "south@ship.example", {}}};
        m.AddressBook.Save();
        test::SettleWrites(f.Writes);
        form = std::make_unique<MainForm>(f, linkUi, &m);
        distressUi.Context.Views = &form->AlarmViews();
        form->ConnectEditorWindows(windows);
        // The ticks are the test's.
        for (QTimer* timer : form->findChildren<QTimer*>()) timer->stop();
        form->resize(900, 650);
        form->show();
        Activate(*form);
    }
    ~KeyboardAfterBoxes() override {
        if (AlarmForm* alarm = distressUi.DistressMessageForm.Form()) alarm->close();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != form.get()) window->hide();
        windows.Keys.Form.unload();
        windows.Viewer.Form.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        distressUi.Context.Views = nullptr;
        form.reset();
        platform.Os.Boxes = &platform.Boxes;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A window and its boxes count as active for QWindow as soon as its owner is: what counts
    // here is the window the keys go to.
    static bool BecomesActive(const QWidget* window) {
        return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000);
    }
    static void Activate(QWidget& window) {
        window.raise();
        window.activateWindow();
        EXPECT_TRUE(BecomesActive(&window));
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }
    void Reply(const QString& command, const QString& body) {
        link.Dialogue.LastCommandSent = command;
        link.Dialogue.ReplyBuffer = command + "\r\n" + body + "\r\n" + kPrompt;
        link.Dialogue.DialogueState = 2;
        DispatchReply(link);
    }

    // Opens the window in front and puts the keyboard in one of its controls: that control.
    QWidget* Open(Front front, Over over) {
        switch (front) {
        case Front::AddressBook: {
            ShowAddressBookDialog(messagesUi.Context, "TO");
            AddressBookForm* book = messagesUi.AddressBookForms.AddressBookForm.loaded();
            return Focus(*book, book->List2);
        }
        case Front::MessageWindow: {
            platform.WriteDataFile("Inbox/in.idx", "0001.in:101:Routine:IA5:2026-12-01 10:15:120:REF1:Normal:No:m.in\r\n");
            platform.WriteDataFile("Inbox/m.in", "Noon position 12N 045E");
            MessageForm& viewer = windows.Viewer.Form.get();
            EXPECT_FALSE(viewer.LoadText(f.gInboxDir, "m.in", false, false, 1));
            return Focus(viewer, viewer.findChild<QWidget*>("PrintButton"));
        }
        case Front::Editor: return Focus(*form, form->findChild<QLineEdit*>("SubjectFieldText"));
        case Front::EditorTyping: {
            QWidget* editor = Focus(*form, form->findChild<QPlainTextEdit*>("Editor"));
            QTest::keyClicks(editor, "Noon report");
            return editor;
        }
        case Front::Dialog: {
            remoteUi.ShowRemotePasswordForm();
            RemotePasswordForm& dialog = remoteUi.RemotePasswordForms.get();
            return Focus(dialog, dialog.ConfirmRemotePassword);
        }
        case Front::ToField: {
            auto* to = form->findChild<QLineEdit*>("ToFieldText");
            // A name the chooser has to settle, or one already settled (leaving the field then
            // asks nothing).
            to->setText(over == Over::Chooser ? "Ops" : "Ops North;");
            return Focus(*form, to);
        }
        case Front::LesNames: {
            cu.ShowLESConfigForm({QStringList{"101, Southbury"}, QStringList{"102, Burum"}, {}, {}});
            LESConfigForm& lists = *cu.LESConfigForm.loaded();
            lists.LesList[1]->setCurrentRow(0);
            return Focus(lists, lists.EditButton[1]);
        }
        }
        return nullptr;
    }
    static QWidget* Focus(QWidget& window, QWidget* control) {
        EXPECT_NE(control, nullptr);
        Activate(window);
        control->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), control) << Described(QApplication::focusWidget());
        return control;
    }

    static std::string Described(const QWidget* w) {
        if (w == nullptr) return "none";
        return (w->window()->objectName() + "/" + w->objectName() + " (" + w->metaObject()->className() + ")")
            .toStdString();
    }
    static QMessageBox* OpenBox() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
        return nullptr;
    }
    // The operator's part once the box is up: it has the keyboard (a notice aside is gone to
    // first), and is closed as the case says.
    static void CloseBox(QMessageBox* box, Close how, QWidget* frontWindow, bool aside) {
        ASSERT_NE(box, nullptr);
        if (aside) box->activateWindow();
        else EXPECT_EQ(box->parentWidget(), frontWindow) << "the box belongs to the window the operator is in";
        EXPECT_TRUE(BecomesActive(box));
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, box)
            << Described(QApplication::focusWidget());
        switch (how) {
        case Close::Return: Press(Qt::Key_Return); break;
        case Close::Escape: Press(Qt::Key_Escape); break;
        case Close::Click: QTest::mouseClick(box->buttons().value(0), Qt::LeftButton); break;
        case Close::Space: Press(Qt::Key_Space); break;
        }
        EXPECT_FALSE(box->isVisible()) << "closed by the operator";
    }
    // A queued box shown by the queue's tick and closed inside its wait.
    void TickAndClose(Close how, QWidget* frontWindow) {
        bool came = false;
        QTimer::singleShot(0, [&] {
            QPointer<QMessageBox> shown = OpenBox();
            came = shown != nullptr;
            CloseBox(shown, how, frontWindow, false);
            if (shown && shown->isVisible()) shown->reject();
        });
        form->MBoxTimer_Timer();
        EXPECT_TRUE(came) << "a box came";
    }
    // The window and control the keyboard must be in.
    static void ExpectKeyboardIn(QWidget* window, QWidget* control, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(BecomesActive(window)) << "active: " << Described(QApplication::activeWindow());
        EXPECT_EQ(QApplication::focusWidget(), control) << "focus: " << Described(QApplication::focusWidget());
    }

    void AcknowledgeAlarm() {
        AlarmForm* alarm = distressUi.DistressMessageForm.Form();
        ASSERT_NE(alarm, nullptr);
        ASSERT_TRUE(BecomesActive(alarm)) << "the alarm holds the keyboard";
        Press(Qt::Key_Tab);
        Press(Qt::Key_Space);
        QCoreApplication::processEvents();
        ASSERT_EQ(distressUi.DistressMessageForm.Form(), nullptr) << "acknowledged";
    }

    // The distress test window up over the main window from its tick, the test running; the
    // operator cancels it with its Cancel button, and the unit confirms the end.
    void RunTestWindow(Close how) {
        form->DistressMenu().DistressTestModeMenu_Click();
        bool cancelled = false;
        QTimer::singleShot(0, [&] {
            DistressModeForm& window = distressUi.TestWindow.Window();
            Reply("se -q 1", "Distress functionality disabled");
            ASSERT_TRUE(window.CancelButton->isEnabled());
            EXPECT_TRUE(BecomesActive(&window));
            if (how == Close::Click) {
                QTest::mouseClick(window.CancelButton, Qt::LeftButton);
            } else {
                window.CancelButton->setFocus(Qt::TabFocusReason);
                Press(Qt::Key_Space);
            }
            cancelled = d.Test.GetState() == kTestCancelling;
            Reply("se -q 0", "Distress functionality enabled");
            if (window.isVisible()) {
                ADD_FAILURE() << "the test window stays up";
                window.HideForGood();
            }
        });
        form->DistressButtonsTestWindowTimer_Timer();
        EXPECT_TRUE(cancelled) << "the Cancel button was pressed";
    }
    // The two names the typed text matches offered in the chooser; the operator picks one or not.
    void RunChooser(Close how) {
        QTimer::singleShot(0, [&] {
            AddressListForm* chooser = messagesUi.AddressBookForms.AddressListForm.loaded();
            ASSERT_NE(chooser, nullptr);
            EXPECT_TRUE(BecomesActive(chooser));
            switch (how) {
            case Close::Return:
                Press(Qt::Key_Down);
                Press(Qt::Key_Return);
                break;
            case Close::Escape: Press(Qt::Key_Escape); break;
            default: QTest::mouseClick(chooser->CancelButton, Qt::LeftButton); break;
            }
            if (chooser->isVisible()) {
                ADD_FAILURE() << "the chooser stays up";
                chooser->close();
            }
        });
        // Ctrl+K puts the field's names in order, as leaving the field does.
        Press(Qt::Key_K, Qt::ControlModifier);
    }
    void RunLesNameDialog(Close how, LESConfigForm& lists) {
        QTimer::singleShot(0, [&] {
            LesEditForm* edit = cu.LesEditDialog().loaded();
            ASSERT_NE(edit, nullptr);
            EXPECT_TRUE(BecomesActive(edit));
            switch (how) {
            case Close::Return: Press(Qt::Key_Return); break;
            case Close::Escape: Press(Qt::Key_Escape); break;
            default: QTest::mouseClick(edit->CancelButton, Qt::LeftButton); break;
            }
            if (edit->isVisible()) {
                ADD_FAILURE() << "the name dialog stays up";
                edit->close();
            }
        });
        Press(Qt::Key_Space);  // on the Edit button
        EXPECT_EQ(lists.LesList[1]->count(), 1);
    }
};

TEST_P(KeyboardAfterBoxes, TheKeyboardIsBackInTheWindowAndControlThatHadIt) {
    const BoxCase c = GetParam();
    QWidget* control = Open(c.front, c.over);
    ASSERT_NE(control, nullptr);
    QWidget* window = control->window();
    switch (c.over) {
    case Over::Notice:
        QueueMessageBox(f, "New message received");
        if (c.front == Front::EditorTyping) {
            form->MBoxTimer_Timer();
            // What the window system does with the new window (this one makes it active all the
            // same, and the notice gives the keyboard straight back).
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::activeWindow(), window) << "the notice came aside";
            CloseBox(OpenBox(), c.close, window, true);
        } else {
            TickAndClose(c.close, window);
        }
        break;
    case Over::PrintBox:
        Press(Qt::Key_Space);  // Print, with no printer on the PC
        ASSERT_EQ(ErrorQueue(f).Count(), 1);
        TickAndClose(c.close, window);
        break;
    case Over::AlarmThenFailureBox:
        distressUi.DistressMessageForm.Raise(3);
        QueueMessageBox(f, "These messages were not stored and stay on the transceiver: IN.001.");
        form->MBoxTimer_Timer();
        AcknowledgeAlarm();
        ExpectKeyboardIn(window, control, "after the alarm");
        TickAndClose(c.close, window);
        break;
    case Over::Chooser: RunChooser(c.close); break;
    case Over::TestWindow: RunTestWindow(c.close); break;
    case Over::LesNameDialog: RunLesNameDialog(c.close, *cu.LESConfigForm.loaded()); break;
    }
    ExpectKeyboardIn(window, control, "after the box");
}

INSTANTIATE_TEST_SUITE_P(BoxOverWindow, KeyboardAfterBoxes, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BoxCase>& info) {
                             return std::string(Name(info.param.over)) + "Over" + Name(info.param.front) + "ClosedBy" +
                                    Name(info.param.close);
                         });

}  // namespace
