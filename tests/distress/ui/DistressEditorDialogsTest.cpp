/*
 * Checks the editor's question and notice dialogs that DistressEditorDialogs builds from the
 * area's context. Building a DistressEditorDialogs puts it in messages.DistressEditorDialogs, and
 * destroying it sets that to null, so the editor reaches the dialogs only while they exist. The
 * platform's dialog hook answers each dialog as a user would and records what it showed.
 */
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "distress/ui/DistressContextFixture.h"
#include "distress/ui/DistressEditorInfo.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

// The editor's dialogs, built from the area's context.
struct DistressEditorDialogsTest : DistressContextFixture {
    // Built after the fixture's context, which it needs. Its construction registers it with
    // messages.
    DistressEditorDialogs dialogs{context};
};

TEST_F(DistressEditorDialogsTest, TheQuestionIsYesOnlyForYes) {
    // Constructing the member registered it.
    ASSERT_EQ(messages.DistressEditorDialogs, &dialogs);
    struct Case {
        const char* name;
        std::function<void(DistressEditorInfo&)> answer;
        bool yes;
    };
    // Yes, No and the close box. Only OK counts as yes.
    const Case cases[] = {
        {"Yes", [](DistressEditorInfo& info) { info.OKButton->click(); }, true},
        {"No", [](DistressEditorInfo& info) { info.CancelButton->click(); }, false},
        {"close box", [](DistressEditorInfo& info) { info.close(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        // The hook runs while the dialog is up. It records the title and text, then answers.
        platform.Boxes.OnDialog = [&](QDialog& dialog) {
            auto& info = dynamic_cast<DistressEditorInfo&>(dialog);
            shown = info.windowTitle() + "|" + info.DistressEditorInfoText->text();
            c.answer(info);
        };
        // The return value is true only in the case that clicks OK.
        EXPECT_EQ(messages.DistressEditorDialogs->AskDistressEditorQuestion(nullptr, "Go on?", "Really."), c.yes);
        EXPECT_EQ(shown, "Go on?|Really.");
    }
    // The notice has only to be dismissed, so every dialog shown from here on is answered with OK.
    platform.Boxes.OnDialog = [](QDialog& dialog) { dynamic_cast<DistressEditorInfo&>(dialog).OKButton->click(); };
    messages.DistressEditorDialogs->ShowDistressEditorNotice(nullptr, "Important", "English.");
    // The three questions are recorded under one object name and the notice under another.
    EXPECT_EQ(platform.Boxes.DialogsShown,
              (QStringList{"DistressEditorInfo1", "DistressEditorInfo1", "DistressEditorInfo1", "DistressEditorInfo2"}));
}

TEST_F(DistressEditorDialogsTest, TheEditorLosesTheDialogsWithTheWindows) {
    {
        // A second instance takes the registration over from dialogs.
        DistressEditorDialogs second{context};
        EXPECT_EQ(messages.DistressEditorDialogs, &second);
    }
    // Destroying the second leaves null, not the first instance, so the editor loses the dialogs
    // even though dialogs still exists.
    EXPECT_EQ(messages.DistressEditorDialogs, nullptr);
}

}  // namespace
