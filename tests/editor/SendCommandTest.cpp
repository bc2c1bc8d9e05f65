/*
 * Tests the send, scan and link-test commands against a window interface. SendMessage_Click checks
 * in turn the link status and caption, the ocean region, a distress or link test in progress, the
 * default LES and provider, then the transmit password, and either refuses with a SendRefusal, or
 * opens the sending form or the password check. RecordedWindow notes each window call and hot-list
 * entry so their order can be compared. The pseudo-terminal tests run the same commands against a
 * simulated transceiver, with a real sending form behind the window.
 */
#include <QCheckBox>
#include <QDir>
#include <QTest>

#include "editor/SendCommand.h"
#include "foundation/Definitions.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "messages/AddressBookFile.h"
#include "messages/AddressBookFixture.h"
#include "messages/CTransmission.h"
#include "messages/OutboxOverPtyFixture.h"
#include "messages/SendDialogue.h"
#include "messages/ui/MessagesUi.h"
#include "messages/ui/SendDialogueWindow.h"
#include "messages/ui/SendingForm.h"
#include "support/FakeMessageEditor.h"
#include "support/LinkTicks.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

// The window around the command, as a record of what it was asked to do.
struct RecordedWindow : ISendCommandWindow {
    void ChangeToEditor() override { Calls << "ChangeToEditor"; }
    QString MobileStatusCaption() const override { return Caption; }
    int GetMobileStatus() const override { return Status; }
    void ShowOceanRegionNotFound() override { Calls << "OceanRegionNotFound"; }
    bool TellNoRecipient() override { return false; }
    // A window without the password check opens nothing.
    void ShowVerifyTransmitPassword() override {
        if (PasswordCheck) Calls << "VerifyTransmitPassword";
    }
    void ShowSendingForm() override { Calls << "SendingForm"; }
    void HotListAdd(int id, int parent) override { HotList << qMakePair(id, parent); }
    void ShowWaitForm() override { Calls << "WaitForm"; }
    void ShowLinkTestForm() override { Calls << "LinkTestForm"; }
    QWidget* Owner() override { return nullptr; }

    // Defaults match the cases where sending goes ahead: status 5 with the caption Logged in.
    QString Caption = "Logged in";
    int Status = 5;
    bool PasswordCheck = true;
    QStringList Calls;
    // Each pair passed to HotListAdd, in call order.
    QList<QPair<int, int>> HotList;
};

class SendCommandTest : public test::AddressBookTest {
protected:
    RecordedWindow window;
};

// The box shown whenever the LES for the region or the ISP provider is not set.
const QString kLesBox = "Please select Default LES and ISP provider!\r\n\r\nGo to Menu: <Setup>, <Set Default LES> and "
                        "<Set Default ISP>";

