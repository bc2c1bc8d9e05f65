#include "foundation/StoreFailureEpisode.h"

#include "foundation/MessageBoxQueue.h"

namespace tidepost {

void StoreFailureEpisode::Failed(Foundation& f, const FileError& error, const QString& where, const QString& name,
                                 Text text) {
    if (Open() && error == m_error) {
        if (name.isEmpty() || m_names.contains(name)) return;
        m_names.append(name);
        const QString updated = text(f, m_error, m_where, m_names);
        // Shown already: its text has said that what comes meanwhile is kept too.
        if (UpdateQueuedMessageBox(f, m_queued, updated)) m_queued = updated;
        return;
    }
    m_error = error;
    m_where = where;
    m_names.clear();
    if (!name.isEmpty()) m_names.append(name);
    m_queued = text(f, m_error, m_where, m_names);
    QueueMessageBox(f, m_queued);
}

void StoreFailureEpisode::Succeeded() {
    m_error = {};
    m_where.clear();
    m_names.clear();
    m_queued.clear();
}

}  // namespace tidepost
