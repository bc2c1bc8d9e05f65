#include <QKeySequence>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "distress/ui/DistressUiFixture.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

// Counts the times a window becomes the active one.
class ActivationCount : public QObject {
public:
    explicit ActivationCount(QWidget* window) { window->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) ++Count;
        return false;
    }
};

// The alarms over a main window the operator works in, driven by key presses as the operator
// makes them: each key goes to whatever has the keyboard.
struct AlarmKeyboardFixture : DistressUiFixture {
    AlarmKeyboardFixture() {
        mainWindow.setObjectName("MainWindow");
        mainWindow.resize(800, 560);
        mainWindow.move(0, 0);
        mainForm.Window = &mainWindow;
        Activate(mainWindow);
    }
    ~AlarmKeyboardFixture() override {
        for (AlarmForm* form : {Message(), Egc()})
            if (form) form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    AlarmForm* Message() const { return distressUi.DistressMessageForm.Form(); }
    AlarmForm* Egc() const { return distressUi.EGC_DistressMsgForm.Form(); }

    static void Activate(QWidget& window) {
        window.show();
        window.raise();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // A key as the operator presses it: to the control that has the keyboard.
    static void Press(Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr) target = QApplication::activeWindow();
        ASSERT_NE(target, nullptr) << "nothing has the keyboard";
        QTest::keyClick(target, key);
    }
    // A few blinks of every alarm up, in turn, with what the window system does between them.
    void Blink(int ticks = 6) {
        for (int i = 0; i < ticks; ++i)
            for (AlarmForm* form : {Message(), Egc()}) {
                if (form) form->FlashTimer_Timer();
                QCoreApplication::processEvents();
            }
    }
    // A distress message and a distress EGC in one poll.
    void RaiseBoth() {
        distressUi.DistressMessageForm.Raise(3);
        distressUi.EGC_DistressMsgForm.RaiseEgcAlarm();
        Blink();
    }

    QWidget mainWindow;
};

// Two alarms at once: the first raised keeps the keyboard, blinking on together with the other,
// which neither takes the keyboard nor covers it. Tab and a key acknowledge the first; the second
// then takes the keyboard, and the key that acknowledged the first (or one typed right after it)
// does not acknowledge the second unseen. Tab and a key acknowledge it too, and the keyboard is
// back in the main window.
TEST_F(AlarmKeyboardFixture, TwoAlarmsAreAcknowledgedOneAfterTheOtherByKeyboardAlone) {
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        inboxOpened = egcOpened = 0;
        RaiseBoth();
        AlarmForm* message = Message();
        AlarmForm* egc = Egc();
        ASSERT_TRUE(message && egc);
        ActivationCount egcActivations(egc);
        Blink();
        ASSERT_TRUE(QTest::qWaitForWindowActive(message));
        EXPECT_EQ(egcActivations.Count, 0) << "the second alarm does not take the keyboard";
        EXPECT_TRUE(egc->isVisible());
        EXPECT_FALSE(message->frameGeometry().intersects(egc->frameGeometry())) << "one does not cover the other";
        EXPECT_EQ(message->focusWidget(), message->DummyOption);

        Press(key);
        EXPECT_EQ(inboxOpened, 0) << "the first key is ignored";
        Press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), message->OKButton);
        Blink();
        EXPECT_EQ(QApplication::focusWidget(), message->OKButton) << "the other alarm's blinks leave the focus alone";
        Press(key);
        EXPECT_EQ(inboxOpened, 1);
        EXPECT_EQ(Message(), nullptr);

        ASSERT_TRUE(QTest::qWaitForWindowActive(egc)) << "the second alarm takes the keyboard";
        EXPECT_EQ(QApplication::focusWidget(), egc->DummyOption);
        Press(key);  // typed right after the OK
        Blink();
        EXPECT_EQ(egcOpened, 0) << "a key in flight does not acknowledge the second alarm";
        Press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), egc->OKButton);
        Press(key);
        EXPECT_EQ(egcOpened, 1);
        EXPECT_EQ(Egc(), nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&mainWindow)) << "the keyboard is back where it was";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// An alarm that comes seconds after the first, while the operator is on its OK, takes nothing
