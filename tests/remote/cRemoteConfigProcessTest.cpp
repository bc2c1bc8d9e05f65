/*
 * Tests for cRemoteConfigProcess. Each one builds a packet of remote-configuration commands, runs
 * it on a temporary ship's data folder and checks three things: the files written, the stores kept
 * in memory, and the time-stamped lines of RemoteLog.txt. Writes are handed to the data disk's
 * writer, and each outcome has to be settled before the next command runs or the result is
 * reported. Run and Data therefore settle writes before they run a packet or read a file. Every
 * packet reports its result once, through the completion callback. Each test case reads the log
 * from a fresh, empty RemoteLog.txt.
 */
#include <QDir>
#include <QFile>
#include <cerrno>
#include <optional>
#include <gtest/gtest.h>

#include "foundation/IniFile.h"
#include "foundation/IspFile.h"
#include "messages/SendFixture.h"
#include "remote/cRemoteConfigProcess.h"
#include "support/HeldFlushes.h"
#include "support/SettleWrites.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

// The executor on the data folder of a ship that can send: address book, provider, connection.
class Executor : public SendTest {
protected:
    // SAVEHTML writes below html, and the test that links html/out needs the folder to exist, so
    // an empty file is written there to create it.
    Executor() { platform.WriteDataFile("html/.keep", ""); }

    // Builds a command as the decoder would hand it over. Passing valid = false stands for a
    // command the decoder rejected; such a command is skipped and never executed.
    RemoteConfigCommand Command(const QString& name, const QStringList& params = {}, bool valid = true) const {
        RemoteConfigCommand c;
        c.Name = name;
        for (int i = 0; i < params.size(); ++i) c.Params[i] = params[i];
        // ParamCount is what the executor checks against each command's expected count. A SAVEISP
        // with one parameter is refused for this reason in the last test.
        c.ParamCount = quint8(params.size());
        c.Valid = valid;
        return c;
    }
    // Runs the commands with the payload to their end; RemoteLog.txt starts empty.
    bool Run(const QList<RemoteConfigCommand>& commands, const QString& payload = "") {
        // Removing the log first means LogLines holds only this run's lines, so whole-list
        // comparisons stay exact.
        QFile::remove(platform.DataFolder() + "/RemoteLog.txt");
        // The logs' ends as they stand, as a packet's note looks at them before it runs.
        f.Logs.Refresh();
        // Outcomes of writes from earlier setup, such as SetIniValue or a previous Run, are
        // settled here. Otherwise they could land in the middle of this packet.
        SettleWrites(f.Writes);
        RemoteConfigPacket packet;
        // Setting PasswordOK lets the commands run; none of these tests exercise the password
        // check.
        packet.PasswordOK = true;
        packet.Commands = commands;
        packet.Payload = payload;
        cRemoteConfigProcess process(m);
        process.SetLogFile("RemoteLog.txt");
        std::optional<bool> result;
        process.ProcessConfig(packet, nullptr, [&result](bool ok) {
            EXPECT_FALSE(result) << "told once";
            result = ok;
        });
        // Each command has its result once its writes' outcomes came.
        SettleWrites(f.Writes);
        EXPECT_TRUE(result) << "the run came to its end";
        // A run that never reported back counts as failed, so the callers' EXPECT_FALSE checks
        // cannot pass by accident.
        return result.value_or(false);
    }
    // A data file once the writes handed over are done and their outcomes in (the settings file's
    // are its writer's).
    QByteArray Data(const QString& name) {
        // This hides the fixture's Data so that pending writes land before the bytes are read.
        SettleWrites(f.Writes);
        QFile file(platform.DataFolder() + "/" + name);
        // A file that cannot be opened reads as "<missing>" rather than as empty bytes. An
        // expected empty file therefore still tells the two cases apart.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList LogLines() {
        QStringList lines;
        for (const QString& line : QString::fromLatin1(Data("RemoteLog.txt")).split("\r\n", Qt::SkipEmptyParts)) {
            // Each log line is a 19-character time stamp, then two spaces, then the text. The
            // check confirms the layout before the stamp is cut off at 21.
            EXPECT_EQ(line.mid(19, 2), "  ");
            lines.append(line.mid(21));
        }
        return lines;
    }
};

// The header line is followed by one provider line, so "Harbour Mail" is entry 0 of the list in
// memory.
const QString kIsp = "VERSION 100\r\nHarbour Mail|101|102|203|301||To: |||||E-Mail|1234|||||\r\n";

