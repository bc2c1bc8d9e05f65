#include "remote/FormsPageCache.h"

#include "platform/AtomicFile.h"

namespace tidepost {

const FormsPageCache::Page* FormsPageCache::Find(const QString& path) {
    const auto it = m_pages.find(path);
    if (it == m_pages.end()) return nullptr;
    const FileStamp now = StampOfEntry(it->Path);
    if (now.Exists && now.SameState(it->Stamp)) {
        if (it->Stamp.Settled) return &*it;
        QByteArray bytes;
        if (!ReadFileBytes(it->Path, bytes) && bytes == it->Bytes) {
            // The content vouches for the page; the stamp will, once the change has settled.
            it->Stamp = now;
            return &*it;
        }
    }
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
