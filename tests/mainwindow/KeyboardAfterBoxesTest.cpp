// A box over a window, with the real boxes on the offscreen platform: whichever window the operator
// is in (the address book, a message window, the editor, a dialog) and however the box closes
// (Return, Esc, a click), the keyboard is afterwards in that window and in the control that had
// it, where a screen reader finds it too. The same for an alarm before a box, for the address
// chooser, for the distress test window and for the LES name dialog, which make their owner wait.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "AllAreasFixture.h"
#include "support/HeldFlushes.h"
#include "support/SettleWrites.h"
#include "config/ui/LESConfigForm.h"
#include "config/ui/LesEditForm.h"
#include "distress/DistressTestMode.h"
#include "distress/ui/AlarmForm.h"
#include "distress/ui/DistressModeForm.h"
#include "egc/EgcSetup.h"
#include "egc/ui/EGCForm.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/cErrorQueue.h"
#include "foundation/ui/WindowOwner.h"
#include "link/DispatchReply.h"
#include "messages/AddressBookFile.h"
#include "mainwindow/DistressMenuCommands.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormEditorWindows.h"
#include "messages/ui/AddressBookForm.h"
#include "messages/ui/AddressBookWindows.h"
#include "messages/ui/AddressListForm.h"
#include "messages/ui/SendDialogueWindow.h"
#include "messages/ui/SendingForm.h"
#include "platform/ui/QtMessageBoxes.h"
#include "remote/ui/RemotePasswordForm.h"
#include "foundation/Definitions.h"
#include "foundation/IniFile.h"
#include "foundation/IspRecord.h"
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

// The main window over a data folder with an address book, the real boxes, the ticks the test's.
struct WindowsWithBoxes : test::AllAreasFixture {
    std::unique_ptr<MainForm> form;
    EditorWindows windows{f};
    QtMessageBoxes boxes;