TEST_F(Executor, SaveIspReplacesTheFileAndTheListInMemory) {
    // With isp.dat absent, the first save logs "Creating file" instead of the overwrite line.
    QFile::remove(platform.DataFolder() + "/isp.dat");
    EXPECT_TRUE(Run({Command("SAVEISP")}, kIsp));
    EXPECT_EQ(Data("isp.dat"), kIsp.toLatin1());
    EXPECT_EQ(LogLines(), (QStringList{"Processing command SAVEISP...", "SAVEISP:Creating file 'isp.dat'",
                                      "Command SAVEISP completed sucessfully"}));
    // Index 0 shows that the list in memory was replaced, not only the file on disk.
    EXPECT_EQ(GetISPData(f, "Harbour Mail"), 0) << "the provider editor's next save keeps it";

    EXPECT_TRUE(Run({Command("SAVEISP"), Command("SAVEISP")}, kIsp + "Second|||||\r\n"));
    EXPECT_EQ(LogLines().value(1), "SAVEISP:File 'isp.dat' already exists. Overwriting...");
    EXPECT_EQ(LogLines().size(), 6);
    EXPECT_EQ(GetISPData(f, "Second"), 1);
}

TEST_F(Executor, SaveIspRefusesWhatIsNoProviderList) {
    // The refused headers are: empty, missing, too low, "VERSION 1000", a trailing space, and
    // lower case. So the header is matched character by character, not by value alone.
    for (const QString& payload : {QString(), QString("Hello\r\n"), QString("VERSION 99\r\nA|\r\n"),
                                  QString("VERSION 1000\r\n"), QString("VERSION 100 \r\n"), QString("version 100\r\n")}) {
        SCOPED_TRACE(payload.toStdString());
        platform.WriteDataFile("isp.dat", kIsp.toLatin1());
        EXPECT_FALSE(Run({Command("SAVEISP")}, payload));
        EXPECT_EQ(Data("isp.dat"), kIsp.toLatin1());
        EXPECT_EQ(LogLines(),
                  (QStringList{"Processing command SAVEISP...",
                               "SAVEISP:Error: Payload is not a provider list (first line 'VERSION ' and 100 or later)",
                               "Command SAVEISP failed"}));
        // Message boxes stay empty; a refusal is reported only through the log.
        EXPECT_TRUE(platform.Boxes.Shown.isEmpty()) << "nothing asks inside a download";
    }
    // A header alone, with an LF ending and no provider line, is still accepted.
    EXPECT_TRUE(Run({Command("SAVEISP")}, "VERSION 101\n"));
}

// The provider list reaches the head of every message sent through a provider: a control
// character in it is refused, and isp.dat keeps what it held.
TEST_F(Executor, SaveIspRefusesControlCharactersInTheList) {
    platform.WriteDataFile("isp.dat", kIsp.toLatin1());
    const QString withEtx = "VERSION 100\r\nHarbour Mail|101|102|203|301||To:\x03 |||||E-Mail|1234|||||\r\n";
    EXPECT_FALSE(Run({Command("SAVEISP")}, withEtx));
    EXPECT_EQ(Data("isp.dat"), kIsp.toLatin1());
    EXPECT_EQ(LogLines(), (QStringList{"Processing command SAVEISP...",
                                      "SAVEISP:Error: Payload line 2 holds a control character (<ETX>)",
                                      "Command SAVEISP failed"}));
    // Line ends of either kind are the file's own.
    const QString lfOnly = QString(kIsp).replace("\r\n", "\n");
    EXPECT_TRUE(Run({Command("SAVEISP")}, lfOnly));
    // The payload is stored byte for byte, so LF-only ends are not turned into CRLF.
    EXPECT_EQ(Data("isp.dat"), lfOnly.toLatin1());
}

