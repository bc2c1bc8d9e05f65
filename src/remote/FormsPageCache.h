#pragma once
#include <QHash>
#include <QString>

#include "platform/FileBeneath.h"

namespace tidepost {

// The forms folder's pages as last read, so that a page asked for again costs one look at the
// file instead of opening and reading it. A page is served from here only while the file is
// still the very one that was read (same file, size and change times); a page changed within
// the last second is not kept, since a second change within the file system's clock tick could
// leave its times as they were. Only pages found under the exact name asked for are kept: a name
// matched regardless of case could later meet a file of its own spelling.
class FormsPageCache {
public:
    struct Page {
        QString Text;  // decoded
        QString Path;  // as found
        FileIdentity Identity;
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
    // Whether a page asked for as `path`, found as `foundPath`, may be kept: small enough, found
    // under that very path, not changed within the last second of `nowNs` (the clock that stamps
    // files).
    static bool MayKeep(const QString& path, const QString& foundPath, const FileIdentity& id, qint64 nowNs);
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
