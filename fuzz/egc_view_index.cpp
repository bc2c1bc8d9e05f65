// "egc.idx" as the EGC view reads it: every line fills a grid row or none, and marking read or deleting a file
// that no line names leaves every byte as it was, in the file and in its owner's copy.
#include "FuzzWorld.h"
#include "egc/EgcIndexLine.h"
#include "foundation/DataFileText.h"
#include "messages/MessageIndexMark.h"
#include "messages/IndexFolder.h"
#include "messages/MessageFileNames.h"
#include "platform/BackgroundWriter.h"

#include <QCoreApplication>

TIDEPOST_FUZZ_START_QT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tidepost;
    fuzz::FuzzWorld w;
    const QByteArray index(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString folder = w.platform.DataFolder() + "/egc";
    w.WriteFile("egc/egc.idx", data, size);

    for (const QString& line : SplitFileLines(w.f.Os.Codec.Decode(index))) {
        (void)EgcRowFromIndexLine(line);
        for (const QString& part : line.split(u':')) (void)ReadEgcCode(part);
    }

    const QString absent = QStringLiteral("zz%1.egc").arg(qHash(index) % 1000000, 6, 10, QChar('0'));
    if (index.contains(absent.toLatin1())) return 0;
    MessageFileCounters given;
    IndexFolder store(w.f, given, StoreFolderRules::Egc([&folder] { return folder; }));
    const auto settle = [&] {
        w.f.Writes.WaitForAll();
        QCoreApplication::sendPostedEvents();
    };
    store.Load();
    settle();
    store.Mark(ReadMark::Read, absent, nullptr, {});
    settle();
    if (w.platform.ReadDataFile("egc/egc.idx") != index) fuzz::Broken("marking an absent file read changed egc.idx");
    store.Remove(absent, nullptr, {});
    settle();
    if (w.platform.ReadDataFile("egc/egc.idx") != index) fuzz::Broken("deleting an absent file changed egc.idx");
    if (store.Index() != index) fuzz::Broken("the owner's copy of egc.idx is not the file");
    return 0;
}
