#include "messages/StoreFolderWatch.h"

#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/NamesAndMore.h"
#include "link/DownloadWatchdogs.h"
#include "messages/Messages.h"
#include "platform/IClock.h"

namespace tidepost {

namespace {

constexpr int kCheckEveryMs = 1000;

// A text, or the folder's read, has waited that long for the disk.
bool Hangs(const FolderStore& store, qint64 now) {
    const qint64 limit = StoreFolderWatch::kAnswersWithinMs;
    return (store.Waiting() && now - store.WaitingSinceMs() >= limit) ||
           (store.Loading() && now - store.LoadingSinceMs() >= limit);
}

}  // namespace

StoreFolderWatch::StoreFolderWatch(Messages& m) : M(m) {
    m_timer.setInterval(kCheckEveryMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Check(); });
}

void StoreFolderWatch::Waiting() {
    if (!m_timer.isActive()) m_timer.start();
}

bool StoreFolderWatch::NotAnswering() const {
    if (!M.F.Os.Clock) return false;
    const qint64 now = M.F.Os.Clock->MonotonicMs();
    return Hangs(M.InboxStore, now) || Hangs(M.EgcStore, now);
}

void StoreFolderWatch::Check() {
    if (!M.InboxStore.Waiting() && !M.EgcStore.Waiting() && !M.InboxStore.Loading() && !M.EgcStore.Loading()) {
        m_told = false;
        m_timer.stop();
        return;
    }
    if (!NotAnswering()) return;
    // At every look, not only the first: a download started meanwhile whose last text waits for
    // the disk would otherwise hold the next poll (and the next distress text) for its minute.
    EndDownloadsHeldByTheDisk(M.L);
    if (m_told) return;
    m_told = true;
    Foundation& f = M.F;
    const QStringList held = M.InboxStore.WaitingLabels() + M.EgcStore.WaitingLabels();
    const QString folder = f.gConfiguration.DataPath.isEmpty() ? f.gInboxDir : f.gConfiguration.DataPath;
    QueueMessageBox(f,
                    FormatMlString(MlText(f, 4310,
                                          "The data folder %0 does not answer. Until it does, these messages and EGCs "
                                          "stay on the transceiver: %1.\r\nThey are stored, and deleted on the "
                                          "transceiver, once the folder answers again; what arrives meanwhile is "
                                          "fetched and alarmed as usual."),
                                   {folder, NamesAndMore(f, held, held.size(), QStringLiteral(", "))}),
                    MlText(f, 12, "Info"));
}

}  // namespace tidepost
