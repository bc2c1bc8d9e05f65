/*
 * Fixture for sends against the simulated transceiver on a pseudo-terminal: it prepares the
 * outbox, writes a real address book with the Ops e-mail and Agent telex entries, and sets up a
 * single "Shore Mail" provider that is reached directly by 5678. Only after all of that is
 * configured does it open and connect the link.
 */
#pragma once
#include <QDir>
#include <functional>

#include "foundation/Definitions.h"
#include "messages/OutboxOverPtyFixture.h"
#include "support/FakeMessageEditor.h"
#include "support/LinkTicks.h"
#include "support/SettleWrites.h"

namespace tidepost::test {

// The send dialogue's OK and the one-call send against the simulated transceiver on a
// pseudo-terminal, with a real address book holding an e-mail and a telex entry.
class SendOverPty : public OutboxOverPty {
protected:
    void SetUp() override {
        PrepareOutbox();
        InitDestinationTypeNames(f);
        const QString book = platform.DataFolder() + "/addressbook/";
        QDir().mkpath(book);
        platform.WriteDataFile("addressbook/address.dat", "Ops:Email:7:ops@owner.example\r\nAgent:Telex:7:47123456\r\n");
        f.gIniEntries.Items.append({"[addressbook]", book});
        f.gIniEntries.Items.append({QStringLiteral("[Default ISP]"), QStringLiteral("Shore Mail")});
        IspRecord isp;
        isp.Name = "Shore Mail";
        isp.AddressType = "Direct";
        isp.Address = "5678";
        isp.ToPrefix = "To: ";
        isp.SubjectPrefix = "Subject: ";
        // This replaces the whole provider list, so the provider named as default is the only one
        // there is.
        f.gIspList = {isp};
        messages.AddressBook.Load();
        SettleWrites(f.Writes);
        f.gConfiguration.SetLastOcean(kOceanAorW);
        f.gConfiguration.SetDefaultLes(kOceanAorW, "112");
        f.gConfiguration.SetDefaultISPLes(kOceanAorW, "101");
        messages.Editor = &editor;

        // If connecting fails, the assertion stops SetUp, so no test runs on a closed link.
        ASSERT_NO_FATAL_FAILURE(OpenAndConnect());
    }

    // Drives the link and the manual clock until done holds or ms runs out, and returns which of
    // the two happened.
    bool RunUntil(const std::function<bool()>& done, int ms = 20000) {
        return RunLinkUntil(link, platform.Clock, done, ms);
    }
    // Idle also waits for pending sent-file checks, because these can still queue commands after
    // the link looks quiet.
    bool Idle() const { return LinkIdle(link) && link.Requests.SentFileChecks.isEmpty(); }

    FakeMessageEditor editor;
};

}  // namespace tidepost::test