// The name is checked at once; the folder is looked at, and the page written, by the pages' owner
// on the data disk's writer, whose lines follow the command's own when its outcome comes.
TEST_F(Executor, SaveHtmlWritesOnlyBelowTheHtmlFolder) {
    QTemporaryDir outside;
    // html/out is a link to a folder outside the data folder. Names through it pass the name
    // check, and only the writer, which follows the link, refuses them.
    ASSERT_TRUE(QFile::link(outside.path(), platform.DataFolder() + "/html/out"));
    struct Case {
        QString param;
        QString file;  // below html, "" when nothing is written
        QStringList lines;  // the command's own, after "Processing command SAVEHTML...", its result last
        QStringList later;  // the write's, before the result
    };
    const QString ok = "Command SAVEHTML completed sucessfully";
    const QString failed = "Command SAVEHTML failed";
    // Backslashes become folders: doubled and leading separators collapse, so "\\a\\b\c.js" lands
    // at a/b/c.js. Extensions are compared case-sensitively, which refuses ".HTM". ".." counts as
    // the extension "." . A name ending in a separator is empty. Control characters are logged in
    // <HT> form, and "..", ".", drive and "/" parts of a path are refused before any write.
    const Case cases[] = {
        {"index", "index.htm", {"SAVEHTML:Filename has no extension. Default extension .htm added", ok},
         {"SAVEHTML:Creating file 'index.htm'", "SAVEHTML:Saved file index.htm"}},
        {"index.htm", "index.htm", {ok},
         {"SAVEHTML:File 'index.htm' already exists. Overwriting...", "SAVEHTML:Saved file index.htm"}},
        {R"(forms\\order)", "forms/order.htm", {"SAVEHTML:Filename has no extension. Default extension .htm added", ok},
         {"SAVEHTML:Creating file 'order.htm'", "SAVEHTML:Saved file order.htm"}},
        {R"(\\a\\b\c.js)", "a/b/c.js", {ok}, {"SAVEHTML:Creating file 'c.js'", "SAVEHTML:Saved file c.js"}},
        {"page.HTM", "", {"SAVEHTML:Error: file extension (.HTM) not allowed", failed}, {}},
        {"x.exe", "", {"SAVEHTML:Error: file extension (.exe) not allowed", failed}, {}},
        {"..", "", {"SAVEHTML:Error: file extension (.) not allowed", failed}, {}},
        {R"(sub\)", "", {"SAVEHTML:Error: filename is empty.", failed}, {}},
        {"a:b.js", "", {"SAVEHTML:Error: illegal character(s) in filename (a:b.js)", failed}, {}},
        {"a\tb.js", "", {"SAVEHTML:Error: illegal character(s) in filename (a<HT>b.js)", failed}, {}},
        {R"(..\x.js)", "", {R"(SAVEHTML:Error: illegal character(s) in file path (..\))", failed}, {}},
        {R"(a\..\..\x.js)", "", {R"(SAVEHTML:Error: illegal character(s) in file path (a\..\..\))", failed}, {}},
        {R"(.\x.js)", "", {R"(SAVEHTML:Error: illegal character(s) in file path (.\))", failed}, {}},
        {R"(c:\x.js)", "", {R"(SAVEHTML:Error: illegal character(s) in file path (c:\))", failed}, {}},
        {"a/b\\x.js", "", {R"(SAVEHTML:Error: illegal character(s) in file path (a/b\))", failed}, {}},
        {"a\nb\\x.js", "", {"SAVEHTML:Error: illegal character(s) in file path (a<LF>b\\)", failed}, {}},
        // A folder on the way that leads out of html is found by the writer: nothing is written.
        {R"(out\x.js)", "", {failed}, {R"(SAVEHTML:Error: illegal character(s) in file path (out\))"}},
        {R"(out\deeper\x.js)", "", {failed}, {R"(SAVEHTML:Error: illegal character(s) in file path (out\deeper\))"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param.toStdString());
        const bool done = Run({Command("SAVEHTML", {c.param})}, "<p>page</p>\r\n");
        // A case succeeds exactly when its last own line is the success line.
        EXPECT_EQ(done, c.lines.last() == ok);
        // The result line follows the write's own.
        EXPECT_EQ(LogLines(), QStringList{"Processing command SAVEHTML..."} + c.lines.mid(0, c.lines.size() - 1) +
                                  c.later + QStringList{c.lines.last()});
        // Only cases with a target file check content; refused cases are covered by the checks
        // after the loop.
        if (!c.file.isEmpty()) {
            EXPECT_EQ(Data("html/" + c.file), "<p>page</p>\r\n");
        }
    }
    // Nothing reached the linked folder, and no case escaped html into the data folder's top.
    EXPECT_TRUE(QDir(outside.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_FALSE(QFile::exists(platform.DataFolder() + "/x.js"));
}

TEST_F(Executor, SetDefaultLesChecksEveryOceanBeforeWritingAny) {
    struct Case {
        QStringList params;
        bool ok;
        int badOcean;          // -1 when all pass
        QStringList written;   // West, East, Pacific, Indian after the command
    };
    // The cases run in order and carry their state forward: "written" lists the four values after
    // each case. Empty parameters keep the old values, and "012" and "363.5" are stored as given.
    // In the row "1","","","-301", ocean 3 fails while West still reads "012", so no value is
    // written until all four pass.
    const Case cases[] = {
        {{"63", "101", "263", "301"}, true, -1, {"63", "101", "263", "301"}},
        {{"", "", "", ""}, true, -1, {"63", "101", "263", "301"}},
        {{"012", "", "", "363.5"}, true, -1, {"012", "101", "263", "363.5"}},
        {{"64", "", "", ""}, false, 0, {"012", "101", "263", "363.5"}},
        {{"1", "100", "", ""}, false, 1, {"012", "101", "263", "363.5"}},
        {{"1", "", "212abc", ""}, false, 2, {"012", "101", "263", "363.5"}},
        {{"1", "", "", "-301"}, false, 3, {"012", "101", "263", "363.5"}},
        {{" 1", "", "", ""}, false, 0, {"012", "101", "263", "363.5"}},
    };
    // These are the INI keys for ocean indexes 0 to 3, the numbers that appear in the error line.
    const char* keys[] = {"[Default LES West]", "[Default LES East]", "[Default LES Pacific]", "[Default LES Indian]"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.join(',').toStdString());
        EXPECT_EQ(Run({Command("SETDEFLES", c.params)}), c.ok);
        QStringList lines{"Processing command SETDEFLES..."};
        if (!c.ok)
            lines << "Error occurred processing SETDEFLES. Could not validate data for ocean " + QString::number(c.badOcean);
        lines << (c.ok ? "Command SETDEFLES completed sucessfully" : "Command SETDEFLES failed");
        EXPECT_EQ(LogLines(), lines);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(GetIniValue(f, keys[k]), c.written[k]) << k;
        EXPECT_TRUE(QString::fromLatin1(Data("Tidepost.ini")).contains(QString(keys[3]) + "\r\n" + c.written[3] + "\r\n"));
    }
}

// The provider list is looked up in isp.dat as its owner keeps it in memory.
TEST_F(Executor, SetDefaultIspFindsOnlyAWholeProviderName) {
    platform.WriteDataFile("isp.dat", kIsp.toLatin1());
    {
        // As the start reads it.
        const auto start = platform.NotTheWindow();
        EXPECT_FALSE(ReadIspFile(f));
    }
    struct Case {
        QString name;
        bool ok;
    };
    // Only the exact, whole name matches. Case changes, a prefix, a field run with its separator,
    // line breaks and the header line are all refused.
    const Case cases[] = {{"Harbour Mail", true}, {"harbour mail", false}, {"Harbour", false},
                          {"Mail|101", false},     {"\r\nHarbour Mail", false}, {"VERSION 100", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The default is reset each time, so a refused name shows as "Shore Mail" being kept.
        SetIniValue(f, "[Default ISP]", "Shore Mail", true);
        EXPECT_EQ(Run({Command("SETDEFISP", {c.name})}), c.ok);
        EXPECT_EQ(LogLines().value(1), c.ok ? "Command SETDEFISP completed sucessfully"
                                            : "SETDEFISP:Error processing command. New ISP name not found in list");
        EXPECT_EQ(GetIniValue(f, "[Default ISP]"), c.ok ? c.name : "Shore Mail");
    }
    // isp.dat on disk still holds kIsp. Setting the owner's copy to empty text, and then to
    // missing, shows the command reads the list in memory.
    f.Isp.Took(IspFile::Found::Text, "", true);
    EXPECT_FALSE(Run({Command("SETDEFISP", {"Harbour Mail"})}));
    EXPECT_EQ(LogLines().value(1), "SETDEFISP:Error processing command. File 'isp.dat' is empty");
    f.Isp.Took(IspFile::Found::Missing, "", true);
    EXPECT_FALSE(Run({Command("SETDEFISP", {"Harbour Mail"})}));
    EXPECT_EQ(LogLines().value(1), "SETDEFISP:Error processing command. File 'isp.dat' not found");
}

TEST_F(Executor, SaveContactValidatesTypeAddressAndFormat) {
    struct Case {
        QStringList params;
        bool ok;
        QString line;  // the entry's line in address.dat when stored; else the refusal, after "SAVECONTACT:"
    };
    const QString address = "Error occurred. Address validation failed";
    // Parameters are name, type, format, address and member/prefix. Types map to the stored labels
    // Email, InmC and DNID, and an unknown type is stored as Email. A mobile number must have 12
    // digits beginning 58. An e-mail address needs '@' whatever the format. A telex format must be
    // 5, 7 or 8.
    const Case cases[] = {
        {{"Bosun", "EMAIL", "7", "bosun@owner.example", ""}, true, "Bosun:Email:7:bosun@owner.example"},
        {{"Pilot", "mobile", "5", "581412345678", ""}, true, "Pilot:InmC:5:581412345678"},
        {{"Tug", "dnid", "8", "12345", "7"}, true, "Tug:DNID:8:12345:7"},
        {{"Owner", "carrier pigeon", "7", "owner@example.org", ""}, true, "Owner:Email:7:owner@example.org"},
        {{"Bad", "mobile", "5", "58141234567", ""}, false, address},
        {{"Bad", "mobile", "5", "591412345678", ""}, false, address},
        {{"Bad", "email", "7", "no-at-sign", ""}, false, address},
        {{"Bad", "email", "6", "no-at-sign", ""}, false, address},
        // The address is good: the shore is pointed at the format.
        {{"Bad", "telex", "6", "4712345", ""}, false, "Error occurred. Format validation failed: '6' is not 5, 7 or 8"},
        {{"Bad", "telex", "x", "4712345", ""}, false, "Error occurred. Format validation failed: 'x' is not 5, 7 or 8"},
        {{"Bad", "telex", "99999", "4712345", ""}, false,
         "Error occurred. Format validation failed: '99999' is not 5, 7 or 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.join(',').toStdString());
        EXPECT_EQ(Run({Command("SAVECONTACT", c.params)}), c.ok);
        const QStringList lines = LogLines();
        if (c.ok) {
            // The line before the result line reports the update. The entry is searched among the
            // CRLF-separated lines of address.dat.
            EXPECT_EQ(lines.value(lines.size() - 2), "SAVECONTACT:Address book successfully updated");
            EXPECT_TRUE(QString::fromLatin1(BookBytes()).split("\r\n").contains(c.line)) << BookBytes().constData();
        } else {
            EXPECT_EQ(lines, (QStringList{"Processing command SAVECONTACT...", "SAVECONTACT:" + c.line,
                                          "SAVECONTACT:Address book was not updated", "Command SAVECONTACT failed"}));
            // Every refused case uses the name "Bad", so a single search proves none of them was
            // stored.
            EXPECT_FALSE(QString::fromLatin1(BookBytes()).contains("Bad:"));
        }
    }
    // An entry of that name stays as it was, and the command still succeeds.
    EXPECT_TRUE(Run({Command("SAVECONTACT", {"Ops", "email", "7", "new@owner.example", ""})}));
    EXPECT_TRUE(QString::fromLatin1(BookBytes()).split("\r\n").contains("Ops:Email:7:ops@owner.example"));
    EXPECT_FALSE(QString::fromLatin1(BookBytes()).contains("new@owner.example"));
}

// An entry that comes by remote configuration meets the address card's rules: what the card would
// not store is refused with the reason in the log, and address.dat keeps every byte.
TEST_F(Executor, SaveContactRefusesWhatTheCardWouldNotStore) {
    // Each refusal has to leave address.dat identical to this snapshot, byte for byte.
    const QByteArray before = BookBytes();
    struct Case {
        const char* what;
        QStringList params;
        QString why;  // after "SAVECONTACT:Error occurred. Entry refused: "
    };
    const QString nul(QChar(0));
    // The limits shown are 64 characters for a name and 254 for an address; 290 b's plus
    // "@owner.example" make 304. A rejected value is shortened to 8 characters and "..." in the
    // log. Control characters are written in <NUL> or <CR><LF> form so each log line stays single.
    const Case cases[] = {
        {"NUL in the name", {"Bo" + nul + "sun", "email", "7", "bosun@owner.example", ""},
         "the name 'Bo<NUL>sun' holds ';', '/', ':' or a control character"},
        {"a name of 3000 characters", {QString(3000, 'N'), "email", "7", "bosun@owner.example", ""},
         "the name has 3000 characters, more than 64"},
        {"':' in the name", {"Bo:sun", "email", "7", "bosun@owner.example", ""},
         "the name 'Bo:sun' holds ';', '/', ':' or a control character"},
        {"'/' in the name", {"Port/Office", "telex", "5", "4712345", ""},
         "the name 'Port/Office' holds ';', '/', ':' or a control character"},
        {"a line break in the name", {"Bosun\r\nCrew:Email:7:x@y.z", "email", "7", "bosun@owner.example", ""},
         "the name 'Bosun<CR><LF>Crew:Email:7:x@y.z' holds ';', '/', ':' or a control character"},
        {"a blank name", {"   ", "email", "7", "bosun@owner.example", ""}, "the name is empty"},
        {"':' in the address", {"Bosun", "email", "7", "bosun@owner.example:8", ""},
         "the address 'bosun@owner.example:8' holds ':' or a control character"},
        {"ESC in the address", {"Bosun", "email", "7", "bosun@owner.example\x1b[2J", ""},
         "the address 'bosun@owner.example<ESC>[2J' holds ':' or a control character"},
        {"an address of 300 characters", {"Bosun", "email", "7", QString(290, 'b') + "@owner.example", ""},
         "the address has 304 characters, more than 254"},
        {"letters in a fax number", {"Fax", "fax", "7", "47abc", ""},
         "the address '47abc' holds characters this type of number cannot have"},
        {"DNID member 256", {"Fleet", "dnid", "8", "12345", "256"},
         "the member number '256' is not a whole number 1..255"},
        {"one-digit prefix", {"Agent2", "telex", "5", "4712345", "1"}, "the prefix '1' is not two digits"},
        {"a member for an e-mail entry", {"Bosun", "email", "7", "bosun@owner.example", "1234567890"},
         "this type of entry has no member number or prefix, but '12345678...' was given"},
        {"a character the code page lacks", {QString::fromUtf8("Bosun Ω"), "email", "7", "bosun@owner.example", ""},
         "the name holds U+03A9, which the code page windows-1252 lacks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Run({Command("SAVECONTACT", c.params)}));
        EXPECT_EQ(LogLines(), (QStringList{"Processing command SAVECONTACT...",
                                           "SAVECONTACT:Error occurred. Entry refused: " + c.why,
                                           "SAVECONTACT:Address book was not updated", "Command SAVECONTACT failed"}));
        EXPECT_EQ(BookBytes(), before);
    }
}

// Refused entries fail their command only: the packet's other commands run, a good entry is saved,
// and the packet's result is false.
TEST_F(Executor, ARefusedEntryLeavesTheRestOfThePacket) {
    const QString nul(QChar(0));
    // The first and third commands are refused for a NUL and a ':' in the name. The second has its
    // name trimmed and is stored with prefix 12, so the packet fails while one entry is saved.
    EXPECT_FALSE(Run({Command("SAVECONTACT", {"Bo" + nul + "sun", "email", "7", "bosun@owner.example", ""}),
                      Command("SAVECONTACT", {"  Pilot ", "telex", "5", "4712345", "12"}),
                      Command("SAVECONTACT", {"Tug:DNID:8:1", "email", "7", "tug@owner.example", ""})}));
    const QString book = QString::fromLatin1(BookBytes());
    EXPECT_TRUE(book.split("\r\n").contains("Pilot:Telex:5:4712345:12")) << book.toStdString();
    EXPECT_FALSE(book.contains("Bo")) << book.toStdString();
    EXPECT_FALSE(book.contains("Tug")) << book.toStdString();
    EXPECT_FALSE(book.contains(QChar(0)));
    const QStringList lines = LogLines();
    EXPECT_EQ(lines.count("Command SAVECONTACT failed"), 2);
    EXPECT_EQ(lines.count("Command SAVECONTACT completed sucessfully"), 1);
    // Each log line is one line: the refused name is written out, not obeyed.
    EXPECT_FALSE(Data("RemoteLog.txt").contains('\0'));
}

TEST_F(Executor, GetLogSendsTheEndOfTheLog) {
    struct Case {
        QString count;
        qsizetype sent;  // characters of the log sent
    };
    const QByteArray debug = QByteArray(12000, 'd') + "END";
    platform.WriteDataFile("DebugLog.txt", debug);
    const Case cases[] = {{"500", 500}, {"0", 10000}, {"-5", 10000}, {"20000", 10000}, {"many", 10000},
                          {"99999", -1}, {"499.5", 500}, {"2.5", 2}};
    // This counts only the sends that succeeded, since the failing case writes no .out file and
    // takes no number.
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count.toStdString());
        EXPECT_EQ(Run({Command("GETDEBUGLOG", {"Ops", c.count})}), c.sent >= 0);
        const QStringList lines = LogLines();
        if (c.sent < 0) {
            EXPECT_EQ(lines, (QStringList{"Processing command GETDEBUGLOG...", "Command GETDEBUGLOG failed"}));
            continue;
        }
        // The reference in the log names the .out file queued for sending. Its last digit follows
        // the running count of sends.
        const QString out = QString("1207030%1.out").arg(++sent);
        EXPECT_EQ(lines.mid(1), (QStringList{"GETDEBUGLOG: Your request is being processed...<br>Ref:" + out,
                                             "Command GETDEBUGLOG completed sucessfully"}));
        QByteArray file = Read(out);
        // A trailing CRLF is dropped so the comparison ends at the log's last character.
        if (file.endsWith("\r\n")) file.chop(2);
        EXPECT_TRUE(file.endsWith(debug.right(c.sent))) << file.right(20).constData();
        // The file ends with the last sent characters but not with one more, so exactly that many
        // were sent.
        EXPECT_FALSE(file.endsWith(debug.right(c.sent + 1)));
        // The out file has to be listed in OUT.IDX as well.
        EXPECT_TRUE(Read("OUT.IDX").contains(out.toLatin1()));
    }
    // The remote log's tail ends with its own processing line.
    EXPECT_TRUE(Run({Command("GETREMCONFLOG", {"Ops", "60"})}));
    // Seven of the eight cases sent, so this is the eighth file. The remote log's tail ends with
    // the processing line of this very command, followed by an empty line.
    EXPECT_TRUE(Read("12070308.out").endsWith("  Processing command GETREMCONFLOG...\r\n\r\n"));

    QFile::remove(platform.DataFolder() + "/DebugLog.txt");
    EXPECT_FALSE(Run({Command("GETDEBUGLOG", {"Ops", "10"})}));
    EXPECT_EQ(LogLines(), (QStringList{"Processing command GETDEBUGLOG...",
                                      "GETDEBUGLOG:Error executing command. File 'DebugLog.txt' does not exist",
                                      "Command GETDEBUGLOG failed"}));

    platform.WriteDataFile("DebugLog.txt", "x");
    // With no default LES set for this ocean, the command stops with error 1001 before anything is
    // sent.
    f.gConfiguration.SetDefaultISPLes(kOceanAorW, "");
    EXPECT_FALSE(Run({Command("GETDEBUGLOG", {"Ops", "10"})}));
    EXPECT_EQ(LogLines().value(1), "GETDEBUGLOG:Error 1001: Inmarsat Service Provider does not exist in this ocean, "
                                   "please choose another ISP or log into another ocean.");
    // A disconnected transceiver gives error 1003 and a warning that the log may not have been
    // sent.
    f.gSession.SetMesConnected(false);
    EXPECT_FALSE(Run({Command("GETDEBUGLOG", {"Ops", "10"})}));
    EXPECT_EQ(LogLines().mid(1), (QStringList{"GETDEBUGLOG:Error '1003' Transceiver not connected",
                                             "GETDEBUGLOG:Debug log might not have been sent", "Command GETDEBUGLOG failed"}));
}

// A command is told as done only from its write's outcome: where the disk refuses the write, the
// command's error lines follow the write's own and the command fails, and so does the packet.
TEST_F(Executor, ACommandWhoseWriteTheDiskRefusesFails) {
    platform.WriteDataFile("isp.dat", kIsp.toLatin1());
    {
        // As the start reads it.
        const auto start = platform.NotTheWindow();
        EXPECT_FALSE(ReadIspFile(f));
    }
    struct Case {
        const char* what;
        RemoteConfigCommand command;
        QString payload;
        QStringList lines;  // after "Processing command <name>..."
    };
    const QString full = "Error '61' Disk full";
    // Every write fails with ENOSPC, which is logged as error 61. SAVECONTACT's first line comes
    // from AddAddress, not from the command itself.
    const Case cases[] = {
        {"a page", Command("SAVEHTML", {"order.htm"}), "<p>order</p>",
         {"SAVEHTML:Creating file 'order.htm'", "SAVEHTML:" + full, "SAVEHTML:File 'order.htm' might not have been saved",
          "Command SAVEHTML failed"}},
        {"the provider list", Command("SAVEISP"), kIsp,
         {"SAVEISP:File 'isp.dat' already exists. Overwriting...", "SAVEISP:" + full,
          "SAVEISP:File 'Isp.dat' might not have been updated", "Command SAVEISP failed"}},
        {"an address-book entry", Command("SAVECONTACT", {"Tug", "telex", "5", "4712345", ""}), "",
         {"Unknown error occurred in AddAddress. Address Book might not have been updated",
          "SAVECONTACT:Error occurred. Address book might not have been updated", "Command SAVECONTACT failed"}},
        {"the default LES", Command("SETDEFLES", {"33", "", "", ""}), "",
         {"SETDEFLES:" + full, "SETDEFLES:Default LES's might not have been updated", "Command SETDEFLES failed"}},
        {"the default provider", Command("SETDEFISP", {"Harbour Mail"}), "",
         {"SETDEFISP:" + full, "SETDEFISP:File 'Isp.dat' might not have been updated", "Command SETDEFISP failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeldFlushes disk;
        // Flushes are set to fail before they are released, so each write handed over in this case
        // meets the full disk.
        disk.Fail(ENOSPC);
        disk.Release();
        EXPECT_FALSE(Run({c.command}, c.payload));
        EXPECT_EQ(LogLines(), QStringList{"Processing command " + c.command.Name + "..."} + c.lines);
        // The failed writes leave errors queued, and they are cleared so the next case starts
        // clean.
        DrainErrorQueue(f);
    }
}

// The next command follows the outcome of the one before: their lines never mix, and a page
// whose folder cannot be made fails while the rest of the packet runs.
TEST_F(Executor, EachCommandFollowsTheOutcomeOfTheOneBefore) {
    // A file sits where the folder forms would have to be created, so the first page's folder
    // cannot be made.
    platform.WriteDataFile("html/forms", "a file where the folder would be");
    EXPECT_FALSE(Run({Command("SAVEHTML", {"forms\\order.htm"}), Command("SAVEHTML", {"order.htm"}),
                      Command("SETDEFLES", {"33", "", "", ""})},
                     "<p>order</p>"));
    // Each command's lines, ending with its result, come before the next command's "Processing"
    // line, even though the first one failed on the writer.
    EXPECT_EQ(LogLines(), (QStringList{"Processing command SAVEHTML...", "SAVEHTML:Creating file 'order.htm'",
                                       "SAVEHTML:Error '76' Path not found",
                                       "SAVEHTML:File 'order.htm' might not have been saved", "Command SAVEHTML failed",
                                       "Processing command SAVEHTML...", "SAVEHTML:Creating file 'order.htm'",
                                       "SAVEHTML:Saved file order.htm", "Command SAVEHTML completed sucessfully",
                                       "Processing command SETDEFLES...", "Command SETDEFLES completed sucessfully"}));
    EXPECT_EQ(Data("html/order.htm"), "<p>order</p>");
    EXPECT_EQ(GetIniValue(f, "[Default LES West]"), "33");
}

// The executor may go while a write is on its way (the program ends): the write's outcome then
// reaches nothing of it.
TEST_F(Executor, AnOutcomeAfterTheExecutorWentReachesNothing) {
    RemoteConfigPacket packet;
    packet.PasswordOK = true;
    packet.Commands = {Command("SAVEHTML", {"order.htm"}), Command("SETDEFLES", {"33", "", "", ""})};
    packet.Payload = "<p>order</p>";
    bool told = false;
    {
        cRemoteConfigProcess process(m);
        process.SetLogFile("RemoteLog.txt");
        // The first command's write is handed over at once; the second command waits for that
        // write's outcome.
        process.ProcessConfig(packet, nullptr, [&told](bool) { told = true; });
        // This waits only for the write to finish. Its outcome is delivered later, by
        // SettleWrites, after the process has been destroyed.
        f.Writes.WaitForAll();
    }
    SettleWrites(f.Writes);
    // The callback is never called, because the executor was gone when the outcome came.
    EXPECT_FALSE(told);
    // The page itself was written, since the write had been handed over before the executor went.
    EXPECT_EQ(Data("html/order.htm"), "<p>order</p>");
    EXPECT_NE(GetIniValue(f, "[Default LES West]"), "33") << "the next command never ran";
    EXPECT_FALSE(LogLines().contains("Command SAVEHTML completed sucessfully"));
}

TEST_F(Executor, CommandsThatCannotRunAreSkippedAndTheRestRuns) {
    platform.WriteDataFile("isp.dat", kIsp.toLatin1());
    {
        // As the start reads it.
        const auto start = platform.NotTheWindow();
        EXPECT_FALSE(ReadIspFile(f));
    }
    // A SAVEISP with a parameter fails its count check. NOSUCH, marked invalid, leaves no log
    // line, and the invalid SAVEISP is logged as not valid. None of them runs, SETDEFISP still
    // does, and the packet fails.
    EXPECT_FALSE(Run({Command("SAVEISP", {"extra"}), Command("NOSUCH", {}, false), Command("SAVEISP", {}, false),
                      Command("SETDEFISP", {"Harbour Mail"})}));
    EXPECT_EQ(LogLines(), (QStringList{"Error in command 'SAVEISP': Wrong number of parameters",
                                      "Error processing command 'SAVEISP': Command not valid",
                                      "Processing command SETDEFISP...", "Command SETDEFISP completed sucessfully"}));
    // An empty packet reports success.
    EXPECT_TRUE(Run({}));
    RemoteConfigPacket malformed;
    malformed.Malformed = true;
    malformed.Commands = {Command("SETDEFISP", {"Harbour Mail"})};
    std::optional<bool> result;
    // A malformed packet is refused without running its command. The result comes during the call,
    // before the temporary process is destroyed, and no writes need settling.
    cRemoteConfigProcess(m).ProcessConfig(malformed, nullptr, [&result](bool ok) { result = ok; });
    EXPECT_EQ(result, false);
}

}  // namespace
