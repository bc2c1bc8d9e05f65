#pragma once
#include <QList>
#include <QByteArray>
#include <QString>
#include <functional>

#include "foundation/IndexLines.h"

class QObject;

namespace tidepost {

struct Messages;
struct IndexPageTable;
struct StoredMessagePage;

// The inbox as the local forms server shows it: the received messages of the inbox index
// "in.idx" as an HTML table, and one stored message as HTML. It only reads; the receive road
// stores the messages and writes the index.
class CInbox {
public:
    explicit CInbox(Messages& m) : m_m(m) {}
    CInbox(const CInbox&) = delete;
    CInbox& operator=(const CInbox&) = delete;

    // The index lines with the highest stored file names (the newest), at most `Items` of them
    // (none below 1) and with `bUnreadOnly` only those whose read flag is "No", ordered by the
    // column `SortBy` selects (1 modem file name, 2 LES, 3 language, 4 date and hour, 5 size,
    // 6 reference, 7 routing, any other the file name), as texts. Every text is escaped and each
    // row links to its message ("REQUESTRXMSG?ID=" and the file name). A line of fewer than 11
    // pieces is a row of empty cells. The table is always given; an index that cannot be read
    // gives it without rows, and the failure is queued for the operator.
    QString LoadIndexHTML(int Items, int SortBy, bool SortOrderAscending, bool bUnreadOnly);
    // The index as the pages read it, with `bUnreadOnly` only its unread lines; false when it could
    // not be read (then no rows, and the failure is queued). A page of several tables reads it once
    // and makes each of them with IndexHTML.
    bool ReadIndex(IndexPageTable& table, bool bUnreadOnly);
    // LoadIndexHTML's table, made from the index as ReadIndex read it.
    QString IndexHTML(const IndexPageTable& table, int Items, int SortBy, bool SortOrderAscending);
    // The received message strFileName as a page (ReadStoredMessage): read and made into its page
    // on the data disk's writer once the index is held, `done` gets it on the window thread while
    // `receiver` lives (the writer when null). Only a name a line of the index gives, a regular
    // file of the inbox folder, is read; any other name, a link or a missing file gives the
    // escaped "Does not exist!" text with the path.
    void GetInBoxMessage(const QString& strFileName, QObject* receiver,
                         std::function<void(const StoredMessagePage&)> done);

private:
    // The rows of the table in `order`.
    QString BuildIndexTable(const IndexPageTable& table, const QList<int>& order);

    Messages& m_m;
    // The inbox owner's copy of in.idx as last cut into lines: while the owner's copy is the same
    // bytes (held here, any change of the owner's makes its own), the lines are not cut again.
    QByteArray m_indexBytes;
    IndexLines m_lines;
};

// The one CInbox of the message area, created on first use.
CInbox& GetInbox(Messages& m);

}  // namespace tidepost
