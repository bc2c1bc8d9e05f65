// "Tidepost.uploads" beside the outbox log, the uploads a former run may have left in the
// transceiver's memory, read at the start: whatever the file holds, the start sends the
// transceiver nothing but "delete" and a plain twelve-character name of it, each name once, and
// the list it writes back reads as the names it kept.
#include <QSet>

#include "FuzzWorld.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "messages/OutboxRecovery.h"
#include "messages/UploadedNames.h"
#include "support/SettleWrites.h"

TIDEPOST_FUZZ_START_QT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tidepost;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList names = ReadUploadedNames(input);
    QSet<QString> seen;
    for (const QString& name : names) {
        if (!IsUploadedName(name)) fuzz::Broken("a name read that is no plain transceiver file name");
        if (seen.contains(name.toCaseFolded())) fuzz::Broken("a name read twice");
        seen.insert(name.toCaseFolded());
    }
    if (ReadUploadedNames(UploadedNamesText(names)) != names) fuzz::Broken("the names do not read back as written");

    fuzz::FuzzWorld w;
    Link link{w.f};
    Messages m{w.f, link};
    w.UseSentItemsFolder();
    w.WriteFile("sent items/Tidepost.uploads", data, size);
    w.WriteFile("sent items/OUT.IDX", nullptr, 0);
    ClearOutboxAtStartUp(m);
    m.SentItems.Load();
    test::SettleWrites(w.f.Writes);

    // Every name the file held is asked to be deleted, as nothing in the log names it; nothing else.
    const QStringList queued = link.Dialogue.CommandQueue.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (queued.size() != names.size()) fuzz::Broken("not one delete for each name listed");
    for (const QString& line : queued) {
        if (!line.startsWith(QLatin1String("delete ")) || !IsUploadedName(line.mid(7)))
            fuzz::Broken("the start queued something other than the delete of a plain name");
    }
    // Until the transceiver answers, the names stay listed, and no new sent item takes one.
    if (ReadUploadedNames(w.platform.ReadDataFile("sent items/Tidepost.uploads")) != names && !names.isEmpty())
        fuzz::Broken("the list written back is not the names kept");
    for (const QString& name : names)
        if (!m.SentItems.HasFile(name)) fuzz::Broken("a listed name counts as free");
    return 0;
}
