// An EGC deleted in the EGC view while its removal waits for a slow disk, then new EGCs stored on a
// disk so full that the second needs room: the freed name goes to no new EGC until the removal is
// on the disk, the clean-up takes only EGCs the index still holds (never a new EGC's file), and
// nothing is told as failed.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <gtest/gtest.h>

#include "FolderViewsFixture.h"
#include "egc/Egc.h"
#include "foundation/IniFile.h"
#include "sim/SimShell.h"
#include "support/HungFolder.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

// The EGC view over a folder of four stored EGCs, the EGC area storing what the simulated
// transceiver's shell answers to each fetch.
struct EgcDeleteThenStore : FolderViewsFixture {
    Egc e{f, link, m};
    sim::SimShell shell;
    QString today;

    EgcDeleteThenStore() {
        link.Dialogue.CurrentPrompt = shell.Prompt;
        RegisterEgcHandlers(e);
        e.EgcView = &views;
        ReadIniFile(f);
        today = platform.Clock.Now().toString("yyMMdd");
    }
    QString Disk(int counter) const { return today + QString::number(counter).rightJustified(2, '0') + ".egc"; }
    static QByteArray Line(const QString& file, int priority, const QString& when, int size) {
        return ("EGC.1" + QString::number(priority) + "0:101:31:" + QString::number(priority) + ":0:" + when + ":" +
                QString::number(size) + ":1:+M:No:" + file + "\r\n")
            .toLatin1();
    }
    // The bytes of the files in the EGC folder.
    qint64 FolderBytes() const {
        qint64 bytes = 0;
        for (const QFileInfo& file : QDir(egcDir).entryInfoList(QDir::Files)) bytes += file.size();
        return bytes;
    }
    void AddEgc(int number, int size) {
        sim::SimEgc egc;
        egc.Number = number;
        egc.Received = QDateTime(QDate(2006, 12, 31), QTime(14, number), Qt::UTC);
        egc.Text = QString("SECURITE %1 ").arg(number).leftJustified(size, 'x');
        ASSERT_TRUE(shell.EgcStore.Add(egc));
    }
    // One download: the listing, the log, and every fetch it queued, each answered by the shell.
    void Download() {
        f.gSession.SetProcessingEgcs(false);
        Dispatch(shell.ReplyTo("ls EGC.*"));
        QStringList lines = link.Dialogue.CommandQueue.split("\r\n", Qt::SkipEmptyParts);
        while (lines.removeOne("st -e")) {
            link.Dialogue.CommandQueue = lines.join("\r\n") + (lines.isEmpty() ? "" : "\r\n");
            Dispatch(shell.ReplyTo("st -e"));
            lines = link.Dialogue.CommandQueue.split("\r\n", Qt::SkipEmptyParts);
        }
        for (const QString& line : lines)
            if (line.startsWith("ty EGC.")) {
                link.Dialogue.CommandQueue.remove(line + "\r\n");
                Dispatch(shell.ReplyTo(line));
            }
    }
    QStringList Rows() const {
        QStringList rows = Column(*egc, 0);
        rows.sort();
        return rows;
    }
    QStringList Files() const {
        QStringList files = QDir(egcDir).entryList(QDir::Files, QDir::Name);
        files.removeAll("egc.idx");
        return files;
    }
    QStringList IndexedFiles() const {
        QStringList files;
        for (const QByteArray& line : ReadEgc("egc.idx").split('\n'))
            if (!line.trimmed().isEmpty()) files.append(QString::fromLatin1(line.trimmed()).section(':', 11));
        files.sort();
        return files;
    }
};

