#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "AllAreasFixture.h"
#include "distress/ui/AlarmForm.h"
#include "editor/FolderViews.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/cErrorQueue.h"
#include "mainwindow/MainForm.h"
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

}  // namespace
