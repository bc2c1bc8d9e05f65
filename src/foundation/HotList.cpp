/*
 * Keeps a ranked list of used commands and electronic forms, read from and written to an XML file.
 * Load parses the whole file into text records with ReadStoredList, then turns them into entries
 * that carry captions. While the Forms menu has not listed its forms, form entries wait in
 * m_waitingForms and FormsListed later puts them back at their recorded places. add counts hits
 * and may move an entry up one place. Reset and the destructor each hand a full rewrite, built by
 * HotListFileText from both lists in file order, to the foundation's writer.
 */
#include "foundation/HotList.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <limits>
#include <utility>

#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/GeneralRoutines.h"
#include "foundation/IMainForm.h"
#include "foundation/UsefullRoutines.h"
#include "platform/AtomicFile.h"

namespace tidepost {

namespace {

// Ids 0 to 63 are positions in the Forms menu; any other id is a command whose caption comes from
// GetCaptionPair.
constexpr int kFormCount = 64;

bool IsFormId(int menuId) { return menuId >= 0 && menuId < kFormCount; }

// What one Item of the file holds, as text.
struct StoredItem {
    QString menuId;
    QString parentMenuId;
    QString hits;
};

// hasVersion tells a missing Version element apart from an empty one; only the first Version
// element is taken.
struct StoredList {
    bool hasVersion = false;
    QString version;
    QList<StoredItem> items;
};

// Reads the whole document first: a file that is not well-formed changes nothing.
bool ReadStoredList(const QString& path, StoredList& out) {
    QByteArray bytes;
    if (ReadFileBytes(path, bytes)) return false;
    QXmlStreamReader xml(bytes);
    StoredItem* item = nullptr;
    // open is the stack of element names now open, so a field is taken only when its direct parent
    // is Item: in Item, X, MenuId the MenuId is skipped because its parent is X.
    QList<QString> open;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            open.append(name);
            if (name == QLatin1String("Item")) {
                out.items.append(StoredItem{});
                // item points into out.items and is set again right after each append, so it never
                // outlives a reallocation of the list.
                item = &out.items.last();
            } else if (name == QLatin1String("Version") && !out.hasVersion) {
                out.hasVersion = true;
                // readElementText consumes the closing tag, so no end event follows for this
                // element and its name is popped here instead.
                out.version = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                open.removeLast();
            } else if (item != nullptr && open.size() >= 2 && open.at(open.size() - 2) == QLatin1String("Item")) {
                const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                open.removeLast();
                if (name == QLatin1String("MenuId")) item->menuId = text;
                else if (name == QLatin1String("ParentMenuId")) item->parentMenuId = text;
                else if (name == QLatin1String("Hits")) item->hits = text;
            }
        } else if (xml.isEndElement()) {
            if (!open.isEmpty()) open.removeLast();
            // Clearing item at the end of Item keeps fields found outside any Item from landing in
            // the last one.
            if (xml.name() == QLatin1String("Item")) item = nullptr;
        }
    }
    // A parse error anywhere makes the whole read fail, and Load then changes nothing even though
    // items were collected.
    return !xml.hasError();
}

// Only &, < and > are replaced, which is enough for element text; quotes need escaping only inside
// attributes.
QString Escaped(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == u'&') out += QLatin1String("&amp;");
        else if (c == u'<') out += QLatin1String("&lt;");
        else if (c == u'>') out += QLatin1String("&gt;");
        else out += c;
    }
    return out;
}

}  // namespace

QString HotListFilePath(const Foundation& f) { return AddBackslash(f.gConfiguration.DataPath) + "Hotlist.xml"; }

cHotList::cHotList(Foundation& f) : m_f(f) {}

cHotList::~cHotList() {
    // Letting the list go is when it reaches the disk, without the window thread waiting for the
    // flush.
    if (m_filePath.isEmpty()) return;
    // The text is built now, while the list still exists; the task owns copies of the path and
    // text, so it may run after this object is gone. Unlike SaveHotListFile, no outcome handler is
    // given.
    m_f.Writes.Write(m_filePath, [path = m_filePath, text = HotListFileText()] { return WriteFileAtomic(path, text); });
}

namespace {
// The list's section of the box of the disk's failures.
QString HotListNotWritten(const Foundation& f, const FileError& e, const QString& file, const QStringList&) {
    return WithFileErrorText(f, ComposeErrorText(QStringLiteral("cHotList.Reset"), e.number, e.description), e.number,
                             file);
}
}  // namespace

