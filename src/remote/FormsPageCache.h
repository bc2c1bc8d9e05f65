#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>

#include "platform/FileStamp.h"

namespace tidepost {

// The forms folder's pages as last read, so that a page asked for again costs one look at the
// file instead of opening, reading and decoding it. A page is served from here only while its
// file is still the very one that was read (FileStamp); where the stamp cannot vouch for the
// content (the file changed just before it was taken), the file's bytes are compared. A link put
// in the page's place has a stamp of its own, so it is never taken for the page. Only pages found
// under the exact name asked for are kept: a name matched regardless of case could later meet a
// file of its own spelling.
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
    };
    // Pages larger than this are read each time; the cache holds at most kMostBytes of pages.
    static constexpr qint64 kLargestPage = 256 * 1024;
    static constexpr qint64 kMostBytes = 4 * 1024 * 1024;

    // The page kept for the file at `path` if the file is unchanged; null otherwise (and it is
    // forgotten).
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
    QHash<QString, Page> m_pages;
    qint64 m_bytes = 0;
    QString m_codePage;
};

}  // namespace tidepost
