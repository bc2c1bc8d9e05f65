#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>

#include "messages/OneCallSend.h"
#include "foundation/Definitions.h"
#include "foundation/SettingKeys.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "messages/CTransmission.h"
#include "messages/MessageHandlers.h"
#include "messages/Messages.h"
#include "messages/OutboxRecovery.h"
#include "messages/SendResult.h"
#include "platform/QtSettingsStore.h"
#include "sim/SimShell.h"
#include "support/FakeLinkWindow.h"
#include "support/FileBytes.h"
#include "support/FakeMessagesWindow.h"
#include "support/LinkTicks.h"
#include "support/ParamNames.h"
#include "support/QueuedTexts.h"
#include "support/SimulatorOnPty.h"
#include "support/TestPlatform.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

// One run of the program on the test's data folder, settings folder and serial port.
struct Program {
    Program(test::TestPlatform& platform, const QString& outbox) : f(platform.Os), link(f), messages(f, link) {
        f.gConfiguration.DataPath = platform.DataFolder();
        f.gOutboxDir = outbox;
        f.gIniEntries.Loaded = f.gIniEntries.LoadTried = true;
        f.gIniEntries.Items = {{"[outbox]", outbox}};
        InitDestinationTypeNames(f);
        f.gConfiguration.SetLastOcean(kOceanAorW);
        f.gConfiguration.SetDefaultLes(kOceanAorW, "112");
        RegisterMessageHandlers(messages);
        messages.Window = &views;
        link.Windows.Window = &window;
    }
    Foundation f;
    Link link;
    Messages messages;
    test::FakeLinkWindow window;
    test::FakeMessagesWindow views;
};

// Messages sent to the simulated transceiver over a pseudo-terminal, the transceiver's reports
// of them, and the line between them losing an answer. The transceiver names the messages it has
// taken in their order; a report that names no line of its own goes to the first line still
// waiting that the transceiver has had.
class LostAnswer : public ::testing::Test, public test::SimulatorOnPty {
protected:
    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        ReplyInPieces(16);
        platform.Os.Settings = &store;
        outbox = platform.DataFolder() + "/sent items/";
        ASSERT_TRUE(QDir().mkpath(outbox));
        Start();
    }

    // The program starts: whatever the run before held in memory is gone, its files stay.
    void Start() {
        run.reset();
        run = std::make_unique<Program>(platform, outbox);
        ClearOutboxAtStartUp(run->messages);  // as the start-up does, before the port opens
        ASSERT_NO_FATAL_FAILURE(OpenPort());
        Connect();
    }
    // A status list, which also tells the program that the transceiver answers again.
    void Connect() { ASSERT_TRUE(Run("st -l")); }

    bool RunUntil(const std::function<bool()>& done) { return test::RunLinkUntil(run->link, platform.Clock, done); }
    bool Idle() const { return test::LinkIdle(run->link) && run->link.Requests.SentFileChecks.isEmpty(); }
    bool Run(const QString& command) {
        QueueCommand(run->link, command, true, false);
        return RunUntil([&] { return Idle(); });
    }
    // A telex queued with the one-call send (which asks for a delivery confirmation); the outbox
    // file's name.
    QString Queue(const QString& text) {
        CTransmission tx(run->messages);
        QString body = text, ref;
        EXPECT_EQ(test::SendToAddressNow(run->messages.F, tx, "4712345", 1, 1, "Noon", body, ref), SendResult::Submitted);
        return ref;
    }
    // The transceiver reports this, and the status list brings it.
    void Report(const QString& number, const QString& text) {
        shell.AddInfo(number, text);
        Connect();
    }
    // Each line of the log of sent items as its file, reference and status, one a line.
    std::string Statuses() {
        test::SettleWrites(run->f.Writes);
        QFile file(outbox + "OUT.IDX");
        if (!file.open(QIODevice::ReadOnly)) return "<no log>";
        QStringList lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.trimmed().split(';');
            if (fields.size() > 8) lines << QString::fromLatin1(fields[0] + " " + fields[7] + " " + fields[8]);
        }
        return lines.join('\n').toStdString();
    }
    static std::string Lines(const QStringList& lines) { return lines.join('\n').toStdString(); }
    // The answer to the next line that begins with `command` never comes, though the transceiver
    // reads and carries out the line.
    void LoseTheAnswerTo(const QString& command, std::function<void()> then = {}) {
        auto pending = std::make_shared<bool>(true);
        shell.OnLineRead = [this, command, then, pending](const QString& line) {
            if (!*pending || !line.startsWith(command)) return;
            *pending = false;
            shell.CutNextReplyAfter = 0;
            if (then) then();
        };
    }

    QTemporaryDir config;
    QtSettingsStore store{config.path()};
    QString outbox;
    std::unique_ptr<Program> run;
};

const QString kStarted21 = "Message transfer to LES started. File OUT.021";
const QString kStarted22 = "Message transfer to LES started. File OUT.022";
const QString kDelivered21 = "Message delivered.\r\nReference number 4711\r\nLES 112 File OUT.021";

