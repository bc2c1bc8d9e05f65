/*
 * Builds each distress window and each window holder from nothing but the fixture's
 * DistressUiContext, then checks what the operator sees and what leaving asks of the other
 * windows. The first test walks a table: each row makes a window, names its key field and performs
 * the leave action, and the calls recorded on the fixture's windows are cleared per row and
 * compared afterwards. The second test raises the two alarms, creates and drops the scoped holders
 * to check that they plug in and unplug, and loads and unloads the generator windows.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "distress/ui/AlarmWindows.h"
#include "distress/ui/DistressContextFixture.h"
#include "distress/ui/DistressEditorInfo.h"
#include "distress/ui/DistressGeneratorForm.h"
#include "distress/ui/DistressGeneratorWindows.h"
#include "distress/ui/DistressInfoForm.h"
#include "distress/ui/DistressModeForm.h"
#include "distress/ui/LatestDistressForm.h"
#include "distress/ui/Option112Form.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

using DistressUiContextTest = DistressContextFixture;

// Each window of the area comes up from a context alone, with its caption and its key field, and
// what lets it go is asked of the other windows (or of the machine, for the test window).
TEST_F(DistressUiContextTest, EachWindowComesUpFromAContextAlone) {
    // The alarm kind's text equals the first row's title, so that row's caption check passes only
    // if the form shows the kind's text as its caption.
    static const AlarmKind kAlarm{"TestAlarm", "TestDummy", 2251, "Message with distress priority received", 5370,
                                  5700};
    // One row per window: the caption it must show, how it is built from the context alone, its
    // key field and how it is left.
    struct Case {
        const char* title;
        std::function<QWidget*(DistressUiContext&)> make;
        // The window's key field, which must be there.
        std::function<QWidget*(QWidget&)> field;
        // What the operator does to let the window go, and what that asks of the other windows.
        std::function<void(QWidget&)> leave;
        // The calls expected on the other windows after leaving, in order; empty where leaving
        // must ask nothing of them.
        QStringList asked;
    };
    const Case cases[] = {
        {"Message with distress priority received", [](DistressUiContext& c) { return new AlarmForm(c, kAlarm); },
         [](QWidget& w) { return static_cast<AlarmForm&>(w).Label1; },
         [](QWidget& w) { static_cast<AlarmForm&>(w).OKButton->click(); }, {"AlarmConfirmed TestAlarm"}},
        {"Latest distress info", [](DistressUiContext& c) { return new LatestDistressForm(c); },
         [](QWidget& w) { return static_cast<LatestDistressForm&>(w).LatestDistressField; },
         [](QWidget& w) { static_cast<LatestDistressForm&>(w).OkButton->click(); }, {"CloseLatestDistress"}},
        {"Distress Info.", [](DistressUiContext& c) { return new DistressInfoForm(c); },
         [](QWidget& w) { return static_cast<DistressInfoForm&>(w).Label1; },
         [](QWidget& w) {
             // The notice is left in two steps, OK and then reject, so two calls are expected,
             // DistressInfoOk before CloseDistressInfo.
             auto& notice = static_cast<DistressInfoForm&>(w);
             notice.OKButton->click();
             notice.reject();
         },
         {"DistressInfoOk", "CloseDistressInfo"}},
        {"Distress Alert Setup", [](DistressUiContext& c) { return new DistressGeneratorForm(c); },
         [](QWidget& w) { return static_cast<DistressGeneratorForm&>(w).LatDegText; },
         [](QWidget& w) { static_cast<DistressGeneratorForm&>(w).CancelButton->click(); }, {"CloseGeneratorDialog"}},
        {"Landmobile Alert Settings", [](DistressUiContext& c) { return new Option112Form(c); },
         [](QWidget& w) { return static_cast<Option112Form&>(w).DistressNatureCombo; },
         [](QWidget& w) { static_cast<Option112Form&>(w).CancelButton->click(); }, {"CloseLmAlertSettings"}},
        {"Distress Test Mode", [](DistressUiContext& c) { return new DistressModeForm(c); },
         [](QWidget& w) { return static_cast<DistressModeForm&>(w).StatusLabel; },
         [](QWidget& w) { static_cast<DistressModeForm&>(w).reject(); }, {}},
        {"Go on?",
         [](DistressUiContext& c) {
             // The caption comes from SetInfo, so the "Go on?" title check holds only because of
             // the call below.
             auto* info = new DistressEditorInfo(c, DistressEditorInfo::Kind::Question, nullptr);
             info->SetInfo("Go on?", "Really.");
             return info;
         },
         [](QWidget& w) { return static_cast<DistressEditorInfo&>(w).DistressEditorInfoText; },
         [](QWidget& w) { static_cast<DistressEditorInfo&>(w).CancelButton->click(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Cleared for each row, so each comparison sees only the calls this window made.
        windows.Calls.clear();
        // The window is owned here and deleted at the end of each pass of the loop.
        std::unique_ptr<QWidget> window(c.make(context));
        window->show();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), c.title);
        QWidget* field = c.field(*window);
        // ASSERT returns from the whole test, so a missing field is never dereferenced below.
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->isVisible());
        c.leave(*window);
        // A QStringList comparison checks order as well as contents.
        EXPECT_EQ(windows.Calls, c.asked);
    }
    // The test window's reject asks no other window anything, and the state staying at kTestIdle
    // shows it left the machine alone too.
    EXPECT_EQ(distress.Test.GetState(), kTestIdle) << "the test window's close request changed nothing";
}

// The windows that hold others come from a context alone too: each loads its window on demand
// and plugs itself in where the area reaches it.
TEST_F(DistressUiContextTest, TheWindowHoldersComeUpFromAContextAlone) {
    // Form() is checked only after Raise, which must have created it.
    DistressMessageAlarm messageAlarm{context};
    messageAlarm.Raise(3);
    ASSERT_NE(messageAlarm.Form(), nullptr);
    EXPECT_EQ(messageAlarm.Form()->Label1->text(), "DISTRESS PRIORITY MESSAGE");
    // Raising also makes this form the one the context's alarms hold.
    EXPECT_EQ(context.Alarms.Holder(), messageAlarm.Form());
    messageAlarm.Form()->OKButton->click();
    // Confirming reports the alarm under the holder's name, DistressMessageForm, where the table
    // row reported its kind's name.
    EXPECT_EQ(windows.Calls, QStringList{"AlarmConfirmed DistressMessageForm"});

    EgcDistressAlarm egcAlarm{context};
    egcAlarm.RaiseEgcAlarm();
    ASSERT_NE(egcAlarm.Form(), nullptr);
    EXPECT_EQ(egcAlarm.Form()->Label1->text(), "DISTRESS / URGENT EGC MESSAGE");
    egcAlarm.Form()->OKButton->click();

    {
        // Each holder lives in its own block: creating it plugs it in, and leaving the block must
        // set the pointer back to null.
        DistressModeFormHolder testWindow{context};
        EXPECT_EQ(distress.Test.Window(), &testWindow);
        EXPECT_EQ(testWindow.Window().windowTitle(), "Distress Test Mode");
    }
    EXPECT_EQ(distress.Test.Window(), nullptr);

    {
        DistressEditorDialogs dialogs{context};
        EXPECT_EQ(messages.DistressEditorDialogs, &dialogs);
    }
    EXPECT_EQ(messages.DistressEditorDialogs, nullptr);

    DistressGeneratorWindows generator{context};
    EXPECT_EQ(distress.GeneratorWindows, nullptr) << "the holder plugs them in, not the windows";
    generator.OpenDistressGenerator();
    EXPECT_TRUE(generator.DistressInfoForms.isShown());
    generator.ShowDistressGenerator();
    // The generator form's shown state is checked only after the posted events have run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(generator.DistressGeneratorForms.isShown());
    generator.ShowLmAlertSettings();
    EXPECT_TRUE(generator.Option112Forms.isShown());
    generator.DistressInfoForms.unload();
    generator.DistressGeneratorForms.unload();
    generator.Option112Forms.unload();
    // Runs any deferred deletions the unloads queued before generator and the fixture are
    // destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
