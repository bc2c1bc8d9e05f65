#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "foundation/Foundation.h"
#include "messages/RemoteSeen.h"
#include "support/HungFolder.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;

namespace {

const QString kOld = QString(64, 'a');
const QString kNew = QString(64, 'b');
const QString kToken = QString(32, 'c');

struct RemoteSeen : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    std::optional<RemoteSeenFile> seen;

    RemoteSeen() {
        f.gConfiguration.DataPath = platform.DataFolder();
        platform.WriteDataFile("RemoteSeen.txt", ("2026121013;" + kOld + "\r\n2026121013;token;" + kToken + "\r\n").toLatin1());
        seen.emplace(f);
    }
    RemoteSeenMatch Find(const QString& digest, const QString& token) {
        RemoteSeenMatch match;
        EXPECT_FALSE(seen->Find(digest, token, match));
        return match;
    }
};

// The start reads the file on the writer; from then on a packet is checked, and noted, without the
// window thread looking at the data folder. Another program's change of the file meanwhile is not
// read; the program's own notes count as soon as they are handed over.
TEST_F(RemoteSeen, PacketsAreCheckedAgainstTheCopyReadAtTheStart) {
    seen->Load();
    EXPECT_TRUE(seen->Loading());
    test::SettleWrites(f.Writes);
    EXPECT_FALSE(seen->Loading());

    test::WindowThreadDiskUse used(platform.DataFolder());
    EXPECT_TRUE(Find(kOld, {}).Packet);
    EXPECT_TRUE(Find(kNew, kToken).Token);
    EXPECT_FALSE(Find(kNew, {}).Packet);

    platform.WriteDataFile("RemoteSeen.txt", "");
    EXPECT_TRUE(Find(kOld, {}).Packet) << "the copy is the program's";

    FileError noted{1, "not yet"};
    seen->Note(QDateTime(QDate(2026, 12, 10), QTime(14, 0), Qt::UTC), kNew, QString(32, 'd'),
               [&noted](const FileError& err) { noted = err; });
    EXPECT_TRUE(Find(kNew, {}).Begun) << "counted once handed over";
    EXPECT_FALSE(Find(kNew, {}).Packet);
    test::SettleWrites(f.Writes);
    EXPECT_FALSE(noted);
    EXPECT_TRUE(Find(kNew, QString(32, 'd')).Begun);
    EXPECT_TRUE(Find(kNew, QString(32, 'd')).Token);
    EXPECT_EQ(used.Uses().join("\n").toStdString(), "");
    EXPECT_TRUE(platform.ReadDataFile("RemoteSeen.txt").contains(kNew.toLatin1()));
}

// A packet is noted as begun, each command once carried out, and then as whole: the file then holds
// what an earlier program would have written for it, in its place. What a start reads of a packet
// begun and not whole is what is left to finish.
TEST_F(RemoteSeen, APacketIsNotedAsBegunCommandByCommandAndWhole) {
    seen->Load();
    test::SettleWrites(f.Writes);
    const QString token = QString(32, 'd');
    const auto noted = [this](const std::function<void(std::function<void(const FileError&)>)>& note) {
        std::optional<FileError> outcome;
        note([&outcome](const FileError& err) { outcome = err; });
        test::SettleWrites(f.Writes);
        EXPECT_TRUE(outcome && !*outcome);
    };
    const QString earlier = "2026121013;" + kOld + "\r\n2026121013;token;" + kToken + "\r\n";
    noted([&](auto done) { seen->Note(QDateTime(QDate(2026, 12, 10), QTime(14, 5), Qt::UTC), kNew, token, done); });
    noted([&](auto done) { seen->NoteCommand(kNew, 0, true, done); });
    noted([&](auto done) { seen->NoteCommand(kNew, 2, false, done); });
    // Noted again (a later run finishing it): nothing doubles.
    noted([&](auto done) { seen->Note(QDateTime(QDate(2026, 12, 10), QTime(17, 5), Qt::UTC), kNew, token, done); });
    EXPECT_EQ(QString::fromLatin1(platform.ReadDataFile("RemoteSeen.txt")),
              earlier + "2026121014;begun;" + kNew + "\r\n2026121014;token;" + token + "\r\n2026121014;command;" + kNew +
                  ";0;ok\r\n2026121014;command;" + kNew + ";2;failed\r\n");

    // What the next start reads.
    RemoteSeenFile next(f);
    next.Load();
    test::SettleWrites(f.Writes);
    const std::optional<RemoteBegunPacket> begun = next.Begun(kNew);
    ASSERT_TRUE(begun);
    EXPECT_EQ(begun->Hour, "2026121014");
    EXPECT_EQ(begun->Done, (std::map<int, bool>{{0, true}, {2, false}}));
    RemoteSeenMatch match;
    EXPECT_FALSE(next.Find(kNew, token, match));
    EXPECT_FALSE(match.Packet);
    EXPECT_TRUE(match.Token);
    EXPECT_FALSE(next.Begun(kOld)) << "whole";

    noted([&](auto done) { seen->NoteWhole(kNew, done); });
    EXPECT_EQ(QString::fromLatin1(platform.ReadDataFile("RemoteSeen.txt")),
              earlier + "2026121014;" + kNew + "\r\n2026121014;token;" + token + "\r\n");
    EXPECT_TRUE(Find(kNew, {}).Packet);
    EXPECT_FALSE(Find(kNew, {}).Begun);
}

