#include "remote/FormsPageCache.h"

namespace tidepost {

const FormsPageCache::Page* FormsPageCache::Find(const QString& path) {
    const auto it = m_pages.constFind(path);
    if (it == m_pages.constEnd()) return nullptr;
    FileIdentity now;
    if (IdentityOf(it->Path, now) && now == it->Identity) return &*it;
    m_bytes -= it->Identity.Size;
    m_pages.erase(it);
    return nullptr;
}

bool FormsPageCache::MayKeep(const QString& path, const QString& foundPath, const FileIdentity& id, qint64 nowNs) {
    constexpr qint64 kSettleNs = 1'000'000'000;
    return id.Size >= 0 && id.Size <= kLargestPage && nowNs - id.ModifiedNs >= kSettleNs &&
           nowNs - id.ChangedNs >= kSettleNs && foundPath == path;
}

void FormsPageCache::Keep(const QString& path, Page page) {
    const FileIdentity& id = page.Identity;
    if (const auto old = m_pages.constFind(path); old != m_pages.constEnd()) {
        m_bytes -= old->Identity.Size;
        m_pages.erase(old);
    }
    if (m_bytes + id.Size > kMostBytes) Clear();
    m_bytes += id.Size;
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
