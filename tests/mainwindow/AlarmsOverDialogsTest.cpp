#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "AllAreasFixture.h"
#include "distress/ui/AlarmForm.h"
#include "editor/FolderViews.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/cErrorQueue.h"
#include "link/CommandQueue.h"
#include "link/DispatchReply.h"
#include "mainwindow/MainForm.h"
#include "messages/MessageHandlers.h"
#include "platform/ui/QtMessageBoxes.h"
#include "sim/SimShell.h"
#include "support/ClockDrivenTimers.h"
#include "messages/ui/AddressBookForm.h"
#include "messages/ui/AddressNameList.h"
#include "messages/ui/AddressBookWindows.h"

using namespace tidepost;

namespace {

// The program's main window with the alarms wired to it as the application wires them.
struct AlarmsOverDialogs : test::AllAreasFixture {
    std::unique_ptr<MainForm> form;

    AlarmsOverDialogs() {
        QFile wav(platform.ProgramFolder() + "/alarm.wav");
        if (wav.open(QIODevice::WriteOnly)) wav.write("RIFF");
        f.gEgcDir = platform.DataFolder() + "/egc";
        f.gInboxDir = platform.DataFolder() + "/inbox";
        for (const QString& folder : {f.gEgcDir, f.gInboxDir}) QDir().mkpath(folder);
        ReadStoreFolders();
        form = std::make_unique<MainForm>(f, linkUi, &m);
        distressUi.Context.Views = &form->AlarmViews();
        form->resize(821, 655);
        form->show();
        Activate(*form);
    }
    ~AlarmsOverDialogs() override {
        for (AlarmForm* alarm : {Message(), Egc()})
            if (alarm) alarm->close();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != form.get()) window->hide();
        distressUi.Context.Views = nullptr;
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    AlarmForm* Message() const { return distressUi.DistressMessageForm.Form(); }
    AlarmForm* Egc() const { return distressUi.EGC_DistressMsgForm.Form(); }

    static void Activate(QWidget& window) {
        window.raise();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    static void Press(Qt::Key key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key);
    }
    void Blink() {
        for (int i = 0; i < 6; ++i)
            for (AlarmForm* alarm : {Message(), Egc()}) {
                if (alarm) alarm->FlashTimer_Timer();
                QCoreApplication::processEvents();
            }
    }
    // Tab and Space on the alarm holding the keyboard; then, while another alarm is up, the window
    // system makes the main window active, as a window manager does when the active window goes.
    void Acknowledge(AlarmForm* alarm, bool last) {
        ASSERT_NE(alarm, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(alarm));
        Press(Qt::Key_Tab);
        Press(Qt::Key_Space);
        QCoreApplication::processEvents();
        if (!last && form->isEnabled()) form->activateWindow();
        QCoreApplication::processEvents();
        Blink();
    }
};

// With the address book open (or a modal dialog), a distress message and a distress EGC come, and
// in the case of three a second message while the EGC alarm is up. When the last is acknowledged
// the keyboard is in the dialog again: Esc reaches it. The view the last alarm leads to comes once
// the dialog has closed, not behind it, even where the window system made the main window active
// for a moment between two alarms.
TEST_F(AlarmsOverDialogs, AfterTheLastAlarmTheDialogHasTheKeyboardAndTheViewWaitsForIt) {
    struct Case {
        const char* what;
        bool addressBook;  // else a modal dialog of the main window
        int alarms;
    };
    const Case cases[] = {
        {"two alarms over the address book", true, 2},
        {"three alarms over the address book", true, 3},
        {"two alarms over a modal dialog", false, 2},
        {"three alarms over a modal dialog", false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->MessageLogShown = 0;
        Activate(*form);
        std::unique_ptr<QDialog> modal;
        QWidget* dialog = nullptr;
        QWidget* focusInDialog = nullptr;
        if (c.addressBook) {
            ShowAddressBookDialog(messagesUi.Context, "TO");
            AddressBookForm* book = messagesUi.AddressBookForms.AddressBookForm.loaded();
            ASSERT_NE(book, nullptr);
            dialog = book;
            focusInDialog = book->List1;
        } else {
            modal = std::make_unique<QDialog>(form.get());
            modal->setWindowModality(Qt::WindowModal);
            focusInDialog = new QLineEdit(modal.get());
            modal->show();
            dialog = modal.get();
        }
        Activate(*dialog);
        focusInDialog->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focusInDialog);

        distressUi.DistressMessageForm.Raise(3);
        distressUi.EGC_DistressMsgForm.RaiseEgcAlarm();
        Blink();
        Acknowledge(Message(), false);
        if (c.alarms == 3) {
            distressUi.DistressMessageForm.Raise(3);
            Blink();
        }
        Acknowledge(Egc(), c.alarms == 2);
        if (c.alarms == 3) Acknowledge(Message(), true);
        ASSERT_EQ(Message(), nullptr);
        ASSERT_EQ(Egc(), nullptr);

        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog)) << "the keyboard is back in the dialog";
        EXPECT_EQ(QApplication::activeWindow(), dialog);
        EXPECT_EQ(QApplication::focusWidget(), focusInDialog);
        QTest::qWait(0);
        EXPECT_EQ(form->MessageLogShown, 0) << "no view comes behind the dialog";