TEST_F(SendCommandTest, ChecksInTurnAndCountsEveryUse) {
    // Each case sets the window status and caption, the last ocean region, the west and east
    // default LES, the provider for that region, the priority and the password, and gives the
    // refusal, the final window call and the box text expected.
    const struct {
        const char* name;
        int status;
        QString caption;
        OceanIndex ocean;
        QString lesWest;
        QString lesEast;
        QString provider;
        quint8 priority;
        QString password;
        bool passwordDialog;
        SendRefusal refusal;
        QString shown;  // the last window call after ChangeToEditor
        QString box;
    } cases[] = {
        {"no link", 0, "Mobile not connected", kOceanAorW, "112", "", "101", 0, "", true, SendRefusal::NoOceanRegion,
         "OceanRegionNotFound", ""},
        {"no status text", 5, "", kOceanAorW, "112", "", "101", 0, "", true, SendRefusal::NoOceanRegion,
         "OceanRegionNotFound", ""},
        {"no ocean region yet", 5, "Logged in", kOceanNone, "112", "", "101", 0, "", true,
         SendRefusal::NoOceanRegion, "OceanRegionNotFound", ""},
        {"distress test", 6, "Sending Distress test!", kOceanAorW, "112", "", "101", 0, "", true,
         SendRefusal::DistressInProgress, "", "Sending Distress in progress!\r\n\r\nSending not allowed"},
        {"distress alert", 1, "Sending Distress", kOceanAorW, "112", "", "101", 0, "", true,
         SendRefusal::DistressInProgress, "", "Sending Distress in progress!\r\n\r\nSending not allowed"},
        {"link test", 2, "Link Test...", kOceanAorW, "112", "", "101", 0, "", true, SendRefusal::LinkTestInProgress,
         "", "Link Test in progress!\r\n\r\nSending not allowed"},
        {"LES 000", 5, "Logged in", kOceanAorW, "000", "", "101", 0, "", true, SendRefusal::NoDefaultLesOrProvider,
         "", kLesBox},
        {"no LES here, one elsewhere", 5, "Logged in", kOceanAorW, "", "112", "101", 0, "", true,
         SendRefusal::NoDefaultLesOrProvider, "", kLesBox},
        {"LES elsewhere missing", 5, "Logged in", kOceanAorE, "", "112", "101", 0, "", true, SendRefusal::None,
         "SendingForm", ""},
        {"LES but no provider", 5, "Logged in", kOceanAorW, "112", "", "", 0, "", true,
         SendRefusal::NoDefaultLesOrProvider, "", kLesBox},
        {"distress needs no provider", 5, "Logged in", kOceanAorW, "112", "", "", 1, "", true, SendRefusal::None,
         "SendingForm", ""},
        {"distress still needs the LES", 5, "Logged in", kOceanAorW, "", "", "101", 1, "", true,
         SendRefusal::NoDefaultLesOrProvider, "", kLesBox},
        {"all set", 5, "Logged in", kOceanAorW, "112", "", "101", 0, "", true, SendRefusal::None, "SendingForm", ""},
        {"password, routine", 5, "Logged in", kOceanAorW, "112", "", "101", 0, "x1y2", true, SendRefusal::None,
         "VerifyTransmitPassword", ""},
        {"password, distress", 5, "Logged in", kOceanAorW, "112", "", "101", 1, "x1y2", true, SendRefusal::None,
         "SendingForm", ""},
        {"password without its check", 5, "Logged in", kOceanAorW, "112", "", "101", 0, "x1y2", false,
         SendRefusal::None, "", ""},
    };
    // Status 0, an empty caption or no region refuse without a box. Status 6 or 1 and status 2
    // refuse with an Info box, as does an LES of 000 or none for the region. Priority 1 needs no
    // provider and skips the password, but still needs the LES; a password for priority 0 opens
    // its check instead of the sending form.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh platform and Foundation per case, so settings, boxes and configuration never
        // carry over.
        test::TestPlatform fresh;
        Foundation g{fresh.Os};
        g.gIniEntries.Items = {{"[Default LES West]", c.lesWest}, {"[Default LES East]", c.lesEast}};
        // Marked as loaded and tried, so the two LES entries set here are the ones used.
        g.gIniEntries.Loaded = g.gIniEntries.LoadTried = true;
        // With no ocean region, neither last ocean nor provider is set.
        if (c.ocean != kOceanNone) {
            g.gConfiguration.SetLastOcean(c.ocean);
            g.gConfiguration.SetDefaultISPLes(c.ocean, c.provider);
        }
        g.gSession.SetMessagePriority(c.priority);
        if (!c.password.isEmpty()) fresh.Settings.Save(g.gProductName, "Config", "Transmit Password", c.password);
        RecordedWindow w;
        w.Status = c.status;
        w.Caption = c.caption;
        w.PasswordCheck = c.passwordDialog;

        EXPECT_EQ(SendMessage_Click(g, w), c.refusal);
        QStringList expected{"ChangeToEditor"};
        if (!c.shown.isEmpty()) expected << c.shown;
        EXPECT_EQ(w.Calls, expected);
        // Every case, refused or not, records ChangeToEditor first and one hot-list entry of 2020
        // and 0.
        EXPECT_EQ(w.HotList, (QList<QPair<int, int>>{{2020, 0}}));
        if (c.box.isEmpty()) {
            EXPECT_TRUE(fresh.Boxes.Shown.isEmpty());
        } else {
            ASSERT_EQ(fresh.Boxes.Shown.size(), 1);
            EXPECT_EQ(fresh.Boxes.Shown[0].text, c.box);
            EXPECT_EQ(fresh.Boxes.Shown[0].buttons, MsgButtons::Ok);
            // The LES box has its own title; the distress and link-test boxes are titled Info.
            EXPECT_EQ(fresh.Boxes.Shown[0].title, c.box == kLesBox ? "Default LES & ISP FAILURE!" : "Info");
        }
    }
}

TEST_F(SendCommandTest, ScanQueuesAtTheFrontEveryTime) {
    // A command already queued stays behind both scans.
    QueueCommand(link, "st -v", true, false);
    ScanMenu_Click(link, window);
    ScanMenu_Click(link, window);
    // Each scan puts an empty line and nc -s at the front and is counted in the hot list, without
    // any window call.
    EXPECT_EQ(link.Dialogue.CommandQueue, "\r\nnc -s\r\n\r\nnc -s\r\nst -v\r\n");
    EXPECT_EQ(window.HotList, (QList<QPair<int, int>>{{2055, 0}, {2055, 0}}));
    EXPECT_TRUE(window.Calls.isEmpty());
}

