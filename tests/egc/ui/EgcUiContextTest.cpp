/*
 * Builds each EGC window straight from an EgcUiContext over the fixture's state, with a fake
 * holder that records which window asked to be unloaded. The tests fill the setup or the stored
 * ENID text first, then check what the form shows and that closing goes through the holder.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "egc/EgcFixture.h"
#include "egc/EgcSetup.h"
#include "egc/ui/EGCForm.h"
#include "egc/ui/ENIDForm.h"
#include "egc/ui/EgcUiContext.h"
#include "egc/ui/IEgcWindows.h"

namespace tidepost::test {
namespace {

// Lets the windows go in place of their holder, noting which.
struct FakeEgcWindows : IEgcWindows {
    void UnloadSetupDialog() override { Unloaded << "setup"; }
    void UnloadEnidList() override { Unloaded << "ENID list"; }
    QStringList Unloaded;
};

// Each EGC window built from a context alone: no EgcUi is made.
struct EgcUiContextTest : EgcFixture {
    // Declared before context, which is given it, so it exists when context is built.
    FakeEgcWindows windows;
    EgcUiContext context{f, link, e, e.Setup, e.gENID, windows};
};

TEST_F(EgcUiContextTest, TheSetupDialogShowsTheSetupAsReadAndClosesThroughItsHolder) {
    e.Setup.Values.SafetyNET = kBoxTicked;
    e.Setup.Values.CoastalAreas = "ABC";
    EGCForm form(context);
    form.show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.objectName(), "EGCForm");
    EXPECT_TRUE(form.SafetyNETCheck->isChecked());
    EXPECT_EQ(form.CoastalWarningAreasText->text(), "ABC");
    form.CancelButton_Click();
    EXPECT_EQ(windows.Unloaded, QStringList{"setup"});
}

TEST_F(EgcUiContextTest, TheEnidListShowsTheStoredEnidsAndOkSwitchesThemOnTheLink) {
    // One list row: the provider padded to 20 and the ENID right-aligned to 6, each framed by
    // characters 2 and 3, then its state.
    const QString row = QChar(2) + QString("Harbour").leftJustified(20) + QChar(3) + "  " + QChar(2) +
                        QString("1204").rightJustified(6) + QChar(3) + " disabled";
    e.gENID.SaveData("st -g\r\n\r\nEGC Network ID list\r\n" + row + "\r\n 8 ENID(s) stored\r\n" + prompt, "\r\n");
    ENIDForm form(context);
    form.show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.objectName(), "ENIDForm");
    // The footer's count of 8 adds no rows; only the one row is listed.
    ASSERT_EQ(form.LabelProvider.size(), 1);
    EXPECT_EQ(form.LabelProvider[0]->text(), "Harbour");
    form.CheckEnabled[0]->setChecked(true);
    form.OKButton_Click();
    // OK queues the enable command, e and the number, rather than sending it.
    EXPECT_EQ(Queued(), QStringList{"st -g e1204"});
    EXPECT_EQ(windows.Unloaded, QStringList{"ENID list"});
}

}  // namespace
}  // namespace tidepost::test