struct Loss {
    const char* name;
    QString lostAnswerOf;       // the command whose answer the line loses
    QStringList submitted;      // what the transceiver has taken of the first message
    QString firstAfterTheLoss;  // its line, reference and status, after the time-out
    QStringList told;           // with %0 for its file
    // Its line and the next message's after each report: OUT.021 started, delivered, OUT.022 started.
    QList<QStringList> afterReports;
};
void PrintTo(const Loss& c, std::ostream* os) { *os << c.name; }

class Losses : public LostAnswer, public ::testing::WithParamInterface<Loss> {};

// The answer to the first message's upload check or submission is lost; the link comes back and a
// second message goes out; then the transceiver reports what it has.
TEST_P(Losses, AReportReachesItsOwnMessageAndTheNextKeepsItsOwn) {
    const Loss& c = GetParam();
    const QString first = Queue("First");
    LoseTheAnswerTo(c.lostAnswerOf);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));  // the answer's time-out passes on the test's clock
    QStringList submitted = c.submitted;
    submitted.replaceInStrings("%0", first);
    EXPECT_EQ(shell.Uploads.Submitted, submitted);
    EXPECT_EQ(Statuses(), Lines({first + " " + c.firstAfterTheLoss}));
    QStringList told = c.told;
    told.replaceInStrings("%0", first);
    EXPECT_EQ(test::DrainErrorQueue(run->f), told);

    Connect();
    const QString second = Queue("Second");
    ASSERT_TRUE(RunUntil([&] { return Idle() && shell.Uploads.Submitted.size() == submitted.size() + 1; }));
    const QList<std::pair<QString, QString>> reports = {{"82", kStarted21}, {"81", kDelivered21}, {"82", kStarted22}};
    for (qsizetype i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE("after INFO " + reports[i].first.toStdString() + ": " + reports[i].second.toStdString());
        Report(reports[i].first, reports[i].second);
        QStringList expected = c.afterReports[i];
        expected.replaceInStrings("%0", first).replaceInStrings("%1", second);
        EXPECT_EQ(Statuses(), Lines(expected));
    }
    EXPECT_TRUE(test::DrainErrorQueue(run->f).isEmpty());
}

const QString kMayHaveBeenSent =
    "The PC lost the connection to the mobile before the mobile answered the submission of the message '%0'. The "
    "message may have been sent: Sent Items shows what the mobile reports of it. Look there before sending it again.";

INSTANTIATE_TEST_SUITE_P(
    TheLineLosesAnAnswer, Losses,
    ::testing::Values(
        // Cut before its submission went out: it is withdrawn and fails, and the transceiver's
        // first report is of the second message.
        Loss{"OfTheUploadCheck",
             "ls ",
             {},
             "<None> Failed",
             {"The PC has lost connection to the mobile. Due to this the message might not have been sent."},
             {{"%0 <None> Failed", "%1 OUT.021 Sending"},
              {"%0 <None> Failed", "%1 4711 ConfReq"},
              {"%0 <None> Failed", "%1 4711 ConfReq"}}},
        // Submitted, then the answer lost: the transceiver has it and reports it first.
        Loss{"OfTheSubmission",
             "tx ",
             {"%0"},
             "<None> Initiated",
             {kMayHaveBeenSent},
             {{"%0 OUT.021 Sending", "%1 <None> Initiated"},
              {"%0 4711 ConfReq", "%1 <None> Initiated"},
              {"%0 4711 ConfReq", "%1 OUT.022 Sending"}}}),
    test::ByName());

// The program ends right after a submission went out, before its answer came (a crash, a kill);
// a message queued behind it never went out. The restart does not stop the transceiver, which
// still has the first message: its line keeps waiting for the reports and takes them, and a
// message sent after the restart keeps its own. Only what never went out was ended by the
// restart ("PC Cleared").
TEST_F(LostAnswer, AfterARestartTheReportsStillReachTheMessageSentBeforeIt) {
    const QString first = Queue("First");
    const QString never = Queue("Never sent");
    bool ended = false;
    LoseTheAnswerTo("tx ", [&] { ended = true; });
    ASSERT_TRUE(RunUntil([&] { return ended; }));
    ASSERT_EQ(shell.Uploads.Submitted, QStringList{first});
    EXPECT_EQ(test::ReadBytes(run->f.gOutboxDir + "Tidepost.submission"), first.toLatin1() + "\r\n")
        << "kept on disk beside the log before the line went out";

    Start();
    EXPECT_EQ(Statuses(), Lines({first + " <None> Initiated", never + " <None> PC Cleared"}));
    const QString second = Queue("Second");
    ASSERT_TRUE(RunUntil([&] { return Idle() && shell.Uploads.Submitted.size() == 2; }));

    Report("82", kStarted21);
    EXPECT_EQ(Statuses(),
              Lines({first + " OUT.021 Sending", never + " <None> PC Cleared", second + " <None> Initiated"}));
    Report("81", kDelivered21);
    Report("82", kStarted22);
    EXPECT_EQ(Statuses(),
              Lines({first + " 4711 ConfReq", never + " <None> PC Cleared", second + " OUT.022 Sending"}));
    EXPECT_TRUE(test::DrainErrorQueue(run->f).isEmpty());
}

}  // namespace
