#include "foundation/StoreFailureEpisode.h"

#include <algorithm>

#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/WorkingFolderClaims.h"
#include "platform/FileLookup.h"
#include "platform/PathNames.h"

namespace tidepost {

bool StoreFailureEpisode::Told(const QString& writer) const {
    return std::any_of(m_sections.begin(), m_sections.end(), [&](const Section& s) { return s.Writer == writer; });
}

QString StoreFailureEpisode::BoxText(const Foundation& f) const {
    QStringList parts;
    for (const QString& writer : m_inBox)
        for (const Section& s : m_sections)
            if (s.Writer == writer) parts.append(s.Words(f, m_error, s.Where, s.Names));
    // A blank line between the writers' sections.
    return parts.join(QStringLiteral("\r\n\r\n"));
}

bool StoreFailureEpisode::BoxWaits() const {
    return m_f != nullptr && !m_queued.isEmpty() && MessageBoxWaits(*m_f, m_queued);
}

void StoreFailureEpisode::End() {
    m_error = {};
    m_recovered = false;
    m_sections.clear();
    m_inBox.clear();
    m_queued.clear();
}

void StoreFailureEpisode::Failed(Foundation& f, const QString& writer, const FileError& error, const QString& where,
                                 const QString& name, Text text) {
    m_f = &f;
    if (Open() && !(error == m_error)) End();
    if (m_recovered) {
        // The disk took writes again since the first failure: once the operator has been told of
        // that, this is a failure of its own; while the box still waits, it joins the box.
        if (!BoxWaits()) End();
        m_recovered = false;
    }
    if (!Open()) m_error = error;
    const auto told =
        std::find_if(m_sections.begin(), m_sections.end(), [&](const Section& s) { return s.Writer == writer; });
    if (told != m_sections.end()) {
        if (name.isEmpty() || told->Names.contains(name)) return;
        told->Names.append(name);
        if (!m_inBox.contains(writer)) return;
        const QString updated = BoxText(f);
        // Shown already: its text has said that what comes meanwhile is kept too.
        if (UpdateQueuedMessageBox(f, m_queued, updated)) m_queued = updated;
        return;
    }
    m_sections.push_back({writer, std::move(text), where, name.isEmpty() ? QStringList() : QStringList{name}});
    if (!m_queued.isEmpty()) {
        m_inBox.append(writer);
        const QString joined = BoxText(f);
        if (UpdateQueuedMessageBox(f, m_queued, joined)) {
            m_queued = joined;
            return;
        }
    }
    // The episode's box has been shown (or there is none yet): this writer's box is the one the
    // writers after it join.
    m_inBox = {writer};
    m_queued = BoxText(f);
    QueueMessageBox(f, m_queued);
}

void StoreFailureEpisode::Succeeded(const QString& writer) {
    // Another writer's success says nothing of the write that failed: it may have needed no room.
    if (Open() && Told(writer)) Recovered();
}

void StoreFailureEpisode::FreeSpaceLooked(bool room) {
    const bool wasLow = m_foundLow;
    m_foundLow = !room;
    // Room alone is no recovery: a disk whose writes fail with room to spare (a quota) would be
    // told again at every look.
    if (room && wasLow && Open() && m_error.number == kErrDiskFull) Recovered();
}

void StoreFailureEpisode::Recovered() {
    if (BoxWaits()) m_recovered = true;
    else End();
}

QStringList StoreFailureEpisode::Places() const {
    QStringList places;
    for (const Section& s : m_sections) places.append(s.Where);
    return places;
}

void StoreFailureEpisode::TakeOver(StoreFailureEpisode& from) {
    const bool low = m_foundLow;
    *this = std::move(from);
    m_foundLow = low;
    from.End();
}

StoreFailureEpisode& StoreFailureEpisodes::Of(const QString& path) { return m_disks[DiskOf(path)]; }

QString StoreFailureEpisodes::DiskOf(const QString& path) const {
    // The disk's mount point; where it cannot be told, "": the one episode of the data folder.
    const QString place = CleanPath(NormalizeSeparators(path));
    QString disk;
    qsizetype nearest = -1;
    for (const auto& [folder, root] : m_roots) {
        const bool holds = place == folder || place.startsWith(folder.endsWith('/') ? folder : folder + '/');
        if (holds && folder.size() > nearest) {
            nearest = folder.size();
            disk = root;
        }
    }
    return disk;
}

void StoreFailureEpisodes::KnowDisk(const QString& folder, const QString& root) {
    const QString place = CleanPath(NormalizeSeparators(folder));
    if (place.isEmpty() || IsRelativePath(place)) return;
    m_roots[place] = root;
    // Failures before the disks were known were told in the episode of a disk that cannot be told.
    // Once every place it told of is known to be on one disk, it is that disk's episode: the
    // failures that follow are not told again.
    const auto unknown = m_disks.find(QString());
    if (unknown == m_disks.end() || !unknown->second.Open()) return;
    QString disk;
    for (const QString& where : unknown->second.Places()) {
        const QString of = DiskOf(where);
        if (of.isEmpty() || (!disk.isEmpty() && of != disk)) return;
        disk = of;
    }
    if (disk.isEmpty()) return;
    StoreFailureEpisode& known = m_disks[disk];
    if (!known.Open()) known.TakeOver(unknown->second);
}

void StoreFailureEpisodes::Failed(Foundation& f, const QString& path, const QString& writer, const FileError& error,
                                  const QString& where, const QString& name, StoreFailureEpisode::Text text) {
    // A folder this copy leaves to another was told once when it was found; its disk is not failing.
    if (IsFolderNotUsed(error)) return;
    Of(path).Failed(f, writer, error, where, name, std::move(text));
}

void StoreFailureEpisodes::Succeeded(const QString& writer) {
    for (auto& [disk, episode] : m_disks) episode.Succeeded(writer);
}

void StoreFailureEpisodes::FreeSpaceLooked(const QString& folder, bool room) { Of(folder).FreeSpaceLooked(room); }

bool StoreFailureEpisodes::Open() const {
    return std::any_of(m_disks.begin(), m_disks.end(), [](const auto& d) { return d.second.Open(); });
}

}  // namespace tidepost
