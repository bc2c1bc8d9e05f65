#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <vector>

namespace tidepost {

struct Messages;
class IndexFolder;
class StoreFolder;

// Watches the writes on their way into the three store folders (their owners, StoreFolder: the
// inbox, the EGC folder and the sent items), through what each holds for the disk (HeldTexts), so
// that a data folder that stops answering (a network share, a disk gone to sleep) holds neither
// the downloads nor the operator in the dark: while a write or a read of a folder waits and the
// data disk's writer is in one call that has not come back for this long, the folder counts as not
// answering. A slow disk (an SD card that takes seconds a flush) is not silent: its calls come
// back, however long the queue of writes behind them. The downloads then end without waiting for
// those stores (at each look while it does not answer), so the transceiver is polled and new texts
// are fetched (and their alarms sound) while the held ones wait in memory, still on the
// transceiver (past what memory may hold, new texts are left on the transceiver unfetched); and
// the operator is told once, naming the store folders that do not answer and what stays on the
// transceiver until they do. The episode ends when the folder answers again (or nothing waits any
// more): the notice is taken back where it still waits to be shown, else the operator is told once
// that the folder answers again. Its timer runs only while something waits or an episode lasts.
class StoreFolderWatch {
public:
    static constexpr qint64 kAnswersWithinMs = 5000;

    explicit StoreFolderWatch(Messages& m);
    StoreFolderWatch(const StoreFolderWatch&) = delete;
    StoreFolderWatch& operator=(const StoreFolderWatch&) = delete;

    // A text started waiting for the disk: the watch wakes.
    void Waiting();
    // Whether a folder of texts from the transceiver (the inbox, the EGC folder) does not answer now.
    bool NotAnswering() const;
    // What the timer does: ends the downloads held by the disk, tells once an episode, and rests
    // when nothing waits.
    void Check();
    bool Told() const { return m_told; }
    bool SentItemsTold() const { return m_sentItemsTold; }
    // The sent-items folder's writes (a send's file and line, its note, a status change) have
    // waited this long: told once an episode, on its own, naming the sent items that wait.
    bool SentItemsNotAnswering() const;
    // What the operator is told: the store folders that do not answer, the texts held in memory
    // and those left on the transceiver, and what can be done.
    QString Notice() const;
    const QTimer& Timer() const { return m_timer; }

private:
    // What was told of an episode: the notice, and the folder it named.
    struct Episode {
        QString Notice;
        QString Folder;
        // The word that the folder answers again, while it waits to be shown.
        QString Again;
    };
    void CheckSentItems();
    // The notice of an episode is queued, unless the word that its folder answered again still
    // waits unshown: that word is taken back, and the notice the operator saw holds again.
    void Tell(Episode& episode, const QString& notice, const QString& folder);
    // The episode is over: its notice is taken back where it still waits unshown, else `again`
    // (the operator saw it) is told once.
    void Answered(Episode& episode, const QString& again);
    // The first line of the notice: the folder that does not answer, named in `folder`.
    QString NotAnsweringLine(QString& folder) const;
    // The owners of the folders of texts from the transceiver (the inbox, the EGC folder); with
    // `fetched` false, the sent items' alone.
    std::array<const IndexFolder*, 2> Fetched() const;
    std::vector<const StoreFolder*> Folders(bool fetched) const;
    bool Hangs(bool fetched) const;
    // The data disk's writer is in a call that has not come back within kAnswersWithinMs.
    bool WriterHangs() const;
    bool Pending(bool fetched) const;

    Messages& M;
    bool m_told = false;
    bool m_sentItemsTold = false;
    Episode m_episode;
    Episode m_sentItemsEpisode;
    QTimer m_timer;
};

}  // namespace tidepost
