/*
 * Exercises the distress editor button on MessageEditor through the shared fixture. A No answer, a
 * closed question, or no distress windows at all each leave the routine editor, its header and its
 * body as they were. A Yes inserts the position, mobile number and vessel lines above the old
 * body, with or without a link, and replaces the recipient.
 */
#include "EditorFixture.h"

using namespace tidepost;

namespace {

using DistressEditorTest = test::EditorTest;

// Only the first notice is shown, because No stops before the second one.
TEST_F(DistressEditorTest, NoLeavesEverythingAndTheFormerView) {
    host.View = 1;  // the inbox is on screen
    controls.ToFieldText->setText("Alice;");
    controls.SubjectFieldText->setText("Noon");
    SetBodyText(controls, "Draft");
    AnswerDistressQuestion(false);
    editor->DistressEditorButton_Click();
    EXPECT_EQ(host.View, 1) << "the view mode says what is on screen";
    EXPECT_EQ(f.gSession.MessagePriority(), 0);
    EXPECT_EQ(controls.ToFieldText->text(), "Alice;");
    EXPECT_EQ(controls.SubjectFieldText->text(), "Noon");
    EXPECT_EQ(Body(), "Draft");
    EXPECT_TRUE(host.HotList.isEmpty());
    EXPECT_EQ(platform.Boxes.DialogsShown, QStringList{"DistressEditorInfo1"});
}

TEST_F(DistressEditorTest, ClosingTheQuestionCountsAsNo) {
    // The dialog is closed without either button being clicked, and that gives the same result as
    // No.
    platform.Boxes.OnDialog = [](QDialog& dialog) { dialog.close(); };
    editor->DistressEditorButton_Click();
    EXPECT_EQ(f.gSession.MessagePriority(), 0);
    EXPECT_EQ(platform.Boxes.DialogsShown, QStringList{"DistressEditorInfo1"});
}

TEST_F(DistressEditorTest, WithoutTheDistressWindowsTheEditorIsNotEntered) {
    // With no distress windows registered, the button neither shows a dialog nor changes anything.
    m.DistressEditorDialogs = nullptr;
    host.View = 1;
    controls.ToFieldText->setText("Alice;");
    editor->DistressEditorButton_Click();
    EXPECT_EQ(host.View, 1);
    EXPECT_EQ(f.gSession.MessagePriority(), 0);
    EXPECT_EQ(controls.ToFieldText->text(), "Alice;");
    EXPECT_TRUE(platform.Boxes.DialogsShown.isEmpty());
}

TEST_F(DistressEditorTest, InsertedLinesWithAndWithoutALink) {
    platform.Settings.Save("Tidepost", "Settings", "VesselName", "Nordlys");
    f.gSession.SetMobileNumber(492123456);
    for (bool connected : {false, true}) {
        SCOPED_TRACE(connected ? "link" : "no link");
        // Returning to the editor view sets the routine priority again, so each pass asks the
        // question once more.
        editor->ChangeViewEditor();
        host.HotList.clear();
        SetBodyText(controls, "Earlier");
        f.gSession.SetMesConnected(connected);
        AnswerDistressQuestion(true);
        editor->DistressEditorButton_Click();
        // The position line comes first and appears only with a link. The mobile number and vessel
        // name follow, and the old body comes last.
        const QString expected =
            (connected ? QString("Position: not available\r\n") : QString()) +
                                 "Mobile No.: 492123456\r\nVessel name: Nordlys\r\nEarlier";
        EXPECT_EQ(Body(), expected);
        EXPECT_EQ(host.HotList.contains(qMakePair(1990, 1989)), connected);
        EXPECT_TRUE(host.HotList.contains(qMakePair(1993, 1989)));
        // "Earlier" is 7 characters long, so the caret sits just before the old text.
        EXPECT_EQ(controls.Editor->textCursor().position(), controls.Editor->toPlainText().size() - 7)
            << "the caret after the vessel data";
        EXPECT_EQ(controls.ToFieldText->text(), "SEARCH & RESCUE;");
    }
}

}  // namespace
