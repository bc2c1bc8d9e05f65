/*
 * Tests how a status-list reply to "st -l" is cut into INFO and ERROR entries, and what each entry
 * leads to. An entry becomes a row in the notifications view, a line in the info log, the status
 * bar text and a queued message box. Some numbers also have reactions: queued commands, status
 * field notices, distress test events or delivery-status handlers. Most tests build a reply with
 * Reply, pass it to CInfo's CheckInfos and CheckErrors through Walk, and then read the fakes, the
 * error queue and the command queue. Later tests go through DispatchReply, the dialogue engine
 * with a scripted transceiver, and the simulator's shell. As the cases show, type 1 stands for
 * INFO and type 2 for ERROR in every recorded entry.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>

#include "foundation/CSession.h"
#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/cErrorQueue.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "link/IDistressTest.h"
#include "link/IMobileStatusField.h"
#include "link/Link.h"
#include "link/CInfo.h"
#include "link/DispatchReply.h"
#include "sim/SimShell.h"
#include "support/FakeMainForm.h"
#include "support/FakeNotificationsWindow.h"
#include "support/FakeTransceiver.h"
#include "support/TestPlatform.h"
#include "support/FakeMobileStatusField.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

// Ends every built reply. SetUp makes it the dialogue's current prompt, and a reply that does not
// end with it is treated as cut off.
const QString kPrompt = "can0:/$ ";
// STX and ETX are kept in the recorded text, as the expected texts show.
const QString kStx = QString(QChar(2));
const QString kEtx = QString(QChar(3));

// Never visible and always in state 0; it only records the events passed to HandleEvent.
class FakeDistressTest : public IDistressTest {
public:
    bool IsVisible() const override { return false; }
    void HandleEvent(int event) override { Events.append(event); }
    void ShowModal(QWidget*) override {}
    int GetState() const override { return 0; }
    void EndTest() override {}
    void LinkLost() override {}
    QList<int> Events;
};

// One recorded entry as the info-log view got it.
struct Seen {
    // 1 for INFO and 2 for ERROR, as the cases use it.
    int type;
    // The entry's number, or 0 when it could not be read.
    int number;
    // The text as the view received it, with its inner line ends kept.
    QString text;
    bool operator==(const Seen&) const = default;
};

// Lets gtest print a Seen in failure messages as type/number/text.
void PrintTo(const Seen& s, std::ostream* os) { *os << s.type << "/" << s.number << "/" << s.text.toStdString(); }

struct Notifications : ::testing::Test {
    void SetUp() override {
        f.gConfiguration.DataPath = platform.DataFolder();
        f.Windows.MainForm = &mainForm;
        link.Windows.NotificationsWindow = &window;
        link.Windows.StatusField = &statusField;
        link.DistressTest = &distressTest;
        link.Dialogue.CurrentPrompt = kPrompt;
        // Records each value passed to SetDistressTestModeActive, in call order.
        link.Notifications.SetDistressTestModeActive = [this](bool active) { testModeFlags.append(active); };
    }

    // A status-list reply: the echo, the entries (each line ended by CR LF) and the prompt.
    static QString Reply(const QStringList& lines, const QString& echoEnd = "\r\n") {
        QString body;
        for (const QString& line : lines) body += line + "\r\n";
        // For example, Reply({"INFO 30: x"}) gives "st -l", CR LF, "INFO 30: x", CR LF and then
        // the prompt. The echo end can be passed in to try other shells.
        return "st -l" + echoEnd + body + kPrompt;
    }
    void Walk(const QString& reply) {
        // Both walks read the same reply on separate CInfo objects. Infos are walked first, so
        // every INFO entry is recorded before any ERROR entry.
        EXPECT_TRUE(CInfo(link).CheckInfos(reply));
        EXPECT_TRUE(CInfo(link).CheckErrors(reply));
    }
    // Converts the fake view's rows into Seen values so they can be compared.
    QList<Seen> Recorded() const {
        QList<Seen> out;
        for (const auto& row : window.Rows) out.append({row.Type, row.Number, row.Text});
        return out;
    }
    // The queued message boxes, oldest first; the queue is emptied.
    QStringList Boxes() {
        QStringList out;
        cErrorQueue& queue = ErrorQueue(f);
        while (queue.Count() > 0) out.append(queue.Dequeue().toString());
        return out;
    }
    // The status bar text is panel 2 of the fake main form.
    QString Status() const { return mainForm.StatusPanels.value(2); }

    TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    FakeMainForm mainForm;
    FakeNotificationsWindow window;
    test::FakeMobileStatusField statusField;
    FakeDistressTest distressTest;
    QList<bool> testModeFlags;
};

// --- Cutting the reply into entries ---------------------------------------------------------

TEST_F(Notifications, EntriesAreCutAtTheNextEntryOrThePrompt) {
    // Reply joins lines with CR LF, so a text over several lines keeps CR LF between its lines.
    const QString failed = "Transmission failed.\r\nLES 21 Destination " + kStx + "29       File OUT.021" + kEtx;
    // Numbers may be padded with spaces or zeros: "080" becomes 80. A keyword with nothing after
    // it gives number 0 and the unknown-info text, and the walk goes on. Lower-case keywords are
    // not entries. Within each walk, entries keep the reply's order.
    struct Case {
        const char* name;
        QString reply;
        QList<Seen> expected;
    } cases[] = {
        {"one entry", Reply({"INFO 21: Distress Acknowledgement received"}),
         {{1, 21, "Distress Acknowledgement received"}}},
        {"padded numbers and a text over several lines",
         Reply({"INFO   80: Transmission failed.", "LES 21 Destination " + kStx + "29       File OUT.021" + kEtx,
                "INFO  811: Message queued"}),
         {{1, 80, failed}, {1, 811, "Message queued"}}},
        {"a zero-padded number", Reply({"INFO 080: Transmission failed."}), {{1, 80, "Transmission failed."}}},
        {"an INFO text ends before an ERROR line and the other way round",
         Reply({"INFO 30: Logged in", "more of 30", "ERROR 255: Bad thing", "more of 255", "INFO 40: After"}),
         {{1, 30, "Logged in\r\nmore of 30"}, {1, 40, "After"}, {2, 255, "Bad thing\r\nmore of 255"}}},
        {"several errors", Reply({"ERROR 111: one", "ERROR 125: two"}), {{2, 111, "one"}, {2, 125, "two"}}},
        {"an LF-only echo", Reply({"INFO 21: First", "ERROR 906: Err"}, "\n"), {{1, 21, "First"}, {2, 906, "Err"}}},
        {"a CR CR LF echo", Reply({"ERROR 906: Err", "INFO 21: Second"}, "\r\r\n"),
         {{1, 21, "Second"}, {2, 906, "Err"}}},
        {"a made-up reply beginning with its entry", "ERROR 333: Made up\r\n" + kPrompt, {{2, 333, "Made up"}}},
        {"an empty text", Reply({"INFO 30:"}), {{1, 30, ""}}},
        {"an entry with nothing after its keyword", Reply({"INFO ", "ERROR 1: x"}),
         {{1, 0, "Unknown info received from mobile"}, {2, 1, "x"}}},
        {"a colon in the text", Reply({"INFO 30: at 12:30"}), {{1, 30, "at 12:30"}}},
        {"no entries", Reply({"Nothing to report"}), {}},
        {"lower case is no entry", Reply({"info 30: x", "Error 30: y"}), {}},
    };
    // Each case starts with an empty view.
    for (const Case& c : cases) {
        window.Rows.clear();
        Walk(c.reply);
        EXPECT_EQ(Recorded(), c.expected) << c.name;
    }
}

// A shell may end every line of its reply the way it ends the echo line: the entries, their texts
// and the walk's end at the prompt read the same with each of the three line ends.
TEST_F(Notifications, EveryLineEndOfTheShellCutsTheSameEntries) {
    // The shell's line end is used on every line, the echo included. A text over several lines
    // keeps the shell's own line end inside it. An empty line ends the text before it and adds no
    // entry, and the status bar never ends with CR or LF.
    for (const QString& lineEnd : QStringList{"\n", "\r\n", "\r\r\n"}) {
        const auto lines = [&lineEnd](const QStringList& parts) { return parts.join(lineEnd) + lineEnd; };
        struct Case {
            const char* name;
            QString body;
            QList<Seen> expected;
        } cases[] = {
            {"one entry at the very end", lines({"INFO 21: Distress Acknowledgement received"}),
             {{1, 21, "Distress Acknowledgement received"}}},
            {"a text over several lines, then an error and an info",
             lines({"INFO   80: Transmission failed.", "LES 21 Destination " + kStx + "29       File OUT.021" + kEtx,
                    "ERROR 906: Err", "INFO  811: Call rejected:", "You are not allowed to use the system."}),
             {{1, 80, "Transmission failed." + lineEnd + "LES 21 Destination " + kStx + "29       File OUT.021" + kEtx},
              {1, 811, "Call rejected:" + lineEnd + "You are not allowed to use the system."},
              {2, 906, "Err"}}},
            {"an empty line before the prompt", lines({"INFO 30: Logged in", ""}), {{1, 30, "Logged in"}}},
            {"empty lines between entries", lines({"INFO 30: Logged in", "", "ERROR 111: Broken", ""}),
             {{1, 30, "Logged in"}, {2, 111, "Broken"}}},
        };
        for (const Case& c : cases) {
            window.Rows.clear();
            mainForm.StatusPanels.clear();
            Walk("st -l" + lineEnd + c.body + kPrompt);
            EXPECT_EQ(Recorded(), c.expected) << c.name << " / line end of " << lineEnd.size();
            EXPECT_FALSE(Status().endsWith('\r') || Status().endsWith('\n')) << c.name;
        }
        // Empties the error queue, so boxes from one line end do not carry over into the next.
        Boxes();
    }
}

// A reply cut off by the time-out has no prompt whichever line end the shell uses.
TEST_F(Notifications, EveryLineEndWithoutPromptIsUnknown) {
    // Without a prompt, each walk records a single unknown entry with number 0 in place of the
    // entries it saw, and nothing is queued.
    for (const QString& lineEnd : QStringList{"\n", "\r\n", "\r\r\n"}) {
        window.Rows.clear();
        Walk("st -l" + lineEnd + "INFO 30: Logged in" + lineEnd + "ERROR 111: Broken" + lineEnd);
        EXPECT_EQ(Recorded(), (QList<Seen>{{1, 0, "Unknown Info(s)"}, {2, 0, "Unknown error(s) received from mobile"}}))
            << lineEnd.size();
    }
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

// The status bar joins the text's lines with a space and shows the number without its padding. The
// info log keeps the joined text, and the log and the view both take their time from the platform
// clock.
TEST_F(Notifications, RecordGoesToStatusBarLogAndView) {
    Walk(Reply({"INFO 080: Transmission failed.", "second line"}));
    EXPECT_EQ(Status(), "2012-07-03 09:05:00: INFO 80: Transmission failed. second line");
    const QList<InfoLogEntry> log = link.Notifications.gInfoLog.ReadInfoLog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].InfoType, 1);
    EXPECT_EQ(log[0].InfoNumber, 80);
    EXPECT_EQ(log[0].InfoMessage, "Transmission failed. second line");
    EXPECT_EQ(log[0].oDate, platform.Clock.Now());
    ASSERT_EQ(window.Rows.size(), 1);
    EXPECT_EQ(window.Rows[0].Date, platform.Clock.Now());

    // The newest entry comes first in the log, so the ERROR entry is at the front.
    Walk(Reply({"ERROR 111: Broken"}));
    EXPECT_EQ(Status(), "2012-07-03 09:05:00: ERROR 111: Broken");
    const QList<InfoLogEntry> after = link.Notifications.gInfoLog.ReadInfoLog();
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(after.first().InfoType, 2);
}

TEST_F(Notifications, UnreadableNumbersAreRecordedAsUnknownAndTheWalkGoesOn) {
    // Zero, all zeros, non-digits, a sign, an exponent, a value beyond 16 bits and a value beyond
    // 64 bits all count as unreadable. Each is recorded as the unknown info with no box, and the
    // next entry is still recorded and boxed.
    for (const QString& number : QStringList{"0", "abc", "000", "40000", "99999999999999999999", "-5", "8e1"}) {
        window.Rows.clear();
        // Empties the error queue left over from the previous round.
        Boxes();
        Walk(Reply({"INFO " + number + ": Strange", "INFO 30: Next"}));
        EXPECT_EQ(Recorded(), (QList<Seen>{{1, 0, "Unknown info received from mobile"}, {1, 30, "Next"}}))
            << number.toStdString();
        EXPECT_EQ(Boxes(), QStringList{"INFO 30: Next"}) << number.toStdString();
    }
}

// Without a colon the entry is unknown, and the status bar shows its number as a plain 0.
TEST_F(Notifications, UnknownInfoShowsNumberZeroInTheStatusBar) {
    Walk(Reply({"INFO Strange without colon"}));
    EXPECT_EQ(Recorded(), (QList<Seen>{{1, 0, "Unknown info received from mobile"}}));
    EXPECT_EQ(Status(), "2012-07-03 09:05:00: INFO 0: Unknown info received from mobile");
}

// Unlike an unreadable INFO number, an unreadable ERROR number gets a box that shows the raw
// number text, for example "Unknown error received from mobile: abc".
TEST_F(Notifications, UnreadableErrorNumbersGetABoxAndTheWalkGoesOn) {
    for (const QString& number : QStringList{"0", "abc", "40000"}) {
        window.Rows.clear();
        mainForm.StatusPanels.clear();
        Walk(Reply({"ERROR " + number + ": Strange", "ERROR 111: Next"}));
        EXPECT_EQ(Recorded(), (QList<Seen>{{2, 0, "Unknown error received from mobile"}, {2, 111, "Next"}}))
            << number.toStdString();
        EXPECT_EQ(Boxes(), (QStringList{"Unknown error received from mobile: " + number, "ERROR 111: Next"}));
    }
    // The unreadable entry alone puts nothing in the status bar.
    Walk(Reply({"ERROR xyz: Strange"}));
    // The status bar still shows the readable error from the last round.
    EXPECT_EQ(Status(), "2012-07-03 09:05:00: ERROR 111: Next");
}

TEST_F(Notifications, ReplyWithoutPromptIsRecordedAsUnknownAndNotHandled) {
    const QString cut = "st -l\r\nINFO 30: Logged in\r\nERROR 111: Broken\r\n";
    Walk(cut);
    // Each walk adds one unknown entry, and the status bar shows the number as "000". No box is
    // queued and no command is queued.
    EXPECT_EQ(Recorded(),
              (QList<Seen>{{1, 0, "Unknown Info(s)"}, {2, 0, "Unknown error(s) received from mobile"}}));
    EXPECT_EQ(Status(), "2012-07-03 09:05:00: ERROR 000: Unknown error(s) received from mobile");
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());

    window.Rows.clear();
    // With the infos walked alone, the INFO form of the cut-reply text is shown. In Walk the ERROR
    // form wins because the errors are walked second.
    CInfo(link).CheckInfos(cut);
    EXPECT_EQ(Status(), "2012-07-03 09:05:00: INFO 000: Unknown Info(s)");
}

// The walks do not change the caller's reply string.
TEST_F(Notifications, BufferIsLeftUnchanged) {
    const QString reply = Reply({"INFO 30: a", "ERROR 111: b"});
    const QString copy = reply;
    Walk(reply);
    EXPECT_EQ(reply, copy);
}

// --- Boxes and silent numbers --------------------------------------------------------------

TEST_F(Notifications, BoxesAndSilentNumbers) {
    // Fields are the number, the mobile type, whether a box is expected and whether a row is
    // expected. For example, 111 is silent with mobile type 1 but gets a box with types 0 and 2,
    // and 193 is silent with type 1 but boxed with type 3. 393, 403 and 492 are neither boxed nor
    // recorded.
    struct Case {
        int number;
        int mobileType;
        bool box;
        bool recorded;
    } cases[] = {
        {20, 0, true, true},   {40, 0, true, true},   {80, 0, true, true},  {552, 0, true, true},
        {819, 0, true, true},  {116, 0, true, true},  {31, 0, false, true}, {811, 0, false, true},
        {111, 1, false, true}, {111, 2, true, true},  {111, 0, true, true}, {193, 1, false, true},
        {193, 3, true, true},  {393, 0, false, false}, {403, 0, false, false}, {492, 0, false, false},
    };
    for (const Case& c : cases) {
        window.Rows.clear();
        // Reset so that 116 can be boxed in each case.
        link.Notifications.Info116Shown = false;
        f.gSession.SetMobileType(c.mobileType);
        Walk(Reply({"INFO " + QString::number(c.number) + ": Text of it"}));
        const QStringList expectedBoxes =
            c.box ? QStringList{"INFO " + QString::number(c.number) + ": Text of it"} : QStringList{};
        EXPECT_EQ(Boxes(), expectedBoxes) << c.number << " type " << c.mobileType;
        EXPECT_EQ(window.Rows.size(), c.recorded ? 1 : 0) << c.number;
    }
}

// A silent number leaves the status bar, the log, the view and the box queue untouched.
TEST_F(Notifications, SilentNumberChangesNothingVisible) {
    Walk(Reply({"INFO 393: Chatter"}));
    EXPECT_TRUE(mainForm.StatusPanels.isEmpty());
    EXPECT_TRUE(link.Notifications.gInfoLog.ReadInfoLog().isEmpty());
    EXPECT_TRUE(window.Rows.isEmpty());
    EXPECT_TRUE(Boxes().isEmpty());
}

// The flag is not reset between walks, so a second 116 is still logged but gets no box.
TEST_F(Notifications, Info116BoxOnlyOncePerRun) {
    Walk(Reply({"INFO 116: Once"}));
    EXPECT_EQ(Boxes(), QStringList{"INFO 116: Once"});
    EXPECT_TRUE(link.Notifications.Info116Shown);
    Walk(Reply({"INFO 116: Once"}));
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_EQ(link.Notifications.gInfoLog.ReadInfoLog().size(), 2);
}

// 111, 125, 255, 325, 333 and 906 are boxed; 1, 112, 253 and 999 are not. All ten entries are
// logged either way.
TEST_F(Notifications, ErrorBoxes) {
    for (int number : {111, 125, 255, 325, 333, 906}) {
        Walk(Reply({"ERROR " + QString::number(number) + ": Fault"}));
        EXPECT_EQ(Boxes(), QStringList{"ERROR " + QString::number(number) + ": Fault"}) << number;
    }
    for (int number : {1, 112, 253, 999}) {
        Walk(Reply({"ERROR " + QString::number(number) + ": Fault"}));
        EXPECT_TRUE(Boxes().isEmpty()) << number;
    }
    EXPECT_EQ(link.Notifications.gInfoLog.ReadInfoLog().size(), 10);
}

// --- Reactions -----------------------------------------------------------------------------

TEST_F(Notifications, StatusQueryIsQueuedOnceWithItsCaseRule) {
    // The queue before the walk and the queue expected after it. For 30 the check is exact, so "ST
    // -W" does not count and "st -w" is added after it. For 220, 221 and 363 any letter case
    // counts, so "St -W" already queued means nothing is added.
    struct Case {
        int number;
        QString queued;
        QString expected;
    } cases[] = {
        {30, "", "st -w\r\n"},
        {60, "", "st -w\r\n"},
        {61, "", "st -w\r\n"},
        {500, "", "st -w\r\n"},
        {501, "", "st -w\r\n"},
        {30, "st -w\r\n", "st -w\r\n"},
        {30, "ST -W\r\n", "ST -W\r\nst -w\r\n"},  // these look for it exactly as written
        {220, "", "st -w\r\n"},
        {221, "", "st -w\r\n"},
        {220, "ver\r\nst -w\r\n", "ver\r\nst -w\r\n"},
        {221, "ST -W\r\n", "ST -W\r\n"},  // these in any letter case
        {363, "St -W\r\n", "St -W\r\n"},
        {363, "", "st -w\r\n"},
    };
    for (const Case& c : cases) {
        link.Dialogue.CommandQueue = c.queued;
        Walk(Reply({"INFO " + QString::number(c.number) + ": Status changed"}));
        EXPECT_EQ(link.Dialogue.CommandQueue, c.expected) << c.number << " with " << c.queued.toStdString();
    }
}

// Three status notifications in one reply still queue "st -w" only once.
TEST_F(Notifications, TwoStatusNotificationsInOneReplyQueueOneQuery) {
    Walk(Reply({"INFO 30: Logged in", "INFO 220: Sync", "INFO 60: Logged out"}));
    EXPECT_EQ(link.Dialogue.CommandQueue, "st -w\r\n");
}

// Solas type 1 with product type 4 queues nothing. Product types 4 and 5 add "se -m ALL_OCEANS"
// after "se -g". Product type 2 queues "se -g" alone.
TEST_F(Notifications, Info119AsksForTheDistressGeneratorUnlessNonSolas) {
    struct Case {
        int solasType;
        int productType;
        QString expected;
    } cases[] = {
        {0, 2, "se -g\r\n"},
        {2, 4, "se -g\r\nse -m ALL_OCEANS\r\n"},
        {0, 5, "se -g\r\nse -m ALL_OCEANS\r\n"},
        {1, 4, ""},
    };
    for (const Case& c : cases) {
        link.Dialogue.CommandQueue.clear();
        f.gSession.SetSolasType(c.solasType);
        f.gSession.SetProductType(c.productType);
        Walk(Reply({"INFO 119: Distress generator changed"}));
        EXPECT_EQ(link.Dialogue.CommandQueue, c.expected) << c.solasType << "/" << c.productType;
    }
}

// 502 sets the notice without hiding anything. 353 hides it and queues nothing, while 363 hides it
// and queues "st -w".
TEST_F(Notifications, TestModeNotice) {
    Walk(Reply({"INFO 502: Test mode"}));
    EXPECT_EQ(statusField.Notices,
              QStringList{"Automatic test mode: Normal communication disabled. Do not press any distress button "
                          "unless you are in distress."});
    EXPECT_EQ(window.NoticeHidden, 0);
    Walk(Reply({"INFO 353: Normal"}));
    EXPECT_EQ(window.NoticeHidden, 1);
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    Walk(Reply({"INFO 363: Normal"}));
    EXPECT_EQ(window.NoticeHidden, 2);
    EXPECT_EQ(link.Dialogue.CommandQueue, "st -w\r\n");
}

// Each 552 paints the field Alarm once and increases Info552Count, so three entries give three
// paints and a count of 3.
TEST_F(Notifications, Info552PaintsTheStatusFieldAndCounts) {
    Walk(Reply({"INFO 552: Alarm", "INFO 552: Alarm", "INFO 552: Alarm"}));
    EXPECT_EQ(statusField.Paints, (QList<StatusFieldColours>(3, StatusFieldColours::Alarm)));
    EXPECT_EQ(link.Notifications.Info552Count, 3);
}

// The 132 box holds the whole entry, keyword included, with its second line after CR LF.
TEST_F(Notifications, Info132ShowsTheWholeEntry) {
    Walk(Reply({"INFO 132: Message from LES", "line two"}));
    EXPECT_EQ(Boxes(), QStringList{"INFO 132: Message from LES\r\nline two"});
}

// 733 sends event 1 to the distress test and asks for its window once. 803 sends event 3, and the
// window is not asked for again.
TEST_F(Notifications, DistressTestModeEnteredAndLeft) {
    Walk(Reply({"INFO 733: Test mode entered"}));
    EXPECT_EQ(distressTest.Events, QList<int>{1});
    EXPECT_EQ(testModeFlags, QList<bool>{true});
    EXPECT_EQ(window.DistressTestWindowRequests, 1);
    Walk(Reply({"INFO 803: Test mode left"}));
    EXPECT_EQ(distressTest.Events, (QList<int>{1, 3}));
    EXPECT_EQ(testModeFlags, (QList<bool>{true, true}));
    EXPECT_EQ(window.DistressTestWindowRequests, 1);
}

// With all windows and the mode setter null, every entry is still logged and 552 still counts.
// Only the reactions that need a window are skipped.
TEST_F(Notifications, ReactionsWithoutTheirWindowsDoNothing) {
    link.Windows.NotificationsWindow = nullptr;
    link.Windows.StatusField = nullptr;
    link.DistressTest = nullptr;
    link.Notifications.SetDistressTestModeActive = nullptr;
    f.Windows.MainForm = nullptr;
    Walk(Reply({"INFO 20: a", "INFO 80: b", "INFO 130: c", "INFO 141: d", "INFO 353: e", "INFO 502: f",
                "INFO 552: g", "INFO 733: h", "INFO 803: i"}));
    EXPECT_EQ(link.Notifications.Info552Count, 1);
    EXPECT_EQ(link.Notifications.gInfoLog.ReadInfoLog().size(), 9);
}

// Each delivery-status hook gets the whole entry as it appeared, padding and later lines included.
// The 130 and 131 hooks get no argument, and 140 and 141 share one hook, which is told true for
// 141. INFO 30 calls no hook.
TEST_F(Notifications, DeliveryStatusReactionsGetTheirEntries) {
    QStringList calls;
    DeliveryStatusReactions& d = link.Notifications.DeliveryStatus;
    const auto named = [&calls](const QString& name) {
        return [&calls, name](const QString& entry) {
            calls.append(name + "|" + entry);
            return true;
        };
    };
    d.HandleInfo20 = named("20");
    d.HandleInfo21 = named("21");
    d.HandleInfo22 = named("22");
    d.HandleInfo80 = named("80");
    d.HandleInfo81 = named("81");
    d.HandleInfo82 = named("82");
    d.HandleInfo130 = [&calls] {
        calls.append("130");
        return true;
    };
    d.HandleInfo131 = [&calls] {
        calls.append("131");
        return true;
    };
    d.HandleInfo140_141 = [&calls](const QString& entry, bool confirmed) {
        calls.append(QString(confirmed ? "141|" : "140|") + entry);
        return true;
    };
    Walk(Reply({"INFO 20: Failed", "INFO 21: Distress Acknowledgement received", "INFO 22: Sending",
                "INFO   80: Transmission failed.", "LES 21 " + kStx + "File OUT.021" + kEtx,
                "INFO 81: Reference number 123456 File OUT.021", "INFO 82: File OUT.021", "INFO 130: c",
                "INFO 131: c", "INFO 140: Reference number 1 failure code: 12", "INFO 141: Reference number 2",
                "INFO 30: no reaction of the outbox"}));
    EXPECT_EQ(calls, (QStringList{"20|INFO 20: Failed", "21|INFO 21: Distress Acknowledgement received",
                                  "22|INFO 22: Sending",
                                  "80|INFO   80: Transmission failed.\r\nLES 21 " + kStx + "File OUT.021" + kEtx,
                                  "81|INFO 81: Reference number 123456 File OUT.021", "82|INFO 82: File OUT.021",
                                  "130", "131", "140|INFO 140: Reference number 1 failure code: 12",
                                  "141|INFO 141: Reference number 2"}));
}

// By the time the 21 hook runs, the row is already in the view and the box in the queue.
TEST_F(Notifications, ReactionRunsAfterRecordAndBox) {
    QStringList seenAtReaction;
    link.Notifications.DeliveryStatus.HandleInfo21 = [&](const QString&) {
        seenAtReaction.append(QString::number(window.Rows.size()));
        seenAtReaction.append(QString::number(ErrorQueue(f).Count()));
        return true;
    };
    Walk(Reply({"INFO 21: Distress Acknowledgement received"}));
    EXPECT_EQ(seenAtReaction, (QStringList{"1", "1"}));
    EXPECT_EQ(Boxes(), QStringList{"INFO 21: Distress Acknowledgement received"});
}

// A reaction that fails is recorded once more, and the entries behind it are still handled.
TEST_F(Notifications, FailingReactionDoesNotLoseTheEntriesBehindIt) {
    // The throwing hook makes 21 appear twice in the view, and the next entry is still handled:
    // its "st -w" is queued.
    link.Notifications.DeliveryStatus.HandleInfo21 = [](const QString&) -> bool { throw std::runtime_error("outbox"); };
    Walk(Reply({"INFO 21: Ack", "INFO 30: Next"}));
    EXPECT_EQ(Recorded(), (QList<Seen>{{1, 21, "Ack"}, {1, 21, "Ack"}, {1, 30, "Next"}}));
    EXPECT_EQ(link.Dialogue.CommandQueue, "st -w\r\n");
}

// The report name must be upper case, as in "REPORT." followed by three characters. A name that is
// shorter, or in lower case, queues nothing. A 253 entry is never boxed.
TEST_F(Notifications, Error253FetchesAndDeletesTheReport) {
    struct Case {
        QString text;
        QString expected;
    } cases[] = {
        {"REPORT.017 written", "type REPORT.017\r\ndelete REPORT.017\r\n"},
        {"Report file is REPORT.A12", "type REPORT.A12\r\ndelete REPORT.A12\r\n"},
        {"No report", ""},
        {"report.017 written", ""},
        // A name cut short by the line end would delete another file.
        {"REPORT.01", ""},
        {"REPORT.01 x", ""},
    };
    for (const Case& c : cases) {
        link.Dialogue.CommandQueue.clear();
        Walk(Reply({"ERROR 253: " + c.text}));
        EXPECT_EQ(link.Dialogue.CommandQueue, c.expected) << c.text.toStdString();
        EXPECT_TRUE(Boxes().isEmpty());
    }
}

// --- Through the reply dispatch ------------------------------------------------------------

TEST_F(Notifications, DispatchHandsEveryStatusListToBothWalks) {
    for (const QString& echoEnd : QStringList{"\n", "\r\n", "\r\r\n"}) {
        window.Rows.clear();
        link.Dialogue.CommandQueue.clear();
        link.Dialogue.ReplyBuffer = Reply({"INFO   30: Logged in", "to LES 112", "ERROR 253: REPORT.017 written",
                                  "INFO 080: Transmission failed."},
                                 echoEnd);
        // The dialogue state is set to 2 for the dispatch; the walks are then triggered by the
        // reply itself.
        link.Dialogue.DialogueState = 2;
        DispatchReply(link);
        // The dispatch records the echo end the reply used.
        EXPECT_EQ(link.Dialogue.EchoTerminator, echoEnd);
        EXPECT_EQ(Recorded(), (QList<Seen>{{1, 30, "Logged in\r\nto LES 112"},
                                           {1, 80, "Transmission failed."},
                                           {2, 253, "REPORT.017 written"}}))
            << echoEnd.size();
        // "st -w" from INFO 30 comes before "type" and "delete" from ERROR 253, because infos are
        // walked first.
        EXPECT_EQ(link.Dialogue.CommandQueue, "st -w\r\ntype REPORT.017\r\ndelete REPORT.017\r\n");
    }
}

TEST_F(Notifications, OtherRepliesAreNotWalked) {
    // This reply answers "st -w" and is not a status list, so its INFO line is not recorded.
    link.Dialogue.ReplyBuffer = "st -w\r\nINFO 30: Not a status list\r\n" + kPrompt;
    link.Dialogue.DialogueState = 2;
    DispatchReply(link);
    EXPECT_TRUE(window.Rows.isEmpty());
}

// The whole road: the engine sends the poll, collects the scripted transceiver's reply over
// several reads and dispatches it.
TEST_F(Notifications, StatusListFromTheTransceiver) {
    for (const QString& echoEnd : QStringList{"\n", "\r\n", "\r\r\n"}) {
        window.Rows.clear();
        // The port is reopened in each round so that the new FakeTransceiver starts on a fresh
        // port.
        platform.Serial.Close();
        ASSERT_EQ(platform.Serial.Open(), ISerialControl::OpenOk);
        FakeTransceiver shell(platform.Serial);
        shell.EchoTerminator = echoEnd;
        shell.On("st -l", FakeTransceiver::Lines({"INFO   80: Transmission failed.",
                                                  "LES 21 Destination " + kStx + "29       File OUT.021" + kEtx,
                                                  "ERROR 111: Broken", "INFO 116: Once"}))
            .ChunkSizes = {7, 20, 5};
        ASSERT_TRUE(QueueCommand(link, "st -l", true, false));
        // Ticks at least once and at most 30 times, stopping once the dialogue is back at 0 and
        // the shell is idle.
        for (int tick = 0; tick < 30 && !(tick > 0 && link.Dialogue.DialogueState == 0 && shell.Idle()); ++tick)
            Timer1_Timer(link);
        EXPECT_EQ(Recorded(), (QList<Seen>{{1, 80, "Transmission failed.\r\nLES 21 Destination " + kStx +
                                                       "29       File OUT.021" + kEtx},
                                           {1, 116, "Once"},
                                           {2, 111, "Broken"}}))
            << echoEnd.size();
        EXPECT_TRUE(shell.AllAnswered());
    }
}

// The simulator's status list has the shapes the walk reads, with every line end it can use.
TEST_F(Notifications, SimulatorStatusList) {
    // Runs every pairing of echo end and line end, 9 in all.
    const QStringList ends = {"\n", "\r\n", "\r\r\n"};
    for (const QString& echoEnd : ends) {
        for (const QString& lineEnd : ends) {
            window.Rows.clear();
            sim::SimShell shell;
            shell.EchoTerminator = echoEnd;
            shell.LineEnd = lineEnd;
            // Numbers padded with spaces or zeros are all read. A text given with CR LF comes back
            // with the shell's own LineEnd between its lines.
            shell.AddInfo("  80",
                          "Transmission failed.\r\nLES 21 Destination " + kStx + "29       File OUT.021" + kEtx);
            shell.AddInfo("080", "Again");
            shell.AddError("253", "REPORT.017 written");
            shell.AddInfo(" 811", "Message queued");
            const QString reply = shell.ReplyTo("st -l");
            // The walk looks for the shell's own prompt.
            link.Dialogue.CurrentPrompt = shell.Prompt;
            Walk(reply);
            EXPECT_EQ(Recorded(), (QList<Seen>{{1, 80, "Transmission failed." + lineEnd + "LES 21 Destination " + kStx +
                                                           "29       File OUT.021" + kEtx},
                                               {1, 80, "Again"},
                                               {1, 811, "Message queued"},
                                               {2, 253, "REPORT.017 written"}}))
                << echoEnd.size() << "/" << lineEnd.size();
        }
    }
}

}  // namespace
