#pragma once
// One EGC store over a temporary data folder as the EGC fetch writes it: the foundation, the link
// (its window a fake) and the EGC area over the folder "egc", its index spelt as asked; the
// benchmarks write the index and files they need.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "BigStores.h"
#include "egc/Egc.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "platform/IDiskSpace.h"
#include "platform/QtSettingsStore.h"
#include "platform/SystemClock.h"
#include "support/FakeLinkWindow.h"
#include "support/SettleWrites.h"

namespace tidepost::bench {

inline const QString kEgcPrompt = QStringLiteral("can0:/$ ");

// Full for the first `LowReads` reads, then plenty: a store reads it once, on the writer, before it
// makes room.
struct ShrinkingDisk : IDiskSpace {
    qint64 FreeBytes(const QString&) const override { return Reads++ < LowReads ? 0 : 1024LL * 1024 * 1024; }
    mutable int Reads = 0;
    int LowReads = 0;
};

struct EgcStoreWorld {
    QTemporaryDir data;
    QtSettingsStore settings{data.path() + "/config"};
    SystemClock clock;
    ShrinkingDisk disk;
    Platform os;
    std::unique_ptr<Foundation> f;
    std::unique_ptr<Link> link;
    std::unique_ptr<Messages> m;
    std::unique_ptr<Egc> e;
    test::FakeLinkWindow window;
    QString indexName;
    QString dir;

    explicit EgcStoreWorld(IndexSpelling spelling = IndexSpelling::Small)
        : indexName(EgcIndexName(spelling)) {
        os.Settings = &settings;
        os.Clock = &clock;
        os.Disk = &disk;
        f = std::make_unique<Foundation>(os);
        f->gConfiguration.DataPath = data.path();
        dir = data.path() + "/egc";
        QDir().mkpath(dir);
        f->gEgcDir = dir;
        link = std::make_unique<Link>(*f);
        link->Windows.Window = &window;
        link->Dialogue.EchoTerminator = "\r\n";
        link->Dialogue.EchoTerminatorLength = 2;
        link->Dialogue.CurrentPrompt = kEgcPrompt;
        m = std::make_unique<Messages>(*f, *link);
        e = std::make_unique<Egc>(*f, *link, *m);
        RegisterEgcHandlers(*e);
        ReadIniFile(*f);
    }
    QString IndexPath() const { return dir + "/" + indexName; }
    // The EGC files of the first `count` index lines.
    void WriteFiles(int count = kStoreLines, QByteArrayView content = {}) const {
        WriteMessageFiles(dir, EgcFileName, count, content);
    }
    void WriteIndex(const QByteArray& text) const {
        QFile file(IndexPath());
        if (file.open(QIODevice::WriteOnly)) file.write(text);
    }
    // The EGC folder as the benchmark laid it, read by its owner as at the start: the store keeps
    // nothing before its owner has read its folder.
    void ReadFolder() {
        m->EgcStore.Reload();
        test::SettleWrites(f->Writes);
    }
    void Touch(const QString& name) const {
        QFile file(dir + "/" + name);
        if (file.open(QIODevice::WriteOnly)) file.write("text");
    }
    // The listing and log of EGC.nnn, so that a fetch finds its records.
    void ListAndLog(int number) {
        const QString name = QString("EGC.%1").arg(number, 3, 10, QLatin1Char('0'));
        f->gSession.SetProcessingEgcs(false);
        SetIniValue(*f, "[LastEgcNumber]", "", false);
        e->gEGC.DecodeEGCs("ls EGC.*\r\nEGC     ." + name.mid(4) + "        12  06-12-31  14:05\r\n  9 bytes free\r\n" +
                           kEgcPrompt);
        e->gEGC.DecodeEgcLog("st -e\r\n101 31 0 0 06-12-31 14:05 12 1234 0 0 +M " + name + "\r\n" + kEgcPrompt);
        link->Dialogue.CommandQueue.clear();
    }
    QString Fetched(int number) const {
        const QString name = QString("EGC.%1").arg(number, 3, 10, QLatin1Char('0'));
        return "ty " + name + " -b -k\r\nFile " + name + "\r\nFrom LES 101\r\nSECURITE 12." + kEgcPrompt;
    }
};

}  // namespace tidepost::bench
