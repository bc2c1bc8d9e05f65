#include "messages/StoreFolderWatch.h"


#include "foundation/Definitions.h"
#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/NamesAndMore.h"
#include "foundation/WorkingFolders.h"
#include "link/DownloadWatchdogs.h"
#include "messages/Messages.h"
#include "platform/FileLookup.h"
#include "platform/IClock.h"
#include "platform/PathNames.h"

namespace tidepost {

namespace {

constexpr int kCheckEveryMs = 1000;

// Something of the folder waits for the disk: a write, or its read. A send called off (and its
// take-back) is waited for by nobody: it is neither told nor named.
bool Pending(const StoreFolder& folder) { return folder.Held().AnyAwaited() || folder.Loading(); }

}  // namespace

StoreFolderWatch::StoreFolderWatch(Messages& m) : M(m) {
    m_timer.setInterval(kCheckEveryMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Check(); });
}

void StoreFolderWatch::Waiting() {
    if (!m_timer.isActive()) m_timer.start();
}

std::array<const IndexFolder*, 2> StoreFolderWatch::Fetched() const { return {&M.InboxStore, &M.EgcStore}; }

std::vector<const StoreFolder*> StoreFolderWatch::Folders(bool fetched) const {
    if (fetched) return {&M.InboxStore, &M.EgcStore};
    return {&M.SentItems};
}

bool StoreFolderWatch::WriterHangs() const {
    return M.F.Os.Clock && M.F.Writes.CallHangs(M.F.Os.Clock->MonotonicMs(), kAnswersWithinMs);
}

bool StoreFolderWatch::Hangs(bool fetched) const {
    if (!M.F.Os.Clock) return false;
    const qint64 now = M.F.Os.Clock->MonotonicMs();
    for (const StoreFolder* folder : Folders(fetched))
        if (folder->Hangs(now, kAnswersWithinMs)) return true;
    return false;
}

bool StoreFolderWatch::Pending(bool fetched) const {
    for (const StoreFolder* folder : Folders(fetched))
        if (tidepost::Pending(*folder)) return true;
    return false;
}

bool StoreFolderWatch::NotAnswering() const { return Hangs(true); }

bool StoreFolderWatch::SentItemsNotAnswering() const {
    // Its read waits behind the start's look at another folder, which is the one told.
    const QString looking = M.F.WorkingFolders.InUse()->Folder();
    if (!looking.isEmpty() && looking != CleanPath(NormalizeSeparators(M.F.gOutboxDir))) return false;
    return Hangs(false);
}

void StoreFolderWatch::CheckSentItems() {
    Foundation& f = M.F;
    if (m_sentItemsTold) {
        if (WriterHangs()) return;
        m_sentItemsTold = false;
        Answered(m_sentItemsEpisode,
                 FormatMlString(MlText(f, 4329,
                                       "The folder of sent items %0 answers again. The sent items that waited are "
                                       "written there now, and messages are sent as usual."),
                                {m_sentItemsEpisode.Folder}));
    }
    if (!Pending(false) || !SentItemsNotAnswering()) return;
    m_sentItemsTold = true;
    const QStringList waiting = M.SentItems.WaitingLabels();
    QString text = FormatMlString(MlText(f, 4404,
                                         "The folder of sent items %0 does not answer. Messages to the rescue "
                                         "services go to the transceiver all the same; other messages are sent once "
                                         "the folder answers again. Wait for the disk or the network share, or "
                                         "check it."),
                                  {f.gOutboxDir});
    if (!waiting.isEmpty())
        text += kCrLf + FormatMlString(MlText(f, 4405, "These sent items wait to be written there: %0."),
                                       {NamesAndMore(f, waiting, waiting.size(), QStringLiteral(", "))});
    Tell(m_sentItemsEpisode, text, f.gOutboxDir);
}

void StoreFolderWatch::Tell(Episode& episode, const QString& notice, const QString& folder) {
    Foundation& f = M.F;
    const bool againUnseen = !episode.Again.isEmpty() && WithdrawQueuedMessageBox(f, episode.Again);
    episode.Again.clear();
    if (againUnseen) return;
    episode.Notice = notice;
    episode.Folder = folder;
    QueueMessageBox(f, notice, MlText(f, 12, "Info"));
}

