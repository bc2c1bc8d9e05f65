/*
 * Checks how the simulated shell handles EGC files. The tests cover the "ls EGC.*" listing in two
 * layouts, the "st -e" log, fetching with "ty", deleting, and adding EGCs either by simulation or
 * from a key=value spec. The fixture stores two EGCs. The first is fully set, numbered 7, with 512
 * characters of text. The second keeps the defaults and has a listed size of 40000, and is given
 * number 8. Body strips the echoed command and the prompt, Lines splits the rest on a chosen line
 * end, and Col reads 1-based inclusive columns.
 */
#include <gtest/gtest.h>

#include "sim/SimEgcStore.h"
#include "sim/SimShell.h"

using namespace tidepost::sim;

namespace {

// A fixed UTC time, so the date and time columns below have known text.
const QDateTime kNow(QDate(2006, 12, 31), QTime(14, 5), Qt::UTC);

struct EgcShell : ::testing::Test {
    EgcShell() {
        SimEgc a;
        a.Number = 7;
        a.Les = 101;
        a.Service = 31;
        a.Priority = 3;
        a.Received = kNow;
        a.Reference = 1234;
        a.Text = QString("x").repeated(512);
        // Add returns true once the EGC is stored.
        EXPECT_TRUE(shell.EgcStore.Add(a));
        SimEgc b;
        b.Received = QDateTime(QDate(1999, 3, 4), QTime(8, 5), Qt::UTC);
        b.Routing = "Pr";
        b.Text = "Short";
        // ListedSize replaces the text's length in listings, so a five-digit size fills its column
        // while the text stays "Short".
        b.ListedSize = 40000;
        EXPECT_TRUE(shell.EgcStore.Add(b));
    }
    // The text between the echo line and the prompt.
    QString Body(const QString& command) {
        const QString reply = shell.ReplyTo(command);
        const QString head = command + shell.EchoTerminator;
        EXPECT_TRUE(reply.startsWith(head)) << command.toStdString();
        EXPECT_TRUE(reply.endsWith(shell.Prompt)) << command.toStdString();
        return reply.mid(head.size(), reply.size() - head.size() - shell.Prompt.size());
    }
    QStringList Lines(const QString& command, const QString& end) {
        QStringList lines = Body(command).split(end);
        // A reply ending with the line end leaves an empty last piece, which is dropped so the
        // count is only real lines.
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    // Column numbers count from 1 and include both ends: Col(line, 9, 12) is mid(8, 4).
    static QString Col(const QString& line, int first, int last) { return line.mid(first - 1, last - first + 1); }
    SimShell shell;
};

TEST_F(EgcShell, FirstListingLayoutColumns) {
    const QStringList lines = Lines("ls EGC.*", shell.LineEnd);
    // The four lines are a header, one line per EGC, and a free-space line.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[3].endsWith(" bytes free"));
    const QString& line = lines[1];
    // Name padded to 8, extension in 9-12, size right-aligned in 18-22, date as yy-mm-dd in 25-32,
    // time in 35-39.
    EXPECT_EQ(Col(line, 1, 8), "EGC     ");
    EXPECT_EQ(Col(line, 9, 12), ".007");
    EXPECT_EQ(Col(line, 18, 22), "  512");
    EXPECT_EQ(Col(line, 25, 32), "06-12-31");
    EXPECT_EQ(Col(line, 35, 39), "14:05");
    EXPECT_EQ(Col(lines[2], 10, 12), "008") << "numbered on from the highest";
    EXPECT_EQ(Col(lines[2], 18, 22), "40000");
}

TEST_F(EgcShell, SecondListingLayoutColumns) {
    // Layout 2 pads the whole file name to 36 columns and puts the date at 37-44, two spaces, the
    // time at 47-51, then the size and " bytes" from column 52. It has no free-space line.
    shell.EgcStore.ListingLayout = 2;
    const QStringList lines = Lines("ls EGC.*", shell.LineEnd);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_FALSE(Body("ls EGC.*").contains(" bytes free"));
    const QString& line = lines[1];
    EXPECT_EQ(Col(line, 1, 36), QString("EGC.007").leftJustified(36));
    EXPECT_EQ(Col(line, 37, 44), "06-12-31");
    EXPECT_EQ(Col(line, 45, 46), "  ");
    EXPECT_EQ(Col(line, 47, 51), "14:05");
    EXPECT_EQ(line.mid(51), "512 bytes");
    EXPECT_EQ(lines[2].mid(51), "40000 bytes");
}

TEST_F(EgcShell, LogLinesEndAsTheEcho) {
    for (const QString& end : {QString("\n"), QString("\r\n"), QString("\r\r\n")}) {
        shell.EchoTerminator = end;
        shell.LineEnd = "\r\n";
        // The log lines end with the echo terminator even though LineEnd stays CR LF, so the split
        // uses the echo terminator.
        const QStringList lines = Lines("st -e", end);
        ASSERT_EQ(lines.size(), 3);
        // EGC.007's routing was never set and is logged as +M; EGC.008 still gives twelve fields,
        // with its routing Pr.
        EXPECT_EQ(lines[1], "101 31 3 0 06-12-31 14:05 512 1234 0 0 +M EGC.007");
        EXPECT_EQ(lines[2].split(' ').size(), 12);
        EXPECT_TRUE(lines[2].endsWith("Pr EGC.008"));
    }
}

TEST_F(EgcShell, FetchAndDelete) {
    for (const QString& options : {QString(" -b -k"), QString(" -b")}) {
        const QString body = Body("ty EGC.007" + options);
        // With or without -k, the reply body splits on the echo terminator into the "File" line, a
        // middle piece that is not checked, and the full text.
        const QStringList parts = body.split(shell.EchoTerminator);
        ASSERT_EQ(parts.size(), 3);
        EXPECT_EQ(parts[0], "File EGC.007, 512 bytes");
        EXPECT_EQ(parts[2], QString("x").repeated(512));
    }
    // An error line ends with LineEnd, not with the echo terminator.
    EXPECT_EQ(Body("ty EGC.009 -b"), "ty: EGC.009: no such file" + shell.LineEnd);
    // The file name matches in any letter case, so "egc.007" deletes EGC.007 and only EGC.008
    // remains.
    EXPECT_EQ(Body("DELETE egc.007"), "");
    EXPECT_EQ(shell.EgcStore.Egcs.size(), 1);
    EXPECT_EQ(Body("delete EGC.007"), "delete: EGC.007: no such file" + shell.LineEnd);
    // The inbox and the uploads keep their own commands.
    EXPECT_TRUE(Body("ls IN.*").contains("bytes free"));
    EXPECT_TRUE(Body("delete IN.001").contains("no such file"));
}

// The log is the unit's record of every EGC received: a deleted EGC keeps its line, and a unit
// whose EGCs are all deleted numbers the next one 001 again, logged below the old 001.
TEST_F(EgcShell, TheLogKeepsDeletedEgcsAndTheNumberingStartsAgain) {
    // Deleting both EGCs empties the store, so the next one added is numbered 001 instead of
    // following 008.
    EXPECT_EQ(Body("delete EGC.007"), "");
    EXPECT_EQ(Body("delete EGC.008"), "");
    SimEgc again;
    again.Received = kNow.addSecs(3600);
    again.Priority = 3;
    again.Text = "MAYDAY";
    ASSERT_TRUE(shell.EgcStore.Add(again));
    EXPECT_EQ(shell.EgcStore.Egcs.at(0).FileName(), "EGC.001");
    SimEgc next;
    next.Received = kNow.addSecs(3660);
    ASSERT_TRUE(shell.EgcStore.Add(next));
    EXPECT_EQ(shell.EgcStore.Egcs.at(1).FileName(), "EGC.002") << "numbered on while one is held";
    // Deleting EGC.001 leaves EGC.002 in the store, but the log keeps all four lines in order of
    // arrival.
    EXPECT_EQ(Body("delete EGC.001"), "");
    const QStringList lines = Lines("st -e", shell.EchoTerminator);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1], "101 31 3 0 06-12-31 14:05 512 1234 0 0 +M EGC.007");
    EXPECT_EQ(lines[2], "101 31 0 0 99-03-04 08:05 40000 0 0 0 Pr EGC.008");
    // MAYDAY gives size 6. The unset LES and service are logged as 101 and 31, as they are for
    // EGC.008.
    EXPECT_EQ(lines[3], "101 31 3 0 06-12-31 15:05 6 0 0 0 +M EGC.001");
    EXPECT_EQ(lines[4], "101 31 0 0 06-12-31 15:06 0 0 0 0 +M EGC.002");
    // The listing shows only held files, unlike the log.
    const QStringList listing = Lines("ls EGC.*", shell.LineEnd);
    ASSERT_EQ(listing.size(), 3) << "only EGC.002 is left";
    EXPECT_EQ(Col(listing[1], 10, 12), "002");
}

