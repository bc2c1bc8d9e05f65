/*
 * Tests the receive-error test window. The fixture builds the layers in dependency order: fake
 * platform, then foundation, link, messages and UI, then a TestForm on the UI context. Tests find
 * the form's controls by object name and read the stored counters back from the fake settings
 * store. The three tests cover counting with the buttons, reopening the single window through the
 * dialogs interface, and non-numeric input counting as 100 through RunRxErrorTest.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/Foundation.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "messages/RxErrorCounters.h"
#include "messages/ui/MessagesUi.h"
#include "messages/ui/TestForm.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// Member order matters: each member is built from an earlier one (f from platform.Os, link from f,
// messages from both). Moving a member above what it uses would pass it an object that does not
// exist yet.
struct TestFormWindow : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    Messages messages{f, link};
    MessagesUi ui{messages};
    QString Stored(const char* key) { return platform.Settings.Get("Tidepost", "Messages", key, "<none>"); }
    TestForm form{ui.Context};
    template <typename T>
    T* Control(const char* name) {
        // findChild searches the form's descendants by type and object name. A miss records a
        // failure naming the control and returns null.
        T* control = form.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
};

TEST_F(TestFormWindow, ButtonsCountTheInputsNumber) {
    EXPECT_EQ(form.objectName(), "TestForm");
    EXPECT_EQ(Control<QCheckBox>("MsgEgcChoice")->text(), "Msg error");
    EXPECT_EQ(Control<QPushButton>("AddError")->text(), "Add error");
    EXPECT_EQ(Control<QPushButton>("DelError")->text(), "Del error");
    ASSERT_NE(Control<QPushButton>("Command3"), nullptr);
    ASSERT_NE(Control<QLineEdit>("OutputField"), nullptr);

    // With "Msg error" checked and input 12, two adds give ";12,2". That text is both shown in
    // OutputField and stored under InMsgRxErrors, and the label counts 2.
    Control<QCheckBox>("MsgEgcChoice")->setChecked(true);
    Control<QLineEdit>("InputField")->setText("12");
    Control<QPushButton>("AddError")->click();
    Control<QPushButton>("AddError")->click();
    EXPECT_EQ(Control<QLineEdit>("OutputField")->text(), ";12,2");
    EXPECT_EQ(Control<QLabel>("CountLabel")->text(), "2");
    EXPECT_EQ(Stored("InMsgRxErrors"), ";12,2");

    // Unchecking switches to the EGC counter: one add stores ";12,1" under EgcRxErrors, separate
    // from the message counter's ";12,2".
    Control<QCheckBox>("MsgEgcChoice")->setChecked(false);
    Control<QPushButton>("AddError")->click();
    EXPECT_EQ(Stored("EgcRxErrors"), ";12,1");
    Control<QPushButton>("DelError")->click();
    EXPECT_EQ(Control<QLineEdit>("OutputField")->text(), "");
    EXPECT_EQ(Control<QLabel>("CountLabel")->text(), "0");
}

// The hidden Test menu opens the area's one window, shown and in front, again the same one.
TEST_F(TestFormWindow, TheAreasWindowOpensOnceFromItsMenu) {
    // The call goes through the IMessagesDialogs reference, so the interface's entry point is what
    // gets tested.
    IMessagesDialogs& dialogs = ui;
    dialogs.ShowRxErrorTest();
    ASSERT_TRUE(ui.RxErrorTestForm.isShown());
    TestForm* first = ui.RxErrorTestForm.loaded();
    EXPECT_EQ(first->objectName(), "TestForm");
    // Hiding and showing again must reuse the loaded instance and make it visible, not build a
    // second window.
    first->hide();
    dialogs.ShowRxErrorTest();
    EXPECT_EQ(ui.RxErrorTestForm.loaded(), first);
    EXPECT_TRUE(first->isVisible());
}

// What is no 16-bit number counts message 100.
TEST_F(TestFormWindow, InputThatIsNoNumberBecomes100) {
    // None of these is an integer in -32768..32767: "70000" and "-40000" are out of range, "1.5"
    // is not whole, and the other two are not numbers. Each of the five runs counts message 100,
    // giving ";100,5".
    for (const char* input : {"abc", "", "70000", "-40000", "1.5"}) {
        const RxErrorTestView view = RunRxErrorTest(f, true, input, true);
        EXPECT_EQ(view.Input, "100") << input;
    }
    EXPECT_EQ(Stored("InMsgRxErrors"), ";100,5");
    // "-3" is a valid 16-bit number, yet it counts nothing and leaves the stored counter
    // unchanged.
    EXPECT_EQ(RunRxErrorTest(f, true, "-3", true).Count, "0");
    EXPECT_EQ(Stored("InMsgRxErrors"), ";100,5");
}

}  // namespace