        // Esc reaches the dialog and closes it; the view comes.
        Press(Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        const int expectedView = c.alarms == 3 ? 1 : 3;  // the last alarm's: the inbox or the EGC view
        EXPECT_TRUE(QTest::qWaitFor([&] { return form->MessageLogShown == expectedView; }, 2000));
    }
}


// A box queued while an alarm is up (a store failing with the distress text it alarms for) would
// come up under the alarm, which stays on top, and be passed over unseen: it waits, raised or
// already blinking, and comes once when the alarm is acknowledged.
TEST_F(AlarmsOverDialogs, AQueuedBoxWaitsForTheAlarmAndComesOnceItIsAcknowledged) {
    const QString text = "These messages were not stored and stay on the transceiver: IN.001.";
    for (const bool blinking : {false, true}) {
        SCOPED_TRACE(blinking ? "blinking" : "raised, before its first blink");
        platform.Boxes.Shown.clear();
        Activate(*form);
        distressUi.DistressMessageForm.Raise(3);
        if (blinking) Blink();
        QueueMessageBox(f, text);
        for (int tick = 0; tick < 3; ++tick) form->MBoxTimer_Timer();
        EXPECT_TRUE(platform.Boxes.Shown.isEmpty()) << "nothing comes under the alarm";
        EXPECT_EQ(ErrorQueue(f).Count(), 1) << "the text is kept";

        if (!blinking) Blink();
        Acknowledge(Message(), true);
        ASSERT_EQ(Message(), nullptr);
        for (int tick = 0; tick < 3; ++tick) form->MBoxTimer_Timer();
        ASSERT_EQ(platform.Boxes.Shown.size(), 1);
        EXPECT_EQ(platform.Boxes.Shown[0].text, text);
        EXPECT_EQ(ErrorQueue(f).Count(), 0);
        if (platform.Boxes.AsideOpen()) platform.Boxes.CloseAside();
    }
}

// The message area on the simulated transceiver, its fetches dispatched as the engine hands them
// over, with MBoxTimer on the test's clock: a distress message that arrives while the inbox cannot
// be written sounds and queues the box that tells the operator it stays on the transceiver.
struct StoreFailureUnderAlarm : AlarmsOverDialogs {
    sim::SimShell shell;
    QTimer* mbox = nullptr;
    std::unique_ptr<test::ClockDrivenTimers> timers;
    const QString other = "(UpdateOutBox) Error '70': Read-only file system.";

    StoreFailureUnderAlarm() {
        RegisterMessageHandlers(m);
        link.Dialogue.EchoTerminator = "\r\n";
        link.Dialogue.EchoTerminatorLength = 2;
        link.Dialogue.CurrentPrompt = shell.Prompt;
        sim::SimMessage message;
        message.Number = 1;
        message.Priority = 3;
        message.Reference = 341;
        message.Received = QDateTime(QDate(2006, 12, 31), QTime(23, 51), Qt::UTC);
        message.Body = "MAYDAY RELAY position follows";
        EXPECT_TRUE(shell.Inbox.Add(message));
        mbox = form->findChild<QTimer*>("MBoxTimer");
        timers = std::make_unique<test::ClockDrivenTimers>(platform.Clock, std::initializer_list<QTimer*>{mbox});
        mbox->start();
    }
    ~StoreFailureUnderAlarm() override {
        timers.reset();
        platform.Boxes.OnShow = nullptr;
        platform.Os.Boxes = &platform.Boxes;
    }