TEST_F(EgcDeleteThenStore, TheFreedNameAndTheCleanUpNeverReachANewEgc) {
    struct Case {
        const char* what;
        bool removalWaits;  // the new EGCs arrive while the view's removal waits for the disk
        int firstNewCounter;
    };
    const Case cases[] = {
        {"the new EGCs arrive while the removal waits for the disk", true, 2},
        {"the new EGCs arrive once the removal is on the disk", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(egcDir).removeRecursively();
        QDir().mkpath(egcDir);
        platform.Disk.OnAsked = nullptr;
        platform.Disk.Bytes = 1LL << 30;
        link.Dialogue.CommandQueue.clear();
        shell.EgcStore = {};
        SetIniValue(f, "[LastEgcNumber]", "", false);
        SetIniValue(f, "[LastEgcDate]", "", false);
        // The deleted one is today's first name and the oldest routine EGC: the first a clean-up
        // would take, were its line still there.
        const QString deleted = Disk(1);
        WriteEgc(deleted, QByteArray(100, 'd'));
        WriteEgc("old-a.egc", QByteArray(10000, 'a'));
        WriteEgc("old-b.egc", QByteArray(10000, 'b'));
        WriteEgc("distress.egc", QByteArray(10000, 'm'));
        WriteEgc("egc.idx", Line(deleted, 0, "2006-12-01 10:00", 100) +
                                Line("old-a.egc", 0, "2006-12-02 10:00", 10000) +
                                Line("old-b.egc", 0, "2006-12-03 10:00", 10000) +
                                Line("distress.egc", 3, "2006-11-01 10:00", 10000));
        views.EGCButton_Click();
        egc->show();
        ASSERT_TRUE(views.IsEgcViewShown());
        ASSERT_EQ(Rows().size(), 4);
        DrainErrorQueue(f);

        // The disk holds room for the first new EGC and not for the second, whose store must
        // delete one stored EGC: other files fill it up to the EGC folder's bytes now and a little
        // more than one store takes (2,000 bytes, its line and the margin).
        const qint64 limit = FolderBytes() + 19500;
        platform.Disk.OnAsked = [this, limit] { platform.Disk.Bytes = std::max<qint64>(limit - FolderBytes(), 0); };

        std::optional<HungFolder> hung;
        hung.emplace(egcDir);
        WindowThreadDiskUse window(platform.DataFolder());
        egc->SetRow(egc->FindRow(0, deleted));
        egc->SetRowSel(egc->Row());
        platform.Boxes.Answer(MsgAnswer::Yes);
        views.EGCDelete_Click();
        EXPECT_LT(egc->FindRow(0, deleted), 1) << "the row goes at once";
        ASSERT_TRUE(hung->WaitUntilHolding()) << "the removal waits for the disk";
        EXPECT_TRUE(m.EgcStore.HasFile(deleted)) << "its name is not free while its removal waits";
        if (!c.removalWaits) {
            hung->Answer();
            SettleWrites(f.Writes);
            hung.reset();
            EXPECT_FALSE(m.EgcStore.HasFile(deleted)) << "free once the removal is on the disk";
        }

        AddEgc(7, 2000);
        AddEgc(8, 2000);
        settleWrites = !c.removalWaits;
        Download();
        const QString first = Disk(c.firstNewCounter), second = Disk(c.firstNewCounter + 1);
        EXPECT_TRUE(m.EgcStore.Index().contains(":" + first.toLatin1() + "\r\n")) << m.EgcStore.Index().toStdString();
        EXPECT_TRUE(m.EgcStore.Index().contains(":" + second.toLatin1() + "\r\n"));
        if (hung) {
            EXPECT_NE(first, deleted);
            EXPECT_TRUE(Files().contains(deleted)) << "the disk has not answered yet";
            hung->Answer();
            SettleWrites(f.Writes);
            hung.reset();
        }
        settleWrites = true;

        // The second store's room took the oldest routine EGC the index held: not the one the
        // view deleted, nor the first new one.
        EXPECT_EQ(ReadEgc(first), QByteArray("SECURITE 7 ").leftJustified(2000, 'x'));
        EXPECT_EQ(ReadEgc(second), QByteArray("SECURITE 8 ").leftJustified(2000, 'x'));
        QStringList stored{"distress.egc", "old-b.egc", first, second};
        stored.sort();
        EXPECT_EQ(Files(), stored) << Files().join(" ").toStdString();
        EXPECT_EQ(IndexedFiles(), stored) << IndexedFiles().join(" ").toStdString();
        EXPECT_EQ(Rows(), stored) << "the view shows what the folder holds: " << Rows().join(" ").toStdString();
        EXPECT_EQ(link.Dialogue.CommandQueue.split("\r\n", Qt::SkipEmptyParts),
                  (QStringList{"delete EGC.007", "delete EGC.008"}));
        EXPECT_EQ(DrainErrorQueue(f), QStringList{});
        EXPECT_FALSE(ErrorLogText().contains("Error")) << ErrorLogText().toStdString();
        EXPECT_EQ(window.Uses(), QStringList{});
        egc->hide();
    }
}

}  // namespace
