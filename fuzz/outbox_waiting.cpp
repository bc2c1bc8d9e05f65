// The files that keep delivery status changes the log of sent items could not take when the
// program ended, read at the next start: the one beside the log and the account's own copy. A
// file is refused whole or read into changes that write back as a file reading the same (the data
// folder it names too), and the start writes to the log only the lines those changes name, each
// as they want it, and each a change of its own sent item's reference and status alone. "@LOG@"
// in the input stands for the path of this input's log, "@DATA@" for its data folder; what follows
// "@ACCOUNT@" is the account's copy, what comes before it the file beside the log.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
        QString dataFolder;
        if (kept.ReadKeepingText(input, &dataFolder)) {
            const QByteArray written = kept.KeepingText(dataFolder);
            OutboxWaitingChanges again;
            QString againFolder;
            if (!written.isEmpty() && (!again.ReadKeepingText(written, &againFolder) || againFolder != dataFolder ||
                                       again.KeepingText(dataFolder) != written))
                fuzz::Broken("changes read from a keeping file do not read back as they were written");
        } else if (!kept.IsEmpty() || !dataFolder.isEmpty()) {
            fuzz::Broken("a refused keeping file left changes");
        }
    }

    fuzz::FuzzWorld w;
    QTemporaryDir config;
    QtSettingsStore store(config.path());
    w.platform.Os.Settings = &store;
    Link link{w.f};
    Messages m{w.f, link};
    const QString folder = w.UseSentItemsFolder();
    const QString logPath = folder + "OUT.IDX";
    w.WriteFile("sent items/OUT.IDX", reinterpret_cast<const std::uint8_t*>(kLog.constData()),
                static_cast<std::size_t>(kLog.size()));
    w.f.gConfiguration.DataPath = w.platform.DataFolder();
    QByteArray text = input;
    text.replace("@LOG@", logPath.toUtf8().toPercentEncoding("/"));
    text.replace("@DATA@", w.platform.DataFolder().toUtf8().toPercentEncoding("/"));
    const qsizetype split = text.indexOf("@ACCOUNT@");
    const QByteArray beside = split < 0 ? text : text.left(split);
    const QByteArray account = split < 0 ? QByteArray() : text.sliced(split + 9);
    cOutBox& outBox = GetOutBox(m);
    const auto lay = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    if (!lay(outBox.KeepingFile(), beside)) return 0;
    if (split >= 0 && !lay(outBox.AccountKeepingFile(), account)) return 0;
    std::set<QByteArray> wanted;
    for (const QByteArray& kept : {beside, account}) {
        OutboxWaitingChanges changes;
        if (changes.ReadKeepingText(kept))
            for (const QString& path : changes.Logs())
                for (const OutboxWaitingChanges::Line& line : changes.Lines(path)) wanted.insert(line.Changed);
    }

    outBox.RestoreKeptChanges();
    // The changes reach the log once its owner has read it on its writer, and the account's copy
    // on the settings store's.
    do {
        store.WaitForWrites();
        test::SettleWrites(w.f.Writes);
        store.WaitForWrites();
        QCoreApplication::sendPostedEvents();
    } while (w.f.Writes.Busy());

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
