/*
 * Checks that the notice shown while a send waits for the disk reaches screen readers in the
 * current language. The fixture installs window roles before loading sent items. Each test drives
 * the form's WritingTimer by a manual clock and holds disk flushes, so the send stays waiting
 * until the test releases it.
 */
#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "foundation/MlStrings.h"
#include "foundation/ui/WindowRoles.h"
#include "messages/SendFixture.h"
#include "messages/ui/MessagesUi.h"
#include "messages/ui/SendDialogueWindow.h"
#include "messages/ui/SendingForm.h"
#include "support/ClockDrivenTimers.h"
#include "support/HeldFlushes.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

class WaitingSend : public test::SendTest {
protected:
    MessagesUi ui{m};

    WaitingSend() {
        InstallWindowRoles();
        LoadSentItems();
    }
    // Posted deferred deletes are flushed so the unloaded form is destroyed before the fixture's
    // own members go.
    ~WaitingSend() override {
        UnloadSendingForm(ui.Context);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SendingForm* Form() { return ui.SendingForms.SendingForm.loaded(); }
};

// While a send waits for the disk, a screen reader is told of it as a notification that carries
// the words the dialogue shows, as its name and as its text, in the language of the moment (an
// empty "notification" told the operator nothing).
TEST_F(WaitingSend, TheNotificationCarriesTheWordsShown) {
    ASSERT_TRUE(f.Strings.InitMlStrings());
    // Runs once in English (1033) and once in Russian (1049), as AnnounceLanguage names them.
    for (const int language : {1033, 1049}) {
        SCOPED_TRACE(language);
        f.Strings.Notifier.AnnounceLanguage(language, language == 1049 ? "Russian" : "English");
        Compose("Ops;Agent;", "Crew;");
        ShowSendingForm(ui.Context);
        ASSERT_NE(Form(), nullptr);
        // The timer follows the manual clock, so AdvanceMs fires it with no real waiting.
        test::ClockDrivenTimers timers(platform.Clock, {Form()->WritingTimer});
        test::HeldFlushes disk;
        Form()->OKButton->click();
        // One flush asked and held means the send is stuck on the disk, the state the notice
        // reports.
        ASSERT_TRUE(disk.WaitForAsked(1));
        timers.AdvanceMs(SendingForm::kWritingShownAfterMs);
        QLabel* label = Form()->WritingLabel;
        ASSERT_TRUE(label->isVisible());
        const QString words = label->text();
        // The label must show the current language's string, not a fixed text.
        EXPECT_EQ(words, f.Strings.GetString(4407, language));
        ASSERT_FALSE(words.isEmpty());

        // The label must expose the notification role, with the same words as its accessible name
        // and as its full text from 0 to characterCount.
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(heard, nullptr);
        EXPECT_EQ(heard->role(), QAccessible::Notification);
        EXPECT_EQ(heard->text(QAccessible::Name), words);
        QAccessibleTextInterface* text = heard->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(0, text->characterCount()), words);

        // Cancel, then release the disk and settle the writes, so the form is unloaded before the
        // next language composes again.
        Form()->CancelButton->click();
        disk.Release();
        test::SettleWrites(f.Writes);
        EXPECT_FALSE(ui.SendingForms.SendingForm.isLoaded());
    }
    // Restores English so later tests do not start in Russian.
    f.Strings.Notifier.AnnounceLanguage(1033, "English");
}

}  // namespace
