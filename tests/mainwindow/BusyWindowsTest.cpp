/*
 * Tests the busy windows the main form keeps: the "Please wait" strip of a query, the
 * "Working...." window, the upload progress window and the notices. Each test builds the fixture's
 * chain of test platform, foundation, link and shown main form, then loads a window through a
 * BusyWindows accessor (get, loaded, isLoaded). It checks the window's texts, flags, placement and
 * timers, and how the window goes away. Unloading only schedules deletion, so tests run
 * DeleteUnloaded before they check a QPointer. Language changes are announced through the string
 * notifier, and the windows are checked for the new texts.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "foundation/Foundation.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "link/UploadProgress.h"
#include "mainwindow/BusyWindows.h"
#include "mainwindow/MainForm.h"
#include "support/ScreenSize.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// Deletes what was let go with deleteLater, as the event loop would.
void DeleteUnloaded() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// For r at left 200 with width 800, the x centre is 200 + 400 = 600. Odd sizes round down.
QPoint CentreOf(const QRect& r) { return {r.left() + r.width() / 2, r.top() + r.height() / 2}; }

// The window's centre lies near the centre of `over`: integer halves, and a frame the window
// system adds only once the window is shown.
void ExpectCentredOver(const QWidget& window, const QRect& over) {
    const QPoint a = CentreOf(window.frameGeometry());
    const QPoint b = CentreOf(over);
    // A slack of 3 pixels on each axis: centres of 600 and 602 pass, 600 and 604 fail. The
    // streamed values show both centres when the check fails.
    EXPECT_LE(std::abs(a.x() - b.x()), 3) << a.x() << " vs " << b.x();
    EXPECT_LE(std::abs(a.y() - b.y()), 3) << a.y() << " vs " << b.y();
}

// Each test gets a fresh platform, foundation, link and main form, and busy refers to that form's
// BusyWindows.
struct BusyFixture : ::testing::Test {
    // A screen that holds the whole main window with its frame.
    test::ScreenSize screen{QSize(1280, 1024)};
    // Members are built in declaration order, and each one takes the one declared before it (Os,
    // f, link, linkUi, form). Reordering them would hand over members that are not yet
    // constructed.
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    MainForm form{f, linkUi};
    // A reference into form, so it is valid only as long as the fixture's form lives.
    BusyWindows& busy = form.Busy();

    // The form is placed at 200,150 with size 800x600 and shown, so it has a real frame geometry
    // to centre over. The 1280x1024 screen holds it whole.
    BusyFixture() {
        f.gConfiguration.DataPath = platform.DataFolder();
        form.setGeometry(200, 150, 800, 600);
        form.show();
    }
    // The destructor body runs before the members are destroyed, so windows left to deleteLater go
    // while the form still exists.
    ~BusyFixture() override { DeleteUnloaded(); }

    // Returns nullptr when the window has no child named Label1. The tests dereference it
    // directly.
    QLabel* Label(QWidget& window) { return window.findChild<QLabel*>("Label1"); }
};

// ---- the "Please wait" strip of a query ----

TEST_F(BusyFixture, WaitFormLoadsWithItsTextsCentredOverTheMainWindow) {
    // The link is marked up so the loaded strip has a live session behind it.
    f.gSession.SetMesConnected(true);
    WaitForm& wait = form.Busy().Wait.get();
    EXPECT_EQ(wait.windowTitle(), "Please wait");
    // Two blanks lead and trail the text.
    EXPECT_EQ(Label(wait)->text(), "  Communicating with transceiver, please wait...  ") << "the blanks are kept";
    EXPECT_TRUE(wait.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(wait.windowFlags() & Qt::WindowStaysOnTopHint);
    // The strip is sized to its label, so it has no margin around the text.
    EXPECT_EQ(wait.width(), Label(wait)->width()) << "as wide as its text";
    ExpectCentredOver(wait, form.frameGeometry());
    // Right after its load, the strip ticks every 100 ms.
    EXPECT_TRUE(wait.ProgTimer()->isActive());
    EXPECT_EQ(wait.ProgTimer()->interval(), 100);
}

TEST_F(BusyFixture, WaitFormOverAMinimisedMainWindowIsCentredOnTheScreen) {
    form.showMinimized();
    // Some window systems ignore minimising. The test skips there, since the form is not
    // minimised.
    if (!form.isMinimized()) GTEST_SKIP() << "this platform does not minimise";
    // With the form minimised, the strip centres on the primary screen's geometry instead.
    ExpectCentredOver(form.Busy().Wait.get(), QGuiApplication::primaryScreen()->geometry());
}

TEST_F(BusyFixture, WaitFormStaysWhileTheLinkIsUp) {
    f.gSession.SetMesConnected(true);
    WaitForm& wait = form.Busy().Wait.get();
    wait.show();
    // Calls the tick directly instead of waiting 100 ms. With the link up, the tick leaves the
    // strip shown, ticking and loaded.
    wait.ProgTimer_Timer();
    EXPECT_TRUE(wait.isVisible());
    EXPECT_TRUE(wait.ProgTimer()->isActive());
    EXPECT_TRUE(form.Busy().Wait.isLoaded());
}

TEST_F(BusyFixture, AnUnloadedWaitFormStopsTickingBeforeItsDeletion) {
    f.gSession.SetMesConnected(true);
    QPointer<WaitForm> wait = &form.Busy().Wait.get();
    wait->show();
    // Unloading stops the timer at once, while deletion waits for the event loop, so the QPointer
    // is still set here.
    form.UnloadWaitForm();
    ASSERT_FALSE(wait.isNull());
    EXPECT_FALSE(wait->ProgTimer()->isActive()) << "its tick would read the session after the program let it go";
    // Showing the same object again restarts its timer.
    wait->show();
    EXPECT_TRUE(wait->ProgTimer()->isActive()) << "shown again, it keeps itself on top";
    DeleteUnloaded();
}

TEST_F(BusyFixture, WaitFormGoesInOneTickWhenTheLinkIsDown) {
    f.gSession.SetMesConnected(true);
    QPointer<WaitForm> wait = &form.Busy().Wait.get();
    wait->show();
    // The link drops between the show and the tick, so this single tick unloads the strip: hidden,
    // timer stopped, not loaded.
    f.gSession.SetMesConnected(false);
    wait->ProgTimer_Timer();
    EXPECT_FALSE(form.Busy().Wait.isLoaded());
    ASSERT_FALSE(wait.isNull()) << "deleted only once control is back in the event loop";
    EXPECT_FALSE(wait->isVisible());
    EXPECT_FALSE(wait->ProgTimer()->isActive()) << "the timer stays stopped";
    DeleteUnloaded();
    // Only after the deferred deletes run is the object gone.
    EXPECT_TRUE(wait.isNull());
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty()) << "no message";
}

TEST_F(BusyFixture, EscUnloadsTheWaitForm) {
    f.gSession.SetMesConnected(true);
    WaitForm& wait = form.Busy().Wait.get();
    wait.show();
    // Escape unloads the strip the same way a tick with the link down does.
    QTest::keyClick(&wait, Qt::Key_Escape);
    EXPECT_FALSE(form.Busy().Wait.isLoaded());
}

// Both queries get the same window from get(). The first UnloadWaitForm unloads it, and the second
// finds nothing loaded. After the deferred delete, get() builds a new window whose timer is
// already running.
TEST_F(BusyFixture, TwoQueriesShareOneWaitFormAndTheFirstUnloadClosesIt) {
    f.gSession.SetMesConnected(true);
    WaitForm* first = &form.Busy().Wait.get();
    EXPECT_EQ(&form.Busy().Wait.get(), first);
    form.UnloadWaitForm();
    EXPECT_FALSE(form.Busy().Wait.isLoaded());
    form.UnloadWaitForm();  // the second query's reply: harmless
    DeleteUnloaded();
    EXPECT_FALSE(form.Busy().Wait.isLoaded());
    // The next query loads a fresh window.
    EXPECT_TRUE(form.Busy().Wait.get().ProgTimer()->isActive());
}

TEST_F(BusyFixture, WaitFormKeepsItsWidthWhenTheLanguageChanges) {
    WaitForm& wait = form.Busy().Wait.get();
    const int width = wait.width();
    // 1049 is announced with the name "Russian". The expected texts come from string ids 2529
    // (title) and 2530 (label) in that language.
    f.Strings.Notifier.AnnounceLanguage(1049, "Russian");
    EXPECT_EQ(wait.windowTitle(), f.Strings.GetString(2529, 1049));
    EXPECT_EQ(Label(wait)->text(), f.Strings.GetString(2530, 1049));
    // The width was fixed at load, so the new text does not resize the strip.
    EXPECT_EQ(wait.width(), width);
}

// A window's text the string table lacks keeps what the window was designed with.
class OneCaption : public CaptionedWindow {
public:
    // The label member is built in the initializer list before the body runs, so the caption
    // setter registered with AddCaption can reach it. FinishLoad comes after the registration.
    OneCaption(Foundation& f, int id) : CaptionedWindow(f, "OneCaption", Qt::Tool), label("design text", this) {
        AddCaption(id, [this](const QString& text) { label.setText(text); });
        FinishLoad();
    }
    // As a member, the label is destroyed before the base window's destructor runs, and it leaves
    // its parent as it goes.
    QLabel label;
};

TEST_F(BusyFixture, ATextTheTableLacksKeepsTheDesignText) {
    // Id 999999 is absent from the table, so the setter never changes the label, neither at load
    // nor after the language change.
    OneCaption missing(f, 999999);
    EXPECT_EQ(missing.label.text(), "design text");
    f.Strings.Notifier.AnnounceLanguage(1049, "Russian");
    EXPECT_EQ(missing.label.text(), "design text");
    // A window built after the change takes the current language's text for id 2530 at its load.
    OneCaption present(f, 2530);
    EXPECT_EQ(present.label.text(), f.Strings.GetString(2530, 1049));
}

// ---- "Working...." ----

TEST_F(BusyFixture, PleaseWaitLoadsWithItsTextsFontAndBar) {
    // The Working window has its own timer that watches the link every 2000 ms. The timer runs
    // only while the window is shown.
    PleaseWait& working = form.Busy().Working.get();
    EXPECT_EQ(working.windowTitle(), "Working....");
    EXPECT_EQ(Label(working)->text(), "Working, please wait.....");
    EXPECT_EQ(Label(working)->font().family(), "Arial");
    EXPECT_DOUBLE_EQ(Label(working)->font().pointSizeF(), 8.25);
    EXPECT_TRUE(Label(working)->font().bold());
    // The bar's range is 1 to 10.
    EXPECT_EQ(working.ProgressBar()->minimum(), 1);
    EXPECT_EQ(working.ProgressBar()->maximum(), 10);
    EXPECT_EQ(working.Check_MES_Timer()->interval(), 2000);
    EXPECT_FALSE(working.Check_MES_Timer()->isActive()) << "loaded but hidden: nothing to watch";
    // ShowPleaseWait sets the caption, shows the window and starts the check timer. HidePleaseWait
    // stops the timer again.
    form.ShowPleaseWait("Sending settings");
    EXPECT_TRUE(form.IsPleaseWaitVisible());
    EXPECT_TRUE(working.Check_MES_Timer()->isActive());
    EXPECT_EQ(working.Caption(), "Sending settings");
    form.HidePleaseWait();
    EXPECT_FALSE(working.Check_MES_Timer()->isActive());
}

TEST_F(BusyFixture, PleaseWaitIsCentredOnceWhereTheMainWindowStoodAtItsLoad) {
    // The form moves to 400,300 before the window loads, so the load centres over that frame.
    form.move(400, 300);
    PleaseWait& working = form.Busy().Working.get();
    const QRect where = form.frameGeometry();
    ExpectCentredOver(working, where);
    const QPoint placed = working.pos();
    // The window keeps its position after the form moves to 50,40 and the window is shown again.
    form.move(50, 40);
    form.ShowPleaseWait("again");
    EXPECT_EQ(working.pos(), placed) << "centred once, at its load";
}

TEST_F(BusyFixture, PleaseWaitIsHiddenWhenTheLinkDrops) {
    f.gSession.SetMesConnected(true);
    form.ShowPleaseWait("x");
    // With the link up, a check tick leaves the window visible.
    form.Busy().Working.get().Check_MES_Timer_Timer();
    EXPECT_TRUE(form.IsPleaseWaitVisible());
    f.gSession.SetMesConnected(false);
    // After the drop, the tick hides the window but keeps it loaded.
    form.Busy().Working.get().Check_MES_Timer_Timer();
    EXPECT_FALSE(form.IsPleaseWaitVisible());
    EXPECT_TRUE(form.Busy().Working.isLoaded()) << "hidden, not unloaded";
}

TEST_F(BusyFixture, EscOnPleaseWaitIsTheOperatorsCloseAndCancelsADeferredExit) {
    // ClosingDown marks an exit that waits on the link. Escape on the window clears it and unloads
    // the window.
    link.Dialogue.ClosingDown = true;
    form.ShowPleaseWait("Closing Tidepost...(Downloading Messages)");
    QTest::keyClick(&form.Busy().Working.get(), Qt::Key_Escape);
    EXPECT_FALSE(link.Dialogue.ClosingDown);
    EXPECT_FALSE(form.Busy().Working.isLoaded());
    EXPECT_FALSE(form.IsPleaseWaitVisible());
}

TEST_F(BusyFixture, ClosingPleaseWaitByHandAtOtherTimesChangesNothing) {
    form.ShowPleaseWait("Sending settings");
    // Closed when no exit waits, the window leaves ClosingDown false and the main form visible.
    form.Busy().Working.get().close();
    EXPECT_FALSE(link.Dialogue.ClosingDown);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(BusyFixture, WorkingWindowTakesTheNewLanguage) {
    PleaseWait& working = form.Busy().Working.get();
    f.Strings.Notifier.AnnounceLanguage(1049, "Russian");
    // The window takes string ids 2403 (title) and 2404 (label) in the new language.
    EXPECT_EQ(working.windowTitle(), f.Strings.GetString(2403, 1049));
    EXPECT_EQ(Label(working)->text(), f.Strings.GetString(2404, 1049));
}

// ---- the upload progress window ----

TEST_F(BusyFixture, TheLinksTransferSeamDrivesTheProgressWindow) {
    // The link's UploadProgress pointer is this BusyWindows, so calls through the seam land in the
    // form's windows.
    ASSERT_EQ(link.Windows.UploadProgress, &busy);
    IUploadProgressWindow& seam = *link.Windows.UploadProgress;
    seam.SetUploadProgressMinimum(1);
    // UploadProgressMax(250) gives 300, the bar maximum checked below.
    seam.SetUploadProgressMaximum(UploadProgressMax(250));
    seam.SetUploadProgressValue(200);
    seam.ShowUploadProgress();
    // loaded() returns nullptr while the window is not loaded. ShowUploadProgress loaded it.
    MSG_Transfer* transfer = busy.Transfer.loaded();
    ASSERT_NE(transfer, nullptr);
    EXPECT_TRUE(transfer->isVisible());
    EXPECT_EQ(transfer->windowTitle(), "Transferring Message to Modem....");
    EXPECT_EQ(Label(*transfer)->text(), "Please wait!");
    EXPECT_TRUE(transfer->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(transfer->ProgressBar1()->minimum(), 1);
    EXPECT_EQ(transfer->ProgressBar1()->maximum(), 300);
    EXPECT_EQ(transfer->ProgressBar1()->value(), 200);
    seam.HideUploadProgress();
    EXPECT_FALSE(transfer->isVisible());
    // Hiding keeps the same object loaded.
    EXPECT_EQ(busy.Transfer.loaded(), transfer) << "hidden, never unloaded";
}

TEST(UploadProgress, BarRangeHoldsEveryPiece) {
    struct Case {
        int length;
        int max;
    };
    // The expected maxima do not simply round up: 0 gives 100, 100 gives 200 and 250 gives 300.
    for (const Case c : {Case{0, 100}, Case{250, 300}, Case{350, 500}, Case{351, 500}, Case{50, 100},
                         Case{150, 300}, Case{99, 200}, Case{100, 200}}) {
        EXPECT_EQ(UploadProgressMax(c.length), c.max) << c.length;
        // Piece i (from 1) holds characters (i-1)*100 … i*100-1 and sets the bar to i*100 first.
        const int pieces = (c.length + kUploadPieceLength - 1) / kUploadPieceLength;
        for (int i = 1; i <= pieces; ++i) EXPECT_LE(i * kUploadPieceLength, UploadProgressMax(c.length)) << c.length;
        // pieces * length covers every character, so the last piece reaches the end.
        EXPECT_GE(pieces * kUploadPieceLength, c.length) << "every character lies in a piece";
    }
}

// ---- notices ----

TEST_F(BusyFixture, OceanRegionNoticeIsOneWindowUntilOkThenFresh) {
    // get() returns the same window while it is loaded, so a second show would reuse it.
    NoticeWindow& first = busy.OceanRegionNotFound.get();
    first.show();
    EXPECT_EQ(&busy.OceanRegionNotFound.get(), &first) << "shown twice is one window";
    EXPECT_EQ(first.windowTitle(), "Ocean Region Error");
    EXPECT_EQ(Label(first)->text(), "Please wait until the Modem has found a valid Ocean Region!");
    ExpectCentredOver(first, form.frameGeometry());
    QPointer<NoticeWindow> old = &first;
    auto* ok = first.findChild<QPushButton*>("OKButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    // The OK click unloads the notice. It is freed only once the deferred deletes run.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(busy.OceanRegionNotFound.isLoaded());
    DeleteUnloaded();
    EXPECT_TRUE(old.isNull()) << "released";
    // The next get() builds a fresh notice that is not yet shown.
    EXPECT_FALSE(busy.OceanRegionNotFound.get().isVisible()) << "the next is fresh";
}

TEST_F(BusyFixture, NewMessageNoticeHasItsTexts) {
    NoticeWindow& notice = busy.NewMessage.get();
    // The notice window is named NewMessageForm, and its texts come from that name's captions.
    EXPECT_EQ(notice.objectName(), "NewMessageForm");
    EXPECT_EQ(notice.windowTitle(), "Message Notification!");
    EXPECT_EQ(Label(notice)->text(), "New Message Received!");
}

}  // namespace