    void Dispatch(const QString& reply) {
        link.Dialogue.LastCommandSent = reply.section(QRegularExpression("[\r\n]"), 0, 0);
        link.Dialogue.ReplyBuffer = reply;
        link.Dialogue.DialogueState = 2;
        DispatchReply(link);
    }
    // A download of the distress message with the inbox folder gone: not stored, and it sounds.
    // The folder is back afterwards, so that the inbox view the alarm leads to opens.
    void DistressMessageNotStored() {
        QDir(f.gInboxDir).removeRecursively();
        f.gSession.SetProcessingMsgs(false);
        Dispatch(shell.ReplyTo("ls IN.*"));
        Dispatch(shell.ReplyTo("st -r"));
        link.Dialogue.CommandQueue.clear();
        Dispatch(shell.ReplyTo("ty IN.001 -b -k"));
        link.Dialogue.CommandQueue.clear();
        // The store has failed on the writer before the folder is back; its outcome comes later.
        f.Writes.WaitForAll();
        QDir().mkpath(f.gInboxDir);
    }
    // How often a box has said that the message was not stored.
    int FailureTold() const {
        int told = 0;
        for (const MessageBoxRequest& box : platform.Boxes.Shown)
            if (box.text.startsWith("(Transfer_IN_To_PC) Error '76'") && box.text.contains(": IN.001.")) ++told;
        return told;
    }
    int Told(const QString& text) const {
        int told = 0;
        for (const MessageBoxRequest& box : platform.Boxes.Shown) told += box.text == text ? 1 : 0;
        return told;
    }
};

