/*
 * Shows each reporting dialog on every small screen in English and Russian, and checks with
 * ExpectFitsTheScreen that it fits with the named buttons in sight. Each dialog is loaded with
 * get(), and Close unloads them all after each language, so the next pass builds them anew in the
 * new language.
 */
#include <QPushButton>

#include "reporting/ui/DNIDForm.h"
#include "reporting/ui/DNIDPUProgramForm.h"
#include "reporting/ui/MessageReportingForm.h"
#include "reporting/ui/NoMsgRepForm.h"
#include "reporting/ui/PositionForm.h"
#include "reporting/ui/ProgramStatusForm.h"
#include "reporting/ui/ReportingUiFixture.h"
#include "support/ScreenFit.h"
#include "support/ScreenSize.h"

namespace tidepost::test {
namespace {

struct ReportingDialogsOnSmallScreens : ReportingUiFixture {
    // The translated strings must load before any language can be set.
    ReportingDialogsOnSmallScreens() { EXPECT_TRUE(f.Strings.InitMlStrings()); }
    ~ReportingDialogsOnSmallScreens() override {
        Close();
        // The language is set back so that later tests start in English.
        f.Strings.SetMlLanguage(1033, "English");
    }
    void Close() {
        reportingUi.PUReportingForms.unload();
        reportingUi.ProgramStatusForms.unload();
        reportingUi.DNIDForms.unload();
        reportingUi.DNIDPUProgramForms.unload();
        reportingUi.MessageReportingForms.unload();
        reportingUi.NoMsgRepForms.unload();
        reportingUi.PositionForms.unload();
        // Unloading schedules the deletions; sending the deferred deletes runs them now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static const QPushButton* Button(const QWidget& dialog, const char* name) {
        return dialog.findChild<QPushButton*>(name);
    }
};

// Each reporting dialog on every small screen, in English and Russian, fits the screen with its
// frame, its OK and Cancel (or its only button) always in sight.
TEST_F(ReportingDialogsOnSmallScreens, EachFitsWithItsButtonsInSight) {
    for (const SmallScreen& screen : kSmallScreens) {
        for (const ScreenLanguage& language : kScreenLanguages) {
            SCOPED_TRACE(std::string(screen.name) + ", " + language.name);
            const ScreenSize size(screen.size, screen.scale);
            // Set before the dialogs are fetched, so the ones built now take its captions.
            f.Strings.SetMlLanguage(language.id, language.name);
            const struct {
                QWidget* dialog;
                const char* ok;
                const char* cancel;
            } dialogs[] = {
                {&reportingUi.PUReportingForms.get(), "OKButton", nullptr},
                {&reportingUi.ProgramStatusForms.get(), "CloseButton", nullptr},
                {&reportingUi.DNIDForms.get(), "OKButton", "CancelButton"},
                {&reportingUi.DNIDPUProgramForms.get(), "OKButton", "CancelButton"},
                {&reportingUi.MessageReportingForms.get(), "OKButton", "CancelButton"},
                {&reportingUi.NoMsgRepForms.get(), "OKButton", nullptr},
                {&reportingUi.PositionForms.get(), "OKButton", "CancelButton"},
            };
            for (const auto& d : dialogs) {
                SCOPED_TRACE(d.dialog->objectName().toStdString());
                d.dialog->show();
                if (d.cancel) ExpectFitsTheScreen(*d.dialog, {Button(*d.dialog, d.ok), Button(*d.dialog, d.cancel)});
                else ExpectFitsTheScreen(*d.dialog, {Button(*d.dialog, d.ok)});
            }
            Close();
        }
    }
}

}  // namespace
}  // namespace tidepost::test
