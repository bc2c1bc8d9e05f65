#pragma once
#include <QObject>
#include <QTimer>
#include <array>

namespace tidepost {

struct Messages;
class StoreFolder;

// Watches the writes on their way into the three store folders (their owners, StoreFolder: the
// inbox, the EGC folder and the sent items), through what each holds for the disk (HeldTexts), so
// that a data folder that stops answering (a network share, a disk gone to sleep) holds neither
// the downloads nor the operator in the dark: once a text has waited for the disk this long, the
// folder counts as not answering. The downloads then end without waiting for those stores (at each
// look while it does not answer), so the transceiver is polled and new texts are fetched (and their
// alarms sound) while the held ones wait in memory, still on the transceiver (past what memory may
// hold, new texts are left on the transceiver unfetched); and the operator is told once, naming the
// store folders that do not answer and what stays on the transceiver until they do. The episode
// ends when nothing waits any more. Its timer runs only while a text waits.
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
    // The sent-items folder's writes (a send's file and line, its note, a status change) have
    // waited this long: told once an episode, on its own, naming the sent items that wait.
    bool SentItemsNotAnswering() const;
    // What the operator is told: the store folders that do not answer, the texts held in memory
    // and those left on the transceiver, and what can be done.
    QString Notice() const;
    const QTimer& Timer() const { return m_timer; }

private:
    void CheckSentItems();
    // The three folders' owners; `fetched`: those of texts from the transceiver, else the sent
    // items'.
    std::array<const StoreFolder*, 3> Folders() const;
    bool Hangs(bool fetched) const;
    bool Pending(bool fetched) const;

    Messages& M;
    bool m_told = false;
    bool m_sentItemsTold = false;
    QTimer m_timer;
};

}  // namespace tidepost
