#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

#include "foundation/AppSettings.h"
#include "foundation/FormPlacement.h"
#include "mainwindow/ASISForm.h"
#include "mainwindow/AboutTidepost.h"
#include "mainwindow/StartUpFixture.h"
#include "support/ScreenFit.h"
#include "support/ScreenSize.h"

namespace tidepost {
namespace {

using MainWindowOnSmallScreens = StartUp;

// On a netbook and at double scale the main window starts with its whole frame on the screen (the
// default size is more than such a screen holds), its title bar, menus and status line in sight;
// so also when it was last closed larger, or lower and further right, on a larger screen.
TEST_F(MainWindowOnSmallScreens, TheFrameStartsWithinTheScreen) {
    const struct {
        const char* name;
        QRect stored;  // in pixels; none: nothing stored
    } placements[] = {
        {"nothing stored", {}},
        {"stored larger on a larger screen", {600, 400, 1200, 800}},
        {"stored at the bottom right of a larger screen", {1500, 900, 700, 500}},
    };
    for (const test::SmallScreen& screen : test::kSmallScreens) {
        for (const auto& placement : placements) {
            SCOPED_TRACE(std::string(screen.name) + ", " + placement.name);
            const test::ScreenSize size(screen.size, screen.scale);
            platform.Settings.DeleteApplication("Tidepost");
            if (!placement.stored.isNull())
                SavePlacementValues(f, "Tidepost", "MainForm", placement.stored, 0);
            LoadAccepted({});
            ASSERT_NE(form, nullptr);
            form->show();
            test::ExpectFitsTheScreen(*form, {form->statusBar(), form->menuBar()});
            EXPECT_FALSE(form->isMaximized());
            form->close();
            form.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// The agreement the first start asks for and the about box: their texts scroll on a small screen,
// and their buttons stay in sight.
TEST_F(MainWindowOnSmallScreens, TheAgreementAndTheAboutBoxFitWithTheirButtonsInSight) {
    for (const test::SmallScreen& screen : test::kSmallScreens) {
        SCOPED_TRACE(screen.name);
        const test::ScreenSize size(screen.size, screen.scale);
        ASISForm agreement(f, nullptr, {});
        agreement.show();
        test::ExpectFitsTheScreen(agreement, {agreement.findChild<QPushButton*>("AcceptButton"),
                                              agreement.findChild<QPushButton*>("Command1")});
        AboutTidepost about(f, nullptr, {});
        about.show();
        test::ExpectFitsTheScreen(about, {about.findChild<QPushButton*>("cmdOK")});
    }
}

}  // namespace
}  // namespace tidepost