TEST_F(SendCommandTest, LinkTestAsksOnlyAConnectedTransceiver) {
    // Without a connected transceiver, the link test queues nothing and shows the link-test form.
    LinktestMenu_Click(f, link, window);
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_EQ(window.Calls, QStringList{"LinkTestForm"});

    // Connected, each click queues an empty line and st -m and shows the wait form; all three
    // clicks are counted.
    f.gSession.SetMesConnected(true);
    LinktestMenu_Click(f, link, window);
    LinktestMenu_Click(f, link, window);
    EXPECT_EQ(link.Dialogue.CommandQueue, "\r\nst -m\r\n\r\nst -m\r\n");
    EXPECT_EQ(window.Calls, (QStringList{"LinkTestForm", "WaitForm", "WaitForm"}));
    EXPECT_EQ(window.HotList, (QList<QPair<int, int>>{{2058, 0}, {2058, 0}, {2058, 0}}));
}

// The Send command and the scan against the simulated transceiver on a pseudo-terminal.
class SendCommandOverPty : public test::OutboxOverPty {
protected:
    MessagesUi messagesUi{messages};

    void SetUp() override {
        PrepareOutbox();
        InitDestinationTypeNames(f);
        const QString book = platform.DataFolder() + "/addressbook/";
        QDir().mkpath(book);
        // An address book holding the single entry Ops, used as the editor's recipient below, and
        // the ISP Shore Mail with a direct address.
        platform.WriteDataFile("addressbook/address.dat", "Ops:Email:7:ops@owner.example\r\n");
        f.gIniEntries.Items.append({"[addressbook]", book});
        f.gIniEntries.Items.append(KeyValuePair{"[Default ISP]", "Shore Mail"});
        f.gIniEntries.Items.append(KeyValuePair{"[Default LES West]", "112"});
        IspRecord isp;
        isp.Name = "Shore Mail";
        isp.AddressType = "Direct";
        isp.Address = "5678";
        isp.ToPrefix = "To: ";
        f.gIspList = {isp};
        messages.AddressBook.Load();
        // SettleWrites lets the address book load finish before the link is opened.
        test::SettleWrites(f.Writes);
        f.gConfiguration.SetLastOcean(kOceanAorW);
        messages.Editor = &editor;
        // The sent items are read, as at a start.
        LoadSentItems();

        ASSERT_NO_FATAL_FAILURE(OpenAndConnect());
    }
    // The sending form is unloaded after each test.
    void TearDown() override { UnloadSendingForm(messagesUi.Context); }

    // Ticks the link on the platform clock until done returns true or ms milliseconds have passed.
    bool RunUntil(const std::function<bool()>& done, int ms = 20000) {
        return test::RunLinkUntil(link, platform.Clock, done, ms);
    }
    bool Idle() const { return test::LinkIdle(link); }

    // The window as the send command sees it, with the real sending form behind it.
    struct Window : RecordedWindow {
        // Holds the UI so that ShowSendingForm opens the real form rather than recording a call.
        explicit Window(MessagesUi& ui) : Ui(ui) {}
        void ShowSendingForm() override { tidepost::ShowSendingForm(Ui.Context); }
        MessagesUi& Ui;
    };

    test::FakeMessageEditor editor;
    Window window{messagesUi};
};

TEST_F(SendCommandOverPty, WithoutAProviderNothingIsQueuedThenTheDialogueSends) {
    // The editor holds a recipient and a body; no provider is set for the region yet, so the send
    // is refused.
    editor.Fields[0] = "Ops;";
    editor.Text = "All well";
    EXPECT_EQ(SendMessage_Click(f, window), SendRefusal::NoDefaultLesOrProvider);
    EXPECT_FALSE(messagesUi.SendingForms.SendingForm.isLoaded());
    // Running the link for 200 ms with a condition that never holds shows that nothing reached the
    // transceiver.
    RunUntil([] { return false; }, 200);
    EXPECT_TRUE(shell.ReceivedBytes.isEmpty());

    // With the provider set for the region, the same send opens the sending form.
    f.gConfiguration.SetDefaultISPLes(kOceanAorW, "101");
    EXPECT_EQ(SendMessage_Click(f, window), SendRefusal::None);
    ASSERT_TRUE(messagesUi.SendingForms.SendingForm.isLoaded());
    SendingForm& form = messagesUi.SendingForms.SendingForm.get();
    EXPECT_TRUE(form.isVisible());
    // Without a confirmation request, OK starts the send; the run waits for an idle link and one
    // submitted upload, and a tx command must have gone out.
    form.ConfirmationCheck->setChecked(false);
    form.OKButton_Click();
    ASSERT_TRUE(RunUntil([&] { return Idle() && shell.Uploads.Submitted.size() == 1; }));
    EXPECT_TRUE(shell.ReceivedBytes.contains("tx "));
}

TEST_F(SendCommandOverPty, ScanGetsThePromptBack) {
    ScanMenu_Click(link, window);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    // The front of the queue starts with an empty line, then the command.
    EXPECT_EQ(shell.ReceivedBytes, "\r\nnc -s\r\n");
    // The scan leaves no notice.
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
}

}  // namespace
