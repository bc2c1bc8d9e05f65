#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "messages/MessagesFixture.h"
#include "messages/UnindexedFiles.h"
#include "platform/AtomicFile.h"
#include "support/QueuedTexts.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

struct UnindexedFilesAtStart : MessagesFixture {
    QString inbox = platform.DataFolder() + "/Inbox";
    QString egc = platform.DataFolder() + "/Egc";

    UnindexedFilesAtStart() {
        f.gInboxDir = inbox;
        f.gEgcDir = egc;
    }
    // A folder as the start finds it. Each file holds its own name; "X+" is X with its mark as a
    // second name, as a store leaves it until its index line is on the disk. `indexed` are the
    // names the index lines end in.
    static void Make(const QString& folder, const QStringList& files, const QString& index, const QStringList& indexed) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (QString name : files) {
            const bool marked = name.endsWith('+');
            if (marked) name.chop(1);
            QFile file(folder + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(name.toLatin1());
            file.close();
            if (marked) {
                ASSERT_TRUE(QFile::link(folder + "/" + name, UnindexedMarkPath(folder + "/" + name)));
            }
        }
        if (index.isEmpty()) return;
        QByteArray lines;
        for (const QString& name : indexed) lines += "IN.001:102:0:0:06-12-31 23:51:26:341:Mem:No:" + name.toLatin1() + "\r\n";
        QFile file(folder + "/" + index);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
    }
    static QStringList Files(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The start's look through both folders, carried out to its outcome.
    void Start() {
        UnindexedFilesCheck check;
        check.Start(f);
        EXPECT_TRUE(check.Pending());
        SettleWrites(f.Writes);
        EXPECT_FALSE(check.Pending());
    }
};

TEST_F(UnindexedFilesAtStart, EachFolderIsLeftAsIfNoStoreHadBeenBrokenOff) {
    struct Case {
        const char* what;
        bool inEgc;            // the EGC folder, else the inbox
        QStringList files;     // before, besides the index
        const char* index;     // the index's name; none: no index
        QStringList indexed;   // the names its lines end in
        QStringList after;     // the files after, besides the index
        QStringList told;      // kept though no line names them
        QStringList removed;   // a store broken off: its text comes again
    };
    const Case cases[] = {
        {"broken off before its line", false, {"26010101.in+"}, "in.idx", {}, {}, {}, {"26010101.in"}},
        {"broken off after its line", false, {"26010101.in+"}, "in.idx", {"26010101.in"}, {"26010101.in"}, {}, {}},
        {"broken off before the file took its name", false, {"26010101.in.unindexed~"}, "in.idx", {}, {}, {}, {}},
        {"no mark, no line: an older version's, kept", false, {"26010101.in"}, "in.idx", {}, {"26010101.in"},
         {"26010101.in"}, {}},
        {"indexed files and files of other names are no one's business", false,
         {"26010101.in", "260101123.IN", "notes.txt", "in.bak", "2601011.in", "260101123456.in", "26010102.egc",
          "26010102.in.new~"},
         "in.idx", {"26010101.in", "260101123.IN"},
         {"2601011.in", "26010101.in", "260101123.IN", "260101123456.in", "26010102.egc", "26010102.in.new~",
          "in.bak", "notes.txt"},
         {}, {}},
        {"a line names its file in other letters", false, {"26010101.in+"}, "IN.IDX", {"26010101.IN"},
         {"26010101.in"}, {}, {}},
        {"a mark that is not its file's second name", false, {"26010101.in", "26010101.in.unindexed~"}, "in.idx", {},
         {"26010101.in"}, {"26010101.in"}, {}},
        {"no index at all", false, {"26010101.in+", "26010102.in"}, "", {}, {"26010102.in"}, {"26010102.in"},
         {"26010101.in"}},
        {"the EGC folder against egc.idx", true,
         {"26010101.egc+", "26010102.egc", "26010103.egc+", "26010104.egc.unindexed~", "26010105.egc"}, "egc.idx",
         {"26010103.egc", "26010105.egc"}, {"26010102.egc", "26010103.egc", "26010105.egc"}, {"26010102.egc"},
         {"26010101.egc"}},
        {"the EGC folder leaves the marks of the inbox's texts", true, {"26010101.in+"}, "egc.idx", {},
         {"26010101.in", "26010101.in.unindexed~"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = c.inEgc ? egc : inbox;
        Make(inbox, {}, "in.idx", {});
        Make(egc, {}, "egc.idx", {});
        Make(folder, c.files, c.index, c.indexed);
        const QByteArray index = c.index[0] ? Bytes(folder + "/" + c.index) : QByteArray();
        QFile::remove(platform.DataFolder() + "/ErrorLog.txt");

        Start();

        QStringList after = Files(folder);
        after.removeAll(c.index);
        QStringList expected = c.after;
        after.sort();
        expected.sort();
        EXPECT_EQ(after, expected);
        if (c.index[0]) {
            EXPECT_EQ(Bytes(folder + "/" + c.index), index) << "nothing is indexed by the look";
        } else {
            EXPECT_FALSE(QFileInfo::exists(folder + "/in.idx")) << "no index is made";
        }
        const QStringList boxes = DrainErrorQueue(f);
        ASSERT_EQ(boxes.size(), c.told.isEmpty() ? 0 : 1);
        const QString log = ErrorLogText();
        for (const QString& name : c.told) {
            EXPECT_TRUE(boxes[0].contains(folder + "/" + name)) << boxes[0].toStdString();
            EXPECT_TRUE(log.contains("In no index line, kept: " + folder + "/" + name)) << log.toStdString();
        }
        for (const QString& name : c.removed) {
            EXPECT_TRUE(log.contains(folder + "/" + name)) << log.toStdString();
        }
        if (c.told.isEmpty() && c.removed.isEmpty()) {
            EXPECT_EQ(log, "");
        }
    }
}

TEST_F(UnindexedFilesAtStart, TheBoxNamesTenFilesAndTheLogAll) {
    QStringList files;
    for (int i = 10; i < 22; ++i) files << "260101" + QString::number(i) + ".in";
    Make(inbox, files, "in.idx", {});
    Make(egc, {}, "egc.idx", {});
    Start();
    const QStringList boxes = DrainErrorQueue(f);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0],
              "These stored texts are named in no index, so the program does not show them. They are kept, since the "
              "transceiver may no longer hold them: " +
                  QStringList(files.mid(0, 10)).replaceInStrings(QRegularExpression("^"), inbox + "/").join(", ") +
                  ", ...");
    EXPECT_TRUE(ErrorLogText().contains(inbox + "/26010121.in\r\n")) << "every file is in the log";
    EXPECT_EQ(Files(inbox).size(), 13) << "all kept";
}

// An index that cannot be read cannot tell an unindexed file from an indexed one: the folder is
// left as it is, the other folder is still looked through, and the failure goes to the log.
TEST_F(UnindexedFilesAtStart, AFolderWhoseIndexCannotBeReadIsLeftAlone) {
    Make(inbox, {"26010101.in+", "26010102.in"}, "", {});
    ASSERT_TRUE(QDir(inbox).mkdir("in.idx"));
    Make(egc, {"26010101.egc+"}, "egc.idx", {});
    Start();
    EXPECT_EQ(Files(inbox), (QStringList{"26010101.in", "26010101.in.unindexed~", "26010102.in"}));
    EXPECT_EQ(Files(egc), QStringList{"egc.idx"});
    EXPECT_TRUE(DrainErrorQueue(f).isEmpty());
    EXPECT_TRUE(ErrorLogText().contains("(RecoverUnindexedFiles) Error '70': Permission denied. " + inbox +
                                        "/in.idx"))
        << ErrorLogText().toStdString();
}

// Where the inbox and the EGC folder are one, each store's files and marks are judged by its own
// index alone.
TEST_F(UnindexedFilesAtStart, OneFolderForBothStores) {
    f.gEgcDir = inbox;
    Make(inbox, {"26010101.in+", "26010101.egc+", "26010102.in+", "26010102.egc+"}, "in.idx", {"26010101.in"});
    QFile index(inbox + "/egc.idx");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("EGC.007:101:31:3:0:2006-12-31 14:05:28:1234:+M:No:26010102.egc\r\n");
    index.close();
    Start();
    EXPECT_EQ(Files(inbox), (QStringList{"26010101.in", "26010102.egc", "egc.idx", "in.idx"}));
    EXPECT_TRUE(DrainErrorQueue(f).isEmpty());
}

// The start looks once; a second call finds nothing to do and tells nothing twice.
TEST_F(UnindexedFilesAtStart, OncePerStart) {
    Make(inbox, {"26010101.in"}, "in.idx", {});
    Make(egc, {}, "egc.idx", {});
    UnindexedFilesCheck check;
    check.Start(f);
    SettleWrites(f.Writes);
    EXPECT_EQ(DrainErrorQueue(f).size(), 1);
    check.Start(f);
    EXPECT_FALSE(check.Pending());
    SettleWrites(f.Writes);
    EXPECT_TRUE(DrainErrorQueue(f).isEmpty());
}

}  // namespace
