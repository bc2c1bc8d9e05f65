#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>

#include "foundation/ui/LanguageSelect.h"
#include "mainwindow/ElectronicFormsMenu.h"
#include "support/SettleWrites.h"
#include "mainwindow/FakeWorkArea.h"
#include "mainwindow/StartUpFixture.h"
#include "support/FakeMessagesWindow.h"

using namespace tidepost;

namespace {

struct Language : StartUp {
    test::FakeMessagesWindow views;
    test::FakeWorkArea parts;
    std::unique_ptr<WorkAreaParts> own;
    void SetUp() override {
        // This window is built on the fake, which hands on to the window's own parts; a later one
        // has its own.
        workArea = &parts;
        LoadAccepted({});
        workArea = nullptr;
        messages.Window = &views;
        own = test::OwnWorkAreaParts(*form);
        parts.Real = own.get();
    }
    void TearDown() override {
        messages.Window = nullptr;
        // The window goes before the parts it was built with.
        form.reset();
    }
    QString Text(const char* name) { return Find<QAction>(name)->text(); }
};

}  // namespace

TEST_F(Language, StartUpCaptionsTheWindowInItsLanguage) {
    f.Strings.CurrentLanguageId = 1049;
    LoadAccepted({});
    EXPECT_EQ(Text("FileMenu"), f.Strings.GetString(1977, 1049));
    EXPECT_EQ(Text("DistressTestModeMenu"), f.Strings.GetString(2024, 1049));
    EXPECT_EQ(Find<QWidget>("MobileStatusField")->property("LanguageCharset").toInt(), 204);
}

// The event re-captions the window and loads the grid of a folder view again; the editor keeps
// what it shows.
TEST_F(Language, ChangeReopensTheFolderViewOnly) {
    const struct {
        int view;
        QStringList calls;
    } cases[] = {{2, {"OutboxButton_Click"}}, {0, {}}, {5, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        views.Shown = c.view;
        views.Calls.clear();
        f.Strings.Notifier.AnnounceLanguage(1049, "Russian");
        EXPECT_EQ(f.Strings.CurrentLanguageId, 1049);
        EXPECT_EQ(Text("SendMenu"), f.Strings.GetString(2012, 1049));
        EXPECT_EQ(views.Calls, c.calls);
        f.Strings.Notifier.AnnounceLanguage(1033, "English");
    }
    parts.Real = nullptr;
    for (int view : {1, 3, 4}) {
        views.Shown = view;
        f.Strings.Notifier.AnnounceLanguage(1049, "Russian");
    }
    EXPECT_EQ(parts.Count("InboxButton_Click"), 1);
    EXPECT_EQ(parts.Count("EGCButton_Click"), 1);
    EXPECT_EQ(parts.Count("mnuInfoLog_Click"), 1);
}

// The table would put back "F1" and "Empty": the stored default messages and existing forms
// keep their names.
TEST_F(Language, FunctionKeyAndFormsCaptionsSurvive) {
    parts.OnUpdateFMenu = [&] { Find<QAction>("mnuF(0)")->setText("F1 [Noon report]"); };
    platform.WriteDataFile("html/crew.htm", "<title>Crew list</title>");
    form->ElectronicForms().FolderWritten();
    test::SettleWrites(f.Writes);
    f.Strings.Notifier.AnnounceLanguage(1049, "Russian");
    EXPECT_EQ(Text("mnuF(0)"), "F1 [Noon report]");
    EXPECT_EQ(Text("mnuForm(0)"), "Crew list");
    EXPECT_EQ(Text("mnuF(1)"), f.Strings.GetString(1403, 1049));
}

TEST_F(Language, MenuChoiceEndsTheProgramWithoutTheExitQuestion) {
    const struct {
        const char* button;
        bool ends;
    } cases[] = {{"CancelButton", false}, {"OKButton", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        platform.Boxes.Shown.clear();
        Find<QAction>("mnuLanguage")->trigger();
        LanguageSelect* dialog = ui.LanguageSelect.get();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        // OK on the language already in use still asks for the restart.
        dialog->findChild<QPushButton*>(c.button)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form->ProgramEnded(), c.ends);
        EXPECT_EQ(f.Strings.CurrentLanguageId, 1033);
        ASSERT_EQ(platform.Boxes.Shown.size(), c.ends ? 1 : 0);
        if (c.ends) {
            EXPECT_EQ(platform.Boxes.Shown.first().text,
                      "Tidepost must be closed to change language. Please run it again manually.");
            EXPECT_EQ(platform.Boxes.Shown.first().title, "Restart Tidepost");
        }
    }
}