// Another box of the queue is up when a distress message arrives that the disk will not take: its
// alarm comes up over that box, and the box that says why the message is in no view waits for the
// alarm. Once the alarm is acknowledged that box comes, whatever the box before it: one the
// operator leaves open, in a box or aside (the operator was typing), or one closed after the
// alarm. The box before it, queued again meanwhile (a disk box at each write), is not shown a
// second time while it is still open.
TEST_F(StoreFailureUnderAlarm, TheFailureIsToldOnceTheAlarmIsAcknowledgedWhateverBoxWasUp) {
    struct Case {
        const char* what;
        bool aside;       // the box before is a notice aside, the operator typing
        bool leftOpen;    // the operator leaves it open after the alarm
    };
    const Case cases[] = {
        {"a box left open", false, true},
        {"a box closed after the alarm", false, false},
        {"a notice aside left open", true, true},
        {"a notice aside closed after the alarm", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(ErrorQueue(f).Count(), 0);
        platform.Boxes.Shown.clear();
        f.StoreFailures = StoreFailureEpisodes();  // each case a failure of its own
        shell.Inbox.Messages[0].Body += "!";  // another text: the one before sounded already
        Activate(*form);
        if (c.aside) {
            // Back in the editor from the inbox view the alarm before led to.
            auto* editorButton = form->findChild<QAbstractButton*>("EditorButton");
            ASSERT_NE(editorButton, nullptr);
            editorButton->click();
            auto* editor = form->findChild<QPlainTextEdit*>("Editor");
            ASSERT_NE(editor, nullptr);
            editor->setFocus();
            QTest::keyClicks(editor, "Noon position");
        }
        // The operator's part while the box before is up: the alarm, its acknowledgement, and
        // the time after it.
        const auto whileUp = [&] {
            DistressMessageNotStored();
            ASSERT_NE(Message(), nullptr) << "it sounds";
            QueueMessageBox(f, other);
            timers->AdvanceMs(3000);
            EXPECT_EQ(FailureTold(), 0) << "nothing comes under the alarm";
            Blink();
            Acknowledge(Message(), true);
            ASSERT_EQ(Message(), nullptr);
            if (!c.leftOpen) return;
            timers->AdvanceMs(80'000);
            EXPECT_EQ(FailureTold(), 1) << "told while the box before is still open";
            EXPECT_EQ(Told(other), 1) << "the box still open is not shown again";
        };
        // A box runs its part while it is open (its tick waits in it); a notice aside is open once
        // its tick is over.
        bool upSeen = false;
        platform.Boxes.OnShow = [&](const MessageBoxRequest& box) {
            if (box.text != other || upSeen) return;
            upSeen = true;
            whileUp();
        };
        QueueMessageBox(f, other);
        timers->AdvanceMs(300);
        platform.Boxes.OnShow = nullptr;
        ASSERT_EQ(platform.Boxes.AsideOpen(), c.aside ? 1 : 0);
        if (c.aside) {
            ASSERT_EQ(Told(other), 1);
            whileUp();
            if (!c.leftOpen) platform.Boxes.CloseAside();
        }
        ASSERT_TRUE(upSeen || c.aside);
        timers->AdvanceMs(80'000);
        EXPECT_EQ(FailureTold(), 1);
        platform.Boxes.CloseAside();
        timers->AdvanceMs(1000);
        platform.Boxes.CloseAside();
        EXPECT_EQ(ErrorQueue(f).Count(), 0);
        EXPECT_EQ(FailureTold(), 1) << "once";
        // Its copy queued meanwhile went while the box was still in sight; closed by then, the box
        // comes again, as a text queued after it was taken out does.
        EXPECT_EQ(Told(other), c.leftOpen ? 1 : 2);
    }
}

// Without an alarm the texts still come one at a time: a box of the queue left open holds back
// the next text, however long, until it is closed.
TEST_F(StoreFailureUnderAlarm, WithoutAnAlarmTheNextTextWaitsForTheBoxBeforeIt) {
    bool upSeen = false;
    platform.Boxes.OnShow = [&](const MessageBoxRequest& box) {
        if (box.text != other || upSeen) return;
        upSeen = true;
        QueueMessageBox(f, "New message received");
        timers->AdvanceMs(80'000);
        EXPECT_EQ(Told("New message received"), 0) << "waits for the box before it";
    };
    QueueMessageBox(f, other);
    timers->AdvanceMs(300);
    ASSERT_TRUE(upSeen);
    timers->AdvanceMs(300);
    EXPECT_EQ(Told("New message received"), 1);
    timers->AdvanceMs(1000);
    EXPECT_FALSE(mbox->isActive()) << "with nothing waiting and no box open it rests";
}

// The same with the real boxes, modal over the main window, each in an event loop of its own: the
// failure's box comes over the box left open once the alarm is acknowledged, and takes the
// keyboard; a dialog the operator is in still keeps every text back until it is closed.
TEST_F(StoreFailureUnderAlarm, WithTheRealBoxesTheFailureComesOverTheBoxLeftOpenNotOverADialog) {
    QtMessageBoxes boxes;
    platform.Os.Boxes = &boxes;
    const auto openBox = [](const QString& start) -> QMessageBox* {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible() && box->text().startsWith(start))
                return box;
        return nullptr;
    };
    // Runs inside the event loop of the box that is open then (dropped with the test should no
    // box run one).
    QObject steps;
    const auto inBox = [&steps](std::function<void()> step) { QTimer::singleShot(0, &steps, std::move(step)); };
    bool failureOverOther = false;
    bool otherStillOpen = false;
    inBox([&] {
        ASSERT_NE(openBox(other), nullptr);
        DistressMessageNotStored();
        Blink();
        timers->AdvanceMs(3000);
        Acknowledge(Message(), true);
        inBox([&] {
            QMessageBox* failure = openBox("(Transfer_IN_To_PC) Error '76'");
            failureOverOther = failure != nullptr && QApplication::activeModalWidget() == failure;
            otherStillOpen = openBox(other) != nullptr;
            if (failure) failure->accept();
        });
        timers->AdvanceMs(1000);
        if (QMessageBox* box = openBox(other)) box->accept();
    });
    QueueMessageBox(f, other);
    timers->AdvanceMs(300);
    EXPECT_TRUE(failureOverOther);
    EXPECT_TRUE(otherStillOpen);
    EXPECT_EQ(ErrorQueue(f).Count(), 0);

    // With a dialog open the failure waits for it, alarm or not.
    shell.Inbox.Messages[0].Body += "!";
    f.StoreFailures = StoreFailureEpisodes();  // a failure of its own
    QDialog dialog(form.get());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.show();
    DistressMessageNotStored();
    Blink();
    Acknowledge(Message(), true);
    timers->AdvanceMs(5000);
    EXPECT_EQ(ErrorQueue(f).Count(), 1) << "waits for the dialog";
    bool told = false;
    inBox([&] {
        told = openBox("(Transfer_IN_To_PC) Error '76'") != nullptr;
        if (QMessageBox* box = openBox("(Transfer_IN_To_PC)")) box->accept();
    });
    dialog.hide();
    timers->AdvanceMs(300);
    EXPECT_TRUE(told);
}

}  // namespace