// from it; the alarm raised first holds the keyboard whichever window was made first.
TEST_F(AlarmKeyboardFixture, ALaterAlarmDoesNotTakeTheKeyboardFromTheFirst) {
    distressUi.EGC_DistressMsgForm.RaiseEgcAlarm();
    Blink();
    AlarmForm* egc = Egc();
    ASSERT_TRUE(QTest::qWaitForWindowActive(egc));
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), egc->OKButton);

    distressUi.DistressMessageForm.Raise(3);
    AlarmForm* message = Message();
    // Shown, it may be made active by the window system (as here); the first alarm takes the
    // keyboard back at its next blink, and from then on the later one never takes it.
    Blink(1);
    ActivationCount messageActivations(message);
    Blink(12);
    ASSERT_TRUE(message->isVisible());
    EXPECT_EQ(messageActivations.Count, 0) << "the later alarm never takes the keyboard";
    EXPECT_EQ(QApplication::activeWindow(), egc);
    EXPECT_EQ(QApplication::focusWidget(), egc->OKButton);
    EXPECT_FALSE(message->frameGeometry().intersects(egc->frameGeometry()));
    Press(Qt::Key_Space);
    EXPECT_EQ(egcOpened, 1);
    EXPECT_EQ(inboxOpened, 0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(message));
    EXPECT_EQ(QApplication::focusWidget(), message->DummyOption);
}

// The holder takes the keyboard back from any other window, the other alarm included. Taken from
// a window that is no alarm, the focus goes to its hidden option button again, so a key meant for
// that window confirms nothing; taken from the other alarm (which a window manager may make
// active when it comes up), it stays where the operator left it. The other alarm's OK still
// answers the mouse.
TEST_F(AlarmKeyboardFixture, TheHolderTakesTheKeyboardBackFromAnyOtherWindow) {
    RaiseBoth();
    AlarmForm* message = Message();
    AlarmForm* egc = Egc();
    ASSERT_TRUE(QTest::qWaitForWindowActive(message));
    const struct {
        QWidget* other;
        bool backOnTheOptionButton;
    } cases[] = {{&mainWindow, true}, {egc, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other->objectName().toStdString());
        Press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), message->OKButton);
        Activate(*c.other);
        ActivationCount otherActivations(c.other);
        Blink();
        ASSERT_TRUE(QTest::qWaitForWindowActive(message));
        EXPECT_EQ(QApplication::focusWidget(),
                  c.backOnTheOptionButton ? static_cast<QWidget*>(message->DummyOption) : message->OKButton);
        EXPECT_EQ(otherActivations.Count, 0) << "taken back once, not fought over";
        if (!c.backOnTheOptionButton) Press(Qt::Key_Tab);
    }
    QTest::mouseClick(egc->OKButton, Qt::LeftButton);
    EXPECT_EQ(egcOpened, 1);
    EXPECT_EQ(inboxOpened, 0);
    EXPECT_EQ(QApplication::activeWindow(), message);
}

