/*
 * Serves the inbox index and its stored messages as HTML pages. ReadIndex loads the index through
 * the message area's InboxStore, recuts it into lines only when the store's bytes change, and
 * collects the row lines, optionally only the unread ones. IndexHTML orders those rows with
 * PageRowOrder, sorting by the piece SortPiece picks, and BuildIndexTable writes each row's cells.
 * GetInBoxMessage waits for the store to load, checks that the name is listed in the index, and
 * then reads the stored message.
 */
#include "messages/CInbox.h"

#include <QPointer>
#include <array>

#include "foundation/DataFileText.h"
#include "foundation/Foundation.h"
#include "messages/InboxIndex.h"
#include "messages/IndexPages.h"
#include "messages/Messages.h"
#include "platform/AnsiCodec.h"

namespace tidepost {

namespace {

// A line's date and time "yy-MM-dd hh:mm" holds a ":" of its own, so a whole line splits into
// eleven pieces: 0 modem file name, 1 LES, 2 priority, 3 presentation, 4 date and hour,
// 5 minutes, 6 size, 7 reference, 8 routing, 9 read flag, 10 stored file name.
constexpr int kPieces = 11;
constexpr int kReadFlagPiece = 9;
constexpr int kFileNamePiece = 10;

// Maps the page's column numbers to line pieces: 2 (LES) gives piece 1 and 5 (size) gives piece 6.
// Pieces 2 (priority) and 5 (minutes) are never sort keys, and any other value, such as 0 or 9,
// sorts by the stored file name.
int SortPiece(int sortBy) {
    switch (sortBy) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 3;
    case 4: return 4;
    case 5: return 6;
    case 6: return 7;
    case 7: return 8;
    default: return kFileNamePiece;
    }
}

const QString kTableStart = QStringLiteral(
    "<style type=\"text/css\"><!--"
    "A:link { COLOR: black; TEXT-DECORATION: none; font-weight: normal }"
    "A:visited { COLOR: black; TEXT-DECORATION: none; font-weight: normal }"
    "A:active { COLOR: black; TEXT-DECORATION: none }"
    "A:hover { COLOR: blue; TEXT-DECORATION: none; font-weight: none }"
    "tr { foreground-color: #DDDDDD}"
    ".initial { foreground-color: #DDDDDD; color:#000000 }"
    ".normal { foreground-color: #CCCCCC }"
    ".highlight { foreground-color: #8888FF }"
    "--></style><table>"
    "<tr><td><b>File name</b></td><td><b>Modem file name</b></td><td><b>LES</b></td>"
    "<td><b>Language</b></td><td><b>Date</b></td><td><b>Size</b></td><td><b>Ref.no.</b></td>"
    "<td><b>Routing</b></td></th></tr>\r\n");

const QString kRowEvents =
    QStringLiteral(" onMouseOver=\"this.className='highlight'\" onMouseOut=\"this.className='normal'\">");

}  // namespace

bool CInbox::ReadIndex(IndexPageTable& table, bool bUnreadOnly) {
    table.Separator = ':';
    table.Fields = kPieces;
    table.FieldOfColumn.resize(kPieces);
    // The columns are the line's pieces in their own order, so column n reads piece n.
    for (int piece = 0; piece < kPieces; ++piece) table.FieldOfColumn[static_cast<size_t>(piece)] = piece;
    Foundation& f = m_m.F;
    // The rows come from the inbox owner's copy of in.idx: a request is answered without the disk.
    IndexFolder& store = m_m.InboxStore;
    store.Load();
    if (!store.Loaded()) {
        table.Lines = IndexLines();
        if (const FileError& err = store.LoadFailure())
            QueueIndexReadFailure(f, QStringLiteral("CInbox.ReadIndex"), err, store.Path());
        return false;
    }
    const QByteArray& bytes = store.Index();
    // A matching data pointer and size means the store still holds the same shared bytes, so the
    // cached lines stay valid and cutting is skipped.
    if (m_indexBytes.constData() != bytes.constData() || m_indexBytes.size() != bytes.size()) {
        m_indexBytes = bytes;
        m_lines = IndexLines(bytes);
    }
    table.Lines = m_lines;
    table.RowLines.reserve(static_cast<size_t>(table.Lines.Count()));
    // Only pieces 0 to 9 are cut, which is just enough to reach the read flag.
    std::array<QByteArrayView, kReadFlagPiece + 1> pieces;
    for (int line = 0; line < table.Lines.Count(); ++line) {
        // A line too short to hold a read flag holds no "No" either.
        if (bUnreadOnly && (CutFields(table.Lines.Text(line), ':', pieces.data(), kReadFlagPiece + 1) <= kReadFlagPiece ||
                            pieces[kReadFlagPiece] != "No"))
            continue;
        table.RowLines.push_back(line);
    }
    return true;
}

