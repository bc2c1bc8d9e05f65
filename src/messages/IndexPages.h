#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

#include "foundation/IndexLines.h"
#include "platform/FileError.h"

class QObject;

namespace tidepost {

struct Foundation;
class AnsiCodec;

// What the inbox and sent-items pages of the local forms server share: reading a store's index
// into a table, choosing and ordering the rows a page lists, the links of the rows, and one
// stored message as HTML, confined to its store's folder.

// An index as a page reads it: its lines as the file holds them, and a row for each line the page
// may list. A row's fields are cut from its line's bytes, and decoded, only when a page shows them,
// so an index of 30,000 lines costs little more than its bytes. A line of fewer than `Fields`
// fields gives a row of empty fields.
struct IndexPageTable {
    IndexLines Lines;
    std::vector<int> RowLines;  // the line of each row
    char Separator = ';';
    int Fields = 0;
    std::vector<int> FieldOfColumn;  // the field each column shows

    int Rows() const { return static_cast<int>(RowLines.size()); }
    int Columns() const { return static_cast<int>(FieldOfColumn.size()); }
    // The fields of a row, `Fields` of them (all empty for a line too short); `fields` must have room.
    void CutRow(int row, QByteArrayView* fields) const;
    QByteArrayView Cell(int column, int row) const;
};

// A page's index that could not be read, queued for the operator as `routine`'s error.
void QueueIndexReadFailure(Foundation& f, const QString& routine, const FileError& err, const QString& path);

// Cuts the first `count` fields of `line` at `separator` into `fields`: the last of them ends at
// the next separator or the line's end. The number of fields the line holds, up to `count`.
int CutFields(QStringView line, char16_t separator, QStringView* fields, int count);
int CutFields(QByteArrayView line, char separator, QByteArrayView* fields, int count);

// The rows a page lists, in the order it lists them: all rows by the field `nameColumn` (the
// stored file name) descending, so the newest come first; the first `items` of them (none when
// `items` is below 1); these by the field `sortColumn`. Fields compare as texts, and equal fields
// end in the order SortArray2D gives them (SortRowsByText), without copying a field.
// Fields of bytes beyond ASCII are compared as the texts `codec` makes of them.
QList<int> PageRowOrder(const AnsiCodec& codec, const IndexPageTable& table, int nameColumn, int items, int sortColumn,
                        bool ascending);

// A page written into one buffer that grows as needed: markup as it is, fields as text, file
// names as link IDs. `expected` characters are set aside at once.
class PageWriter {
public:
    explicit PageWriter(qsizetype expected);
    void Markup(QLatin1String markup) {
        char16_t* to = Room(markup.size());
        for (const char c : markup) *to++ = static_cast<unsigned char>(c);
        m_used = to - m_begin;
    }
    void Markup(QStringView markup);
    // A field as text, escaped as QString::toHtmlEscaped does: & < > and " as entities.
    void Text(QStringView text);
    // A field's ANSI bytes as the text they are in `codec`, escaped alike.
    void Text(const AnsiCodec& codec, QByteArrayView bytes);
    // A file name as the ID of a page link: its ANSI bytes, those outside A-Z, a-z, 0-9, ".", "_"
    // and "-" written "%" and two hexadecimal digits, so no name can end the link or add to it;
    // the store's own names stay as they are.
    void LinkId(const AnsiCodec& codec, QStringView name);
    // The same from the name's ANSI bytes.
    void LinkId(QByteArrayView name);
    // A table cell holding a field as text.
    void Cell(QStringView text) {
        Markup(QLatin1String("<td>"));
        Text(text);
        Markup(QLatin1String("</td>"));
    }
    // A table cell holding a field's ANSI bytes as text.
    void Cell(const AnsiCodec& codec, QByteArrayView bytes) {
        Markup(QLatin1String("<td>"));
        Text(codec, bytes);
        Markup(QLatin1String("</td>"));
    }
    // A cell that links the stored file `name` to the page `request` ("REQUESTRXMSG", ...).
    void LinkCell(const AnsiCodec& codec, QLatin1String request, QStringView name);
    void LinkCell(const AnsiCodec& codec, QLatin1String request, QByteArrayView name);
    // The page written so far; the writer is empty afterwards.
    QString Take();

private:
    // Writes `size` characters, the i-th being charAt(i), with the markup characters as entities.
    template <typename CharAt>
    void Escaped(qsizetype size, CharAt charAt);
    // Room for `n` more characters: where they go.
    char16_t* Room(qsizetype n) {
        if (m_used + n > m_page.size()) Grow(n);
        return m_begin + m_used;
    }
    void Grow(qsizetype n);
    QString m_page;            // its size is the room there is
    char16_t* m_begin = nullptr;  // m_page's characters
    qsizetype m_used = 0;
};

// The table of a page listing `order`'s rows of `table`, between `tableStart` and "</table>";
// `row` writes each row from its fields (table.Fields of them) and its place in the list. Room is
// set aside at once for rows of `rowMarkup` characters of markup around their line, written twice
// (its fields and the file name in the link).
QString IndexTablePage(const IndexPageTable& table, const QList<int>& order, QStringView tableStart,
                       qsizetype rowMarkup,
                       const std::function<void(PageWriter& page, qsizetype place, const QByteArrayView* fields)>& row);

// The most one message page holds: twice the largest text the program keeps of the transceiver,
// so that every such text shows whole unless it is mostly markup characters. Several pages asked
// for at once are each held until sent.
constexpr qsizetype kMostMessagePageBytes = 32 * 1024 * 1024;

// The text of a stored message, in the code page's bytes, as its page shows it: "&", "<", ">" and
// '"' as entities, each line end (CR LF, LF CR, a lone CR or LF) as "<br>", in the code page's
// bytes too. The page holds at most `most` bytes of it; where the text does not fit, or where the
// file holds more than `text` (`more`), the page ends there with a line saying it is cut.
QByteArray MessagePageBytes(const AnsiCodec& codec, QByteArrayView text, qsizetype most, bool more = false);

// Whether a row of `table` names the file `name` in its field `field`, letter case aside: the
// file names the page's links give.
bool TableListsFile(const AnsiCodec& codec, const IndexPageTable& table, int field, const QString& name);

// One stored message of a store folder as a page shows it.
struct StoredMessagePage {
    // The folder's path joined with the requested name.
    QString Path;
    // The page in the code page's bytes: the message as MessagePageBytes makes it; for a name its
    // store does not list, one that is not a plain name of the folder, a file that is not there as
    // a regular file of the folder (a link, a pipe), or an empty folder setting, the escaped text
    // "'<path>' Does not exist!" CR LF "The file might have been manually deleted by operator.";
    // empty where the file could not be read (the failure is queued for the operator).
    QByteArray Page;
};

// Reads the message `name` of `folder` (any letter case) on the data disk's writer, after the
// writes handed to it before, so that neither the read nor the making of its page holds the
// window: the file is opened inside the folder only, never through a link, and only a regular
// file is read. `listed`: the store's index or log names the file; any other name is answered as
// missing, as is a name no file of the folder can have, at once, before this returns. `done` gets
// the page on the window thread while `receiver` lives (the writer when null).
void ReadStoredMessage(Foundation& f, const QString& folder, const QString& name, bool listed, QObject* receiver,
                       std::function<void(const StoredMessagePage&)> done);

}  // namespace tidepost