// One alarm sounds at a time: the one holding the keyboard. Its sound ends when it is
// acknowledged, and the next then sounds; an alarm acknowledged while another sounds leaves that
// sound alone.
TEST_F(AlarmKeyboardFixture, OnlyTheHolderSoundsAndEachSoundEndsWithItsAlarm) {
    RaiseBoth();
    AlarmForm* message = Message();
    AlarmForm* egc = Egc();
    EXPECT_TRUE(message->BeepTimer->isActive());
    egc->BeepTimer_Timer();
    message->BeepTimer_Timer();
    EXPECT_EQ(platform.Sound.Played.size(), 1) << "no second sound over the first";
    EXPECT_TRUE(egc->BeepTimer->isActive()) << "the other keeps its beat";
    EXPECT_EQ(platform.Sound.PendingCount(), 1);

    message->OKButton_Click();
    EXPECT_EQ(platform.Sound.PendingCount(), 0) << "the acknowledged alarm's sound has ended";
    EXPECT_EQ(platform.Sound.Stopped.size(), 1);
    EXPECT_TRUE(egc->BeepTimer->isActive()) << "the alarm still up sounds";
    egc->BeepTimer_Timer();
    EXPECT_EQ(platform.Sound.Played.size(), 2);
    platform.Sound.FinishAll();
    EXPECT_TRUE(egc->BeepTimer->isActive());
    egc->BeepTimer_Timer();
    egc->OKButton_Click();
    EXPECT_EQ(platform.Sound.PendingCount(), 0);
    EXPECT_EQ(platform.Sound.Stopped.size(), 2);

    // The second alarm acknowledged (by the mouse) while the first sounds.
    RaiseBoth();
    Message()->BeepTimer_Timer();
    const int playing = platform.Sound.PendingCount();
    Egc()->OKButton_Click();
    EXPECT_EQ(platform.Sound.PendingCount(), playing) << "the first alarm's sound goes on";
    EXPECT_EQ(platform.Sound.Stopped.size(), 2);
}

// However the alarm holding the keyboard goes (here its window is gone without an OK), the next
// one sounds within a beat: no alarm waits silent for a turn that never comes.
TEST_F(AlarmKeyboardFixture, TheNextAlarmSoundsHoweverTheFirstGoes) {
    RaiseBoth();
    AlarmForm* egc = Egc();
    Message()->BeepTimer_Timer();
    ASSERT_EQ(platform.Sound.Played.size(), 1);
    platform.Sound.FinishAll();
    delete Message();
    ASSERT_EQ(Message(), nullptr);
    ASSERT_TRUE(egc->BeepTimer->isActive());
    egc->BeepTimer_Timer();
    EXPECT_EQ(platform.Sound.Played.size(), 2);
    EXPECT_EQ(platform.Sound.PendingCount(), 1);
    Blink();
    EXPECT_TRUE(QTest::qWaitForWindowActive(egc)) << "and takes the keyboard";
    EXPECT_EQ(QApplication::focusWidget(), egc->DummyOption);
}

