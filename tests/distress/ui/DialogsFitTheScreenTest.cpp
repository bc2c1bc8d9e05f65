/*
 * Checks that each distress dialog fits every small screen in both listed languages, with its
 * frame and its OK and Cancel buttons in sight: the alert setup for two product types, its notice,
 * the land mobile alert settings and the editor's question. The fixture writes each ocean's
 * default LES list to its file, loads the lists and sets a unit with known available LESs, so that
 * the setup's lists have entries. Each pass sets the screen size and the language, opens a dialog,
 * checks it with ExpectFitsTheScreen, and unloads the windows with Close so the next pass builds
 * them anew. A second test changes the language while the setup is open and checks that it widens
 * and stays on the screen.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include "distress/ui/DistressEditorInfo.h"
#include "distress/ui/DistressGeneratorForm.h"
#include "distress/ui/DistressGeneratorWindows.h"
#include "distress/ui/DistressInfoForm.h"
#include "distress/ui/DistressUiFixture.h"
#include "distress/ui/Option112Form.h"
#include "foundation/LesLists.h"
#include "support/ScreenFit.h"
#include "support/ScreenSize.h"
#include "support/SettleWrites.h"

namespace tidepost::test {
namespace {

// The distress alert setup and the small distress dialogs on every small screen, in English and
// Russian: each fits the screen with its frame, OK and Cancel always in sight.
struct DistressDialogsOnSmallScreens : DistressUiFixture {
    DistressDialogsOnSmallScreens() {
        EXPECT_TRUE(f.Strings.InitMlStrings());
        // Each of the four oceans has its file written before Load runs, because Load reads those
        // files.
        for (int ocean = 0; ocean < 4; ++ocean)
            WriteLesFile(f, platform.DataFolder() + "/" + LesFileName(ocean), GetDefaultLesList(ocean));
        f.LesLists.Load();
        SettleWrites(f.Writes);
        // Mobile type 2 with product type 5 is the pair the generator tests call a 570 maritime
        // unit.
        f.gSession.SetMobileType(2);
        f.gSession.SetProductType(5);
        f.gConfiguration.SetLastOcean(1);
        // One comma-separated id list for each ocean, 0 to 3. The setup's lists take their entries
        // from these ids.
        const char* available[] = {"001,002,003", "101,102,112", "201,212", "305,306"};
        for (int ocean = 0; ocean < 4; ++ocean) f.gConfiguration.SetavailableLESs(OceanIndex(ocean), available[ocean]);
    }
    // Restoring English (1033) keeps the language a pass chose from carrying into the next test.
    ~DistressDialogsOnSmallScreens() override {
        Close();
        f.Strings.SetMlLanguage(1033, "English");
    }
    void Close() {
        distressUi.GeneratorWindows.DistressGeneratorForms.unload();
        distressUi.GeneratorWindows.Option112Forms.unload();
        distressUi.GeneratorWindows.DistressInfoForms.unload();
        // The posted deferred deletes are sent at once, so the unloaded forms are gone before the
        // next pass builds its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(DistressDialogsOnSmallScreens, EachFitsWithOkAndCancelInSight) {
    for (const SmallScreen& screen : kSmallScreens) {
        for (const ScreenLanguage& language : kScreenLanguages) {
            SCOPED_TRACE(std::string(screen.name) + ", " + language.name);
            // size is held until the end of the pass, so the screen it sets up lasts while every
            // dialog of the pass is checked.
            const ScreenSize size(screen.size, screen.scale);
            f.Strings.SetMlLanguage(language.id, language.name);

            // Both looks of the setup: all four stations listed, or one and the others chosen
            // by the unit.
            for (const int product : {5, 3}) {
                SCOPED_TRACE(product);
                // Product 5 lists all four oceans' LESs. Product 3 keeps only the last ocean's
                // list and hides the GPS box.
                f.gSession.SetProductType(product);
                distress.GeneratorWindows->ShowDistressGenerator();
                // ShowDistressGenerator only queues the opening, and processing events carries it
                // out.
                QCoreApplication::processEvents();
                DistressGeneratorForm* setup = distressUi.GeneratorWindows.DistressGeneratorForms.loaded();
                ASSERT_NE(setup, nullptr);
                ExpectFitsTheScreen(*setup, {setup->OKButton, setup->CancelButton});
                // The last nature of distress is reached by a mouse user as by the keyboard.
                QRadioButton* piracy = setup->ReasonOption[10];
                setup->activateWindow();
                // MouseFocusReason gives the focus as a click would. ScrolledIntoSight then checks
                // that the dialog's scrolling brought the option into view anyway.
                piracy->setFocus(Qt::MouseFocusReason);
                QCoreApplication::processEvents();
                EXPECT_TRUE(ScrolledIntoSight(*piracy)) << "Piracy";
                // Closing inside the loop makes product 3 build a fresh setup rather than reshow
                // the one laid out for product 5.
                Close();
            }

            // With mobile type 2 the menu opens the notice, not the setup.
            distressUi.OpenDistressGenerator();
            DistressInfoForm* notice = distressUi.GeneratorWindows.DistressInfoForms.loaded();
            ASSERT_NE(notice, nullptr);
            ExpectFitsTheScreen(*notice, {notice->OKButton});

            Option112Form& landMobile = distressUi.GeneratorWindows.Option112Forms.get();
            // Here no reply opens the land mobile window, so it is shown directly.
            landMobile.show();
            ExpectFitsTheScreen(landMobile, {landMobile.OKButton, landMobile.CancelButton});
            Close();

            // The question is built on its own from the context, with no parent, and only its
            // layout is checked.
            DistressEditorInfo question(distressUi.Context, DistressEditorInfo::Kind::Question, nullptr);
            question.SetInfo(f.Strings.GetMlString(2206), f.Strings.GetMlString(2207));
            question.show();
            ExpectFitsTheScreen(question, {question.OKButton, question.CancelButton});
        }
    }
}

// Open in English, the setup stays within the screen when the language changes to Russian (its
// texts grow wider) and back.
TEST_F(DistressDialogsOnSmallScreens, ALanguageChangeWhileOpenKeepsItOnTheScreen) {
    // A 1920 by 1080 screen at scale 2. The size holds for the whole test.
    const ScreenSize size({1920, 1080}, 2);
    distress.GeneratorWindows->ShowDistressGenerator();
    QCoreApplication::processEvents();
    DistressGeneratorForm* setup = distressUi.GeneratorWindows.DistressGeneratorForms.loaded();
    ASSERT_NE(setup, nullptr);
    // Taken before any change, so the Russian width is measured against the English one.
    const int englishWidth = setup->width();
    // Russian (index 1) comes first and English second, so the check also covers the way back.
    for (const ScreenLanguage& language : {kScreenLanguages[1], kScreenLanguages[0]}) {
        SCOPED_TRACE(language.name);
        f.Strings.Notifier.AnnounceLanguage(language.id, language.name);
        // Processing events lets the open form lay itself out again for the announced language.
        QCoreApplication::processEvents();
        ExpectFitsTheScreen(*setup, {setup->OKButton, setup->CancelButton});
        // Only the Russian pass (1049) compares widths. The English pass checks the fit alone.
        if (language.id == 1049) EXPECT_GT(setup->width(), englishWidth) << "as wide as the Russian texts need";
    }
}

}  // namespace
}  // namespace tidepost::test