QString CInbox::LoadIndexHTML(int Items, int SortBy, bool SortOrderAscending, bool bUnreadOnly) {
    IndexPageTable index;
    // A failed read is not checked here: the table then has no rows, and ReadIndex has already
    // queued the failure.
    ReadIndex(index, bUnreadOnly);
    return IndexHTML(index, Items, SortBy, SortOrderAscending);
}

QString CInbox::IndexHTML(const IndexPageTable& table, int Items, int SortBy, bool SortOrderAscending) {
    return BuildIndexTable(
        table, PageRowOrder(m_m.F.Os.Codec, table, kFileNamePiece, Items, SortPiece(SortBy), SortOrderAscending));
}

QString CInbox::BuildIndexTable(const IndexPageTable& table, const QList<int>& order) {
    const AnsiCodec& codec = m_m.F.Os.Codec;
    return IndexTablePage(table, order, kTableStart, 220, [&](PageWriter& page, qsizetype i, const QByteArrayView* pieces) {
        // Rows 0, 2, 4 and so on get the grey background, which gives alternating row colours.
        page.Markup(i % 2 == 0 ? QLatin1String("<tr bgcolor=#EEEEEE") : QLatin1String("<tr "));
        page.Markup(kRowEvents);
        page.LinkCell(codec, QLatin1String("REQUESTRXMSG"), pieces[kFileNamePiece]);
        for (int piece : {0, 1, 3}) page.Cell(codec, pieces[piece]);
        page.Markup(QLatin1String("<td>"));
        page.Text(codec, pieces[4]);
        // The date-and-hour piece and the minutes piece were split at the time's own colon, so
        // that colon is written back between them in a single cell.
        page.Markup(QLatin1String(":"));
        page.Text(codec, pieces[5]);
        page.Markup(QLatin1String("</td>"));
        for (int piece : {6, 7, 8}) page.Cell(codec, pieces[piece]);
    });
}

void CInbox::GetInBoxMessage(const QString& strFileName, QObject* receiver,
                             std::function<void(const StoredMessagePage&)> done) {
    // Only a file the index names is a message: the owner's copy of it answers, once it is read.
    Messages& m = m_m;
    // A QPointer goes null once the receiver is destroyed. With a null receiver, the answer always
    // runs.
    const QPointer<QObject> alive(receiver);
    const auto answer = [&m, strFileName, receiver, alive, done = std::move(done)] {
        if (receiver && !alive) return;
        IndexPageTable index;
        const bool listed = GetInbox(m).ReadIndex(index, false) &&
                            TableListsFile(m.F.Os.Codec, index, kFileNamePiece, strFileName);
        ReadStoredMessage(m.F, m.F.gInboxDir, strFileName, listed, receiver, done);
    };
    m.InboxStore.Load();
    // The same lambda runs whether the load succeeds or fails. On failure ReadIndex returns false,
    // so `listed` is false and ReadStoredMessage gives its "Does not exist!" page.
    m.InboxStore.WhenLoaded(nullptr, answer, answer);
}

CInbox& GetInbox(Messages& m) {
    // Created on the first call and owned by Messages, so every later call gets the same instance
    // and its cached lines.
    if (!m.InboxInstance) m.InboxInstance = std::make_unique<CInbox>(m);
    return *m.InboxInstance;
}

}  // namespace tidepost