// After the last alarm the keyboard goes back to the window that is really active: a modal
// dialog open now, else the window the operator was in, else the main window; never to a window
// that a dialog blocks.
TEST_F(AlarmKeyboardFixture, AfterTheLastAlarmTheKeyboardGoesBackToTheWindowReallyActive) {
    struct Case {
        const char* what;
        // Sets the windows up before the alarm, and after it has the keyboard; returns the
        // window that must have the keyboard in the end.
        std::function<QWidget*(AlarmKeyboardFixture&, std::vector<std::unique_ptr<QWidget>>&)> before;
        std::function<void(std::vector<std::unique_ptr<QWidget>>&)> during;
    };
    const auto modalDialog = [](AlarmKeyboardFixture& t, std::vector<std::unique_ptr<QWidget>>& windows) {
        auto* dialog = new QDialog(&t.mainWindow);
        windows.emplace_back(dialog);
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setWindowTitle("EGC Setup");
        new QLineEdit(dialog);
        Activate(*dialog);
        return static_cast<QWidget*>(dialog);
    };
    const Case cases[] = {
        {"a modal dialog", modalDialog, {}},
        {"a window of its own (the viewer)",
         [](AlarmKeyboardFixture&, std::vector<std::unique_ptr<QWidget>>& windows) {
             windows.emplace_back(new QWidget);
             QWidget* viewer = windows.back().get();
             viewer->setWindowTitle("Viewer");
             viewer->resize(300, 200);
             Activate(*viewer);
             return viewer;
         },
         {}},
        {"the main window", [](AlarmKeyboardFixture& t, auto&) { return &t.mainWindow; }, {}},
        {"a dialog that disabled the main window meanwhile",
         [](AlarmKeyboardFixture& t, std::vector<std::unique_ptr<QWidget>>& windows) {
             auto* dialog = new QDialog(&t.mainWindow);
             windows.emplace_back(dialog);
             return static_cast<QWidget*>(dialog);
         },
         [](std::vector<std::unique_ptr<QWidget>>& windows) {
             QWidget* dialog = windows.back().get();
             dialog->parentWidget()->setEnabled(false);
             dialog->setEnabled(true);
             dialog->show();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Activate(mainWindow);
        std::vector<std::unique_ptr<QWidget>> windows;
        QWidget* expected = c.before(*this, windows);
        distressUi.DistressMessageForm.Raise(3);
        Blink();
        AlarmForm* message = Message();
        ASSERT_TRUE(QTest::qWaitForWindowActive(message)) << "an alarm is answerable over a modal dialog";
        if (c.during) c.during(windows);
        Blink();
        Press(Qt::Key_Tab);
        Press(Qt::Key_Return);
        ASSERT_EQ(Message(), nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(expected));
        EXPECT_EQ(QApplication::activeWindow(), expected);
        mainWindow.setEnabled(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Two alarms, or three (another message alarm comes while the EGC alarm is up), over a dialog the
// operator works in: after the last one the keyboard is back in that dialog, whatever window the
// window system made active while one alarm went and the next took the keyboard (here the main
// window, as a window manager does when the active window goes). Each view the alarms lead to is
// told of the dialog, so it can wait for it.
TEST_F(AlarmKeyboardFixture, AfterAnyNumberOfAlarmsTheKeyboardIsBackInTheDialog) {
    struct Case {
        const char* what;
        int alarms;
        Qt::WindowModality modality;
        bool disablesTheMainWindow;
    };
    const Case cases[] = {
        {"two over a dialog beside the main window (the address book)", 2, Qt::NonModal, false},
        {"three over a dialog beside the main window", 3, Qt::NonModal, false},
        {"two over a modal dialog", 2, Qt::WindowModal, false},
        {"three over a modal dialog", 3, Qt::WindowModal, false},
        {"two over a dialog that disabled the main window", 2, Qt::NonModal, true},
    };
    QList<QWidget*>& toldTo = views.KeyboardTo;
    // Tab and Space on the alarm that has the keyboard; then, while another alarm is up, the window
    // system's own choice.
    const auto acknowledge = [this](AlarmForm* alarm, bool last) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(alarm));
        Press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), alarm->OKButton);
        Press(Qt::Key_Space);
        QCoreApplication::processEvents();
        if (!last && mainWindow.isEnabled()) mainWindow.activateWindow();
        QCoreApplication::processEvents();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        toldTo.clear();
        inboxOpened = egcOpened = 0;
        Activate(mainWindow);
        QDialog dialog(&mainWindow);
        dialog.setWindowTitle("Address Book");
        dialog.setWindowModality(c.modality);
        auto* name = new QLineEdit(&dialog);
        Activate(dialog);
        QApplication::setActiveWindow(&dialog);
        if (c.disablesTheMainWindow) {
            mainWindow.setEnabled(false);
            dialog.setEnabled(true);
        }
        name->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), name);

        RaiseBoth();
        acknowledge(Message(), false);
        ASSERT_EQ(Message(), nullptr);
        Blink();
        if (c.alarms == 3) {
            distressUi.DistressMessageForm.Raise(3);
            Blink();
        }
        acknowledge(Egc(), c.alarms == 2);
        ASSERT_EQ(Egc(), nullptr);
        Blink();
        if (c.alarms == 3) {
            acknowledge(Message(), true);
            ASSERT_EQ(Message(), nullptr);
        }

        EXPECT_EQ(inboxOpened + egcOpened, c.alarms);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog)) << "the keyboard is back in the dialog";
        EXPECT_EQ(QApplication::activeWindow(), &dialog);
        EXPECT_EQ(QApplication::focusWidget(), name);
        EXPECT_EQ(toldTo, QList<QWidget*>(c.alarms, &dialog));
        mainWindow.setEnabled(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