// Without a menu interface a file name resolves to position 0 with an empty caption, so Load drops
// every form entry.
int cHotList::FormIndex(const QString& fileName) const { return m_menus ? m_menus->GetMnuFomsIndex(fileName) : 0; }
QString cHotList::FormFileName(int index) const { return m_menus ? m_menus->GetMnuFomsFileName(index) : QString(); }
QString cHotList::FormName(int index) const { return m_menus ? m_menus->GetMnuFomsName(index) : QString(); }

QString cHotList::CaptionOf(int menuId, int parentMenuId) const {
    // Example: menuId 5 takes the caption at Forms position 5 whatever its parent, while 1200
    // takes the caption GetCaptionPair gives for it with its parent.
    return IsFormId(menuId) ? FormName(menuId) : GetCaptionPair(m_f, menuId, parentMenuId);
}

void cHotList::Load() {
    StoredList stored;
    // A missing path or a failed read returns before anything is cleared.
    if (m_filePath.isEmpty() || !ReadStoredList(m_filePath, stored)) return;
    if (!stored.hasVersion) return;
    // A version that is not a number is no version 2 file: an empty list, rewritten at exit.
    bool ok = false;
    const short version = stored.version.trimmed().toShort(&ok);
    QList<HotListItem> kept;
    // From here on the list is replaced: waiting forms from an earlier Load go, and m_items
    // becomes kept even when empty.
    m_waitingForms.clear();
    if (ok && version >= 2) {
        for (const StoredItem& s : stored.items) {
            HotListItem item;
            bool isNumber = false;
            item.MenuId = s.menuId.toInt(&isNumber);
            // A form entry is either a number 0 to 63 or any non-numeric text, which is taken as a
            // form's file name.
            const bool isForm = isNumber ? IsFormId(item.MenuId) : !s.menuId.isEmpty();
            if (isForm && !m_formsListed) {
                bool hitsNumber = false;
                const int hits = s.hits.toInt(&hitsNumber);
                // Place is the number of entries kept before this one, so FormsListed can restore
                // its position among them. A numeric id keeps its Position with an empty FileName,
                // and a named one keeps the name with Position -1. Hits outside 0 to 255 or not a
                // number become 0.
                m_waitingForms.append({isNumber ? QString() : s.menuId, isNumber ? item.MenuId : -1,
                                       static_cast<std::uint8_t>(hitsNumber && hits >= 0 && hits <= 255 ? hits : 0),
                                       kept.size()});
                continue;
            }
            if (isNumber) {
                // 0 to 63 are positions in the Forms menu however they were written, so a bare
                // number there is read as the form it is written back as.
                item.ParentMenuId = IsFormId(item.MenuId) ? 0 : s.parentMenuId.toInt();
                item.Caption = CaptionOf(item.MenuId, item.ParentMenuId);
            } else {
                if (s.menuId.isEmpty()) continue;
                // A name the Forms menu does not list gives -1 and the entry drops.
                item.MenuId = FormIndex(s.menuId);
                if (item.MenuId == -1) continue;
                item.ParentMenuId = 0;
                item.Caption = FormName(item.MenuId);
            }
            if (item.Caption.isEmpty()) continue;
            const int hits = s.hits.toInt(&isNumber);
            item.Hits = isNumber && hits >= 0 && hits <= 255 ? static_cast<std::uint8_t>(hits) : 0;
            // Every loaded entry starts enabled, whatever it was before.
            item.Enabled = true;
            kept.append(item);
        }
    }
    m_items = kept;
}

void cHotList::FormsListed() {
    m_formsListed = true;
    // Emptying m_waitingForms first means later saves write only m_items. placed counts insertions
    // so far, because each one shifts later places by one: entries waiting at Places 0 and 2 land
    // at indices 0 and 3.
    const QList<WaitingForm> waiting = std::exchange(m_waitingForms, {});
    qsizetype placed = 0;
    for (const WaitingForm& w : waiting) {
        HotListItem item;
        item.MenuId = w.FileName.isEmpty() ? w.Position : FormIndex(w.FileName);
        // A form that is gone, or already in the list through use since Load, is skipped without
        // counting toward placed.
        if (item.MenuId == -1 || FindItem(item.MenuId) >= 0) continue;
        item.Caption = FormName(item.MenuId);
        if (item.Caption.isEmpty()) continue;
        item.Hits = w.Hits;
        // Clamped to the end when the list now has fewer entries than the recorded place.
        m_items.insert(std::min(w.Place + placed, m_items.size()), item);
        ++placed;
    }
}

// A known id counts a hit and gives true; a new id is appended with 0 hits and gives false, or is
// not appended at all when it has no caption.
bool cHotList::add(int menuId, int parentMenuId) {
    const int p = FindItem(menuId);
    if (p >= 0) return CountHit(p);
    AppendItem(menuId, parentMenuId);
    return false;
}