// A command that sends a message is noted as sending before it sends: a start that finds it so
// noted knows its message may have gone. Its result takes the note's place, in the file and in the
// copy; a result read from the file counts over such a note wherever the two lines stand.
TEST_F(RemoteSeen, ACommandAboutToSendIsNotedAndItsResultTakesItsPlace) {
    seen->Load();
    test::SettleWrites(f.Writes);
    const auto noted = [this](const std::function<void(std::function<void(const FileError&)>)>& note) {
        std::optional<FileError> outcome;
        note([&outcome](const FileError& err) { outcome = err; });
        test::SettleWrites(f.Writes);
        EXPECT_TRUE(outcome && !*outcome);
    };
    const QString earlier = "2026121013;" + kOld + "\r\n2026121013;token;" + kToken + "\r\n";
    noted([&](auto done) { seen->Note(QDateTime(QDate(2026, 12, 10), QTime(14, 5), Qt::UTC), kNew, {}, done); });
    noted([&](auto done) { seen->NoteCommand(kNew, 0, true, done); });
    noted([&](auto done) { seen->NoteSending(kNew, 1, done); });
    noted([&](auto done) { seen->NoteSending(kNew, 2, done); });
    EXPECT_EQ(seen->Begun(kNew)->Sending, (std::set<int>{1, 2}));
    EXPECT_EQ(QString::fromLatin1(platform.ReadDataFile("RemoteSeen.txt")),
              earlier + "2026121014;begun;" + kNew + "\r\n2026121014;command;" + kNew + ";0;ok\r\n2026121014;command;" +
                  kNew + ";1;begun\r\n2026121014;command;" + kNew + ";2;begun\r\n");
    {
        // What the next start reads.
        RemoteSeenFile next(f);
        next.Load();
        test::SettleWrites(f.Writes);
        const std::optional<RemoteBegunPacket> begun = next.Begun(kNew);
        ASSERT_TRUE(begun);
        EXPECT_EQ(begun->Done, (std::map<int, bool>{{0, true}}));
        EXPECT_EQ(begun->Sending, (std::set<int>{1, 2}));
    }

    noted([&](auto done) { seen->NoteCommand(kNew, 1, false, done); });
    EXPECT_EQ(seen->Begun(kNew)->Sending, (std::set<int>{2}));
    EXPECT_EQ(seen->Begun(kNew)->Done, (std::map<int, bool>{{0, true}, {1, false}}));
    EXPECT_EQ(QString::fromLatin1(platform.ReadDataFile("RemoteSeen.txt")),
              earlier + "2026121014;begun;" + kNew + "\r\n2026121014;command;" + kNew + ";0;ok\r\n2026121014;command;" +
                  kNew + ";2;begun\r\n2026121014;command;" + kNew + ";1;failed\r\n");
    noted([&](auto done) { seen->NoteWhole(kNew, done); });
    EXPECT_EQ(QString::fromLatin1(platform.ReadDataFile("RemoteSeen.txt")), earlier + "2026121014;" + kNew + "\r\n");

    // Both lines of one command in a file (written by hand): the result counts.
    platform.WriteDataFile("RemoteSeen.txt", ("2026121014;begun;" + kNew + "\r\n2026121014;command;" + kNew +
                                              ";3;ok\r\n2026121014;command;" + kNew + ";3;begun\r\n2026121014;command;" +
                                              kNew + ";4;begun\r\n2026121014;command;" + kNew + ";4;failed\r\n")
                                                 .toLatin1());
    RemoteSeenFile handMade(f);
    handMade.Load();
    test::SettleWrites(f.Writes);
    const std::optional<RemoteBegunPacket> begun = handMade.Begun(kNew);
    ASSERT_TRUE(begun);
    EXPECT_EQ(begun->Done, (std::map<int, bool>{{3, true}, {4, false}}));
    EXPECT_TRUE(begun->Sending.empty());
}

