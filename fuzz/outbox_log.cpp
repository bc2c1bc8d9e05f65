// "OUT.IDX", the outbox log: any log fills the sent-items grid, the view's load goes to its worker
// exactly when the log has more lines than it loads at once, and a status change for a file no
// line names leaves every byte of the log as it was.
#include <QFile>

#include "FuzzWorld.h"
#include "foundation/IndexLines.h"
#include "foundation/RuntimeError.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "messages/SentItemsGrid.h"
#include "messages/cOutBox.h"
#include "support/FakeFlexGrid.h"
#include "support/SettleWrites.h"

TIDEPOST_FUZZ_START_QT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tidepost;
    fuzz::FuzzWorld w;
    Link link{w.f};
    Messages m{w.f, link};
    test::FakeFlexGrid grid;
    m.OutboxMSGrid = &grid;
    w.UseSentItemsFolder();
    const QByteArray log(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    w.WriteFile("sent items/OUT.IDX", data, size);
    // The folder's owner reads it first, on its writer, as at a start.
    m.SentItems.Reload();
    test::SettleWrites(w.f.Writes);
    SentItemsLoad& load = GetSentItemsLoad(m);
    load.BackgroundLines = static_cast<int>(size % 7);
    try {
        load.Start({});
        if (load.Pending() != (IndexLines(log).Count() > load.BackgroundLines))
            fuzz::Broken("the sent-items load's choice of the worker missed the log's lines");
        LoadSentItemsGrid(m);
    } catch (const RuntimeError&) {
        return 0;  // reported to the operator by the caller's guard
    }
    const QString absent = QStringLiteral("ZZ%1.TXT").arg(qHash(log) % 1000000, 6, 10, QChar('0'));
    if (!log.contains(absent.toLatin1()) && GetOutBox(m).UpdateOutBoxFile(absent, "123", "Sending", true) == 0 &&
        w.platform.ReadDataFile("sent items/OUT.IDX") != log)
        fuzz::Broken("a status change that matched no line changed the outbox log");
    GetOutBox(m).UpdateOutBox("", "123", "", "", "Delivered", true);
    test::SettleWrites(w.f.Writes);
    return 0;
}