bool cHotList::Reset() {
    m_items.clear();
    m_waitingForms.clear();
    // True means only that the write was handed over; its outcome arrives later through the
    // handler in SaveHotListFile.
    return SaveHotListFile();
}

bool cHotList::Enable(int menuId, bool bEnable) {
    const int p = FindItem(menuId);
    if (p < 0) return false;
    m_items[p].Enabled = bEnable;
    return true;
}

// Linear search returning the first match, so with duplicate ids Enable and add act on the
// earliest one.
int cHotList::FindItem(int menuId) const {
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).MenuId == menuId) return i;
    return -1;
}

void cHotList::AppendItem(int menuId, int parentMenuId) {
    HotListItem item;
    item.Caption = CaptionOf(menuId, parentMenuId);
    if (item.Caption.isEmpty()) return;
    item.MenuId = menuId;
    item.ParentMenuId = parentMenuId;
    m_items.append(item);
}

bool cHotList::CountHit(int p) {
    if (p < 0 || p >= m_items.size()) return false;
    // The count stops at 255 instead of wrapping the uint8_t.
    if (m_items[p].Hits < 255) ++m_items[p].Hits;
    // At most one swap per hit, so an entry climbs one place per use: hits 4, 4, 2 with index 1
    // counted become 5 > 4 and swap to 5, 4, 2.
    if (p > 0 && m_items.at(p - 1).Hits < m_items.at(p).Hits) m_items.swapItemsAt(p - 1, p);
    if (m_items.at(p).Hits == 255) RenormaliseHits();
    return true;
}

// Each count becomes the entry's rank from the bottom, keeping the order but leaving room to count
// again: three entries get 3, 2, 1, and in lists over 255 entries the top ones all get 255.
void cHotList::RenormaliseHits() {
    const int n = static_cast<int>(m_items.size());
    for (int k = 0; k < n; ++k) m_items[k].Hits = static_cast<std::uint8_t>(qMin(n - k, 255));
}

QByteArray cHotList::HotListFileText() const {
    // Version 2 is always written, so Load reads the result with its version 2 rules.
    QByteArray text = "<?xml version='1.0'?>\r\n<HotList>\r\n    <Version>2</Version>";
    const auto write = [&text](const QString& id, int parent, int hits) {
        text += "\r\n    <Item>\r\n        <MenuId>" + Escaped(id).toUtf8() + "</MenuId>\r\n        <ParentMenuId>" +
                QByteArray::number(parent) + "</ParentMenuId>\r\n        <Hits>" + QByteArray::number(hits) +
                "</Hits>\r\n    </Item>";
    };
    // Form entries still kept aside go back in their places, as the file had them.
    qsizetype waiting = 0;
    // waiting walks m_waitingForms, which Load filled in ascending Place order, writing each entry
    // whose Place is at most the index before that item: one waiting at Place 1 with items A and B
    // gives A, the form, B.
    const auto writeWaitingUpTo = [&](qsizetype place) {
        for (; waiting < m_waitingForms.size() && m_waitingForms[waiting].Place <= place; ++waiting) {
            const WaitingForm& w = m_waitingForms[waiting];
            write(w.FileName.isEmpty() ? QString::number(w.Position) : w.FileName, 0, w.Hits);
        }
    };
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        writeWaitingUpTo(i);
        const HotListItem& item = m_items[i];
        // Form entries are written by file name with parent 0, so they are found again even if the
        // form's menu position changes.
        const QString id = IsFormId(item.MenuId) ? FormFileName(item.MenuId) : QString::number(item.MenuId);
        write(id, IsFormId(item.MenuId) ? 0 : item.ParentMenuId, item.Hits);
    }
    // Writes waiting entries whose Place lies past the last item.
    writeWaitingUpTo(std::numeric_limits<qsizetype>::max());
    text += "\r\n</HotList>\r\n";
    return text;
}

bool cHotList::SaveHotListFile() const {
    if (m_filePath.isEmpty()) return false;
    // Written aside and put in place whole, on the data disk's writer: an interrupted write leaves
    // the old list, and the window never waits for the disk. A failure is told once an episode of
    // the disk's failures.
    Foundation& f = m_f;
    const QString path = m_filePath;
    // The write task owns its copies, but the outcome handler holds f by reference, so the
    // Foundation must outlive the write.
    m_f.Writes.Write(path, [path, text = HotListFileText()] { return WriteFileAtomic(path, text); },
                     [&f, path](const FileError& err) {
                         // Both outcomes go to StoreFailures keyed by the path; HotListNotWritten
                         // composes the message when a failure is shown.
                         if (err) f.StoreFailures.Failed(f, path, path, err, path, {}, &HotListNotWritten);
                         else f.StoreFailures.Succeeded(path);
                     });
    return true;
}

}  // namespace tidepost