    WindowsWithBoxes() {
        QFile wav(platform.ProgramFolder() + "/alarm.wav");
        if (wav.open(QIODevice::WriteOnly)) wav.write("RIFF");
        f.gEgcDir = platform.DataFolder() + "/egc";
        f.gInboxDir = platform.DataFolder() + "/Inbox";
        for (const QString& folder : {f.gEgcDir, f.gInboxDir}) QDir().mkpath(folder);
        ReadStoreFolders();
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
    ~WindowsWithBoxes() override {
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
            test::SettleWrites(f.Writes);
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

    // The distress test window up over the main window from its tick, the test being started;
    // `operatorPart` runs while it is up and ends with its Cancel pressed; the unit then confirms
    // the end.
    void WithTestWindow(const std::function<void(DistressModeForm&)>& operatorPart, const char* pressed) {
        form->DistressMenu().DistressTestModeMenu_Click();
        bool cancelled = false;
        QTimer::singleShot(0, [&] {
            DistressModeForm& window = distressUi.TestWindow.Window();
            operatorPart(window);
            cancelled = d.Test.GetState() == kTestCancelling;
            Reply("se -q 0", "Distress functionality enabled");
            if (window.isVisible()) {
                ADD_FAILURE() << "the test window stays up";
                window.HideForGood();
            }
        });
        form->DistressButtonsTestWindowTimer_Timer();
        EXPECT_TRUE(cancelled) << pressed;
    }
    // The test running; the operator cancels it with its Cancel button.
    void RunTestWindow(Close how) {
        WithTestWindow(
            [&](DistressModeForm& window) {
                Reply("se -q 1", "Distress functionality disabled");
                ASSERT_TRUE(window.CancelButton->isEnabled());
                EXPECT_TRUE(BecomesActive(&window));
                if (how == Close::Click) {
                    QTest::mouseClick(window.CancelButton, Qt::LeftButton);
                } else {
                    window.CancelButton->setFocus(Qt::TabFocusReason);
                    Press(Qt::Key_Space);
                }
            },
            "the Cancel button was pressed");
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

struct KeyboardAfterBoxes : WindowsWithBoxes, ::testing::WithParamInterface<BoxCase> {};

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

// Where the keyboard is when the operator is no longer where a box or a window found them. The
// test window's Cancel takes the keyboard once the test runs, whether the window is not yet
// active then or a box or an alarm is over it, so Return ends the test. A notice that came aside
// while the operator typed, and was then left for the address book or a message window, stays in
// front of that window without taking its keyboard, and closed from there gives the keyboard back
// there, not to the text typed before. In EGC Setup, Esc and Return are the dialog's in every field
// whose keys it filters, also in the field a "Validation error" gave the keyboard back to; when an
// alarm came over that box, the folder it was about waits until the dialog has closed. A queued
// box that comes after an alarm over a box left open belongs to the window under that box.
enum class Later {
    TestRunsBeforeActive,
    TestRunsUnderBox,
    TestRunsUnderAlarm,
    NoticeThenAddressBook,
    NoticeThenMessageWindow,
    EgcField,
    EgcFieldAfterValidationError,
    BoxAfterAlarmOverOpenBox,
    AlarmOverValidationError,
};

struct LaterCase {
    Later later;
    Close close;
    const char* field = "";  // the EGC Setup field
};

const char* Name(Later l) {
    switch (l) {
    case Later::TestRunsBeforeActive: return "TestRunsBeforeTheWindowIsActive";
    case Later::TestRunsUnderBox: return "TestRunsUnderABox";
    case Later::TestRunsUnderAlarm: return "TestRunsUnderAnAlarm";
    case Later::NoticeThenAddressBook: return "NoticeAsideThenAddressBook";
    case Later::NoticeThenMessageWindow: return "NoticeAsideThenMessageWindow";
    case Later::EgcField: return "EgcSetup";
    case Later::EgcFieldAfterValidationError: return "EgcSetupAfterValidationError";
    case Later::BoxAfterAlarmOverOpenBox: return "QueuedBoxAfterAnAlarmOverABoxLeftOpen";
    case Later::AlarmOverValidationError: return "EgcSetupAfterAnAlarmOverItsValidationError";
    }
    return "";
}

// The fields of EGC Setup whose key filters drop typed characters.
const char* const kEgcFilteredFields[] = {
    "AdditionalNAVAREACombo(0)", "AdditionalNAVAREACombo(1)", "AdditionalNAVAREACombo(2)",
    "AdditionalNAVAREACombo(3)", "CoastalWarningAreasText",   "FixLatDegText(0)",
    "FixLatDegText(1)",          "FixLatDegText(2)",          "FixLatDegText(3)",
    "FixLatDegText(4)",          "FixLonDegText(0)",          "FixLonDegText(1)",
    "FixLonDegText(2)",          "FixLonDegText(3)",          "FixLonDegText(4)",
};

std::vector<LaterCase> LaterCases() {
    std::vector<LaterCase> cases;
    for (Later later : {Later::TestRunsBeforeActive, Later::TestRunsUnderBox, Later::TestRunsUnderAlarm})
        cases.push_back({later, Close::Return});
    for (Later later : {Later::NoticeThenAddressBook, Later::NoticeThenMessageWindow})
        for (Close close : {Close::Return, Close::Escape, Close::Click}) cases.push_back({later, close});
    for (const char* field : kEgcFilteredFields)
        for (Close close : {Close::Escape, Close::Return}) cases.push_back({Later::EgcField, close, field});
    for (const char* field : {"FixLatDegText(2)", "FixLonDegText(4)"})
        cases.push_back({Later::EgcFieldAfterValidationError, Close::Escape, field});
    for (Close close : {Close::Return, Close::Escape, Close::Click})
        cases.push_back({Later::BoxAfterAlarmOverOpenBox, close});
    cases.push_back({Later::AlarmOverValidationError, Close::Return, "FixLatDegText(2)"});
    return cases;
}

struct KeyboardWhereTheOperatorIs : WindowsWithBoxes, ::testing::WithParamInterface<LaterCase> {
    // The test window up, the test being started (its status has the keyboard); `meanwhile` has
    // the unit report the test running; the operator then presses Return.
    void RunTestWindowUntilReported(const std::function<void(DistressModeForm&)>& meanwhile) {
        WithTestWindow(
            [&](DistressModeForm& window) {
                ASSERT_FALSE(window.CancelButton->isEnabled());
                EXPECT_EQ(window.focusWidget(), window.StatusLabel);
                meanwhile(window);
                ASSERT_TRUE(window.CancelButton->isEnabled());
                ExpectKeyboardIn(&window, window.CancelButton, "the test runs");
                Press(Qt::Key_Return);
            },
            "Return pressed Cancel");
    }
    void ReportTestRunning() { Reply("se -q 1", "Distress functionality disabled"); }

    // EGC Setup as the transceiver's replies open it, the NAVAREA lists in use.
    EGCForm& OpenEgcSetup() {
        OpenEGCSetup(e);
        HandleFixedPositionsReply(e, "fx \r\n" + kPrompt);
        HandleSpareNavareasReply(e, "se -sn\r\nSpare Navareas:\r\n3\r\n0\r\n16\r\n\r\n" + kPrompt);
        link.Dialogue.CommandQueue.clear();
        EGCForm* setup = egcUi.EGCForms.loaded();
        EXPECT_NE(setup, nullptr);
        setup->AddNavareaCheck->setCheckState(Qt::Checked);
        return *setup;
    }
};

TEST_P(KeyboardWhereTheOperatorIs, TheKeyboardIsWhereTheOperatorIsNow) {
    const LaterCase c = GetParam();
    switch (c.later) {
    case Later::TestRunsBeforeActive:
        RunTestWindowUntilReported([&](DistressModeForm& window) {
            // The window manager activates the new window a moment after it shows.
            QWidget elsewhere;
            elsewhere.show();
            Activate(elsewhere);
            ReportTestRunning();
            Activate(window);
            elsewhere.hide();
        });
        break;
    case Later::TestRunsUnderBox:
        RunTestWindowUntilReported([&](DistressModeForm& window) {
            Activate(window);
            QueueMessageBox(f, "New message received");
            QTimer::singleShot(0, [&] {
                QPointer<QMessageBox> box = OpenBox();
                ASSERT_NE(box, nullptr);
                EXPECT_TRUE(BecomesActive(box)) << "the box has the keyboard";
                ReportTestRunning();
                CloseBox(box, c.close, &window, false);
                if (box && box->isVisible()) box->reject();
            });
            form->MBoxTimer_Timer();
        });
        break;
    case Later::TestRunsUnderAlarm:
        RunTestWindowUntilReported([&](DistressModeForm& window) {
            Activate(window);
            distressUi.DistressMessageForm.Raise(3);
            EXPECT_TRUE(BecomesActive(distressUi.DistressMessageForm.Form())) << "the alarm has the keyboard";
            ReportTestRunning();
            AcknowledgeAlarm();
        });
        break;
    case Later::NoticeThenAddressBook:
    case Later::NoticeThenMessageWindow: {
        auto* editor = qobject_cast<QPlainTextEdit*>(Open(Front::EditorTyping, Over::Notice));
        ASSERT_NE(editor, nullptr);
        QueueMessageBox(f, "New message received");
        form->MBoxTimer_Timer();
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        QPointer<QMessageBox> notice = OpenBox();
        ASSERT_NE(notice, nullptr);
        ASSERT_EQ(QApplication::activeWindow(), form.get()) << "the notice came aside";
        // The operator goes on to another window, and later to the notice.
        QWidget* control =
            Open(c.later == Later::NoticeThenAddressBook ? Front::AddressBook : Front::MessageWindow, Over::Notice);
        QWidget* window = control->window();
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(OwnerOf(*notice), window) << "the notice stays in front of the window opened after it";
        ExpectKeyboardIn(window, control, "the window opened over the notice");
        CloseBox(notice, c.close, window, true);
        ExpectKeyboardIn(window, control, "after the notice");
        if (c.later == Later::NoticeThenAddressBook) {
            Press(Qt::Key_Escape);
            EXPECT_FALSE(window->isVisible()) << "Esc reaches the address book";
        }
        EXPECT_EQ(editor->toPlainText(), "Noon report") << "no key went into the message";
        break;
    }
    case Later::EgcField: {
        EGCForm& setup = OpenEgcSetup();
        auto* field = setup.findChild<QWidget*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isVisible() && field->isEnabled());
        Focus(setup, field);
        Press(c.close == Close::Escape ? Qt::Key_Escape : Qt::Key_Return);
        EXPECT_FALSE(egcUi.EGCForms.isLoaded()) << "the key reached the dialog";
        EXPECT_EQ(link.Dialogue.CommandQueue.isEmpty(), c.close == Close::Escape) << "sent by OK only";
        break;
    }
    case Later::EgcFieldAfterValidationError: {
        EGCForm& setup = OpenEgcSetup();
        auto* field = setup.findChild<QLineEdit*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        Focus(setup, field);
        QTest::keyClicks(field, "181");
        QTimer::singleShot(0, [&] { CloseBox(OpenBox(), Close::Return, &setup, false); });
        Press(Qt::Key_Return);  // OK, refused
        ASSERT_TRUE(egcUi.EGCForms.isLoaded());
        // The window manager activates the window a closed box belonged to.
        if (QApplication::activeWindow() == nullptr) Activate(setup);
        ExpectKeyboardIn(&setup, field, "the field at fault");
        EXPECT_EQ(field->selectedText(), "181");
        Press(Qt::Key_Escape);
        EXPECT_FALSE(egcUi.EGCForms.isLoaded()) << "Esc closes the dialog from the field at fault";
        EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
        break;
    }
    case Later::BoxAfterAlarmOverOpenBox: {
        QWidget* control = Open(Front::AddressBook, Over::Notice);
        QWidget* book = control->window();
        QueueMessageBox(f, "New message received");
        QTimer::singleShot(0, [&] {
            // The operator leaves the box open; an alarm comes over it and is acknowledged.
            QPointer<QMessageBox> first = OpenBox();
            ASSERT_NE(first, nullptr);
            EXPECT_TRUE(BecomesActive(first));
            distressUi.DistressMessageForm.Raise(3);
            QueueMessageBox(f, "These messages were not stored and stay on the transceiver: IN.001.");
            form->MBoxTimer_Timer();
            AcknowledgeAlarm();
            EXPECT_TRUE(BecomesActive(first)) << "back in the box left open";
            // The failure box comes over the address book, as the box left open did.
            QTimer::singleShot(0, [&] {
                QMessageBox* second = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<QMessageBox*>(w); box && box != first && box->isVisible())
                        second = box;
                CloseBox(second, c.close, book, false);
            });
            form->MBoxTimer_Timer();
            EXPECT_TRUE(BecomesActive(first)) << "back in the box left open";
            CloseBox(first, c.close, book, false);
        });
        form->MBoxTimer_Timer();
        ExpectKeyboardIn(book, control, "after both boxes");
        break;
    }
    case Later::AlarmOverValidationError: {
        // The message the alarm is about, which the inbox would make its current row.
        platform.WriteDataFile("Inbox/in.idx", "0001.in:101:Distress:IA5:2026-12-01 10:15:120:REF1:Normal:No:m.in\r\n");
        platform.WriteDataFile("Inbox/m.in", "MAYDAY RELAY");
        EGCForm& setup = OpenEgcSetup();
        auto* field = setup.findChild<QLineEdit*>(QString::fromLatin1(c.field));
        ASSERT_NE(field, nullptr);
        Focus(setup, field);
        QTest::keyClicks(field, "91");
        QWidget* inbox = form->findChild<QWidget*>("InboxMSGrid");
        ASSERT_NE(inbox, nullptr);
        QTimer::singleShot(0, [&] {
            QPointer<QMessageBox> box = OpenBox();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(BecomesActive(box));
            // The alarm comes over the box and is acknowledged: the keyboard is back in the box.
            distressUi.DistressMessageForm.Raise(3);
            AcknowledgeAlarm();
            CloseBox(box, c.close, &setup, false);
        });
        Press(Qt::Key_Return);  // OK, refused
        ASSERT_TRUE(egcUi.EGCForms.isLoaded());
        // The window manager activates the window a closed box belonged to.
        if (QApplication::activeWindow() == nullptr) Activate(setup);
        ExpectKeyboardIn(&setup, field, "the field at fault");
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        // Changed under the dialog, the main window's view would take a screen reader's attention
        // from the field the keyboard came back to.
        EXPECT_FALSE(inbox->isVisible()) << "the inbox the alarm was about waits for the dialog";
        Press(Qt::Key_Escape);
        EXPECT_FALSE(egcUi.EGCForms.isLoaded());
        EXPECT_TRUE(QTest::qWaitFor([inbox] { return inbox->isVisible(); }, 2000)) << "then the inbox comes";
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(OperatorMovedOn, KeyboardWhereTheOperatorIs, ::testing::ValuesIn(LaterCases()),
                         [](const ::testing::TestParamInfo<LaterCase>& info) {
                             std::string field = info.param.field;
                             for (char& ch : field)
                                 if (ch == '(' || ch == ')') ch = '_';
                             return std::string(Name(info.param.later)) + field + "By" + Name(info.param.close);
                         });

// Cancel, by Esc, on a send one of whose groups has gone to the transceiver while the other still
// waited for the disk: the box that names who was sent it and who was not comes up and is closed
// by Return, whether or not the window system has given the main window the keyboard since the
// dialogue went. Where it has not, the box takes the keyboard; where it has, the editor the
// message was typed in keeps it, the box comes aside, the operator goes to it and closes it, and
// the keyboard is back in the editor.
struct CancelAfterAGroupWent : WindowsWithBoxes, ::testing::WithParamInterface<bool> {};

TEST_P(CancelAfterAGroupWent, TheBoxNamesItAndTheKeyboardReachesIt) {
    const bool mainWindowActivated = GetParam();
    const QString outbox = platform.DataFolder() + "/sent items/";
    QDir().mkpath(outbox);
    f.gOutboxDir = outbox;
    SetIniValue(f, "[outbox]", outbox, true);
    SetIniValue(f, "[Default ISP]", "Shore Mail", true);
    IspRecord isp;
    isp.Name = "Shore Mail";
    isp.AddressType = "Direct";
    isp.Address = "5678";
    f.gIspList = {isp};
    InitDestinationTypeNames(f);
    f.gConfiguration.SetLastOcean(kOceanAorW);
    f.gConfiguration.SetDefaultLes(kOceanAorW, "112");
    f.gConfiguration.SetDefaultISPLes(kOceanAorW, "101");
    m.AddressBookEntries.push_back({"Agent", 1, 1, "47123456", {}});
    m.SentItems.Reload();
    test::SettleWrites(f.Writes);
    QWidget* text = Focus(*form, form->findChild<QPlainTextEdit*>("Editor"));
    QTest::keyClicks(text, "All well");
    form->findChild<QLineEdit*>("ToFieldText")->setText("Ops North;Agent;");

    ShowSendingForm(messagesUi.Context);
    SendingForm* sending = messagesUi.SendingForms.SendingForm.loaded();
    ASSERT_NE(sending, nullptr);
    ASSERT_TRUE(BecomesActive(sending));
    std::optional<test::HeldFlushes> disk(std::in_place);
    QTest::mouseClick(sending->OKButton, Qt::LeftButton);
    // The first group reaches the disk and is queued, one flush at a time; the second's waits.
    QString& queue = link.Dialogue.CommandQueue;
    for (int i = 0; i < 400 && !queue.contains("tx 12070301.out"); ++i) {
        if (i % 20 == 0) disk->Let(1);
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    ASSERT_TRUE(queue.contains("tx 12070301.out")) << queue.toStdString();
    ASSERT_FALSE(queue.contains("12070302.out"));
    // Its upload and submission go out.
    while (queue.contains("12070301.out")) queue.remove(0, queue.indexOf('\n') + 1);

    ASSERT_TRUE(BecomesActive(sending));
    Press(Qt::Key_Escape);
    EXPECT_FALSE(messagesUi.SendingForms.SendingForm.isLoaded());
    disk.reset();
    test::SettleWrites(f.Writes);
    EXPECT_FALSE(queue.contains("12070302.out")) << "the second group never goes";
    ASSERT_EQ(ErrorQueue(f).Count(), 1);
    if (mainWindowActivated) Activate(*form);

    // The operator typed the message in the editor, which has the keyboard again: the box comes
    // aside there (the operator goes to it as to any window); otherwise it takes the keyboard.
    const auto read = [&](QMessageBox* box, bool aside) {
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(
            box->text().startsWith("The send was called off, but the message had already gone to some recipients."));
        EXPECT_TRUE(box->text().contains("These recipients were submitted: Ops North")) << box->text().toStdString();
        EXPECT_TRUE(box->text().contains("These recipients were not submitted: Agent")) << box->text().toStdString();
        CloseBox(box, Close::Return, form.get(), aside);
    };
    bool came = false;
    bool ticking = true;
    QTimer::singleShot(0, [&] {
        QPointer<QMessageBox> box = OpenBox();
        if (!box || !ticking) return;
        came = true;
        read(box, false);
        if (box && box->isVisible()) box->reject();
    });
    form->MBoxTimer_Timer();
    ticking = false;
    if (mainWindowActivated) {
        EXPECT_FALSE(came) << "the box does not take the keyboard from the text typed";
        // What the window system does with the new window (the notice gives the keyboard back).
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), form.get()) << "the box came aside";
        QPointer<QMessageBox> aside = OpenBox();
        read(aside, true);
        ExpectKeyboardIn(form.get(), text, "after the box");
    } else {
        EXPECT_TRUE(came) << "a box came and took the keyboard";
    }
    EXPECT_EQ(form->findChild<QLineEdit*>("ToFieldText")->text(), "Agent;") << "only those not sent are left";
}

INSTANTIATE_TEST_SUITE_P(Keyboard, CancelAfterAGroupWent, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "MainWindowActive" : "NoWindowActive");
                         });

}  // namespace
