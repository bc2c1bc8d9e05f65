#include <QCheckBox>
#include <gtest/gtest.h>

#include "reporting/DnidListReply.h"
#include "reporting/cDnid.h"
#include "reporting/ui/ReportingUiFixture.h"

using namespace tidepost;
using test::ReportingUiFixture;

namespace {

// The DNID list reply as the DNID list dialog and the set-up of a new program show it.
struct DnidStore : ReportingUiFixture {
    cDnid& Store() { return tidepost::DnidStore(r); }
    // The providers of the store's records, in order.
    QStringList Providers() {
        QStringList names;
        for (const DnidRecord& d : Store().GetDnids()) names << d.Provider;
        return names;
    }
};

const QString kNorth = ReportingUiFixture::DnidLine("North Sea Fleet Services", 1, 12, 12345, 1, 0, 1, 0);
const QString kHarbour = ReportingUiFixture::DnidLine("Harbour Data Ltd", 1, 102, 12345, 3, 0, 1, 0);

// The listing is kept whole in the error log, as one line whose line ends are written out: what the
// transceiver sends makes no lines of its own there (the communication log has it byte for byte).
TEST_F(DnidStore, TheReplyIsLoggedOnOneLineAndShownInTheDnidList) {
    window.Calls.clear();
    Dispatch(DnidReply({kNorth, kHarbour}));
    EXPECT_EQ(ReadDataFile("ErrorLog.txt"), "Name St LES DNID Mem Sa Ch Rd<CR><LF>" + kNorth + "<CR><LF>" + kHarbour +
                                                 "<CR><LF>2 DNID(s) stored\r\n");
    EXPECT_EQ(Store().m_CountDnids, 2);
    EXPECT_EQ(window.Calls, QStringList{"UnloadWaitForm"});
    ASSERT_TRUE(reportingUi.DNIDForms.isLoaded());
    EXPECT_TRUE(reportingUi.DNIDForms.loaded()->isVisible());
    EXPECT_EQ(reportingUi.DNIDForms.loaded()->RowCount(), 2);
}

TEST_F(DnidStore, AReplyWithoutNameIsDropped) {
    Dispatch("st -d\r\nERROR 120: Command not supported\r\n" + link.Dialogue.CurrentPrompt);
    EXPECT_EQ(ReadDataFile("ErrorLog.txt"), "");
    EXPECT_FALSE(r.Dnid);
    EXPECT_TRUE(window.Calls.isEmpty());
    EXPECT_FALSE(reportingUi.DNIDForms.isLoaded());
}

TEST_F(DnidStore, ABadLineKeepsTheLinesBeforeAndStillShowsTheDialog) {
    Dispatch(DnidReply({kNorth, DnidLine("Wide Member", 1, 102, 7, 300)}));
    EXPECT_EQ(Store().m_CountDnids, 1);
    EXPECT_TRUE(Store().m_IsLoaded);
    EXPECT_EQ(window.Calls, QStringList{"UnloadWaitForm"});
    ASSERT_TRUE(reportingUi.DNIDForms.isLoaded());
    EXPECT_EQ(reportingUi.DNIDForms.loaded()->RowCount(), 1);
    EXPECT_EQ(ReadDataFile("ErrorLog.txt").count("Overflow"), 1);
}

TEST_F(DnidStore, TheSetUpTargetLeavesTheStoreAloneAndStillLogs) {
    Dispatch(DnidReply({kHarbour}));
    r.DnidReplyTarget = 1;
    Dispatch(DnidReply({kNorth, kNorth}));
    EXPECT_EQ(Providers(), QStringList{"Harbour Data Ltd"});
    EXPECT_EQ(ReadDataFile("ErrorLog.txt").count("DNID(s) stored"), 2);
    EXPECT_TRUE(reportingUi.DNIDPUProgramForms.isLoaded());
    // Before any list went to the DNID dialog, the store is not even made.
    r.Dnid.reset();
    Dispatch(DnidReply({kNorth}));
    EXPECT_FALSE(r.Dnid);
}

}  // namespace