void StoreFolderWatch::Answered(Episode& episode, const QString& again) {
    Foundation& f = M.F;
    if (WithdrawQueuedMessageBox(f, episode.Notice)) {
        episode.Again.clear();
    } else {
        episode.Again = again;
        QueueMessageBox(f, again, MlText(f, 12, "Info"));
    }
    episode.Notice.clear();
}

void StoreFolderWatch::Check() {
    CheckSentItems();
    if (m_told && !WriterHangs()) {
        m_told = false;
        Foundation& f = M.F;
        Answered(m_episode, FormatMlString(MlText(f, 4328,
                                                  "The folder %0 answers again. The texts held in memory are stored "
                                                  "now, and the downloads go on as usual."),
                                           {m_episode.Folder}));
    }
    if (!Pending(true)) {
        // An episode lasts until the disk answers, also where nothing waits for it any more.
        if (!Pending(false) && !m_told && !m_sentItemsTold) m_timer.stop();
        return;
    }
    if (!NotAnswering()) return;
    // At every look, not only the first: a download started meanwhile whose last text waits for
    // the disk would otherwise hold the next poll (and the next distress text) for its minute.
    EndDownloadsHeldByTheDisk(M.L);
    if (m_told) return;
    m_told = true;
    QString folder;
    NotAnsweringLine(folder);
    Tell(m_episode, Notice(), folder);
}

QString StoreFolderWatch::NotAnsweringLine(QString& named) const {
    Foundation& f = M.F;
    // One writer carries out the writes of every folder in turn: the folder named is the one whose
    // write it is held in, not one whose texts only wait behind it, or the one the start's look at
    // the folders is held in (WorkingFolders.h). Where none is (a log or the settings file holds
    // it), it is the data folder's disk.
    const QString looking = f.WorkingFolders.InUse()->Folder();
    for (const IndexFolder* folder : Fetched()) {
        const bool startHeldThere = !looking.isEmpty() && looking == folder->Folder();
        if (!folder->OnTheDisk() && !startHeldThere) continue;
        named = folder->Folder();
        return folder == &M.EgcStore
                   ? FormatMlString(MlText(f, 4321, "The EGC folder %0 does not answer."), {named})
                   : FormatMlString(MlText(f, 4320, "The inbox folder %0 does not answer."), {named});
    }
    if (!looking.isEmpty() && looking != CleanPath(f.gConfiguration.DataPath)) {
        named = looking;
        return FormatMlString(MlText(f, 4500, "The folder %0 does not answer."), {named});
    }
    named = f.gConfiguration.DataPath.isEmpty() ? M.InboxStore.Folder() : f.gConfiguration.DataPath;
    return FormatMlString(MlText(f, 4322, "The data folder %0 does not answer."), {named});
}

QString StoreFolderWatch::Notice() const {
    Foundation& f = M.F;
    const auto named = [&f](const QStringList& names) {
        return NamesAndMore(f, names, names.size(), QStringLiteral(", "));
    };
    QStringList lines;
    QStringList held;
    QStringList left;
    for (const IndexFolder* folder : Fetched()) {
        held += folder->WaitingLabels();
        left += folder->LeftOnUnit();
    }
    QString folder;
    lines.append(NotAnsweringLine(folder));
    if (!held.isEmpty())
        lines.append(FormatMlString(
            MlText(f, 4323, "These messages and EGCs wait in memory until the disk answers, and stay on "
                   "the transceiver: %0."),
            {named(held)}));
    if (!left.isEmpty())
        lines.append(FormatMlString(MlText(f, 4324,
                                           "Memory holds no more of them, so these wait on the transceiver and are "
                                           "not fetched until the disk answers: %0."),
                                    {named(left)}));
    // The bound of one folder; each has the same.
    const HeldTexts::Bound bound = M.InboxStore.Bound();
    lines.append(FormatMlString(
        MlText(f, 4325,
               "Once the disk answers again, the held texts are stored and deleted on the transceiver, and the next "
               "download fetches the rest. Until then, what arrives is fetched and alarmed as usual while memory "
               "holds it (up to %0 texts or %1 MiB); past that, new texts wait on the transceiver, and only "
               "urgency and distress texts are still fetched and alarmed."),
        {bound.Texts, QString::number(double(bound.Bytes) / (1024 * 1024), 'g', 3)}));
    lines.append(MlText(f, 4326,
                        "Wait for the disk or the network share to answer, or check it: that it is switched on, "
                        "connected and reachable from this PC. Nothing needs to be done on the transceiver."));
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace tidepost
