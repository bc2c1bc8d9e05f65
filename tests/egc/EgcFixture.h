#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <algorithm>

#include "egc/Egc.h"
#include "egc/IEgcView.h"
#include "foundation/IniFile.h"
#include "link/CommandQueue.h"
#include "link/DispatchReply.h"
#include "link/Link.h"
#include "messages/IEgcAlarm.h"
#include "messages/MessageHandlers.h"
#include "messages/Messages.h"
#include "support/FakeLinkWindow.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"
#include "support/WindowThreadDiskUse.h"
#include "support/TestPlatform.h"

namespace tidepost::test {

struct FakeEgcView : IEgcView {
    void AddEgcRow(const QString& indexLine) override { Rows.append(indexLine); }
    bool IsEgcViewShown() const override { return Shown; }
    void ReloadEgcView() override { ++Reloads; }
    QStringList Rows;
    bool Shown = false;
    int Reloads = 0;
};

struct FakeEgcAlarm : IEgcAlarm {
    void RaiseEgcAlarm() override { ++Raised; }
    int Raised = 0;
};

// One EGC as the transceiver lists and logs it.
struct EgcSpec {
    int Number = 7;
    int Les = 101;
    int Service = 31;
    int Priority = 0;
    int Language = 0;
    QString Date = "06-12-31";  // as listed and logged
    QString Time = "14:05";
    int Size = 512;
    int Ref = 1234;
    QString Routing = "+M";
    QString Name() const { return "EGC." + QString::number(Number).rightJustified(3, '0'); }
};

// The EGC area on a link with the fake main window, an EGC folder in the data folder, and the
// line end after an echo learnt as CR LF. Replies are built as the transceiver's shell sends them.
struct EgcFixture : ::testing::Test {
    TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    Messages m{f, link};
    Egc e{f, link, m};
    FakeLinkWindow window;
    FakeEgcView view;
    FakeEgcAlarm alarm;
    QString folder;
    const QString prompt = "can0:/$ ";

    EgcFixture() {
        f.gConfiguration.DataPath = platform.DataFolder();
        folder = platform.DataFolder() + "/egc";
        QDir().mkpath(folder);
        f.gEgcDir = folder;
        link.Windows.Window = &window;
        link.Dialogue.EchoTerminator = "\r\n";
        link.Dialogue.EchoTerminatorLength = 2;
        link.Dialogue.CurrentPrompt = prompt;
        RegisterMessageHandlers(m);
        RegisterEgcHandlers(e);
        e.EgcView = &view;
        e.EgcAlarm = &alarm;
        ReadIniFile(f);
        // The EGC folder's owner reads it, as at the start; the default settings file of a first
        // start is on the disk before the test's writes.
        LoadStoreFolders(m);
        m.RemoteConfig.Seen.Load();
        SettleWrites(f.Writes);
    }
    // Every fixture built on this one has done its start (the data folder laid out, the stores'
    // first reads handed to their owners): from here on the window thread never touches the data
    // folder. A fixture that has a SetUp of its own calls this one at its end.
    void SetUp() override { platform.ArmDiskGuard(); }

    // A whole reply through the dispatch, as the engine hands it over: the reply to the command
    // line it sent last, whose echo the reply begins with.
    void Dispatch(const QString& reply) {
        link.Dialogue.LastCommandSent = reply.section(QRegularExpression("[\r\n]"), 0, 0);
        link.Dialogue.ReplyBuffer = reply;
        link.Dialogue.DialogueState = 2;
        // A reply handler, and the outcomes of the writes it hands over, never touch the data disk:
        // a disk that stops answering would stop the dialogue with them.
        WindowThreadDiskUse window(platform.DataFolder());
        DispatchReply(link);
        // A stored EGC's row and delete follow the flushes of its file and index line.
        if (finishStores) SettleWrites(f.Writes);
        EXPECT_TRUE(window.Uses().isEmpty()) << "the data disk was used on the window thread:\n"
                                             << window.Uses().join("\n").toStdString();
    }
    // Whether Dispatch waits for the stored EGCs' files to reach the disk and finishes their stores.
    bool finishStores = true;

