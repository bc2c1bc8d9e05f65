#include "remote/FormsPageCache.h"

#include "platform/AtomicFile.h"

namespace tidepost {

bool FormsPageCache::StillAsRead(Page& page) {
    const FileStamp now = StampOfEntry(page.Path);
    if (!now.Exists || !now.SameState(page.Stamp)) return false;
    if (page.Stamp.Settled) return true;
    QByteArray bytes;
    if (ReadFileBytes(page.Path, bytes) || bytes != page.Bytes) return false;
    // The content vouches for the page; the stamp will, once the change has settled.
    page.Stamp = now;
    return true;
}

bool FormsPageCache::Refresh() {
    if (!m_watch.Changed()) return false;
    Clear();
    return true;
}

const FormsPageCache::Page* FormsPageCache::Find(const QString& path) {
    const auto it = m_pages.find(path);
    if (it == m_pages.end()) return nullptr;
    if (it->Watched || StillAsRead(*it)) return &*it;
    m_bytes -= it->Stamp.Size;
    m_pages.erase(it);
    return nullptr;
}

bool FormsPageCache::MayKeep(const QString& path, const QString& foundPath, const FileStamp& stamp) {
    return stamp.Exists && stamp.Size <= kLargestPage && foundPath == path;
}

void FormsPageCache::Keep(const QString& path, Page page) {
    if (const auto old = m_pages.constFind(path); old != m_pages.constEnd()) {
        m_bytes -= old->Stamp.Size;
        m_pages.erase(old);
    }
    if (m_bytes + page.Stamp.Size > kMostBytes) Clear();
    // Watched from now on; the look after the watch began vouches for the bytes read before it.
    // A page that changed meanwhile is not kept.
    page.Watched = false;
    const qsizetype slash = page.Path.lastIndexOf(u'/');
    if (slash > 0 && WatchFolder(page.Path.left(slash))) {
        if (!StillAsRead(page)) return;
        page.Watched = true;
    }
    m_bytes += page.Stamp.Size;
    m_pages.insert(path, std::move(page));
}

void FormsPageCache::DecodedWith(const QString& codePage) {
    if (codePage == m_codePage) return;
    Clear();
    m_codePage = codePage;
}

void FormsPageCache::Clear() {
    m_pages.clear();
    m_bytes = 0;
}

}  // namespace tidepost
