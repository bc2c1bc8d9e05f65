#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <optional>

#include "messages/OutboxFixture.h"
#include "messages/SentItemsGrid.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

using OutboxLogCopyTest = OutboxFixture;

const QByteArray kFirst = SubmissionLine("12070301.out", "102", "OUT.020", "Delivered");
const QByteArray kSecond = SubmissionLine("12070302.out", "102", "OUT.021", "Sending");
// Bytes above 127, one of them without a character in windows-1252, stay as they are.
const QByteArray kThird = SubmissionLine("12070303.out", "102", "<None>", "Initiated").replace("Hello", "Caf\xe9 \x81");

QByteArray Changed(QByteArray line, const QByteArray& from, const QByteArray& to) { return line.replace(from, to); }

// The log as a rewrite has always left it: each line (empty ones too, unless dropped) ended by CR LF.
QByteArray Rewritten(const QList<QByteArray>& lines, bool dropEmpty) {
    QByteArray text;
    for (const QByteArray& line : lines)
        if (!line.isEmpty() || !dropEmpty) text += line + "\r\n";
    return text;
}

// Two rewrites in a row, the second from the copy the first left, give the file a rewrite of the
// file on disk gives: whatever line end the log had, a last line with or without one, the empty
// lines kept or dropped as the routine does.
TEST_F(OutboxLogCopyTest, RewritesFromTheCopyGiveTheFileARewriteFromDiskGives) {
    struct Ends {
        const char* name;
        QByteArray end;
    } const ends[] = {{"CrLf", "\r\n"}, {"Cr", "\r"}, {"Lf", "\n"}};
    struct Routine {
        const char* name;
        bool dropsEmpty;
        std::function<int(cOutBox&)> first, second;
    } const routines[] = {
        {"UpdateOutBox", true,
         [](cOutBox& o) { return o.UpdateOutBox("", "OUT.021", "Sending", "", "Delivered", false); },
         [](cOutBox& o) { return o.UpdateOutBox("102", "<None>", "Initiated", "OUT.022", "Sending", false); }},
        {"UpdateOutBoxFile", false, [](cOutBox& o) { return o.UpdateOutBoxFile("12070302.out", "", "Delivered", false); },
         [](cOutBox& o) { return o.UpdateOutBoxFile("12070303.out", "OUT.022", "Sending", false); }},
    };
    const QByteArray secondDone = Changed(kSecond, "Sending", "Delivered");
    const QByteArray thirdDone = Changed(kThird, "<None>;Initiated", "OUT.022;Sending");
    for (const Ends& e : ends)
        for (const bool lastEnded : {true, false})
            for (const Routine& r : routines) {
                SCOPED_TRACE(QString("%1, last line %2, %3").arg(e.name, lastEnded ? "ended" : "open", r.name).toStdString());
                Write("OUT.IDX", kFirst + e.end + e.end + kSecond + e.end + kThird + (lastEnded ? e.end : QByteArray()));
                grid.SetRows(1);
                EXPECT_EQ(r.first(OutBox()), 1);
                EXPECT_EQ(Read("OUT.IDX"), Rewritten({kFirst, "", secondDone, kThird}, r.dropsEmpty));
                EXPECT_EQ(r.second(OutBox()), 1);
                EXPECT_EQ(Read("OUT.IDX"), Rewritten({kFirst, "", secondDone, thirdDone}, r.dropsEmpty));
                EXPECT_EQ(Entries(), QStringList{"OUT.IDX"});
            }
}

// Another program writes the log behind its owner's back: the owner's next write refuses the file
// it does not know. The owner reads the log as the disk has it, the change waits, is told once,
// and reaches its line with the next writing of the waiting changes, the other program's lines
// kept.
TEST_F(OutboxLogCopyTest, ALogChangedBehindItsOwnersBackKeepsTheOtherWritersLines) {
    const QByteArray other = SubmissionLine("12070309.out", "112", "OUT.090", "Delivered");
    const auto append = [this, other] {
        QFile file(outbox + "/OUT.IDX");
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(other + "\r\n");
    };
    struct Case {
        const char* name;
        std::function<void()> change;  // what the other program does
        bool refused;                  // the owner's write refuses the file
        QByteArray after;              // the log once the change reached its line
    } const cases[] = {
        {"Appended", append, true, Lines({kFirst, Changed(kSecond, "Sending", "Delivered"), other})},
        {"ChangedInPlace",
         [this] {
             QFile file(outbox + "/OUT.IDX");
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(Lines({Changed(kFirst, "OUT.020;Delivered", "OUT.088;Failed"), kSecond}));
         },
         true, Lines({Changed(kFirst, "OUT.020;Delivered", "OUT.088;Failed"), Changed(kSecond, "Sending", "Delivered")})},
        {"ReplacedUnderItsName",
         [this, other] {
             QFile file(outbox + "/OUT.NEW");
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(Lines({kFirst, kSecond, other}));
             file.close();
             ASSERT_TRUE(QFile::remove(outbox + "/OUT.IDX"));
             ASSERT_TRUE(QFile::rename(outbox + "/OUT.NEW", outbox + "/OUT.IDX"));
         },
         true, Lines({kFirst, Changed(kSecond, "Sending", "Delivered"), other})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.OutBoxInstance.reset();
        f.StoreFailures = StoreFailureEpisodes{};
        Write("OUT.IDX", Lines({kFirst, kSecond}));
        c.change();
        EXPECT_EQ(OutBox().UpdateOutBox("", "OUT.021", "Sending", "", "Delivered", false), 1);
        const QStringList told = QueuedTexts();
        EXPECT_EQ(told.size(), c.refused ? 1 : 0) << told.join("|").toStdString();
        OutBox().WriteWaitingChanges();
        EXPECT_EQ(Read("OUT.IDX"), c.after);
        EXPECT_TRUE(OutBox().WaitingLines().empty());
    }
}

// The program's own sent items and rewrites keep its copy in step, a torn last line ended first
// as on disk.
TEST_F(OutboxLogCopyTest, NewSentItemsAndRewritesFollowEachOther) {
    Write("OUT.IDX", kFirst + "\r\n" + kSecond);  // torn: no line end after the last line
    const auto submit = [this](const QString& name, const QByteArray& line) {
        std::optional<FileError> file, logged;
        Store().Submit(name, "text\r\n", line, true, nullptr, [&](const FileError& fileErr, const FileError& lineErr) {
            file = fileErr;
            logged = lineErr;
        });
        SettleWrites(f.Writes);
        ASSERT_TRUE(file && logged);
        EXPECT_FALSE(*file);
        EXPECT_FALSE(*logged);
    };
    submit("12070303.out", kThird);
    EXPECT_EQ(Read("OUT.IDX"), kFirst + "\r\n" + kSecond + "\r\n" + kThird + "\r\n");
    EXPECT_EQ(OutBox().UpdateOutBox("", "<None>", "Initiated", "OUT.022", "Sending", false), 1);
    submit("12070304.out", "12070304.out;x");
    EXPECT_EQ(OutBox().UpdateOutBoxFile("12070302.out", "", "Failed", false), 1);
    EXPECT_EQ(Read("OUT.IDX"), Lines({kFirst, Changed(kSecond, "Sending", "Failed"),
                                      Changed(kThird, "<None>;Initiated", "OUT.022;Sending"), "12070304.out;x"}));
    EXPECT_EQ(Read("12070304.out"), "text\r\n");
}

}  // namespace