    // "ls EGC.*" in the layout with " bytes free" (1) or the wide one (2).
    QString Listing(const QList<EgcSpec>& egcs, int layout = 1) const {
        QString r = "ls EGC.*\r\n";
        if (layout == 1) {
            r += "Name     Num     Size  Date      Time\r\n";
            for (const EgcSpec& s : egcs)
                r += QString("EGC").leftJustified(8) + "." + s.Name().mid(4) + QString(5, ' ') +
                     QString::number(s.Size).rightJustified(5) + "  " + s.Date + "  " + s.Time + "\r\n";
            r += "   1843200 bytes free\r\n";
        } else {
            r += "Directory of EGC.*\r\n";
            for (const EgcSpec& s : egcs)
                r += s.Name().leftJustified(36) + s.Date + "  " + s.Time + QString::number(s.Size) + " bytes\r\n";
        }
        return r + prompt;
    }
    static QString LogLine(const EgcSpec& s) {
        return QString("%1 %2 %3 %4 %5 %6 %7 %8 0 0 %9 %10")
            .arg(s.Les).arg(s.Service).arg(s.Priority).arg(s.Language)
            .arg(s.Date, s.Time).arg(s.Size).arg(s.Ref).arg(s.Routing, s.Name());
    }
    QString Log(const QList<EgcSpec>& egcs) const {
        QString r = "st -e\r\nLES Svc P L Date Time Size Ref A B Routing File\r\n";
        for (const EgcSpec& s : egcs) r += LogLine(s) + "\r\n";
        return r + prompt;
    }
    // The fetch reply: the echo, two lines, the text and the prompt.
    QString Fetched(const EgcSpec& s, const QString& text, const QString& options = " -b -k") const {
        return "ty " + s.Name() + options + "\r\nEGC " + s.Name() + "\r\nLES " + QString::number(s.Les) + "\r\n" +
               text + prompt;
    }
    static QString Text(int size) {
        QString t;
        while (t.size() < size) t += "SECURITE NAVAREA I 123/06 ";
        return t.left(size);
    }

    // A whole download up to the fetches: the listing and the log, the fetches left queued.
    void ListAndLog(const QList<EgcSpec>& egcs, int layout = 1) {
        Dispatch(Listing(egcs, layout));
        TakeQueued("st -e");
        Dispatch(Log(egcs));
    }
    // Removes one queued line equal to `command`; false when it was not queued.
    bool TakeQueued(const QString& command) {
        QStringList lines = link.Dialogue.CommandQueue.split("\r\n");
        const qsizetype at = lines.indexOf(command);
        if (at < 0) return false;
        lines.removeAt(at);
        link.Dialogue.CommandQueue = lines.join("\r\n");
        return true;
    }
    QStringList Queued() const {
        QStringList lines = link.Dialogue.CommandQueue.split("\r\n", Qt::SkipEmptyParts);
        return lines;
    }

    QString Today() const { return platform.Clock.Now().toString("yyMMdd"); }
    QString Disk(int counter) const { return Today() + QString::number(counter).rightJustified(2, '0') + ".egc"; }
    QByteArray EgcFile(const QString& name) const {
        QFile file(folder + "/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList EgcFiles() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }
    // The files of the EGC folder but its index: the EGCs stored.
    QStringList StoredFiles() const {
        QStringList files = EgcFiles();
        files.removeAll("egc.idx");
        return files;
    }
    // Files laid in the folder as an earlier run left them: the folder's owner reads it again, as
    // at the start.
    void WriteIndex(const QByteArray& bytes) {
        {
            QFile file(folder + "/egc.idx");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        ReadFolder();
    }
    void WriteEgcFile(const QString& name, const QByteArray& bytes = "text") {
        {
            QFile file(folder + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        ReadFolder();
    }
    void ReadFolder() {
        m.EgcStore.Reload();
        SettleWrites(f.Writes);
    }
    // The EGC folder emptied (made anew), and read so by its owner.
    void FreshFolder() {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        ReadFolder();
    }
    // The inbox laid by the test is read by its owner, as at the start.
    void ReadInbox() {
        m.InboxStore.Reload();
        SettleWrites(f.Writes);
    }
    // The bytes of the files in the EGC folder.
    qint64 FolderBytes() const {
        qint64 bytes = 0;
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) bytes += file.size();
        return bytes;
    }
    // A disk that other files fill up to `room` bytes short of full: its free space is what the
    // EGC folder's files leave of those, read again at each question.
    void DiskWithRoom(qint64 room) {
        platform.Disk.OnAsked = [this, room] { platform.Disk.Bytes = std::max<qint64>(room - FolderBytes(), 0); };
    }
    QStringList IndexLines() const {
        QStringList lines = QString::fromLatin1(EgcFile("egc.idx")).split("\r\n");
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }
    QStringList TakeBoxes() { return DrainErrorQueue(f); }
    QString ErrorLogText() const { return QString::fromLatin1(platform.ReadDataFile("ErrorLog.txt")); }
    bool DownloadEnded() const { return !f.gSession.ProcessingEgcs() && !window.TimerOn("EGCTimer"); }
    void SetVersions(int cpuMajor, int cpuMinor, int tcuMajor, int tcuMinor) {
        f.gConfiguration.SetMinicSwVersion(cpuMajor, cpuMinor);
        f.gConfiguration.SetTcuSwVersion(tcuMajor, tcuMinor);
    }
};

}  // namespace tidepost::test
