#include "messages/StoreFolderWatch.h"

#include "foundation/Definitions.h"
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

bool StoreFolderWatch::SentItemsNotAnswering() const {
    if (!M.F.Os.Clock || !M.SentItems.Waiting()) return false;
    return M.F.Os.Clock->MonotonicMs() - M.SentItems.WaitingSinceMs() >= kAnswersWithinMs;
}

void StoreFolderWatch::CheckSentItems() {
    if (!M.SentItems.Waiting()) {
        m_sentItemsTold = false;
        return;
    }
    if (m_sentItemsTold || !SentItemsNotAnswering()) return;
    m_sentItemsTold = true;
    Foundation& f = M.F;
    const QStringList waiting = M.SentItems.WaitingLabels();
    QString text = FormatMlString(MlText(f, 5104,
                                         "The folder of sent items %0 does not answer. Messages to the rescue "
                                         "services go to the transceiver all the same; other messages are sent once "
                                         "the folder answers again. Wait for the disk or the network share, or "
                                         "check it."),
                                  {f.gOutboxDir});
    if (!waiting.isEmpty())
        text += kCrLf + FormatMlString(MlText(f, 5105, "These sent items wait to be written there: %0."),
                                       {NamesAndMore(f, waiting, waiting.size(), QStringLiteral(", "))});
    QueueMessageBox(f, text, MlText(f, 12, "Info"));
}

void StoreFolderWatch::Check() {
    CheckSentItems();
    if (!M.InboxStore.Waiting() && !M.EgcStore.Waiting() && !M.InboxStore.Loading() && !M.EgcStore.Loading()) {
        m_told = false;
        if (!M.SentItems.Waiting()) m_timer.stop();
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
