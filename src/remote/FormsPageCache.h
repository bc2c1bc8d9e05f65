#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>

#include "platform/FileStamp.h"
#include "platform/FolderChangeWatch.h"

namespace tidepost {

// The forms folder's pages as last read, so that a page asked for again costs one look at the
// file instead of opening, reading and decoding it. A page is served from here only while its
// file is still the very one that was read (FileStamp); where the stamp cannot vouch for the
// content (the file changed just before it was taken), the file's bytes are compared. A link put
// in the page's place has a stamp of its own, so it is never taken for the page. Only pages found
// under the exact name asked for are kept: a name matched regardless of case could later meet a
// file of its own spelling.
// Where the system can watch a page's folder, the page is not even looked at: one question to
// the watch a request (Refresh) tells whether anything in the watched folders changed, and any
// change forgets every page. A page is trusted by the watch only after one look at its file made
// once the watch had begun, so a change between the read and the watch is not missed.
class FormsPageCache {
public:
    struct Page {
        QString Text;      // decoded
        QString Path;      // as found
        FileStamp Stamp;   // of the file when its bytes were read
        QByteArray Bytes;  // the file's bytes
        // The text encoded again, for a page without template tags (sent as it stands); empty
        // for a page with tags.
        QByteArray Encoded;
        // Its folder is watched: the page stands until Refresh sees a change.
        bool Watched = false;
    };
    // `watchFolders` false: every page is looked at for each Find, as where no watch can be set.
    explicit FormsPageCache(bool watchFolders = true) : m_watchFolders(watchFolders) {}

    // Pages larger than this are read each time; the cache holds at most kMostBytes of pages.
    static constexpr qint64 kLargestPage = 256 * 1024;
    static constexpr qint64 kMostBytes = 4 * 1024 * 1024;

    // Asks the watch whether anything changed in the watched folders; if so every page is
    // forgotten and every watch ended, and true is returned. Made once before each request's Find.
    bool Refresh();
    // Watches `folder` too (for what the caller reads from it): true while a Refresh that says
    // nothing changed vouches for it.
    bool WatchFolder(const QString& folder) { return m_watchFolders && m_watch.Watch(folder); }
    // The page kept for the file at `path` if the file is unchanged as of the last Refresh; null
    // otherwise (and it is forgotten).
    const Page* Find(const QString& path);
    // Whether a page asked for as `path`, found as `foundPath` with `stamp`, may be kept: small
    // enough and found under that very path.
    static bool MayKeep(const QString& path, const QString& foundPath, const FileStamp& stamp);
    // Keeps `page`, asked for as `path` (MayKeep said so).
    void Keep(const QString& path, Page page);
    // Pages are kept decoded: a change of code page forgets them all.
    void DecodedWith(const QString& codePage);
    void Clear();
    qsizetype Count() const { return m_pages.size(); }

private:
    // Whether the file of `page` is still the one its bytes were read from (its bytes compared
    // where its stamp cannot tell).
    static bool StillAsRead(Page& page);

    bool m_watchFolders;
    FolderChangeWatch m_watch;
    QHash<QString, Page> m_pages;
    qint64 m_bytes = 0;
    QString m_codePage;
};

}  // namespace tidepost
