/*
 * Tests how the configuration area's reply handlers drive its windows: each transceiver reply is
 * fed through Dispatch, and a fake IConfigWindows records every call it gets, in order.
 * WithFakeWindows puts the fake into the core fixture's c.Windows before any test body runs, so
 * the handlers reach it. A plain ConfigCore leaves Windows null, which checks that replies still
 * leave the menu and free the wait with no windows at all. Printer, routing menu and LES services
 * replies are covered, and a second fake records which of Cc and Bcc the default provider enables
 * in the address book.
 */
#include <optional>

#include "ConfigCore.h"
#include "DefaultProviderFixture.h"
#include "RoutingMenuText.h"
#include "config/DefaultIsp.h"
#include "config/IConfigWindows.h"
#include "config/Routing.h"
#include "messages/IAddressBookWindows.h"
#include "support/QueuedTexts.h"

namespace tidepost::test {
namespace {

// The area's windows as its reply handlers see them: what they are told, in order.
class FakeConfigWindows : public IConfigWindows {
public:
    // Empty until a test sets it; the services test treats empty as no LES name dialog being
    // shown.
    std::optional<QString> ShownLesNumber() const override { return LesNumber; }
    void ShowLesServices(const QString& text) override { Calls << "services " + text; }
    void SetPrinterRouting(const PrinterRouting& r) override {
        Printer = r;
        Calls << "printer";
    }
    // Recorded as text, so SetRoute(10, 3) becomes "route 10 3" and a single list comparison
    // checks both the values and their order.
    void SetRoute(int routeClass, int mask) override { Calls << QString("route %1 %2").arg(routeClass).arg(mask); }
    void ShowRoutingDialog() override { Calls << "show routing"; }