// Lines in no form, and a command's line without its packet's line of begun, tell nothing; the
// other lines still count.
TEST_F(RemoteSeen, DamagedLinesTellNothing) {
    const QString lost = QString(64, 'e');
    const QStringList lines{
        "2026121013;begun;" + kNew,
        "2026121013;command;" + kNew + ";1;ok",
        "2026121013;command;" + kNew + ";255;ok",
        "2026121013;command;" + kNew + ";2;done",
        "2026121013;command;" + kNew + ";5;Begun",
        "2026121013;command;" + kNew + ";6;begun;ok",
        "2026121013;command;" + kNew + ";x;ok",
        "2026121013;command;" + kNew.left(63) + ";3;ok",
        "2026121013;command;" + lost + ";0;ok",
        "2026121013;begun;" + kNew.toUpper(),
        "20261213;begun;" + lost,
    };
    platform.WriteDataFile("RemoteSeen.txt", (lines.join("\r\n") + "\r\n").toLatin1());
    seen->Load();
    test::SettleWrites(f.Writes);
    const std::optional<RemoteBegunPacket> begun = seen->Begun(kNew);
    ASSERT_TRUE(begun);
    EXPECT_EQ(begun->Done, (std::map<int, bool>{{1, true}}));
    EXPECT_TRUE(begun->Sending.empty());
    EXPECT_FALSE(seen->Begun(lost));
    EXPECT_FALSE(seen->Begun(kNew.toUpper()));
}

// Beyond the bound the oldest lines go whatever they tell, a begun packet's with its commands'
// lines, which are not counted; the note just made stays.
TEST_F(RemoteSeen, TheOldestLinesGoBeyondTheBoundBegunOnesToo) {
    QStringList lines;
    for (qsizetype i = 0; i < kRemoteSeenMaxLines; ++i)
        lines << "2026121013;begun;" + QString::number(i).rightJustified(64, u'0');
    const QString first = QString(64, u'0');
    lines.insert(1, "2026121013;command;" + first + ";0;ok");
    lines << "2026121013;command;" + QString::number(1).rightJustified(64, u'0') + ";3;ok"
          << "2026121013;command;" + QString::number(2).rightJustified(64, u'0') + ";0;failed";
    platform.WriteDataFile("RemoteSeen.txt", (lines.join("\r\n") + "\r\n").toLatin1());
    seen->Load();
    test::SettleWrites(f.Writes);
    seen->Note(QDateTime(QDate(2026, 12, 10), QTime(14, 5), Qt::UTC), kNew, kToken, nullptr);
    test::SettleWrites(f.Writes);
    const QStringList written = QString::fromLatin1(platform.ReadDataFile("RemoteSeen.txt")).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(written.size(), kRemoteSeenMaxLines + 1) << "the commands' line of a packet still begun is not counted";
    EXPECT_FALSE(written.join("\n").contains(first)) << "the oldest packet, with its command";
    EXPECT_FALSE(written.join("\n").contains(QString::number(1).rightJustified(64, u'0')));
    EXPECT_EQ(written.mid(written.size() - 2),
              (QStringList{"2026121014;begun;" + kNew, "2026121014;token;" + kToken}));
    RemoteSeenFile next(f);
    next.Load();
    test::SettleWrites(f.Writes);
    EXPECT_FALSE(next.Begun(first));
    const std::optional<RemoteBegunPacket> third = next.Begun(QString::number(2).rightJustified(64, u'0'));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->Done, (std::map<int, bool>{{0, false}}));
}

// A data folder that does not answer at the start: the copy waits for it, and the window thread
// with it for nothing; the copy comes once the folder answers.
TEST_F(RemoteSeen, TheCopyWaitsForAFolderThatDoesNotAnswer) {
    std::optional<test::HungFolder> hung;
    hung.emplace(platform.DataFolder());
    seen->Load();
    ASSERT_TRUE(hung->WaitUntilHolding());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(seen->Loading());
    hung->Answer();
    test::SettleWrites(f.Writes);
    EXPECT_FALSE(seen->Loading());
    EXPECT_TRUE(Find(kOld, {}).Packet);
    EXPECT_EQ(hung->OnWindowThread().join("\n").toStdString(), "");
}

// A file that cannot be read: the packet is not taken for new, and the file is read again for the
// next one.
TEST_F(RemoteSeen, AnUnreadableFileIsAnErrorAndReadAgain) {
    platform.WriteDataFile("RemoteSeen.txt", "");
    QFile::remove(platform.DataFolder() + "/RemoteSeen.txt");
    ASSERT_TRUE(QDir().mkdir(platform.DataFolder() + "/RemoteSeen.txt"));
    seen->Load();
    test::SettleWrites(f.Writes);
    RemoteSeenMatch match;
    EXPECT_TRUE(seen->Find(kOld, {}, match));
    EXPECT_TRUE(seen->Loading()) << "read again";
    test::SettleWrites(f.Writes);

    // Mended: the packet after the next one finds the file read.
    ASSERT_TRUE(QDir().rmdir(platform.DataFolder() + "/RemoteSeen.txt"));
    platform.WriteDataFile("RemoteSeen.txt", ("2026121013;" + kOld + "\r\n").toLatin1());
    EXPECT_TRUE(seen->Find(kOld, {}, match));
    test::SettleWrites(f.Writes);
    EXPECT_FALSE(seen->Loading());
    EXPECT_TRUE(Find(kOld, {}).Packet);
}

}  // namespace
