/*
 * Drives the EGC setup dialog and the ENID list over a pseudo-terminal to the simulated shell,
 * which records every command line it receives and keeps the transceiver state. Each test opens a
 * window, runs the link until idle, edits the form, clears the record and clicks OK, so only the
 * write-back is compared. Each test runs once per echo line ending.
 */
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "egc/ui/EGCForm.h"
#include "egc/ui/ENIDForm.h"
#include "egc/Egc.h"
#include "egc/EgcFixture.h"
#include "egc/EgcSetup.h"
#include "egc/ui/EgcUi.h"
#include "foundation/AppSettings.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "sim/SimShell.h"
#include "support/LinkOnPty.h"
#include "support/LinkTicks.h"
#include "support/ShellCases.h"

using namespace tidepost;

namespace {

// The EGC setup and the ENID list with the real serial adapter on a pseudo-terminal and the
// simulated transceiver on its other side.
class EgcSetupOverPty : public ::testing::TestWithParam<sim::EchoEnd>, public test::LinkOnPtyWithFakeWindow {
protected:
    void SetUp() override {
        EndLinesWith(GetParam());
        ReplyInPieces(16);
        RegisterEgcHandlers(egc);
        ASSERT_NO_FATAL_FAILURE(OpenAndConnect());
    }
    void TearDown() override {
        egcUi.EGCForms.unload();
        egcUi.ENIDForms.unload();
        // Unloading only schedules the forms for deletion; sending the DeferredDelete events
        // destroys them before the fixture's members go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Returns false when the link did not reach idle on the platform clock, which the tests treat
    // as fatal through ASSERT_TRUE.
    bool Run() { return test::RunLinkUntil(link, platform.Clock, [&] { return test::LinkIdle(link); }); }
    QString Stored() { return GetAppSetting(f, f.gProductName, "Config", "Fixed Positions", "<none>"); }

    // Declaration order matters: egc takes messages and egcUi takes egc, so they must be built in
    // this order.
    Messages messages{f, link};
    Egc egc{f, link, messages};
    EgcUi egcUi{egc};
};

TEST_P(EgcSetupOverPty, ChangingOnlyTheCoastalAreasWritesBackEverythingAsRead) {
    SaveAppSetting(f, f.gProductName, "Config", "Fixed Positions", " 5,N,120,W");
    OpenEGCSetup(egc);
    ASSERT_TRUE(Run());
    EXPECT_EQ(shell.Received, (QStringList{"fx 5,N,120,W", "se", "se -x", "se -sn"}));
    ASSERT_TRUE(egcUi.EGCForms.isLoaded());
    EGCForm& form = egcUi.EGCForms.get();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.CoastalWarningAreasText->text(), "ABCDE");
    EXPECT_EQ(form.SafetyNETCheck->checkState(), Qt::Checked);
    EXPECT_EQ(form.AdditionalNAVAREACombo[0]->currentText(), "3");
    form.CoastalWarningAreasText->setText("AB");
    // setText does not emit textEdited, so the signal is raised by hand for the form to see the
    // edit.
    emit form.CoastalWarningAreasText->textEdited("AB");
    shell.Received.clear();
    form.OKButton_Click();
    ASSERT_TRUE(Run());
    // Every option that was read is written back, not only the changed areas, and the fixed
    // position goes last.
    EXPECT_EQ(shell.Received, (QStringList{"se -e 0", "se -a 1", "se -w 1", "se -sn 3,0,16,0", "se -n 1", "se -x AB",
                                           "se -y ABDL", "fx 5,N,120,W"}));
    EXPECT_EQ(Stored(), " 5,N,120,W");
    EXPECT_EQ(shell.Transceiver.EgcReceiver.Coastal, "AB");
    EXPECT_EQ(shell.Transceiver.EgcReceiver.FixedText, " 5,N,120,W");
}

TEST_P(EgcSetupOverPty, AnOptionTheUnitDidNotReportIsNotSent) {
    // The transceiver is set to drop w, to send no spare header and to lack fx support.
    ASSERT_TRUE(sim::SetTransceiverValue(shell.Transceiver, "egc-drop", "w"));
    ASSERT_TRUE(sim::SetTransceiverValue(shell.Transceiver, "egc-spare-header", "no"));
    ASSERT_TRUE(sim::SetTransceiverValue(shell.Transceiver, "fx-support", "no"));
    OpenEGCSetup(egc);
    ASSERT_TRUE(Run());
    EGCForm& form = egcUi.EGCForms.get();
    // An option the unit did not report shows as partially checked.
    EXPECT_EQ(form.SafetyNETCheck->checkState(), Qt::PartiallyChecked);
    shell.Received.clear();
    form.OKButton_Click();
    ASSERT_TRUE(Run());
    // No -w, -sn, -n or fx command goes out, and the unit's SafetyNet value stays 1.
    EXPECT_EQ(shell.Received, (QStringList{"se -e 0", "se -a 1", "se -x ABCDE", "se -y ABDL"}));
    EXPECT_EQ(shell.Transceiver.EgcReceiver.SafetyNet, 1);
}

TEST_P(EgcSetupOverPty, UntickingOneEnidSendsOnlyItsCommand) {
    OpenEnidList(egc);
    ASSERT_TRUE(Run());
    EXPECT_EQ(shell.Received, QStringList{"st -g"});
    ASSERT_TRUE(egcUi.ENIDForms.isLoaded());
    ENIDForm& form = egcUi.ENIDForms.get();
    ASSERT_EQ(form.CheckEnabled.size(), 2);
    EXPECT_EQ(form.LabelProvider[0]->text(), "Fleet & Co");
    // ENID 89 is disabled on the unit: ticking it enables it.
    form.CheckEnabled[1]->setChecked(false);
    shell.Received.clear();
    form.OKButton_Click();
    ASSERT_TRUE(Run());
    // Only the changed ENID is sent, as d followed by its number; the untouched first one sends
    // nothing.
    EXPECT_EQ(shell.Received, QStringList{"st -g d1204"});
    EXPECT_FALSE(shell.Transceiver.EgcReceiver.Enids[1].Enabled);
}

INSTANTIATE_TEST_SUITE_P(EchoEnds, EgcSetupOverPty,
                         ::testing::Values(sim::EchoEnd::Lf, sim::EchoEnd::CrLf, sim::EchoEnd::CrCrLf),
                         test::ByLineEnd());

}  // namespace
