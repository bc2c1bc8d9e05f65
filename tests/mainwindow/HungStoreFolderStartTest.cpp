// A store folder on a disk that stops answering (a network share, a USB disk gone to sleep) while
// the program starts: the start reads it on the data disk's writer like any other read. The main
// window comes, its views say the folder is being read, the link starts and polls, the operator is
// told once the watch's while has passed, and once the folder answers it is read, the texts a crash
// left unindexed in the inbox settled once. An exit meanwhile ends within its bound.
#include <QFile>
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

#include "StartUpFixture.h"
#include "editor/FolderViews.h"
#include "foundation/StartProcedure.h"
#include "foundation/ui/LanguageSelect.h"
#include "messages/StoreFolderWatch.h"
#include "platform/AtomicFile.h"
#include "support/EndsWithin.h"
#include "support/FakeTransceiver.h"
#include "support/HungFolder.h"
#include "support/ParamNames.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"

using namespace tidepost;
using namespace std::chrono_literals;

namespace {

struct SilentStart;

// The store folder that does not answer, how its view is opened and what it says meanwhile, and
// what the operator is told of it.
struct SilentFolder {
    const char* name;
    const char* folder;
    std::function<void(SilentStart&)> openView;
    std::function<QString(SilentStart&)> viewSays;
    QStringList told;
};
void PrintTo(const SilentFolder& c, std::ostream* os) { *os << c.name; }

// A program started as the application starts it, over a data folder an earlier run left: a text
// that run stored in the inbox whose index line a crash kept from the disk.
struct SilentStart : StartUp {
    std::optional<test::HungFolder> hung;
    std::optional<test::FakeTransceiver> mes;
    int eventLoopLeft = 0;
    QString stored;

