// egc.idx: any index is read by the EGC view's row reader, by the already-stored test of a fetched
// EGC and by the store's upkeep; removing one EGC keeps every other line byte for byte, a repair
// never loses a line, and the owner's copy in memory is the file after each of them.
#include <QDir>
#include <QFile>

#include "FuzzWorld.h"
#include "egc/Egc.h"
#include "egc/EgcIndexLine.h"
#include "egc/EgcStore.h"
#include "foundation/DataFileText.h"
#include "link/Link.h"
#include "messages/Messages.h"

#include <QCoreApplication>

TIDEPOST_FUZZ_START_QT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tidepost;
    fuzz::FuzzWorld w;
    Link link{w.f};
    Messages m{w.f, link};
    Egc egc{w.f, link, m};
    w.f.gEgcDir = w.platform.DataFolder() + "/egc";
    QDir().mkpath(w.f.gEgcDir);
    const QString index = w.WriteFile("egc/egc.idx", data, size);
    const QByteArray before(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto settle = [&] {
        w.f.Writes.WaitForAll();
        QCoreApplication::sendPostedEvents();
        if (m.EgcStore.Loaded() && m.EgcStore.Index() != w.platform.ReadDataFile("egc/egc.idx"))
            fuzz::Broken("the owner's copy of egc.idx is not the file");
    };
    m.EgcStore.Load();
    settle();

    const QList<QByteArray> lines = SplitKeepingEnds(before);
    for (const QByteArray& line : lines) {
        const QByteArray end = LineEndOf(line);
        const auto row = EgcRowFromIndexLine(QString::fromLatin1(line.left(line.size() - end.size())));
        if (row && row->Cells.size() != 10) fuzz::Broken("an EGC row without its ten cells");
    }
    for (quint8 priority = 0; priority <= 3; ++priority) {
        const QString oldest = egc.gEGC.FindOldestEGC(priority, false);
        if (oldest.isEmpty()) continue;
        egc.gEGC.DeleteEGC(oldest);
        settle();  // the index's rewrite is the writer's
        QFile file(index);
        if (!file.open(QIODevice::ReadOnly)) fuzz::Broken("egc.idx is gone after a delete");
        const QList<QByteArray> after = SplitKeepingEnds(file.readAll());
        if (after.size() >= lines.size()) fuzz::Broken("the oldest EGC's line was not removed");
        break;
    }
    egc.gEGC.RepairEgcLog();
    settle();
    if (QDir(w.f.gEgcDir).exists("egc.tmp") || QDir(w.f.gEgcDir).exists("EGC.BAK"))
        fuzz::Broken("a staging copy of egc.idx was left behind");
    // The already-stored test of a fetched EGC reads whatever index there is, and finds a line the
    // store has just appended.
    const EgcLogEntry record{101, 31, 3, 0, "2006-12-31", "14:05", 512, -1, 0, 0, "+M", "EGC.007"};
    (void)IsInEgcIndex(egc, record);
    IndexFolder::Text text;
    text.Content = "text";
    text.Label = record.FileName;
    text.LineOf = [&w, record](const QString& name) { return w.f.Os.Codec.Encode(EgcIndexLineText(record, name)); };
    if (!m.EgcStore.Keep(text, nullptr, {}).isEmpty() && !IsInEgcIndex(egc, record))
        fuzz::Broken("an EGC just handed to its store is not found in egc.idx");
    settle();
    return 0;
}
