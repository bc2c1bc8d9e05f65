/*
 * Builds the sent-items page for the local forms server from the outbox log the program already
 * holds in memory. ReadIndex points an IndexPageTable at that log and describes its layout:
 * separator, field count and which field each column shows. IndexHTML has PageRowOrder pick and
 * sort the rows, and BuildIndexTable writes them as HTML. GetOutBoxMessage waits until the log is
 * loaded, then serves a message file only if the log lists that file's name.
 */
#include <QPointer>

#include "foundation/DataFileText.h"
#include "foundation/ErrorHandling.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/Foundation.h"
#include "foundation/StoreIndexNames.h"
#include "messages/IndexPages.h"
#include "messages/Messages.h"
#include "messages/cOutBox.h"
#include "platform/AnsiCodec.h"

namespace tidepost {

namespace {

// IndexPageTable cuts each log line into this many ";"-separated fields.
constexpr int kFields = 21;
// A page shows the fields 0 to 8 and 17 (To), in columns 0 to 9, To last.
constexpr int kToField = 17;
constexpr int kToColumn = 9;
constexpr int kFileNameColumn = 0;

// The column a page is sorted by.
int SortColumn(int sortBy) {
    // Example: SortBy 1 (address) gives column 9, which shows field 17. SortBy 5 (date) gives
    // column 4. Any unlisted value, such as 0 or 9, falls to the file name column.
    switch (sortBy) {
    case 1: return kToColumn;
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    case 6: return 6;
    case 7: return 7;
    case 8: return 8;
    default: return kFileNameColumn;
    }
}

// The header row's nine titles match the nine cells BuildIndexTable writes for each row, where
// fields 4 and 5 share one cell.
const QString kTableStart = QStringLiteral(
    "<style type=\"text/css\"><!--"
    "A:link { COLOR: black; TEXT-DECORATION: none; font-weight: normal }"
    "A:visited { COLOR: black; TEXT-DECORATION: none; font-weight: normal }"
    "A:active { COLOR: black; TEXT-DECORATION: none }"
    "A:hover { COLOR: blue; TEXT-DECORATION: none; font-weight: none }"
    "--></style><table>"
    "<tr><td><b>File name</b></td><td><b>Address</b></td><td><b>Destination</b></td>"
    "<td><b>LES</b></td><td><b>Language</b></td><td><b>Date</b></td><td><b>Size</b></td>"
    "<td><b>Ref.no.</b></td><td><b>Status</b></td></th></tr>\r\n");

}  // namespace

bool cOutBox::ReadIndex(IndexPageTable& table) {
    table.Separator = ';';
    table.Fields = kFields;
    // The fields 0 to 8, then To.
    table.FieldOfColumn = {0, 1, 2, 3, 4, 5, 6, 7, 8, kToField};
    // Without a folder setting there is no log to list.
    if (m_m.F.gOutboxDir.isEmpty()) return false;
    // The log the program holds serves the page: the folder is never read for it.
    LogFolder& store = m_m.SentItems;
    const IndexLines* log = store.Log();
    if (!log) {
        // Queued: the page is made while the forms server answers a request.
        if (store.Unusable()) {
            Foundation& f = m_m.F;
            const FileError& err = store.LastFailure();
            const QString text = ComposeErrorText(QStringLiteral("cOutBox.ReadIndex"), err.number, err.description);
            QueueMessageBox(f, WithFileErrorText(f, text, err.number, AddBackslash(f.gOutboxDir) + kOutboxIndexName),
                            ErrorTitle(err.number));
        }
        return false;
    }
    // RowLines starts as every line in log order (0, 1, 2, …); PageRowOrder later chooses and
    // orders rows from these indices.
    table.Lines = *log;
    table.RowLines.resize(static_cast<size_t>(table.Lines.Count()));
    for (int line = 0; line < table.Lines.Count(); ++line) table.RowLines[static_cast<size_t>(line)] = line;
    return true;
}

QString cOutBox::LoadIndexHTML(int Items, int SortBy, bool SortOrderAscending) {
    IndexPageTable index;
    ReadIndex(index);
    return IndexHTML(index, Items, SortBy, SortOrderAscending);
}

QString cOutBox::IndexHTML(const IndexPageTable& table, int Items, int SortBy, bool SortOrderAscending) {
    // The file name column decides which lines are the newest and kept, up to Items of them.
    // SortColumn then decides the order they appear in.
    return BuildIndexTable(
        table, PageRowOrder(m_m.F.Os.Codec, table, kFileNameColumn, Items, SortColumn(SortBy), SortOrderAscending));
}

QString cOutBox::BuildIndexTable(const IndexPageTable& table, const QList<int>& order) {
    const AnsiCodec& codec = m_m.F.Os.Codec;
    return IndexTablePage(table, order, kTableStart, 140, [&](PageWriter& page, qsizetype i, const QByteArrayView* fields) {
        // Even row indices get the grey background, so the stripes start grey on the first row.
        page.Markup(i % 2 == 0 ? QLatin1String("<tr bgcolor=#EEEEEE>") : QLatin1String("<tr >"));
        page.LinkCell(codec, QLatin1String("REQUESTTXMSG"), fields[0]);
        for (int field : {kToField, 1, 2, 3}) page.Cell(codec, fields[field]);
        page.Markup(QLatin1String("<td>"));
        page.Text(codec, fields[4]);
        page.Markup(QLatin1String(" "));
        page.Text(codec, fields[5]);
        page.Markup(QLatin1String("</td>"));
        for (int field : {6, 7, 8}) page.Cell(codec, fields[field]);
    });
}

void cOutBox::GetOutBoxMessage(const QString& strFileName, QObject* receiver,
                               std::function<void(const StoredMessagePage&)> done) {
    // Only a file the log names is a message: the owner's copy of it answers, once it is read.
    Messages& m = m_m;
    const QPointer<QObject> alive(receiver);
    // The receiver is captured both as a raw pointer and as a guard. A null receiver always gets
    // an answer; a receiver that has since been destroyed gets none.
    const auto answer = [&m, strFileName, receiver, alive, done = std::move(done)] {
        if (receiver && !alive) return;
        IndexPageTable log;
        const bool listed = GetOutBox(m).ReadIndex(log) && TableListsFile(m.F.Os.Codec, log, 0, strFileName);
        ReadStoredMessage(m.F, m.F.gOutboxDir, strFileName, listed, receiver, done);
    };
    // With no folder setting, ReadIndex returns false, so listed is false and the file is reported
    // as missing at once.
    if (m.F.gOutboxDir.isEmpty()) return answer();
    // The same answer is passed as both callbacks, so the request is answered with the same check
    // whichever callback WhenLoaded runs.
    m.SentItems.WhenLoaded(nullptr, answer, answer);
}

}  // namespace tidepost
