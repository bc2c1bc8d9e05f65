#include <gtest/gtest.h>

#include <QFile>
#include <functional>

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

// Another program writes the log between the program's reading (or writing) it and a rewrite: the
// rewrite keeps what the other one wrote.
TEST_F(OutboxLogCopyTest, ALogChangedOnDiskKeepsTheOtherWritersLines) {
    const QByteArray other = SubmissionLine("12070309.out", "112", "OUT.090", "Delivered");
    struct Case {
        const char* name;
        std::function<void()> take;    // how the program came to hold the log
        std::function<void()> change;  // what the other program does
        QByteArray after;              // the log after the program's rewrite
    } const cases[] = {
        {"AppendedAfterARewrite", [this] { OutBox().UpdateOutBoxFile("12070301.out", "", "Failed", false); },
         [this, other] {
             QFile file(outbox + "/OUT.IDX");
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write(other + "\r\n");
         },
         Lines({Changed(kFirst, "Delivered", "Failed"), Changed(kSecond, "Sending", "Delivered"), other})},
        // The same size at once after the program's own write, as fast as the file system's clock
        // cannot tell apart.
        {"ChangedInPlaceWithTheSameSize", [this] { OutBox().UpdateOutBoxFile("12070301.out", "", "Failed", false); },
         [this] { Write("OUT.IDX", Lines({Changed(kFirst, "OUT.020;Delivered", "OUT.088;Failed"), kSecond})); },
         Lines({Changed(kFirst, "OUT.020;Delivered", "OUT.088;Failed"), Changed(kSecond, "Sending", "Delivered")})},
        {"ReplacedUnderItsName", [this] { OutBox().UpdateOutBoxFile("12070301.out", "", "Failed", false); },
         [this, other] {
             Write("OUT.NEW", Lines({kFirst, kSecond, other}));
             ASSERT_TRUE(QFile::remove(outbox + "/OUT.IDX"));
             ASSERT_TRUE(QFile::rename(outbox + "/OUT.NEW", outbox + "/OUT.IDX"));
         },
         Lines({kFirst, Changed(kSecond, "Sending", "Delivered"), other})},
        {"AppendedAfterTheViewReadIt", [this] { LoadSentItemsGrid(m); },
         [this, other] {
             QFile file(outbox + "/OUT.IDX");
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write(other + "\r\n");
         },
         Lines({kFirst, Changed(kSecond, "Sending", "Delivered"), other})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("OUT.IDX", Lines({kFirst, kSecond}));
        c.take();
        SettleWrites(f.Writes);  // the other program comes after the program's own write
        c.change();
        EXPECT_EQ(OutBox().UpdateOutBox("", "OUT.021", "Sending", "", "Delivered", false), 1);
        EXPECT_EQ(Read("OUT.IDX"), c.after);
    }
}

// The program's own appends keep its copy in step, a torn last line ended first as on disk.
TEST_F(OutboxLogCopyTest, AppendsAndRewritesFollowEachOther) {
    Write("OUT.IDX", kFirst + "\r\n" + kSecond);  // torn: no line end after the last line
    LoadSentItemsGrid(m);
    ASSERT_TRUE(OutBox().AppendLogLine(outbox + "/OUT.IDX", f.Os.Codec.Decode(kThird)));
    EXPECT_EQ(Read("OUT.IDX"), kFirst + "\r\n" + kSecond + "\r\n" + kThird + "\r\n");
    EXPECT_EQ(OutBox().UpdateOutBox("", "<None>", "Initiated", "OUT.022", "Sending", false), 1);
    ASSERT_TRUE(OutBox().AppendLogLine(outbox + "/out.idx", "12070304.out;x"));
    EXPECT_EQ(OutBox().UpdateOutBoxFile("12070302.out", "", "Failed", false), 1);
    EXPECT_EQ(Read("OUT.IDX"), Lines({kFirst, Changed(kSecond, "Sending", "Failed"),
                                      Changed(kThird, "<None>;Initiated", "OUT.022;Sending"), "12070304.out;x"}));
}



// Lines cut from the log away from the window thread are offered to the copy: they become it only
// where no copy is held, since one that is may be in use (its lines looked at by a rewrite), and
// only while the log is still as it was read.
TEST_F(OutboxLogCopyTest, OfferedLinesBecomeTheCopyOnlyWhereNoneIsHeldAndTheLogIsAsRead) {
    const QString path = outbox + "/OUT.IDX";
    OutboxLogCopy& copy = OutBox().LogCopy();
    const QByteArray log = kFirst + "\r\n" + kSecond + "\r\n";
    Write("OUT.IDX", log);
    struct Case {
        const char* name;
        bool held;               // a copy is held when the lines come
        bool changedAfterRead;   // the log was written after the offered lines were read
        bool taken;
    } const cases[] = {
        {"NoCopy", false, false, true},
        {"CopyHeld", true, false, false},
        {"ChangedSinceTheRead", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        copy.Forget();
        Write("OUT.IDX", log);
        QByteArray bytes;
        FileStamp stamp;
        ASSERT_FALSE(copy.ReadAfresh(path, bytes, stamp));
        EXPECT_EQ(bytes, log);
        const IndexLines* inUse = nullptr;
        if (c.held) {
            ASSERT_FALSE(copy.Current(path, inUse));
        }
        const char* const inUseBytes = inUse ? inUse->Bytes().constData() : nullptr;
        if (c.changedAfterRead) Write("OUT.IDX", log + kThird + "\r\n");
        const char* const offeredBytes = bytes.constData();
        copy.Offer(path, IndexLines(std::move(bytes)), stamp);
        const IndexLines* lines = nullptr;
        const bool held = copy.Held(path, lines);
        EXPECT_EQ(held, c.taken || c.held);
        if (c.taken) {
            EXPECT_EQ(lines->Bytes().constData(), offeredBytes);
        }
        if (c.held) {
            EXPECT_EQ(lines->Bytes().constData(), inUseBytes) << "the copy in use was replaced";
        }
        // Whatever was offered, the copy gives the log as it is.
        ASSERT_FALSE(copy.Current(path, lines));
        EXPECT_EQ(lines->Bytes(), Read("OUT.IDX"));
    }
}

}  // namespace