TEST_F(EgcShell, SimulatedArrivalsAndSpecs) {
    shell.EgcStore.Egcs.clear();
    for (int kind : {200, 400, 4, 100}) {
        // Each "db egc sim" command adds one simulated EGC for the kind given.
        shell.ReplyTo("db egc sim " + QString::number(kind));
    }
    ASSERT_EQ(shell.EgcStore.Egcs.size(), 4);
    // The four stored EGCs have priorities 0 to 3 in store order.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shell.EgcStore.Egcs[i].Priority, i);
    // AddSimulatedEgc returns false for kind 5.
    EXPECT_FALSE(AddSimulatedEgc(shell.EgcStore, 5, kNow));

    SimEgcStore store;
    QString why;
    // A spec is key=value words followed by the text. A literal \n in the text becomes CR LF in
    // the stored EGC.
    EXPECT_TRUE(AddEgcFromSpec(store, "number=7 les=101 service=31 priority=3 language=0 date=2006-12-31T14:05 ref=1234 "
                                      "routing=+M Line one\\nLine two",
                               kNow, &why));
    ASSERT_EQ(store.Egcs.size(), 1);
    EXPECT_EQ(store.Egcs[0].Text, "Line one\r\nLine two");
    // A taken number, an unknown key and a four-digit number are all refused; why names the
    // unknown key.
    EXPECT_FALSE(AddEgcFromSpec(store, "number=7 text", kNow, &why)) << "the number is taken";
    EXPECT_FALSE(AddEgcFromSpec(store, "colour=red text", kNow, &why));
    EXPECT_EQ(why, "unknown key colour");
    EXPECT_FALSE(AddEgcFromSpec(store, "number=1000 text", kNow, &why));
    // A station's reference of more digits than 32 bits hold is logged as it came.
    ASSERT_TRUE(AddEgcFromSpec(store, "number=8 priority=3 ref=99999999999 MAYDAY", kNow, &why)) << why.toStdString();
    SimShell withIt;
    // The store is copied into a fresh shell so its log can be read through "st -e".
    withIt.EgcStore = store;
    EXPECT_TRUE(withIt.ReplyTo("st -e").contains(" 99999999999 0 0 +M EGC.008\r\n"));
}

}  // namespace
