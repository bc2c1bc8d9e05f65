#pragma once
#include <QList>
#include <QString>
#include <cstdint>

namespace tidepost {

struct Foundation;
class IMainForm;

// One entry of the hot list. MenuId is the string id of the command's caption, or 0 to 63 for an
// electronic form (its position in the Forms menu).
struct HotListItem {
    int MenuId = 0;
    int ParentMenuId = 0;
    QString Caption;
    std::uint8_t Hits = 0;
    bool Enabled = true;
};

// The main window's commands ranked by use, kept in "Hotlist.xml". A use counts one hit; an entry
// used more often than the one above it moves up one place. The list is the file's one owner: its
// writes go to the foundation's writer (Foundation::Writes), when the list is reset and when the
// object goes (the main window lets it go once, at exit, whose bounded wait for the writer covers
// it), so the window never waits for the disk; a failed reset is told once an episode of the
// disk's failures (Foundation::StoreFailures).
class cHotList {
public:
    explicit cHotList(Foundation& f);
    ~cHotList();
    cHotList(const cHotList&) = delete;
    cHotList& operator=(const cHotList&) = delete;

    void FilePath(const QString& path) { m_filePath = path; }
    // The Forms-menu lookup for form entries; null answers 0 and empty texts.
    void MenuInterface(const IMainForm* menus) { m_menus = menus; }

    // Reads the file. Missing or malformed XML leaves the list as it is; no version, a version
    // below 2 or one that is not a number gives an empty list. Entries without caption drop.
    void Load();
    // The Forms menu lists its forms only once their folder has been read (on the data disk's
    // writer, after Load): until FormsListed, Load keeps the file's form entries aside, and the
    // file keeps them as they were.
    void AwaitForms() { m_formsListed = false; }
    // The Forms menu lists its forms: the form entries kept aside are found in it by their file
    // name and take their places again (one whose form is gone drops, as Load would drop it).
    void FormsListed();
    // Counts one use of a command; true when an existing entry was counted.
    bool add(int menuId, int parentMenuId);
    // Empties the list and hands the file's write to the writer; false without a file path.
    bool Reset();
    // Sets whether the popup offers the first entry with that id; false when there is none.
    bool Enable(int menuId, bool bEnable);
    QList<HotListItem> GetItems() const { return m_items; }

private:
    int FindItem(int menuId) const;
    void AppendItem(int menuId, int parentMenuId);
    bool CountHit(int p);
    void RenormaliseHits();
    // The file as it is written.
    QByteArray HotListFileText() const;
    bool SaveHotListFile() const;
    QString CaptionOf(int menuId, int parentMenuId) const;
    int FormIndex(const QString& fileName) const;
    QString FormFileName(int index) const;
    QString FormName(int index) const;

    // A form entry of the file kept aside until the Forms menu lists its forms: its file name (or
    // its bare position in the menu), its hits and its place among the entries.
    struct WaitingForm {
        QString FileName;
        int Position = -1;
        std::uint8_t Hits = 0;
        qsizetype Place = 0;
    };

    Foundation& m_f;
    QList<HotListItem> m_items;
    bool m_formsListed = true;
    QList<WaitingForm> m_waitingForms;
    QString m_filePath;
    const IMainForm* m_menus = nullptr;
};

// The path of "Hotlist.xml" in the data folder.
QString HotListFilePath(const Foundation& f);

}  // namespace tidepost
