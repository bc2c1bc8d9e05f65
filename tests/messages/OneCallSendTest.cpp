/*
 * Tests the one-call sends of CTransmission, either to an address with a type and format or to
 * address-book entries. They go through the waiting helpers, which return the answer code, the
 * formatted text and the outbox file name. A parameterised suite shows each refusal code, and
 * shows that a refusal changes neither the text nor the file name and writes or queues nothing.
 * The remaining tests follow a successful send to its outbox file, queued lines and log line, and
 * cover the failure when there is no outbox.
 */
#include <ostream>

#include "messages/OneCallSend.h"
#include "SendFixture.h"
#include "messages/SendResult.h"
#include "support/ParamNames.h"

using namespace tidepost;

namespace {

class OneCallSend : public test::SendTest {
protected:
    // Only the first line of OUT.IDX is taken, which is the one written by the send under test.
    QString LogLine() { return QString::fromLatin1(Read("OUT.IDX")).section("\r\n", 0, 0); }
};

// ---- the codes, in the order the calls check them ----

struct Call {
    const char* name;
    // A direct send (address, type, format) or, with `entries`, one to address-book names.
    QString address;
    quint8 type, format;
    // A null entries string selects the direct send. An empty but non-null one selects the entries
    // send with nothing in it, which gives NoEntries.
    QString entries;
    bool connected;
    QString providerLes, defaultLes;
    qint16 code;
};
void PrintTo(const Call& c, std::ostream* os) { *os << c.name; }

class Codes : public OneCallSend, public ::testing::WithParamInterface<Call> {};

TEST_P(Codes, EachRefusalComesBeforeAnythingIsWrittenOrQueued) {
    const Call& c = GetParam();
    f.gSession.SetMesConnected(c.connected);
    f.gConfiguration.SetDefaultISPLes(kOceanAorW, c.providerLes);
    f.gConfiguration.SetDefaultLes(kOceanAorW, c.defaultLes);
    CTransmission tx(m);
    // ref starts out non-empty, so a refusal that touched it would show.
    QString text = "Hello", ref = "unchanged";
    const qint16 code = c.entries.isNull() ? test::SendToAddressNow(f, tx, c.address, c.type, c.format, "Hi", text, ref)
                                           : test::SendToEntriesNow(f, tx, c.entries, "Hi", text, ref);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(ref, "unchanged");
    EXPECT_EQ(text, "Hello");
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_EQ(Read("OUT.IDX"), "<missing>");
}

// The rows show the order of the checks. A blank address, or one with a line break, fails as
// BadAddress even offline, and empty entries give NoEntries even offline. A well-formed address
// offline gives NotConnected. E-mail and SMS need the provider LES, and telex needs the default
// LES.
INSTANTIATE_TEST_SUITE_P(
    Refusals, Codes,
    ::testing::Values(
        Call{"BlankAddressEvenOffline", "  ", 1, 1, QString(), false, "101", "112", SendResult::BadAddress},
        Call{"AddressWithALineBreak", "4712345\r\nst -l", 1, 1, QString(), true, "101", "112", SendResult::BadAddress},
        Call{"AddressWithALineFeed", "12345\ndelete IN.001", 5, 1, QString(), true, "101", "112",
             SendResult::BadAddress},
        Call{"NotConnected", "4712345", 1, 1, QString(), false, "101", "112", SendResult::NotConnected},
        Call{"EmailWithoutProviderLes", "ops@owner.example", 0, 1, QString(), true, "", "112",
             SendResult::NoProviderLes},
        Call{"SmsWithoutProviderLes", "4790000000", 8, 1, QString(), true, "", "112", SendResult::NoProviderLes},
        Call{"TelexWithoutDefaultLes", "4712345", 1, 1, QString(), true, "101", "", SendResult::NoDefaultLes},
        Call{"NoEntriesEvenOffline", QString(), 0, 0, "", false, "101", "112", SendResult::NoEntries},
        Call{"EntryNotInTheBook", QString(), 0, 0, "Ops;Gone", true, "101", "112", SendResult::UnknownEntry}),
    tidepost::test::ByName());

TEST_F(OneCallSend, BeforeAnyOceanIsKnownThereIsNoStation) {
    test::TestPlatform fresh;
    // The configuration of a fresh platform knows no ocean's LES, so telex fails for lack of the
    // default LES and e-mail for lack of the provider LES.
    f.gConfiguration = Foundation{fresh.Os}.gConfiguration;
    for (auto [type, code] : {std::pair<quint8, qint16>{1, SendResult::NoDefaultLes}, {0, SendResult::NoProviderLes}}) {
        CTransmission tx(m);
        QString text = "Hello", ref;
        EXPECT_EQ(test::SendToAddressNow(f, tx, "4712345", type, 1, "Hi", text, ref), code);
    }
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

TEST_F(OneCallSend, AnEmailIsFormattedQueuedAndLogged) {
    CTransmission tx(m);
    QString text = "Log attached", ref;
    ASSERT_EQ(test::SendToAddressNow(f, tx, "ops@owner.example;crew@owner.example", 0, 1, "Log", text, ref),
              SendResult::Submitted);
    EXPECT_EQ(ref, "12070301.out");
    const QString formatted = "To: ops@owner.example,crew@owner.example\r\nSubject: Log\r\nLog attached";
    EXPECT_EQ(text, formatted) << "the caller's text is the formatted one";
    EXPECT_EQ(Read("12070301.out"), formatted.toLatin1() + "\r\n");
    const QString n = QString::number(formatted.size());
    // Unlike the stepwise submission, the tx line of a one-call send ends in CR LF.
    EXPECT_EQ(link.Dialogue.CommandQueue, "tr 12070301.out -b " + n + "\r\nls 12070301.out\r\n"
                                          "tx 12070301.out -c 101 -s 0 -t 255 -l 0 -e 5678 -n -v\r\n");
    // The size field is 12, the length of 'Log attached' before formatting, while tr announces the
    // formatted length. Field 1 is '-', and the addresses stand in the alias field.
    EXPECT_EQ(LogLine(), "12070301.out;-;101;E-Mail 7 Bit;12-07-03;09:05; 12;<None>;Initiated;1;0;0;0;03;07;09;05;"
                         "ops@owner.example,crew@owner.example;;;Log");
}

TEST_F(OneCallSend, AnEightBitMobileGoesWithItsOwnDestinationCode) {
    CTransmission tx(m);
    QString text = "Data", ref;
    ASSERT_EQ(test::SendToAddressNow(f, tx, "4712345", 3, 2, "", text, ref), SendResult::Submitted);
    EXPECT_TRUE(link.Dialogue.CommandQueue.endsWith("tx 12070301.out -c 112 -s 0 -t 3 -l 7 -n -v\r\n"))
        << link.Dialogue.CommandQueue.toStdString();
}

TEST_F(OneCallSend, AnSmsCarriesItsSubjectLine) {
    CTransmission tx(m);
    QString text = "Arriving 18:00", ref;
    ASSERT_EQ(test::SendToAddressNow(f, tx, "4790000000", 8, 1, "ETA", text, ref), SendResult::Submitted);
    // The SMS header ends in '#'. The subject follows as a 'Subject:' line, then an empty line,
    // then the text.
    EXPECT_EQ(text, "SMS:4790000000#Subject: ETA\r\n\r\nArriving 18:00");
    EXPECT_TRUE(link.Dialogue.CommandQueue.endsWith("-t 6 -l 0 -e 1255 -n -v\r\n"));
}

TEST_F(OneCallSend, ADirectDnidSendHasNoMember) {
    CTransmission tx(m);
    QString text = "Fleet notice", ref;
    ASSERT_EQ(test::SendToAddressNow(f, tx, "12345", 6, 2, "", text, ref), SendResult::Submitted);
    // A direct DNID send has no member, so both the extension and the log's address field end in a
    // bare ','.
    EXPECT_TRUE(link.Dialogue.CommandQueue.endsWith("tx 12070301.out -c 112 -s 0 -t 5 -l 7 -e 12345, -n -v\r\n"));
    EXPECT_EQ(LogLine().section(';', 1, 1), "12345,");
}

TEST_F(OneCallSend, ADnidEntryKeepsItsMember) {
    CTransmission tx(m);
    QString text = "Fleet notice", ref;
    ASSERT_EQ(test::SendToEntriesNow(f, tx, "Fleet", "", text, ref), SendResult::Submitted);
    EXPECT_TRUE(link.Dialogue.CommandQueue.endsWith("tx 12070301.out -c 112 -s 0 -t 5 -l 7 -e 12345,7 -n -v\r\n"))
        << link.Dialogue.CommandQueue.toStdString();
    // The entry's name is logged as the to alias in field 17.
    EXPECT_EQ(LogLine().section(';', 17, 17), "Fleet");
}

TEST_F(OneCallSend, OnlyTheFirstGroupOfTheEntriesIsSent) {
    CTransmission tx(m);
    QString text = "Hello", ref;
    ASSERT_EQ(test::SendToEntriesNow(f, tx, "Agent;Ops", "Hi", text, ref), SendResult::Submitted);
    // The two entries yield only one outbox file and one tx line. Only the first group, the e-mail
    // group for Ops, is sent.
    EXPECT_EQ(OutboxFiles(), (QStringList{"12070301.out", "OUT.IDX"}));
    EXPECT_EQ(link.Dialogue.CommandQueue.count("tx "), 1);
    EXPECT_TRUE(link.Dialogue.CommandQueue.contains("-c 101 -s 0 -t 255")) << "the e-mail group comes first";
    EXPECT_EQ(LogLine().section(';', 1, 1), "ops@owner.example");
    EXPECT_EQ(LogLine().section(';', 17, 17), "Ops");
}

TEST_F(OneCallSend, WithoutAnOutboxNothingIsUploaded) {
    f.gOutboxDir.clear();
    CTransmission tx(m);
    QString text = "Hello", ref;
    // The send fails with UploadFailed, and nothing is queued.
    EXPECT_EQ(test::SendToAddressNow(f, tx, "4712345", 1, 1, "Hi", text, ref), SendResult::UploadFailed);
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

}  // namespace
