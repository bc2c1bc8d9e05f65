/*
 * Tests setting the PC clock from the transceiver's UTC time and the two ways a clock query enters
 * the command queue. It also covers the first-start question and the PC time dialog, which both
 * store their answer under [SETPCTIME] in Tidepost.ini. Dispatch feeds a transceiver reply, Asked
 * lists the times the PC clock was told to take, and the request flag on link.Requests decides
 * whether a reply is used.
 */
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QTimeZone>

#include "ConfigFixture.h"
#include "config/PcClockFixture.h"
#include "config/PcClock.h"
#include "config/ui/SetLocalTimeForm.h"
#include "config/ui/SetTimeForm.h"
#include "foundation/AppSettings.h"
#include "link/CommandQueue.h"
#include "support/QueuedTexts.h"

namespace tidepost::test {
namespace {

using PcClock = WithConfigWindows<PcClockCore>;

TEST_F(PcClock, SetsTheLocalTimeOfTheTransceiversUtcToTheMinute) {
    // A bias of -120 minutes means local time is two hours ahead of UTC.
    EXPECT_EQ(GetTimeZoneBias(f), -120);
    EXPECT_EQ(CurrentPcClockTexts(c).Utc, "<unknown>");
    EXPECT_EQ(CurrentPcClockTexts(c).Local, "<unknown>");

    // One reply sets the clock once: 23:30 UTC on 2 March becomes 01:30 on 3 March at +7200 s,
    // seconds zero. The request flag is cleared and nothing is logged.
    Dispatch(kReply);
    ASSERT_EQ(Asked().size(), 1);
    const QDateTime set = Asked().first();
    EXPECT_EQ(set.date(), QDate(2012, 3, 3));
    EXPECT_EQ(set.time(), QTime(1, 30, 0));
    EXPECT_EQ(set.offsetFromUtc(), 7200);
    EXPECT_EQ(set.toUTC(), QDateTime(QDate(2012, 3, 2), QTime(23, 30), Qt::UTC));
    EXPECT_FALSE(link.Requests.SetPcClockRequested);
    EXPECT_TRUE(LogLines().isEmpty());

    // The dialog shows the same two times.
    EXPECT_EQ(CurrentPcClockTexts(c).Utc, "2012-03-02 23:30");
    EXPECT_EQ(CurrentPcClockTexts(c).Local, "2012-03-03 01:30");
    auto& form = cu.Setup.SetLocalTimeForm.get();
    EXPECT_EQ(form.UtcTimeEx->text(), "2012-03-02 23:30");
    EXPECT_EQ(form.LocalTimeEx->text(), "2012-03-03 01:30");

    // Served: a later reply sets nothing.
    Dispatch(kReply);
    EXPECT_EQ(Asked().size(), 1);
}

TEST_F(PcClock, TheTwoQueueRules) {
    link.Requests.SetPcClockRequested = false;
    QueueCommand(link, "st -w", true, false);
    QueueCommand(link, "ti -u", true, false);
    // The first-start question: at the front, and not while one is queued.
    auto& question = cu.Setup.SetTimeForm.get();
    // A query is already queued, so Yes leaves the queue unchanged and only sets the request flag.
    question.CommandYes_Click();
    EXPECT_EQ(link.Dialogue.CommandQueue, "st -w\r\nti -u\r\n");
    EXPECT_TRUE(link.Requests.SetPcClockRequested);
    link.Dialogue.CommandQueue.clear();
    RequestPcClock(c, true);
    // With the queue empty, the query is added, led by an empty line.
    EXPECT_EQ(link.Dialogue.CommandQueue, "\r\nti -u\r\n");
    // The PC time dialog: at the end, even when one is queued.
    auto& dialog = cu.Setup.SetLocalTimeForm.get();
    dialog.SetPcTimeAlways->setChecked(true);
    // OK with Always checked adds the query at the end even though one is already queued.
    dialog.OKButton_Click();
    EXPECT_EQ(link.Dialogue.CommandQueue, "\r\nti -u\r\nti -u\r\n");
}

TEST_F(PcClock, FirstStartQuestion) {
    link.Requests.SetPcClockRequested = false;
    // The stored lower-case "yes" is not an answer, so the question is shown.
    SetIniValue(f, "[SETPCTIME]", "yes", true);  // not an answer: the case counts
    cu.ShowSetTimeForm();
    ASSERT_TRUE(cu.Setup.SetTimeForm.isLoaded());
    SetTimeForm* shown = cu.Setup.SetTimeForm.loaded();
    EXPECT_EQ(shown->CommandYes->text(), "&Yes");
    EXPECT_EQ(shown->CommandNo->text(), "&No");
    EXPECT_EQ(shown->windowTitle(), "Adjust PC time ?");
    // Showing again while the form is loaded reuses the same form rather than opening a second
    // one.
    cu.ShowSetTimeForm();  // the next tick
    EXPECT_EQ(cu.Setup.SetTimeForm.loaded(), shown);

    // Closed without an answer: nothing written, and it comes back.
    shown->close();
    Settle();
    EXPECT_EQ(GetIniValue(f, "[SETPCTIME]"), "yes");
    cu.ShowSetTimeForm();
    ASSERT_TRUE(cu.Setup.SetTimeForm.isLoaded());

    cu.Setup.SetTimeForm.loaded()->CommandNo_Click();
    EXPECT_FALSE(cu.Setup.SetTimeForm.isLoaded());
    // No is written as "No" under the section header with CR LF line ends, and no clock request is
    // made.
    EXPECT_TRUE(Data("Tidepost.ini").contains("[SETPCTIME]\r\nNo\r\n"));
    EXPECT_FALSE(link.Requests.SetPcClockRequested);
    Settle();

    cu.ShowSetTimeForm();
    cu.Setup.SetTimeForm.loaded()->CommandYes_Click();
    EXPECT_TRUE(Data("Tidepost.ini").contains("[SETPCTIME]\r\nYes\r\n"));
    EXPECT_TRUE(link.Requests.SetPcClockRequested);
}

TEST_F(PcClock, PcTimeDialogPreselectsAndStores) {
    const struct {
        QString stored;
        bool always;
    } cases[] = {{"Yes", true}, {"No", false}, {"yes", false}, {"", false}};
    for (const auto& k : cases) {
        SetIniValue(f, "[SETPCTIME]", k.stored, false);
        auto& form = cu.Setup.SetLocalTimeForm.get();
        EXPECT_EQ(form.SetPcTimeAlways->isChecked(), k.always) << k.stored.toStdString();
        EXPECT_EQ(form.SetPcTimeNever->isChecked(), !k.always) << k.stored.toStdString();
        form.CancelButton_Click();
        Settle();
    }
    link.Requests.SetPcClockRequested = false;
    auto& form = cu.Setup.SetLocalTimeForm.get();
    form.SetPcTimeNever->setChecked(true);
    // OK with Never stores No, requests nothing and unloads the dialog.
    form.OKButton_Click();
    EXPECT_TRUE(Data("Tidepost.ini").contains("[SETPCTIME]\r\nNo\r\n"));
    EXPECT_FALSE(link.Requests.SetPcClockRequested);
    EXPECT_FALSE(cu.Setup.SetLocalTimeForm.isLoaded());
}

}  // namespace
}  // namespace tidepost::test
