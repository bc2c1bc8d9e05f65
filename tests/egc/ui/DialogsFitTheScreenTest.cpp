#include <QCoreApplication>
#include <QComboBox>
#include <QPushButton>
#include <QWidget>

#include "egc/EgcFixture.h"
#include "egc/EgcSetup.h"
#include "egc/ui/EGCForm.h"
#include "egc/ui/ENIDForm.h"
#include "egc/ui/EgcUi.h"
#include "support/ScreenFit.h"
#include "support/ScreenSize.h"

namespace tidepost::test {
namespace {

// The EGC setup and the ENID list on every small screen, in English and Russian: each fits the
// screen with its frame, OK and Cancel always in sight.
struct EgcDialogsOnSmallScreens : EgcFixture {
    EgcUi ui{e};

    EgcDialogsOnSmallScreens() { EXPECT_TRUE(f.Strings.InitMlStrings()); }
    ~EgcDialogsOnSmallScreens() override {
        Close();
        f.Strings.SetMlLanguage(1033, "English");
    }
    void Close() {
        ui.EGCForms.unload();
        ui.ENIDForms.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(EgcDialogsOnSmallScreens, EachFitsWithOkAndCancelInSight) {
    // The unit's list of 40 ENIDs.
    QString enids = "st -g\r\n\r\nEGC Network ID list\r\n";
    for (int i = 1; i <= 40; ++i)
        enids += QChar(2) + QStringLiteral("Coast guard %1").arg(i).leftJustified(20) + QChar(3) + "  " + QChar(2) +
                 QString::number(1000 + i).rightJustified(6) + QChar(3) + "\r\n";
    enids += " 40 ENID(s) stored\r\ncan0:/$ ";
    for (const SmallScreen& screen : kSmallScreens) {
        for (const ScreenLanguage& language : kScreenLanguages) {
            SCOPED_TRACE(std::string(screen.name) + ", " + language.name);
            const ScreenSize size(screen.size, screen.scale);
            f.Strings.SetMlLanguage(language.id, language.name);

            // Off line the setup opens at once, with the room for every setting.
            f.gSession.SetMesConnected(false);
            f.gSession.SetProductType(3);
            OpenEGCSetup(e);
            QCoreApplication::processEvents();
            ASSERT_TRUE(ui.EGCForms.isLoaded());
            EGCForm& setup = ui.EGCForms.get();
            ExpectFitsTheScreen(setup, {setup.OKButton, setup.CancelButton});
            setup.activateWindow();
            setup.FixLonCombo[4]->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            EXPECT_TRUE(ScrolledIntoSight(*setup.FixLonCombo[4])) << "the last fixed position";
            Close();

            f.gSession.SetMesConnected(true);
            Dispatch(enids);
            ASSERT_TRUE(ui.ENIDForms.isLoaded());
            ENIDForm& list = ui.ENIDForms.get();
            ASSERT_EQ(list.CheckEnabled.size(), 40);
            ExpectFitsTheScreen(list, {list.OKButton, list.CancelButton});
            Close();
        }
    }
}

}  // namespace
}  // namespace tidepost::test
