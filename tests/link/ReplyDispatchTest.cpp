/*
 * Drives DispatchReply on complete replies and checks which rows of the fixed reply table match
 * and, through recorded calls, what each row does. Every handler slot of the dispatch is replaced
 * with a recorder that appends its name to the fake window's call list and the reply it got to a
 * separate argument list, so handler calls, window calls and captions appear in one ordered list.
 * Run takes the reply's echo as the command sent last, clears both lists, completes the reply in
 * the dialogue fixture and dispatches it. RunUnasked skips that first step to model replies no
 * command asked for. Other tests tick the engine on the test clock to follow it from receiving to
 * dispatch.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "DialogueFixture.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/cErrorQueue.h"
#include "link/CommandQueue.h"
#include "link/DispatchReply.h"
#include "link/ReplyRows.h"
#include "link/UploadChecks.h"
#include "support/QueuedTexts.h"
#include "support/RecordingLinkWindows.h"
#include "support/ParamNames.h"

using namespace tidepost;
using test::DialogueFixture;

namespace {

// Every handler slot of the dispatch records its name (and, where it matters, its argument) in
// the fake window's call list, so a test sees the whole order of what a reply caused.
struct Dispatch : DialogueFixture {
    // A reference to the window's own list, so handler records and window calls interleave in the
    // order they happened.
    QStringList& calls = window.Calls;
    // The reply each Record handler received, one entry per call, in call order.
    QStringList arguments;

    // Returns a handler that logs its name and keeps its argument; the lambda captures the pointer
    // only, so the name must outlive it, as the string literals passed here do.
    ReplyDispatch::Handler Record(const char* name) {
        return [this, name](const QString& reply) {
            calls.append(name);
            arguments.append(reply);
        };
    }
    // Like Record but for slots without an argument; it adds nothing to arguments.
    ReplyDispatch::Action RecordAction(const char* name) {
        return [this, name] { calls.append(name); };
    }

    // The answer the EGC listing decoder gives; true means there is something to fetch.
    bool decodeEgcs = true;
    // The answer of UpdateEgcLog; true takes the repair path for the EGC log.
    bool updateEgcLog = false;
    // The answer of the upload size check; false takes the failure path.
    bool uploadSizeOk = true;
    // The status and position windows, whose shows, updates and captions go to the same list.
    test::RecordingLinkWindows views{link, &window.Calls};

    // Starts with CR LF already learnt (length 2) and every slot recorded, so echo rows match from
    // the first Run.
    Dispatch() {
        link.Dialogue.EchoTerminator = "\r\n";
        link.Dialogue.EchoTerminatorLength = 2;
        ReplyDispatch& d = link.Dispatch;
        d.CheckInfos = Record("CheckInfos");
        d.CheckErrors = Record("CheckErrors");
        link.Dialogue.CheckCommEvent = RecordAction("CheckCommEvent");
        d.HandleVersionReply = Record("HandleVersionReply");
        d.HandleFixedPositionsReply = Record("HandleFixedPositionsReply");
        d.HandleLatestDistressReply = Record("HandleLatestDistressReply");
        d.HandleTransceiverStatusReply = Record("HandleTransceiverStatusReply");
        d.HandleLinkTestReply = Record("HandleLinkTestReply");
        d.HandleSignalStrengthReply = Record("HandleSignalStrengthReply");
        d.HandleStatusInfoReply = Record("HandleStatusInfoReply");
        d.HandleDnidListReply = Record("HandleDnidListReply");
        d.cENID.SaveData = Record("cENID.SaveData");
        d.cENID.ShowList = RecordAction("cENID.ShowList");
        d.HandleLesServicesReply = Record("HandleLesServicesReply");
        d.ParseSoftwareInfo = Record("ParseSoftwareInfo");
        // Caption changes of the recording windows are logged too; the GPS request test expects
        // the "Updating" caption before the handler.
        views.LogCaptions = true;
        d.HandleGpsStatusReply = Record("HandleGpsStatusReply");
        d.HandleSystemTimeReply = Record("HandleSystemTimeReply");
        d.SetPcClockFromTransceiver = Record("SetPcClockFromTransceiver");
        d.HandleUtcTextReply = Record("HandleUtcTextReply");
        d.HandleDistressGeneratorReply = Record("HandleDistressGeneratorReply");
        // Logs the status number it is given, so a test can check which status reaches the outbox.
        d.cOutBox.AddDistressAlert = [this](int s) { calls.append("cOutBox.AddDistressAlert " + QString::number(s)); };
        d.OutboxButton_Click = RecordAction("OutboxButton_Click");
        d.HandlePositionReply = Record("HandlePositionReply");
        d.HandleDistressTestModeReply = Record("HandleDistressTestModeReply");
        d.HandleEGCReceiverOnlyReply = Record("HandleEGCReceiverOnlyReply");
        d.HandleEGCSettingsReply = Record("HandleEGCSettingsReply");
        d.HandleCoastalAreasReply = Record("HandleCoastalAreasReply");
        d.HandleSpareNavareasReply = Record("HandleSpareNavareasReply");
        d.HandlePrinterRoutingReply = Record("HandlePrinterRoutingReply");
        d.HandleRoutingMenuReply = Record("HandleRoutingMenuReply");
        // Logs the call and returns decodeEgcs.
        d.CEGC.DecodeEGCs = [this](const QString&) {
            calls.append("CEGC.DecodeEGCs");
            return decodeEgcs;
        };
        d.CEGC.UpdateEgcLog = [this] { return updateEgcLog; };
        d.CEGC.DecodeEgcLog = Record("CEGC.DecodeEgcLog");
        d.CEGC.RepairEgcLog = RecordAction("CEGC.RepairEgcLog");
        d.CEGC.HandleEGCLog = Record("CEGC.HandleEGCLog");
        d.CEGC.Transfer = Record("CEGC.Transfer");
        d.HandleInboxListing = Record("HandleInboxListing");
        d.HandleInboxLog = Record("HandleInboxLog");
        d.Transfer_IN_To_PC = Record("Transfer_IN_To_PC");
        // Logs the file name and the expected size, and answers uploadSizeOk.
        d.CheckUploadedFileSize = [this](const QString&, const QString& name, qint32 size) {
            calls.append("CheckUploadedFileSize " + name + " " + QString::number(size));
            return uploadSizeOk;
        };
        d.DeleteUploadedFile = [this](const QString& name) { calls.append("DeleteUploadedFile " + name); };
        d.MarkUploadFailed = [this](const QString& name) { calls.append("MarkUploadFailed " + name); };
        d.UploadDeleted = [this](const QString& name) { calls.append("UploadDeleted " + name); };
        // Clearing the text here is what lets PrintingItsCopyLeavesTheReplyWholeForLaterRows show
        // that the restart row still sees the whole reply.
        d.Print_Fetched_File = [this](QString& text) {
            calls.append("Print_Fetched_File");
            text.clear();  // the printing shortens its own copy
        };
        d.HandleProgramStatusReply = Record("HandleProgramStatusReply");
        d.HandleProgramListReply = Record("HandleProgramListReply");
        d.HandleMessageReportingReply = Record("HandleMessageReportingReply");
        d.UpdateLESList = Record("UpdateLESList");
        d.ClearOutboxAfterMesRestart = RecordAction("ClearOutboxAfterMesRestart");
        d.ExtractNatureOfDistress = Record("ExtractNatureOfDistress");
        d.ExtractOption112Les = Record("ExtractOption112Les");
        d.HandleTxEgcOnlyError = Record("HandleTxEgcOnlyError");
        d.HandleTxError = Record("HandleTxError");
    }

    // The reply to the command line sent last.
    QStringList Run(const QString& reply) {
        // The echo is the text up to the first CR or LF, so "se -p 55\r\n..." records "se -p 55"
        // as the command sent last.
        link.Dialogue.LastCommandSent = reply.section(QRegularExpression("[\r\n]"), 0, 0);
        return RunUnasked(reply);
    }
    // A reply whose echo is not the command line sent last.
    QStringList RunUnasked(const QString& reply) {
        // Both lists are cleared, so the returned calls hold only this dispatch's work.
        calls.clear();
        arguments.clear();
        Complete(reply);
        DispatchReply(link);
        return calls;
    }
};

// ---- learning the line end ----

struct LearnCase {
    const char* name;
    QString reply;
    QString terminator;  // "" when nothing is learnt
};

class LearnLineEnd : public Dispatch, public ::testing::WithParamInterface<LearnCase> {};

// Clears the learnt line end and checks that only an "st -l" echo at the very start of a reply
// teaches one. LF, CR LF and CR CR LF are each learnt with their length. A bare CR, "st -ls", or
// an echo after a leading CR LF teach nothing and skip the notification checks.
TEST_P(LearnLineEnd, FromStatusListReplies) {
    const LearnCase& c = GetParam();
    link.Dialogue.EchoTerminator.clear();
    link.Dialogue.EchoTerminatorLength = 0;
    const QStringList got = Run(c.reply);
    EXPECT_EQ(link.Dialogue.EchoTerminator, c.terminator);
    EXPECT_EQ(link.Dialogue.EchoTerminatorLength, c.terminator.size());
    // When a line end is learnt, the reply's first three calls are the notification checks, in
    // this order.
    if (c.terminator.isEmpty())
        EXPECT_FALSE(got.contains("CheckInfos"));
    else
        EXPECT_EQ(got.mid(0, 3), (QStringList{"CheckInfos", "CheckErrors", "CheckCommEvent"}));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LearnLineEnd,
    ::testing::Values(LearnCase{"Lf", "st -l\nINFO 30: x\ncan0:/$ ", "\n"},
                      LearnCase{"CrLf", "st -l\r\nINFO 30: x\r\ncan0:/$ ", "\r\n"},
                      LearnCase{"CrCrLf", "st -l\r\r\nINFO 30: x\r\ncan0:/$ ", "\r\r\n"},
                      LearnCase{"BareCr", "st -l\rcan0:/$ ", ""},
                      LearnCase{"OtherCommand", "st -ls\r\ncan0:/$ ", ""},
                      LearnCase{"NotAtTheStart", "\r\nst -l\r\ncan0:/$ ", ""}),
    tidepost::test::ByName());

// Each "st -l" replaces the learnt line end; here CR CR LF of length 3 gives way to CR LF of
// length 2.
TEST_F(Dispatch, EveryStatusListRelearnsTheLineEnd) {
    Run("st -l\r\r\ncan0:/$ ");
    EXPECT_EQ(link.Dialogue.EchoTerminator, "\r\r\n");
    EXPECT_EQ(link.Dialogue.EchoTerminatorLength, 3);
    Run("st -l\r\ncan0:/$ ");
    EXPECT_EQ(link.Dialogue.EchoTerminator, "\r\n");
    EXPECT_EQ(link.Dialogue.EchoTerminatorLength, 2);
}

// Only status lists set the line end; a "ver" reply neither clears nor replaces it.
TEST_F(Dispatch, OtherRepliesKeepTheLearntLineEnd) {
    link.Dialogue.EchoTerminator = "\r\r\n";
    link.Dialogue.EchoTerminatorLength = 3;
    Run("ver\r\r\n1.0\r\ncan0:/$ ");
    EXPECT_EQ(link.Dialogue.EchoTerminator, "\r\r\n");
}

// A status list passes its whole reply, prompt included, to CheckInfos and calls no row handler
// after the three checks.
TEST_F(Dispatch, StatusListFeedsTheNotificationsAndNoRow) {
    const QStringList got = Run("st -l\r\nINFO 30: Logged in\r\ncan0:/$ ");
    EXPECT_EQ(got, (QStringList{"CheckInfos", "CheckErrors", "CheckCommEvent"}));
    ASSERT_FALSE(arguments.isEmpty());
    EXPECT_EQ(arguments[0], "st -l\r\nINFO 30: Logged in\r\ncan0:/$ ");
}

// ---- which rows match ----

struct MatchCase {
    const char* name;
    QString reply;
    QList<int> rows;
    // CR LF unless a case sets another; "" stands for no line end learnt yet.
    QString terminator = "\r\n";
};

class RowMatching : public Dispatch, public ::testing::WithParamInterface<MatchCase> {};

// Sets the learnt line end and its length from the case, then compares the row numbers
// MatchingRows returns, in table order.
TEST_P(RowMatching, SelectsRowsByTheEchoedCommand) {
    const MatchCase& c = GetParam();
    link.Dialogue.EchoTerminator = c.terminator;
    link.Dialogue.EchoTerminatorLength = static_cast<qint16>(c.terminator.size());
    EXPECT_EQ(MatchingRows(link, c.reply), c.rows);
}

// An echo row needs its command followed by the learnt line end, in the same letter case, so
// "verbose" is not row 1. "se -p" alone is row 17 and with an argument row 24. Delete echoes match
// in any case and also hit row 48, and row 44 finds the restart line anywhere in any case. With no
// line end learnt, "se -p 55" matches rows 17, 20 and 24, each comparing only its command text.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RowMatching,
    ::testing::Values(
        // echo: the command and the line end
        MatchCase{"EchoVer", "ver\r\n1.0\r\ncan0:/$ ", {1}},
        MatchCase{"EchoNeedsTheLearntLineEnd", "ver\r\r\n1.0", {}},
        MatchCase{"EchoIsCaseSensitive", "VER\r\n1.0", {}},
        MatchCase{"EchoWithLongerCommandIsNotThatRow", "verbose\r\n", {}},
        MatchCase{"PositionEchoRunsRow17Only", "se -p\r\n55 40 12 N\r\ncan0:/$ ", {17}},
        MatchCase{"PositionWithArgumentRunsRow24Only", "se -p 55 40\r\nok\r\ncan0:/$ ", {24}},
        MatchCase{"DistressTestStart", "se -q\r\n0\r\ncan0:/$ ", {18}},
        MatchCase{"DistressTestStartWithArgument", "se -q 1\r\n", {18}},
        MatchCase{"EgcSettingsRunsRow20Only", "se\r\nx\r\ncan0:/$ ", {20}},
        MatchCase{"ReceiverOnly", "se -e\r\n", {19}},
        MatchCase{"CoastalAreas", "se -x\r\n", {21}},
        MatchCase{"SpareNavareas", "se -sn\r\n", {22}},
        MatchCase{"PrinterRouting", "set -z\r\n", {23}},
        MatchCase{"DistressGenerator", "se -g\r\n", {16}},
        MatchCase{"DistressGeneratorWithArgument", "se -g 1 2\r\n", {25}},
        MatchCase{"FixedPositionsStart", "fx 3\r\n", {2}},
        MatchCase{"PrintFile", "print tideprnt.txt -d\r\n", {3}},
        MatchCase{"LatestDistress", "st -a\r\n", {4}},
        MatchCase{"Status", "st -w\r\n", {5}},
        MatchCase{"LinkTest", "st -m\r\n", {6}},
        MatchCase{"Signal", "st -s\r\n", {7}},
        MatchCase{"StatusInfo", "st -i\r\n", {8}},
        MatchCase{"Dnids", "st -d\r\n", {9}},
        MatchCase{"Enids", "st -g\r\n", {10}},
        MatchCase{"LesServices", "status -n\r\n", {11}},
        MatchCase{"Software", "st -v\r\n", {12}},
        MatchCase{"Gps", "ru -g\r\n", {13}},
        MatchCase{"SystemTime", "ti -u\r\n", {14}},
        MatchCase{"UtcText", "ti u\r\n", {15}},
        MatchCase{"RoutingMenu", "ro\r\n", {26}},
        MatchCase{"EgcListing", "ls EGC.*\r\n", {27}},
        MatchCase{"EgcLog", "st -e\r\n", {28}},
        MatchCase{"EgcFetch", "ty EGC.12\r\n", {29}},
        MatchCase{"EgcDeleteInCapitals", "DELETE EGC.5\r\n", {30, 48}},
        MatchCase{"InboxListing", "ls IN.*\r\n", {31}},
        MatchCase{"InboxLog", "st -r\r\n", {32}},
        MatchCase{"InboxFetch", "ty IN.003\r\n", {33}},
        MatchCase{"InboxDeleteMixedCase", "Delete In.3\r\n", {34, 48}},
        MatchCase{"UploadDelete", "delete 12070301.out\r\n", {48}},
        MatchCase{"TypeStart", "type report.txt\r\n", {36}},
        MatchCase{"ProgramStatus0", "pg -d 0\r\n", {37}},
        MatchCase{"ProgramStatus3", "pg -d 3\r\n", {40}},
        MatchCase{"ProgramList", "pg -d\r\n", {41}},
        MatchCase{"Reporting", "rs\r\n", {42}},
        MatchCase{"LesList", "st -n\r\n", {43}},
        MatchCase{"NatureOfDistress", "se -m \r\n", {45}},
        MatchCase{"Option112", "se -m ALL_OCEANS\r\n", {46}},
        MatchCase{"TxStart", "tx 1 2\r\n", {47}},
        // anywhere, letter case ignored
        MatchCase{"RestartAnywhere", "\r\nSTARTING application PROGRAM.\r\ncan0:/$ ", {44}},
        // several rows for one reply, in table order
        MatchCase{"EchoAndRestart", "se -p\r\nStarting application program.\r\n", {17, 44}},
        MatchCase{"TxAndRestart", "tx\r\nERROR 12: x\r\nStarting application program.", {44, 47}},
        // without a learnt line end an echo row compares the command alone
        MatchCase{"NoLineEndYet", "se -p 55", {17, 20, 24}, ""},
        MatchCase{"NoLineEndYetPgStatus", "pg -d 1\r\n", {38, 41}, ""},
        MatchCase{"BarePrompt", "\r\ncan0:/$ ", {}},
        MatchCase{"UnknownCommand", "se -r 1\r\ncan0:/$ ", {}}),
    tidepost::test::ByName());

// A case for row 35: the name given to BeginSentFileCheck ("" for none), the listing reply, and
// whether row 35 should match it.
struct UploadCheckCase {
    const char* name;
    QString sentFileName;
    QString reply;
    bool matches;
};

class UploadCheckRow : public Dispatch, public ::testing::WithParamInterface<UploadCheckCase> {};

// Row 35 needs "ls ", the pending name and then the line end. A listing of another file, a name
// with an extra character, or no pending check do not match. A pending eleven-character name fails
// even when the listing repeats it exactly, while the twelve-character one matches.
TEST_P(UploadCheckRow, ComparesTheListingOfTheUploadedFile) {
    const UploadCheckCase& c = GetParam();
    // Registers the name with size 250 as a pending check; an empty name leaves none pending.
    if (!c.sentFileName.isEmpty()) BeginSentFileCheck(link, c.sentFileName, 250);
    EXPECT_EQ(MatchingRows(link, c.reply).contains(35), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Names, UploadCheckRow,
    ::testing::Values(UploadCheckCase{"TwelveCharacters", "AB123456.TXT", "ls AB123456.TXT\r\n 250\r\ncan0:/$ ", true},
                      UploadCheckCase{"OtherFile", "AB123456.TXT", "ls AB123457.TXT\r\n 250\r\n", false},
                      UploadCheckCase{"NoLineEndAfter", "AB123456.TXT", "ls AB123456.TXTX\r\n", false},
                      UploadCheckCase{"ShorterName", "AB12345.TXT", "ls AB12345.TXT\r\n", false},
                      UploadCheckCase{"NoPendingCheck", "", "ls \r\n", false}),
    tidepost::test::ByName());

// ---- what the rows do ----

struct ActionCase {
    const char* name;
    QString reply;
    QStringList calls;
};

class RowActions : public Dispatch, public ::testing::WithParamInterface<ActionCase> {};

// Each reply runs with its echo as the command sent last and must cause exactly the listed calls,
// in order.
TEST_P(RowActions, CallTheirHandlersInOrder) {
    const ActionCase& c = GetParam();
    EXPECT_EQ(Run(c.reply), c.calls);
}

// Rows with a request flag run here with the flag unset, so only the handler runs: GPS without its
// window, system time without the clock, the generator without an alert, the position without its
// window. A tx reply calls the EGC-only handler for "error 250" in any case, the general one for
// another ERROR, and nothing without an ERROR line.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowActions,
    ::testing::Values(
        ActionCase{"Version", "ver\r\n", {"HandleVersionReply"}},
        ActionCase{"FixedPositions", "fx 1\r\n", {"HandleFixedPositionsReply"}},
        ActionCase{"PrintFileUnloadsTheWaitWindow", "print tideprnt.txt -d\r\n", {"UnloadWaitForm"}},
        ActionCase{"LinkTest", "st -m\r\n", {"HandleLinkTestReply"}},
        ActionCase{"Signal", "st -s\r\n", {"HandleSignalStrengthReply"}},
        ActionCase{"StatusInfo", "st -i\r\n", {"HandleStatusInfoReply"}},
        ActionCase{"EnidsSaveUnloadShow", "st -g\r\n", {"cENID.SaveData", "UnloadWaitForm", "cENID.ShowList"}},
        ActionCase{"LesServices", "status -n\r\n", {"HandleLesServicesReply"}},
        ActionCase{"Software", "st -v\r\n", {"ParseSoftwareInfo"}},
        ActionCase{"GpsNotRequested", "ru -g\r\n", {"HandleGpsStatusReply"}},
        ActionCase{"SystemTimeWithoutClockRequest", "ti -u\r\n", {"HandleSystemTimeReply"}},
        ActionCase{"UtcText", "ti u\r\n", {"HandleUtcTextReply"}},
        ActionCase{"DistressGeneratorWithoutPendingAlert", "se -g\r\n", {"HandleDistressGeneratorReply"}},
        ActionCase{"PositionNotRequested", "se -p\r\n", {"HandlePositionReply"}},
        ActionCase{"DistressTestMode", "se -q\r\n", {"HandleDistressTestModeReply"}},
        ActionCase{"ReceiverOnly", "se -e\r\n", {"HandleEGCReceiverOnlyReply"}},
        ActionCase{"EgcSettings", "se\r\n", {"HandleEGCSettingsReply"}},
        ActionCase{"CoastalAreas", "se -x\r\n", {"HandleCoastalAreasReply"}},
        ActionCase{"SpareNavareas", "se -sn\r\n", {"HandleSpareNavareasReply"}},
        ActionCase{"PrinterRouting", "set -z\r\n", {"HandlePrinterRoutingReply"}},
        ActionCase{"RoutingMenu", "ro\r\n", {"HandleRoutingMenuReply"}},
        ActionCase{"EgcLogWithoutRepair", "st -e\r\n", {"CEGC.HandleEGCLog"}},
        ActionCase{"EgcFetch", "ty EGC.1\r\n", {"CEGC.Transfer"}},
        ActionCase{"InboxLog", "st -r\r\n", {"HandleInboxLog"}},
        ActionCase{"InboxFetch", "ty IN.001\r\n", {"Transfer_IN_To_PC"}},
        ActionCase{"ProgramStatus", "pg -d 2\r\n", {"HandleProgramStatusReply"}},
        ActionCase{"Reporting", "rs\r\n", {"HandleMessageReportingReply"}},
        ActionCase{"LesList", "st -n\r\n", {"UpdateLESList"}},
        ActionCase{"RestartTakesNoArgument", "xx\r\nstarting application program.\r\n", {"ClearOutboxAfterMesRestart"}},
        ActionCase{"NatureOfDistress", "se -m \r\n", {"ExtractNatureOfDistress"}},
        ActionCase{"Option112", "se -m ALL_OCEANS\r\n", {"ExtractOption112Les"}},
        ActionCase{"TxEgcOnlyErrorInLowerCase", "tx\r\nerror 250: EGC only\r\n", {"HandleTxEgcOnlyError"}},
        ActionCase{"TxOtherError", "tx\r\nError 12: busy\r\n", {"HandleTxError"}},
        ActionCase{"TxWithoutError", "tx\r\nMessage queued\r\n", {}},
        ActionCase{"Unclaimed", "se -r 1\r\ncan0:/$ ", {}}),
    tidepost::test::ByName());

// State 0 is where an ordinary row leaves the engine; the upload echo below is the exception.
TEST_F(Dispatch, AfterDispatchTheEngineIsIdleAndShowsProcessing) {
    Run("ver\r\n1.0\r\ncan0:/$ ");
    EXPECT_EQ(link.Dialogue.DialogueState, 0);
    EXPECT_EQ(window.Label1, "Processing");
}

// The echo of "tr ... -b 250" leaves the engine in state 3 instead of 0, ready for the file's
// bytes.
TEST_F(Dispatch, UploadEchoGoesOnToStreaming) {
    Run("tr AB123456.TXT -b 250\r\n");
    EXPECT_EQ(link.Dialogue.DialogueState, 3);
}

// Row handlers receive the reply unchanged, echo and prompt included.
TEST_F(Dispatch, HandlersGetTheWholeReply) {
    Run("st -m\r\nLink test OK\r\ncan0:/$ ");
    EXPECT_EQ(arguments, QStringList{"st -m\r\nLink test OK\r\ncan0:/$ "});
}

// With an 8-character prompt, the "st -w" handler gets the reply with its last 8 characters
// removed, whatever they are. "st -w\r\nStatus: partial" (22 characters) becomes "st
// -w\r\nStatus:" (14), and "st -w\r\n", with only 7, becomes empty.
TEST_F(Dispatch, StatusReplyLosesThePromptLength) {
    link.Dialogue.CurrentPrompt = "can0:/$ ";
    Run("st -w\r\nStatus\r\ncan0:/$ ");
    EXPECT_EQ(arguments, QStringList{"st -w\r\nStatus\r\n"});

    // After a time-out the reply has no prompt: the same number of characters of text go.
    Run("st -w\r\nStatus: partial");
    EXPECT_EQ(arguments, QStringList{"st -w\r\nStatus:"});
    Run("st -w\r\n");
    EXPECT_EQ(arguments, QStringList{""});
}

// Row 4 calls its handler only when LatestDistressRequested is set, and the flag is false after
// the run either way.
TEST_F(Dispatch, LatestDistressOnlyWhenRequestedAndTheRequestEnds) {
    EXPECT_TRUE(Run("st -a\r\n").isEmpty());
    EXPECT_FALSE(link.Requests.LatestDistressRequested);
    link.Requests.LatestDistressRequested = true;
    EXPECT_EQ(Run("st -a\r\n"), QStringList{"HandleLatestDistressReply"});
    EXPECT_FALSE(link.Requests.LatestDistressRequested);
}

// Follows the engine tick by tick: 1 is receiving, 2 is complete, 0 is idle. With only the echo
// received, 4001 ms of quiet ends it. The dispatch finds row 9's reply holds nothing past its
// echo, so it keeps the buffer and returns to receiving. The list then arrives appended, and the
// handler gets echo and list together.
TEST_F(Dispatch, DnidEchoAloneKeepsReceivingThenTheWholeReplyReachesTheParser) {
    link.Dialogue.CurrentPrompt = "can0:/$ ";
    link.Dialogue.DialogueState = 1;
    StampActivity(link);
    Arrive("st -d\r\n");
    Tick();
    platform.Clock.AdvanceMs(4001);
    Tick();  // only the echo came: it ends by the time-out
    ASSERT_EQ(link.Dialogue.DialogueState, 2);
    calls.clear();
    Tick();
    EXPECT_EQ(link.Dialogue.DialogueState, 1) << "row 9 keeps the engine receiving";
    EXPECT_EQ(link.Dialogue.ReplyBuffer, "st -d\r\n");
    EXPECT_FALSE(calls.contains("HandleDnidListReply"));

    // The rest arrives and completes over the next two ticks; the third tick dispatches it.
    Arrive("1234 5\r\ncan0:/$ ");
    Tick();
    Tick();
    ASSERT_EQ(link.Dialogue.DialogueState, 2);
    Tick();
    EXPECT_TRUE(calls.contains("HandleDnidListReply"));
    ASSERT_FALSE(arguments.isEmpty());
    EXPECT_EQ(arguments.last(), "st -d\r\n1234 5\r\ncan0:/$ ");
    EXPECT_EQ(link.Dialogue.DialogueState, 0);
}

// With PUReplyMode 2 the "pg -d" echo alone goes back to receiving without calls, and echo plus
// list reaches the handler. With mode 1 the full reply calls nothing, and the engine still ends
// idle.
TEST_F(Dispatch, ProgramListEchoAloneKeepsReceiving) {
    link.Requests.PUReplyMode = 2;
    Run("pg -d\r\n");
    EXPECT_EQ(link.Dialogue.DialogueState, 1);
    EXPECT_TRUE(calls.isEmpty());

    EXPECT_EQ(Run("pg -d\r\n1 2\r\ncan0:/$ "), QStringList{"HandleProgramListReply"});
    EXPECT_EQ(link.Dialogue.DialogueState, 0);

    link.Requests.PUReplyMode = 1;
    EXPECT_TRUE(Run("pg -d\r\n1 2\r\ncan0:/$ ").isEmpty());
    EXPECT_EQ(link.Dialogue.DialogueState, 0);
}

// With the window visible and the request set, the caption turns to updating before the handler
// runs, then the wait window is unloaded and the form is shown. The request flag is cleared.
TEST_F(Dispatch, GpsStatusRequestShowsItsWindow) {
    views.GpsVisible = true;
    link.Requests.GpsStatusRequested = true;
    EXPECT_EQ(Run("ru -g\r\n"), (QStringList{"GPSStatusForm.Caption GPS Status Updating...", "HandleGpsStatusReply",
                                            "UnloadWaitForm", "GPSStatusForm.Show"}));
    EXPECT_FALSE(link.Requests.GpsStatusRequested);
}

// With SetPcClockRequested set, the clock handler follows the system-time handler.
TEST_F(Dispatch, PcClockFollowsOnlyWhenRequested) {
    link.Requests.SetPcClockRequested = true;
    EXPECT_EQ(Run("ti -u\r\n"), (QStringList{"HandleSystemTimeReply", "SetPcClockFromTransceiver"}));
}

// With an alert pending, the generator reply adds it to the outbox with the session's status (2
// here), opens the outbox and clears the pending flag, so a second reply calls only the handler.
TEST_F(Dispatch, PendingDistressAlertGoesToTheOutbox) {
    f.gSession.SetAddDistressAlertToOutbox(true);
    f.gSession.SetDistressAlertStatus(2);
    EXPECT_EQ(Run("se -g\r\n"),
              (QStringList{"HandleDistressGeneratorReply", "cOutBox.AddDistressAlert 2", "OutboxButton_Click"}));
    EXPECT_FALSE(f.gSession.AddDistressAlertToOutbox());
    EXPECT_EQ(Run("se -g\r\n"), QStringList{"HandleDistressGeneratorReply"});
}

// The first reply with the request set and the window hidden unloads the wait window and shows the
// form before updating it; once the window is visible, only the update follows.
TEST_F(Dispatch, RequestedPositionWindowIsShownOnceAndUpdatedEveryTime) {
    link.Requests.PositionFormRequested = true;
    EXPECT_EQ(Run("se -p\r\n"), (QStringList{"HandlePositionReply", "UnloadWaitForm", "PositionForm.Show",
                                            "PositionForm.UpdatePosition"}));
    views.PositionVisible = true;
    EXPECT_EQ(Run("se -p\r\n"), (QStringList{"HandlePositionReply", "PositionForm.UpdatePosition"}));
    EXPECT_TRUE(link.Requests.PositionFormRequested) << "the flag stays set";
}

// Row 24 calls nothing unless the please-wait window is visible, and then it hides that window.
TEST_F(Dispatch, PositionCommandWithArgumentHidesTheBusyWindow) {
    EXPECT_TRUE(Run("se -p 1\r\n").isEmpty());
    window.PleaseWaitVisible = true;
    EXPECT_EQ(Run("se -p 1\r\n"), QStringList{"HidePleaseWait"});
}

// Row 25 unloads the wait window and, when an ERROR line follows the echo, queues that line with
// CR LF, a blank line and a fixed note instead of showing a box. An ERROR line ended by LF alone
// is found too, and it gets CR LF in the queued text.
TEST_F(Dispatch, DistressGeneratorErrorIsQueued) {
    EXPECT_EQ(Run("se -g 1 2\r\nERROR 17: bad LES\r\ncan0:/$ "), QStringList{"UnloadWaitForm"});
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    EXPECT_EQ(test::DrainErrorQueue(f), QStringList{"ERROR 17: bad LES\r\n\r\nDistress generator not updated."});

    // A unit ending its lines with LF alone is heard too.
    Run("se -g 1 2\nERROR 301: Invalid parameter\ncan0:/$ ");
    EXPECT_EQ(test::DrainErrorQueue(f),
              QStringList{"ERROR 301: Invalid parameter\r\n\r\nDistress generator not updated."});

    Run("se -g 1 2\r\nOK\r\ncan0:/$ ");
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty()) << "nothing without an ERROR line";
}

// The first listing with something to fetch calls the decoder, marks EGCs as processing, starts
// EGCTimer and queues "st -e". While processing runs, a second listing calls nothing and queues
// nothing.
TEST_F(Dispatch, EgcListingStartsTheDownloadWhenThereIsSomethingToFetch) {
    EXPECT_EQ(Run("ls EGC.*\r\nEGC.1\r\n"), QStringList{"CEGC.DecodeEGCs"});
    EXPECT_TRUE(f.gSession.ProcessingEgcs());
    EXPECT_TRUE(window.TimerOn("EGCTimer"));
    EXPECT_EQ(link.Dialogue.CommandQueue, "st -e\r\n");

    // A second listing while the download runs changes nothing.
    EXPECT_TRUE(Run("ls EGC.*\r\nEGC.1\r\n").isEmpty());
    EXPECT_EQ(link.Dialogue.CommandQueue, "st -e\r\n");
}

// When the decoder finds nothing, the timer goes on and straight off again, processing ends and
// nothing is queued.
TEST_F(Dispatch, EgcListingWithNothingNewEndsTheDownloadAtOnce) {
    decodeEgcs = false;
    Run("ls EGC.*\r\n");
    EXPECT_FALSE(f.gSession.ProcessingEgcs());
    EXPECT_FALSE(window.TimerOn("EGCTimer"));
    EXPECT_EQ(window.TimerCalls, (QStringList{"EGCTimer on", "EGCTimer off"}));
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

// A null decoder slot skips the download: processing stays off and nothing is queued.
TEST_F(Dispatch, EgcListingWithoutAnEgcHandlerStartsNoDownload) {
    link.Dispatch.CEGC.DecodeEGCs = nullptr;
    Run("ls EGC.*\r\n");
    EXPECT_FALSE(f.gSession.ProcessingEgcs());
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

// With UpdateEgcLog true, the log is decoded and then repaired. With it false and a delete still
// queued, row 28 calls nothing; with an empty queue it calls HandleEGCLog, as RowActions shows.
TEST_F(Dispatch, EgcLogRepairOrFetch) {
    updateEgcLog = true;
    EXPECT_EQ(Run("st -e\r\n"), (QStringList{"CEGC.DecodeEgcLog", "CEGC.RepairEgcLog"}));
    updateEgcLog = false;
    link.Dialogue.CommandQueue = "delete EGC.4\r\n";
    EXPECT_TRUE(Run("st -e\r\n").isEmpty()) << "deletes still queued: the log is not handled";
}

struct DeleteCase {
    const char* name;
    QString reply;
    QString queued;
    bool egcsAfter;
    bool msgsAfter;
};

class DeleteRows : public Dispatch, public ::testing::WithParamInterface<DeleteCase> {};

// Both downloads start as running with their timers on. A delete answer ends its own kind's
// processing flag and timer only when no other delete of that kind is queued, compared in any
// letter case. An EGC delete leaves the messages running, and an inbox delete leaves the EGCs
// running.
TEST_P(DeleteRows, LastAnsweredDeleteEndsTheDownload) {
    const DeleteCase& c = GetParam();
    f.gSession.SetProcessingEgcs(true);
    f.gSession.SetProcessingMsgs(true);
    window.Timers["EGCTimer"] = true;
    window.Timers["MessageTimer"] = true;
    link.Dialogue.CommandQueue = c.queued;
    Run(c.reply);
    EXPECT_EQ(f.gSession.ProcessingEgcs(), c.egcsAfter);
    EXPECT_EQ(window.TimerOn("EGCTimer"), c.egcsAfter);
    EXPECT_EQ(f.gSession.ProcessingMsgs(), c.msgsAfter);
    EXPECT_EQ(window.TimerOn("MessageTimer"), c.msgsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Deletes, DeleteRows,
    ::testing::Values(DeleteCase{"LastEgcDelete", "DELETE EGC.5\r\ncan0:/$ ", "", false, true},
                      DeleteCase{"EgcDeleteStillQueued", "DELETE EGC.5\r\n", "delete EGC.6\r\n", true, true},
                      DeleteCase{"EgcDeleteQueuedInOtherCase", "delete EGC.5\r\n", "DELETE egc.6\r\n", true, true},
                      DeleteCase{"LastInboxDelete", "delete IN.2\r\n", "st -l\r\n", true, false},
                      DeleteCase{"InboxDeleteStillQueued", "delete IN.2\r\n", "delete IN.3\r\n", true, true}),
    tidepost::test::ByName());

// The first inbox listing calls its handler, marks messages as processing and starts MessageTimer;
// a second listing while processing runs calls nothing.
TEST_F(Dispatch, InboxListingStartsTheMessageDownloadOnce) {
    EXPECT_EQ(Run("ls IN.*\r\nIN.001\r\n"), QStringList{"HandleInboxListing"});
    EXPECT_TRUE(f.gSession.ProcessingMsgs());
    EXPECT_TRUE(window.TimerOn("MessageTimer"));
    EXPECT_TRUE(Run("ls IN.*\r\nIN.001\r\n").isEmpty());
}

// A size that checks out marks the check SizeChecked but keeps it until the tx of the same file is
// answered. It leaves the queued submission alone and queues no error, and after that answer the
// list of checks is empty.
TEST_F(Dispatch, UploadCheckThatPassesOnlyEndsTheCheck) {
    BeginSentFileCheck(link, "AB123456.TXT", 250);
    link.Dialogue.CommandQueue = "tx AB123456.TXT -c 112\n";
    EXPECT_EQ(Run("ls AB123456.TXT\r\n 250\r\ncan0:/$ "), QStringList{"CheckUploadedFileSize AB123456.TXT 250"});
    ASSERT_EQ(link.Requests.SentFileChecks.size(), 1) << "followed until its submission is answered";
    EXPECT_TRUE(link.Requests.SentFileChecks[0].SizeChecked);
    EXPECT_EQ(link.Dialogue.CommandQueue, "tx AB123456.TXT -c 112\n");
    EXPECT_EQ(ErrorQueue(f).Count(), 0);

    // The check is over: a later listing of the same file matches no row.
    EXPECT_TRUE(Run("ls AB123456.TXT\r\n 250\r\ncan0:/$ ").isEmpty());
    // The answer to the submission ends the upload's road.
    EXPECT_TRUE(Run("tx AB123456.TXT -c 112\r\ncan0:/$ ").isEmpty());
    EXPECT_TRUE(link.Requests.SentFileChecks.isEmpty());
}

// A failed size check deletes the file on the unit, marks it failed, queues one warning naming it
// and drops the check. It also takes that file's tx line out of the queue while keeping "st -l".
TEST_F(Dispatch, UploadCheckThatFailsWarnsDeletesTheFileAndWithdrawsTheSubmission) {
    uploadSizeOk = false;
    BeginSentFileCheck(link, "AB123456.TXT", 250);
    link.Dialogue.CommandQueue = "st -l\r\ntx AB123456.TXT -c 112 -n\n";
    EXPECT_EQ(Run("ls AB123456.TXT\r\n 249\r\ncan0:/$ "),
              (QStringList{"CheckUploadedFileSize AB123456.TXT 250", "DeleteUploadedFile AB123456.TXT",
                           "MarkUploadFailed AB123456.TXT"}));
    ASSERT_EQ(ErrorQueue(f).Count(), 1);
    EXPECT_EQ(ErrorQueue(f).Peek().toString(), "Error: The message 'AB123456.TXT' was possibly sent with errors.");
    EXPECT_TRUE(link.Requests.SentFileChecks.isEmpty());
    EXPECT_EQ(link.Dialogue.CommandQueue, "st -l\r\n") << "no cut file is submitted";
}

// The transceiver's answer to the delete of an upload, the file gone or never there: its name is
// handed on, so that the list of uploads in the transceiver's memory lets it go.
TEST_F(Dispatch, TheAnswerToAnUploadsDeleteNamesTheFile) {
    // Row 48 passes the file name from the echo on, whether the unit reports success or that the
    // file does not exist.
    EXPECT_EQ(Run("delete 12070301.out\r\ncan0:/$ "), QStringList{"UploadDeleted 12070301.out"});
    EXPECT_EQ(Run("delete 12070302.out\r\ndelete: 12070302.out: no such file\r\ncan0:/$ "),
              QStringList{"UploadDeleted 12070302.out"});
}

// Two pending uploads each match row 35 and are checked in whatever order their listings come,
// each against its own size; an error answer to one file's tx drops only that file's check.
TEST_F(Dispatch, EveryUploadOfASendHasItsOwnCheck) {
    BeginSentFileCheck(link, "AB000001.TXT", 100);
    BeginSentFileCheck(link, "AB000002.TXT", 200);
    EXPECT_EQ(MatchingRows(link, "ls AB000001.TXT\r\n"), QList<int>{35});
    EXPECT_EQ(MatchingRows(link, "ls AB000002.TXT\r\n"), QList<int>{35});
    EXPECT_EQ(Run("ls AB000002.TXT\r\n 200\r\ncan0:/$ "), QStringList{"CheckUploadedFileSize AB000002.TXT 200"});
    EXPECT_EQ(Run("ls AB000001.TXT\r\n 100\r\ncan0:/$ "), QStringList{"CheckUploadedFileSize AB000001.TXT 100"});
    EXPECT_TRUE(Run("tx AB000001.TXT -c 1\r\nERROR 121: DNID not found\r\ncan0:/$ ").contains("HandleTxError"));
    ASSERT_EQ(link.Requests.SentFileChecks.size(), 1);
    EXPECT_EQ(link.Requests.SentFileChecks[0].SentFileName, "AB000002.TXT");
}

// A fetch reply is stored and then deleted on the transceiver: only the reply to the fetch this run
// sent last reaches its handler. One left in the port by an earlier run is ignored and logged.
TEST_F(Dispatch, AFetchReplyNoCommandOfThisRunSentReachesNoHandler) {
    struct Case {
        const char* lastSent;
        bool handled;
    };
    // The fetch rows run only when LastCommandSent equals the echo line exactly. Five mismatches
    // each for EGC and inbox are skipped and logged, which gives the 10 log lines counted below.
    const Case cases[] = {
        {"", false},                      // nothing sent yet: the reply was waiting in the port
        {"st -l", false},                 // the first command of this run
        {"ty EGC.007 -b -k", false},      // another EGC's fetch
        {"ty EGC.006 -b", false},         // another command line
        {"ty EGC.006 -b -k -x", false},   // longer than the echo
        {"ty EGC.006 -b -k", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastSent);
        link.Dialogue.LastCommandSent = c.lastSent;
        EXPECT_EQ(RunUnasked("ty EGC.006 -b -k\r\nFile EGC.006\r\nLES 101\r\nMAYDAY\r\ncan0:/$ ").contains("CEGC.Transfer"),
                  c.handled);
        // The inbox run uses the same commands with the EGC numbers turned into IN numbers, so
        // both areas meet the same five mismatches and one match.
        const QString inboxSent = QString(c.lastSent).replace("EGC.006", "IN.006").replace("EGC.007", "IN.007");
        link.Dialogue.LastCommandSent = inboxSent;
        EXPECT_EQ(RunUnasked("ty IN.006 -b -k\nFile IN.006\nLES 101\nMAYDAY\ncan0:/$ ").contains("Transfer_IN_To_PC"),
                  c.handled);
    }
    EXPECT_EQ(DataFile("ErrorLog.txt").count("came that this program did not ask for; nothing was stored or deleted"),
              10);
    EXPECT_TRUE(DataFile("ErrorLog.txt").contains("A reply to \"ty EGC.006 -b -k\" came"));
}

// The "type" row prints the fetched text only while the PrintReports setting is not "0".
TEST_F(Dispatch, FetchedTextIsPrintedWhileReportsArePrinted) {
    EXPECT_EQ(Run("type REPORT.017\r\ntext\r\n"), QStringList{"Print_Fetched_File"});
    platform.Settings.Save(f.gProductName, "Messages", "PrintReports", "0");
    EXPECT_TRUE(Run("type REPORT.017\r\ntext\r\n").isEmpty());
}

// Print_Fetched_File clears the text it gets, yet the restart row still matches, so printing works
// on a copy and the reply stays whole for row 44.
TEST_F(Dispatch, PrintingItsCopyLeavesTheReplyWholeForLaterRows) {
    EXPECT_EQ(Run("type X\r\nStarting application program.\r\n"),
              (QStringList{"Print_Fetched_File", "ClearOutboxAfterMesRestart"}));
}

// A received message or EGC may quote the transceiver's start-up line: inside a fetched text that
// came whole it is no restart, and the sent items stay as they are. Around that text, or in a
// fetch reply that is not whole (the unit restarted where the text broke off), it is one.
TEST_F(Dispatch, TheRestartCountsOnlyOutsideAWholeFetchedText) {
    // The areas set the text apart between "<" and ">" here (to one past the reply's end without
    // ">"); "!" stands for a reply that is not whole.
    const auto marked = [](const QString& reply) -> ReplySpan {
        const qsizetype open = reply.indexOf(u'<');
        const qsizetype close = reply.indexOf(u'>');
        if (reply.contains(u'!') || open < 0) return {};
        // The length counts both brackets, so "<ab>" starting at 10 gives {10, 4}.
        return {open, close < 0 ? reply.size() : close - open + 1};  // unclosed: one past the end
    };
    QStringList asked;
    // Each area's callback logs "inbox" or "egc" before answering, so the test sees which area the
    // dispatch asked.
    link.Dispatch.InboxText = [&](const QString& reply) {
        asked.append("inbox");
        return marked(reply);
    };
    link.Dispatch.CEGC.EgcText = [&](const QString& reply) {
        asked.append("egc");
        return marked(reply);
    };
    const QString restart = "Starting application program.";
    struct Case {
        const char* what;
        QString reply;
        bool restart;
        const char* asked;
    };
    // The restart line inside a whole text span is ignored, in any letter case. It counts when it
    // comes before or after the span, when the text is not whole, or when the span runs past the
    // reply's end. Replies that are not inbox or EGC fetches ask neither area and always count it.
    const Case cases[] = {
        {"a message quoting it", "ty IN.001 -b -k\r\nFile\r\nFrom\r\n<" + restart + ">can0:/$ ", false, "inbox"},
        {"an EGC quoting it in capitals", "ty EGC.001 -b -k\r\nFile\r\nFrom\r\n<x\r\nSTARTING APPLICATION PROGRAM.\r\n>can0:/$ ",
         false, "egc"},
        {"the unit's own, after the echo", "ty IN.001 -b -k\r\n" + restart + "\r\nFile\r\n<text>can0:/$ ", true, "inbox"},
        {"the unit's own, after the text", "ty EGC.001 -b -k\r\nFile\r\nFrom\r\n<text>" + restart + "\r\ncan0:/$ ", true,
         "egc"},
        {"in a text that is not whole", "ty IN.001 -b -k\r\nFile\r\nFrom\r\n<te!" + restart + "\r\ncan0:/$ ", true,
         "inbox"},
        {"a span past the reply's end", "ty IN.001 -b -k\r\nFile\r\nFrom\r\n<" + restart, true, "inbox"},
        {"in a report the unit typed", "type REPORT.001\r\n<" + restart + ">can0:/$ ", true, ""},
        {"in a status list", "st -l\r\n<" + restart + ">\r\ncan0:/$ ", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        // MatchingRows and a full Run must agree: row 44 matching is what calls
        // ClearOutboxAfterMesRestart.
        EXPECT_EQ(MatchingRows(link, c.reply).contains(44), c.restart);
        EXPECT_EQ(asked.join(u','), QString(c.asked)) << "only the area whose fetch it is is asked";
        EXPECT_EQ(Run(c.reply).contains("ClearOutboxAfterMesRestart"), c.restart);
    }
}

// An empty ReplyDispatch has no handlers, and every row must skip its missing slot without
// throwing, while the inbox listing still sets ProcessingMsgs itself.
TEST_F(Dispatch, RowsWithoutHandlersDoNothing) {
    link.Dispatch = ReplyDispatch{};
    for (const char* reply : {"ver\r\n", "st -w\r\n", "se -p\r\n", "ls IN.*\r\n", "tx\r\nERROR 250:\r\n", "ru -g\r\n"})
        EXPECT_NO_THROW(Run(reply)) << reply;
    EXPECT_TRUE(f.gSession.ProcessingMsgs()) << "the dispatch's own part still runs";
}

// With the terminal window open and visible, an "st -l" reply still teaches CR CR LF and runs the
// three notification checks, but a "ver" reply reaches no row and the engine still ends in state
// 0.
TEST_F(Dispatch, WhileTheTerminalIsOpenNoRowRunsButTheLineEndIsLearnt) {
    link.Windows.TerminalModeForm = &terminal;
    terminal.Visible = true;
    link.Dialogue.EchoTerminator.clear();
    EXPECT_EQ(Run("st -l\r\r\nINFO 30: x\r\ncan0:/$ "), (QStringList{"CheckInfos", "CheckErrors", "CheckCommEvent"}));
    EXPECT_EQ(link.Dialogue.EchoTerminator, "\r\r\n");
    EXPECT_TRUE(Run("ver\r\r\n1.0\r\ncan0:/$ ").isEmpty());
    EXPECT_EQ(link.Dialogue.DialogueState, 0);
}

// After Complete, one Tick runs the terminal callback first, with the whole reply in ReplyBuffer;
// the notification checks follow.
TEST_F(Dispatch, TerminalSeesTheReplyBeforeTheDispatch) {
    link.Windows.TerminalModeForm = &terminal;
    terminal.Visible = true;
    link.Dialogue.ShowReplyInTerminal = [this] { calls.append("ShowReplyInTerminal " + link.Dialogue.ReplyBuffer); };
    Complete("st -l\r\ncan0:/$ ");
    Tick();
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.first(), "ShowReplyInTerminal st -l\r\ncan0:/$ ");
    EXPECT_EQ(calls.mid(1), (QStringList{"CheckInfos", "CheckErrors", "CheckCommEvent"}));
}

// The terminal form is set but not visible, so the reply skips it and goes straight to row 1.
TEST_F(Dispatch, HiddenTerminalIsNotShownTheReply) {
    link.Windows.TerminalModeForm = &terminal;
    link.Dialogue.ShowReplyInTerminal = [this] { calls.append("ShowReplyInTerminal"); };
    Complete("ver\r\n");
    Tick();
    EXPECT_EQ(calls, QStringList{"HandleVersionReply"});
}

// Row numbers run from 1 without a gap, so rows[i] is row i + 1: rows[34] is row 35, the "ls "
// upload check, rows[29] (row 30) matches a start ignoring case, and rows[43] (row 44) uses
// SpokenIgnoringCase.
TEST(ReplyRows, AreTheFixedTableInOrder) {
    const auto& rows = ReplyRows();
    for (int i = 0; i < int(rows.size()); ++i) EXPECT_EQ(rows[i].Number, i + 1);
    EXPECT_STREQ(rows[34].Text, "ls ");
    EXPECT_EQ(rows[29].Match, ReplyMatch::StartIgnoringCase);
    EXPECT_EQ(rows[43].Match, ReplyMatch::SpokenIgnoringCase);
}

}  // namespace

namespace {

// A transceiver that echoes a listing command and then says nothing more must not hold the
// dialogue: the rest of the reply gets one more quiet period, then the next command goes out.
struct EchoOnlyCase {
    const char* name;
    const char* command;
};

class EchoOnlyThenSilence : public Dispatch, public ::testing::WithParamInterface<EchoOnlyCase> {};

// The command goes out on the first tick and only its echo comes back. Half-second steps, at most
// 200 of them (100 s), must bring the engine back to state 0, after which the queued "ver" goes
// out and neither listing handler runs.
TEST_P(EchoOnlyThenSilence, GivesUpAfterOneMoreQuietPeriodAndSendsTheNextCommand) {
    const QString command = GetParam().command;
    link.Requests.PUReplyMode = 2;
    link.Dialogue.CommandQueue = command + "\r\nver\r\n";
    Tick();
    ASSERT_EQ(Sent(), command + "\r\n");
    Arrive((command + "\r\n").toLatin1());
    Tick();
    for (int i = 0; i < 200 && link.Dialogue.DialogueState != 0; ++i) {
        platform.Clock.AdvanceMs(500);
        Tick();
    }
    EXPECT_EQ(link.Dialogue.DialogueState, 0) << "the dialogue is held by a reply that never goes on";
    Tick();
    EXPECT_EQ(Sent(), command + "\r\nver\r\n");
    EXPECT_FALSE(calls.contains("HandleDnidListReply"));
    EXPECT_FALSE(calls.contains("HandleProgramListReply"));
}

// After the echo alone ends by time-out and goes back to receiving, 3900 ms more of quiet still
// leaves state 1, because the extra period counts from the dispatch and not from the echo. The
// rest then arrives, completes and reaches the handler joined to the echo.
TEST_P(EchoOnlyThenSilence, RestArrivingInTheExtraPeriodIsStillTaken) {
    const QString command = GetParam().command;
    link.Requests.PUReplyMode = 2;
    link.Dialogue.CurrentPrompt = "can0:/$ ";
    link.Dialogue.CommandQueue = command + "\r\n";
    Tick();
    Arrive((command + "\r\n").toLatin1());
    Tick();
    platform.Clock.AdvanceMs(4001);
    Tick();  // the echo alone ends by the time-out
    Tick();  // and is sent back to receiving
    ASSERT_EQ(link.Dialogue.DialogueState, 1);
    platform.Clock.AdvanceMs(3900);
    Tick();
    ASSERT_EQ(link.Dialogue.DialogueState, 1) << "the extra period counts from the dispatch";
    Arrive("1 2\r\ncan0:/$ ");
    Tick();
    Tick();
    ASSERT_EQ(link.Dialogue.DialogueState, 2);
    calls.clear();
    Tick();
    EXPECT_TRUE(calls.contains("HandleDnidListReply") || calls.contains("HandleProgramListReply"));
    ASSERT_FALSE(arguments.isEmpty());
    EXPECT_EQ(arguments.last(), command + "\r\n1 2\r\ncan0:/$ ");
}

// The two listings whose echo alone goes back to receiving: "st -d" (row 9) and "pg -d" under
// PUReplyMode 2.
INSTANTIATE_TEST_SUITE_P(Listings, EchoOnlyThenSilence,
                         ::testing::Values(EchoOnlyCase{"Dnids", "st -d"}, EchoOnlyCase{"ProgramList", "pg -d"}),
                         tidepost::test::ByName());

}  // namespace
