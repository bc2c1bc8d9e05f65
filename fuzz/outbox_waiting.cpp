// The file that keeps delivery status changes the log of sent items could not take when the
// program ended, read at the next start: a file is refused whole or read into changes that write
// back as a file reading the same, and the start writes to the log only the lines those changes
// name, each as they want it, and each a change of its own sent item's reference and status
// alone. "@LOG@" in the input stands for the path of this input's log.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "FuzzWorld.h"
#include "foundation/IndexLines.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "messages/OutboxWaitingChanges.h"
#include "messages/cOutBox.h"
#include "support/SettleWrites.h"
#include "platform/QtSettingsStore.h"

TIDEPOST_FUZZ_START_QT

namespace {

constexpr qsizetype kReferenceField = 7;
constexpr qsizetype kStatusField = 8;

const QByteArray kLog = "12070301.out;a@b.example;102;E-Mail 7 Bit;12-07-03;09:05; 12;<None>;Initiated;0;0;0;0;03;07;09;"
                        "05;Alice;;;Hello\r\n"
                        "12070302.out;a@b.example;102;E-Mail 7 Bit;12-07-03;09:06; 12;OUT.021;Sending;0;0;0;0;03;07;09;"
                        "06;Bob;;;Hi\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tidepost;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        OutboxWaitingChanges kept;
        if (kept.ReadKeepingText(input)) {
            const QByteArray written = kept.KeepingText();
            OutboxWaitingChanges again;
            if (!written.isEmpty() && (!again.ReadKeepingText(written) || again.KeepingText() != written))
                fuzz::Broken("changes read from a keeping file do not read back as they were written");
        } else if (!kept.IsEmpty()) {
            fuzz::Broken("a refused keeping file left changes");
        }
    }

    fuzz::FuzzWorld w;
    QTemporaryDir config;
    QtSettingsStore store(config.path());
    w.platform.Os.Settings = &store;
    Link link{w.f};
    Messages m{w.f, link};
    const QString folder = w.platform.DataFolder() + "/sent items/";
    QDir().mkpath(folder);
    w.f.gOutboxDir = folder;
    w.f.gIniEntries.Loaded = true;
    w.f.gIniEntries.LoadTried = true;
    w.f.gIniEntries.Items = {{"[outbox]", folder}};
    const QString logPath = folder + "OUT.IDX";
    w.WriteFile("sent items/OUT.IDX", reinterpret_cast<const std::uint8_t*>(kLog.constData()),
                static_cast<std::size_t>(kLog.size()));
    QByteArray text = input;
    text.replace("@LOG@", logPath.toUtf8().toPercentEncoding("/"));
    cOutBox& outBox = GetOutBox(m);
    {
        QFile file(outBox.KeepingFile());
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) return 0;
    }
    OutboxWaitingChanges kept;
    std::set<QByteArray> wanted;
    if (kept.ReadKeepingText(text))
        for (const QString& path : kept.Logs())
            for (const OutboxWaitingChanges::Line& line : kept.Lines(path)) wanted.insert(line.Changed);

    outBox.RestoreKeptChanges();
    // The changes reach the log once its owner has read it, on its writer.
    test::SettleWrites(w.f.Writes);

    const IndexLines before{kLog};
    const IndexLines after{w.platform.ReadDataFile("sent items/OUT.IDX")};
    if (after.Count() != before.Count()) fuzz::Broken("the start changed the number of lines of the log");
    for (int i = 0; i < before.Count(); ++i) {
        if (after.Text(i) == before.Text(i)) continue;
        if (!wanted.count(after.Text(i).toByteArray())) fuzz::Broken("the start wrote a line no kept change wants");
        // Latin-1 keeps each byte as one character: the fields compare byte for byte.
        const QString was = QString::fromLatin1(before.Text(i));
        const QString now = QString::fromLatin1(after.Text(i));
        const OutboxFields wasFields = SplitOutboxLine(was);
        const OutboxFields nowFields = SplitOutboxLine(now);
        if (nowFields.size() != wasFields.size()) fuzz::Broken("the start changed the number of fields of a line");
        for (qsizetype k = 0; k < nowFields.size(); ++k)
            if (k != kReferenceField && k != kStatusField && nowFields[k] != wasFields[k])
                fuzz::Broken("the start changed a field of a line other than its reference and status");
    }
    return 0;
}
