#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "foundation/FileDialogStart.h"
#include "messages/SendFixture.h"
#include "messages/ui/MessagesUi.h"
#include "messages/ui/SendDialogueWindow.h"
#include "messages/ui/SendingForm.h"
#include "support/ClockDrivenTimers.h"
#include "support/DialogueLooks.h"
#include "support/HungFolder.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

// The send dialogue's "File from disk", whose dialog starts in the drafts folder.
class SendFileFromDisk : public test::SendTest {
protected:
    MessagesUi ui{m};
    QString drafts;

    SendFileFromDisk() {
        LoadSentItems();
        drafts = platform.DataFolder() + "/drafts/";
        QDir().mkpath(drafts);
        f.gIniEntries.Items.append({"[Drafts]", drafts});
    }
    ~SendFileFromDisk() override {
        UnloadSendingForm(ui.Context);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SendingForm* Form() { return ui.SendingForms.SendingForm.loaded(); }
};

// With the drafts folder answering the dialog opens in it; once the folder stops answering the
// choice leaves the window thread free (nothing of the folder is used there) and the dialog opens
// in the home folder, saying why, once the bound has passed; the file chosen there is taken.
TEST_F(SendFileFromDisk, TheDialogNeverWaitsForADraftsFolderThatDoesNotAnswer) {
    Compose("Agent;");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    Form()->FileFromDiskOption->click();
    test::SettleDialogue(f);
    ASSERT_EQ(platform.Boxes.FileRequests.size(), 1);
    EXPECT_EQ(platform.Boxes.FileRequests[0].folder, drafts);
    EXPECT_EQ(platform.Boxes.FileRequests[0].note, "");

    Form()->TextInEditorOption->click();
    test::ClockDrivenTimers timers(platform.Clock, {&f.DialogStarts.Bound()});
    std::optional<test::HungFolder> hung(std::in_place, platform.DataFolder());
    const QString chosen = QDir::homePath() + "/report.txt";
    platform.Boxes.AnswerFile(chosen);
    Form()->FileFromDiskOption->click();
    ASSERT_TRUE(hung->WaitUntilHolding());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(platform.Boxes.FileRequests.size(), 1) << "the dialog waits for the look, or the bound";
    ASSERT_TRUE(test::AnswerLooksUntilHeld(f));
    timers.AdvanceMs(kDialogFolderLookBound.count());
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(platform.Boxes.FileRequests.size(), 2);
    EXPECT_EQ(platform.Boxes.FileRequests[1].folder, QDir::homePath());
    EXPECT_EQ(platform.Boxes.FileRequests[1].note,
              "The folder " + drafts + " did not answer in time, so the dialog starts in your home folder.");
    EXPECT_EQ(Form()->FileNameText->text(), chosen);
    EXPECT_TRUE(hung->OnWindowThread().isEmpty()) << hung->OnWindowThread().join("\n").toStdString();
}

// The operator went back to the editor's text before the dialog could open: it does not open.
TEST_F(SendFileFromDisk, TheDialogDoesNotOpenOnceTheEditorsTextIsChosenAgain) {
    Compose("Agent;");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    Form()->FileFromDiskOption->click();
    Form()->TextInEditorOption->click();
    test::SettleDialogue(f);
    EXPECT_TRUE(platform.Boxes.FileRequests.isEmpty());
    EXPECT_TRUE(Form()->FileNameText->text().isEmpty());
}

// Cancel while the chosen file is still being read (its folder does not answer): the send never
// begins, though the read comes back before the dialogue is gone.
TEST_F(SendFileFromDisk, CancelWhileTheFileIsReadSendsNothing) {
    Compose("Agent;");
    const QString file = drafts + "report.txt";
    platform.WriteDataFile("drafts/report.txt", "Noon report");
    ShowSendingForm(ui.Context);
    ASSERT_NE(Form(), nullptr);
    Form()->FileFromDiskOption->setChecked(true);
    test::SettleWrites(f.Writes);  // the file dialog opened, and answered nothing
    Form()->FileNameText->setText(file);
    std::optional<test::HungFolder> hung(std::in_place, drafts);
    Form()->OKButton->click();
    ASSERT_TRUE(hung->WaitUntilHolding());
    Form()->CancelButton->click();
    EXPECT_FALSE(ui.SendingForms.SendingForm.isLoaded());
    hung.reset();
    // The read's answer runs while the dialogue still waits to be deleted.
    test::SettleWrites(f.Writes);
    EXPECT_EQ(link.Dialogue.CommandQueue, "") << "nothing goes to the transceiver";
    EXPECT_EQ(OutboxFiles().filter(".out"), QStringList{}) << "nothing is written";
    EXPECT_EQ(editor.Fields[0], "Agent;") << "the editor keeps the message";
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

}  // namespace