    std::optional<QString> LesNumber;
    PrinterRouting Printer;
    QStringList Calls;
};

template <typename Core>
struct WithFakeWindows : Core {
    FakeConfigWindows windows;
    // this-> is needed because c belongs to the dependent base Core. Setting it here puts the
    // pointer in place before any Dispatch in the test body.
    WithFakeWindows() { this->c.Windows = &windows; }
};
using ReplyWindows = WithFakeWindows<ConfigCore>;

TEST_F(ReplyWindows, PrinterReplyOffersAndChoosesTheLocalPrinter) {
    struct Case {
        int product;
        const char* reply;
        bool offered;         // the PC's and the modem's printers can be chosen (else only none)
        bool pc, modem, off;  // chosen
    };
    // Products 4 and 5 offer only none, whatever the reply says. For the others, NO chooses the
    // PC, YES chooses the modem and OFF chooses none. A reply holding both NO and OFF gives none,
    // an empty reply gives the modem, and the keyword is matched in any case.
    const Case cases[] = {
        {4, "PRINTER=NO", false, false, false, true},
        {5, "PRINTER=YES", false, false, false, true},
        {1, "PRINTER=NO\r\nFFEED=NO", true, true, false, false},
        {1, "PRINTER=OFF", true, false, false, true},
        {1, "PRINTER=NO PRINTER=OFF", true, false, false, true},
        {1, "PRINTER=YES", true, false, true, false},
        {0, "", true, false, true, false},
        {2, "printer=no", true, true, false, false},
        {3, "Printer=Off", true, false, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.reply);
        // Cleared for each case so the expectation sees only this reply's calls.
        windows.Calls.clear();
        f.gSession.SetProductType(k.product);
        // The reply is framed as the echoed "set -z" command, the reply lines and the "can0:/$ "
        // shell prompt.
        Dispatch(QString("set -z\r\n") + k.reply + "\r\ncan0:/$ ");
        // Exactly one SetPrinterRouting call per reply, whichever case it is.
        EXPECT_EQ(windows.Calls, QStringList{"printer"});
        const PrinterRouting& r = windows.Printer;
        EXPECT_EQ(r.PC, k.offered);
        EXPECT_EQ(r.Modem, k.offered);
        EXPECT_EQ(r.OFF, !k.offered);
        EXPECT_EQ(r.PCValue, k.pc);
        EXPECT_EQ(r.ModemValue, k.modem);
        EXPECT_EQ(r.OFFValue, k.off);
    }
}

TEST_F(ReplyWindows, MenuReplyGivesEveryClassReadThenShowsTheDialog) {
    // A command is already waiting. Once the menu is read, "0\n" (the menu's Exit item) must go in
    // front of it, as the expectation below shows.
    link.Dialogue.CommandQueue = "st -l\r\n";
    // Only three classes are in the menu, and each one read gets its SetRoute in menu order before
    // the dialog is shown.
    Dispatch("ro\r\n" + Menu("\r\n", {{10, 3}, {30, 0}, {33, 7}}));
    EXPECT_EQ(windows.Calls, (QStringList{"route 10 3", "route 30 0", "route 33 7", "show routing"}));
    EXPECT_EQ(link.Dialogue.CommandQueue, "0\nst -l\r\n");
    EXPECT_EQ(window.Calls, QStringList{"UnloadWaitForm"});

    // An unreadable menu shows no dialog.
    windows.Calls.clear();
    // The header is cut short and there is no prompt, so the menu cannot be read. The handler
    // shows nothing and queues the error text instead.
    Dispatch("ro\r\nConfigur");
    EXPECT_TRUE(windows.Calls.isEmpty());
    EXPECT_EQ(DrainErrorQueue(f),
              QStringList{"The routing of received traffic could not be read from the transceiver."});
}

TEST_F(ReplyWindows, OpeningWithoutTheLinkShowsTheDialogAtOnce) {
    // With no link the setup queues no command and shows the dialog straight away.
    OpenRoutingSetup(c);
    EXPECT_EQ(windows.Calls, QStringList{"show routing"});
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

// Without windows (a program part that has none) the replies still leave the transceiver's menu
// and free the link's wait.
TEST_F(ConfigCore, RepliesWithoutWindowsStillLeaveTheMenu) {
    // Guards the premise: the core fixture alone never sets Windows.
    ASSERT_EQ(c.Windows, nullptr);
    Dispatch("set -z\r\nPRINTER=NO\r\ncan0:/$ ");
    link.Dialogue.CommandQueue = "st -l\r\n";
    Dispatch("ro\r\n" + Menu("\r\n", kAllClasses));
    EXPECT_EQ(link.Dialogue.CommandQueue, "0\nst -l\r\n");
    EXPECT_EQ(window.Calls, QStringList{"UnloadWaitForm"});
    // With no windows, opening the setup adds nothing to the queue either.
    OpenRoutingSetup(c);
    EXPECT_EQ(link.Dialogue.CommandQueue, "0\nst -l\r\n");
}

// Builds a "status -n" reply for stations 101 and 102. Each value is wrapped in STX and ETX
// (characters 2 and 3), each block ends with a blank line, and the text ends with the shell
// prompt.
QString ServicesReply() {
    const QString stx(QChar(2)), etx(QChar(3));
    QString text = "status -n\r\n";
    for (const char* id : {"101", "102"})
        text += "LES id " + stx + id + etx + "\r\nName     : " + stx + "Station" + etx + "\r\nServices : " + stx +
                "Email Telex" + etx + "\r\n\r\n";
    return text + "can0:/$ ";
}

TEST_F(ReplyWindows, ServicesReplyShowsTheShownStationsLines) {
    // No LES name dialog shown: nothing.
    Dispatch(ServicesReply());
    EXPECT_TRUE(windows.Calls.isEmpty());
    // A station the reply lacks: nothing, and the wait goes on.
    windows.LesNumber = "112";
    Dispatch(ServicesReply());
    EXPECT_TRUE(windows.Calls.isEmpty());
    // A station missing from the reply leaves the wait form loaded.
    EXPECT_FALSE(window.Calls.contains("UnloadWaitForm"));

    windows.LesNumber = "102";
    Dispatch(ServicesReply());
    // Only station 102's block is passed on, with the STX/ETX markers removed and its lines joined
    // by "\n".
    EXPECT_EQ(windows.Calls, QStringList{"services LES id 102\nName     : Station\nServices : Email Telex"});
    EXPECT_TRUE(window.Calls.contains("UnloadWaitForm"));
}

// The address book as the default provider's prefixes reach it: what its Cc and Bcc are told.
struct FakeAddressBookCopies : IAddressBookWindows {
    bool AddressListFormVisible() const override { return false; }
    QString ChooseAddress(int) override { return {}; }
    bool AddressCardVisible() const override { return false; }
    bool PrefillNewAddressCard(const QString&) override { return false; }
    void ShowAddressBookDialog(const QString&) override {}
    void ShowSendingForm() override {}
    // The booleans print as 1 and 0, so (true, false) is recorded as "book cc 1 bcc 0".
    void EnableAddressBookCopies(bool cc, bool bcc) override { Calls << QString("book cc %1 bcc %2").arg(cc).arg(bcc); }

    QStringList Calls;
};

struct ProviderWindows : DefaultProviderCore {
    FakeAddressBookCopies windows;
    // The fake is set in the constructor so ApplyIspCcBccAvailability reaches it.
    ProviderWindows() { m.AddressBookWindows = &windows; }
};

TEST_F(ProviderWindows, AddressBookCopiesFollowTheDefaultsPrefixes) {
    // Each provider in the fixture's data enables Cc and Bcc according to its own prefixes. A name
    // with no entry enables neither.
    const struct {
        const char* provider;
        QString book;
    } cases[] = {
        {"Alpha", "book cc 1 bcc 1"},
        {"Bravo", "book cc 0 bcc 1"},
        {"Charlie", "book cc 1 bcc 0"},
        {"Nobody", "book cc 0 bcc 0"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.provider);
        windows.Calls.clear();
        SetIniValue(f, "[Default ISP]", k.provider, false);
        ApplyIspCcBccAvailability(c);
        EXPECT_EQ(windows.Calls, QStringList{k.book});
    }
    // No default: the address book stays as it is.
    windows.Calls.clear();
    // An empty default makes no call to the address book.
    SetIniValue(f, "[Default ISP]", "", false);
    ApplyIspCcBccAvailability(c);
    EXPECT_TRUE(windows.Calls.isEmpty());
    // With no default, the main window's last two calls turn both Cc and Bcc off.
    EXPECT_EQ(main.Calls.mid(main.Calls.size() - 2), (QStringList{"Cc 0", "Bcc 0"}));
}

}  // namespace
}  // namespace tidepost::test