    QString Folder(const char* name) const { return platform.DataFolder() + "/" + name; }
    void Start(const char* silent) {
        WriteSettings({{"[AS IS Accepted?]", "YES"}, {"[HOST Interface]", "COM"}});
        ui.LanguageSelect.ShowModal = [](LanguageSelect&) {};
        for (const char* folder : {"addressbook", "Drafts", "egc", "inbox", "sent items", "Saved files"})
            ASSERT_TRUE(QDir().mkpath(Folder(folder)));
        stored = Folder("inbox") + "/12070301.in";
        ASSERT_FALSE(WriteNewFileMarked(stored, "MAYDAY RELAY\r\n"));
        mes.emplace(platform.Serial);
        mes->On("st -l").Repeat = true;
        mes->On("se -p", "Position: unknown\r\n");
        hung.emplace(Folder(silent));
        bool runs = false;
        EXPECT_TRUE(test::EndsWithin(
            5s,
            [&] {
                runs = Main(f, [this] {
                    form = std::make_unique<MainForm>(f, linkUi, &messages, workArea);
                    form->LeaveEventLoop = [this] { ++eventLoopLeft; };
                    form->Form_Load({"tidepost"});
                    if (!form->ProgramEnded()) form->show();
                });
            },
            [&] { hung->Answer(); }))
            << "the start waits for the folder";
        ASSERT_TRUE(runs);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(hung->WaitUntilHolding());
    }
    // The command engine's ticks until the transceiver has answered everything sent.
    void RunTheLink() {
        for (int i = 0; i < 300 && !(link.Dialogue.CommandQueue.isEmpty() && link.Dialogue.DialogueState == 0 && mes->Idle());
             ++i) {
            platform.Clock.AdvanceMs(60);
            form->Timer1_Timer();
        }
    }
    QStringList Told(const QStringList& texts) const {
        QStringList out;
        for (const QString& text : texts)
            if (text.contains("does not answer")) out.append(text);
        return out;
    }
    ~SilentStart() override {
        if (hung) hung->Answer();
    }
};

class SilentStoreFolder : public SilentStart, public ::testing::WithParamInterface<SilentFolder> {};

TEST_P(SilentStoreFolder, TheWindowComesAndTheLinkPollsWhileTheStartReadsItOnTheWriter) {
    const SilentFolder& c = GetParam();
    Start(c.folder);
    EXPECT_FALSE(form->ProgramEnded());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(link.Dialogue.CommandQueue, "st -l\r\r\nst -l\r\nse -p\r\n");

    // The link starts, and the poll's tick sends the status queries.
    RunTheLink();
    EXPECT_TRUE(f.gSession.MesConnected());
    mes->Received.clear();
    form->Timer2_Timer();
    RunTheLink();
    EXPECT_TRUE(mes->Received.contains("st -v")) << mes->Received.join(",").toStdString();
    EXPECT_TRUE(mes->Received.contains("ls IN.*")) << mes->Received.join(",").toStdString();

    c.openView(*this);
    EXPECT_EQ(c.viewSays(*this), "being read");

    // Told once the watch's while has passed, and once only.
    EXPECT_TRUE(Told(test::DrainErrorQueue(f)).isEmpty()) << "not before the while has passed";
    platform.Clock.AdvanceMs(StoreFolderWatch::kAnswersWithinMs);
    messages.FolderWatch.Check();
    const QStringList told = Told(test::DrainErrorQueue(f));
    ASSERT_EQ(told.size(), c.told.size()) << told.join("\n").toStdString();
    for (int i = 0; i < told.size(); ++i)
        EXPECT_TRUE(told[i].startsWith(c.told[i].arg(Folder(c.folder)))) << told[i].toStdString();
    platform.Clock.AdvanceMs(2 * StoreFolderWatch::kAnswersWithinMs);
    messages.FolderWatch.Check();
    EXPECT_TRUE(Told(test::DrainErrorQueue(f)).isEmpty());
    EXPECT_EQ(hung->OnWindowThread().join("\n").toStdString(), "");

    // The folder answers: every store folder is read, and the text stored without its line is
    // removed once, to be stored again from the transceiver.
    hung->Answer();
    test::SettleWrites(f.Writes);
    EXPECT_TRUE(messages.InboxStore.Loaded());
    EXPECT_TRUE(messages.EgcStore.Loaded());
    EXPECT_TRUE(messages.SentItems.Loaded());
    EXPECT_FALSE(QFile::exists(stored));
    EXPECT_EQ(QString::fromLatin1(platform.ReadDataFile("ErrorLog.txt")).count("removed, to be stored again"), 1);
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
    EXPECT_EQ(hung->OnWindowThread().join("\n").toStdString(), "");
}

QString StatusText(SilentStart& t) { return t.Find<QLabel>("Panel2")->text(); }

INSTANTIATE_TEST_SUITE_P(
    Folders, SilentStoreFolder,
    ::testing::Values(
        SilentFolder{"Inbox", "inbox", [](SilentStart& t) { t.form->Folders()->InboxButton_Click(); },
                     [](SilentStart& t) { return StatusText(t).endsWith("Reading the folder...") ? "being read" : StatusText(t); },
                     {"The inbox folder %1 does not answer."}},
        SilentFolder{"Egc", "egc", [](SilentStart& t) { t.form->Folders()->EGCButton_Click(); },
                     [](SilentStart& t) { return StatusText(t).endsWith("Reading the folder...") ? "being read" : StatusText(t); },
                     {"The EGC folder %1 does not answer."}},
        SilentFolder{"SentItems", "sent items", [](SilentStart& t) { t.form->Folders()->OutboxButton_Click(); },
                     [](SilentStart& t) {
                         auto* note = t.form->findChild<QLabel*>("SentItemsLoading");
                         if (!note || !note->isVisible()) return QString("no word");
                         return note->text() == "The sent items are being read from the disk..." ? QString("being read")
                                                                                                   : note->text();
                     },
                     {"The folder of sent items %1/ does not answer.", "The folder %1 does not answer."}}),
    tidepost::test::ByName());

// One way the program is ended.
struct ExitKind {
    const char* name;
    std::function<void(SilentStart&)> run;
};
void PrintTo(const ExitKind& c, std::ostream* os) { *os << c.name; }

class ExitDuringTheSilence : public SilentStart, public ::testing::WithParamInterface<ExitKind> {};

// The exit waits for the folder no longer than its bound: the program ends, the window thread has
// not touched the folder, and the running marker stays, so that the next start says the run did
// not end in order.
TEST_P(ExitDuringTheSilence, EndsWithinItsBound) {
    Start("inbox");
    f.ExitWritesBound = 500ms;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(test::EndsWithin(5s, [&] { GetParam().run(*this); }, [&] { hung->Answer(); }));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(form->ProgramEnded());
    EXPECT_EQ(eventLoopLeft, 1);
    EXPECT_EQ(hung->OnWindowThread().join("\n").toStdString(), "");
    EXPECT_EQ(QDir(platform.DataFolder()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden), QStringList{"#Tidepost.tmp"});
}

INSTANTIATE_TEST_SUITE_P(Exits, ExitDuringTheSilence,
                         ::testing::Values(ExitKind{"Chosen", [](SilentStart& t) { EXPECT_TRUE(t.form->close()); }},
                                           // As the application wires a termination signal.
                                           ExitKind{"TermSignal", [](SilentStart& t) { t.form->CloseWithoutQuestion(); }}),
                         tidepost::test::ByName());

}  // namespace
