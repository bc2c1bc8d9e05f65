#pragma once
#include <QPointer>
#include <QStringList>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/BackgroundWriter.h"
#include "platform/FileError.h"
#include "platform/ISettingsStore.h"
#include "platform/SettingsChange.h"

namespace tidepost {

// QSettings in INI format under $XDG_CONFIG_HOME/Tidepost/<app>.ini, readable by the user only
// (it holds encoded passwords).
//
// The store's own writer thread is the only one that touches its files, so that a home folder
// that stops answering (a roaming share, a USB disk) never holds the window thread. Reads answer
// from memory at once, with the changes not yet written on top of the file as last read; each read
// has the writer look at the file again (one look at a time), and a file another program changed is
// read there and shows at a read after the look. An application's first read waits for its file to
// be read until AnswerFromMemoryOnly (the start, before the event loop), and answers from what is
// in memory after it. A change is kept in memory at once and written on the writer: a sync flushes
// the file and its folder, which on a slow disk holds the caller for a frame and more. Changes made
// while a write runs go out together in the next one, in the order they were made; a file's changes
// go out before those of the files changed after it first.
class QtSettingsStore : public ISettingsStore {
public:
    // configRoot: the folder that holds the per-application files; empty = the user's config folder.
    explicit QtSettingsStore(QString configRoot = {});
    // Waits for the writes already started or handed over (see FinishWrites for a bounded wait).
    ~QtSettingsStore() override;
    QString Get(const QString& app, const QString& section, const QString& key,
                const QString& defaultValue) override;
    // Keeps the value and hands it to the writer; false while the last write failed and none has
    // succeeded since (the value is still kept and goes out with the next write).
    bool Save(const QString& app, const QString& section, const QString& key, const QString& value) override;
    QList<QPair<QString, QString>> GetSection(const QString& app, const QString& section) override;
    void DeleteKey(const QString& app, const QString& section, const QString& key) override;
    void DeleteApplication(const QString& app) override;
    QString FileOf(const QString& app) const override;
    QStringList FinishWrites(std::chrono::milliseconds bound) override;
    void WhenWritten(QObject* receiver, std::function<void(bool written)> written) override;
    bool WriteBeside(BackgroundWrite write) override;

    // Told on the window thread when a write fails after the store's writes worked (or at its
    // first write): the file and why. Not again until a write succeeds.
    void SetWriteFailed(std::function<void(const QString& file, const FileError& error)> told);
    // Waits until every change made so far is written or its write failed, and every look at the
    // files handed over is done; the outcomes still come through the event loop.
    void WaitForWrites();
    // From now on (the event loop runs) no read waits for the disk: an application not read yet
    // answers from the changes made to it, over no settings, until its file is read on the writer.
    void AnswerFromMemoryOnly();

private:
    // Between the window thread and the writer's: what is waiting for a write.
    struct Shared;
    // What one write left, read back on the window thread.
    struct Outcome;
    // What the writer found in a file (a write, a read), taken in by the window thread's next read.
    struct Arrival;
    // One application's settings as this side of the store knows them.
    struct View {
        // The file has been read once: until then Disk holds nothing of it.
        bool Loaded = false;
        // The file as last read, with this store's writes since.
        SettingsValues Disk;
        // The changes made here that are not known to be on the disk yet, in order.
        QList<SettingsChange> Unwritten;
        // Disk with Unwritten made, while ShownValid.
        SettingsValues Shown;
        bool ShownValid = false;
    };

    // What the writer found in the files since the last read taken into `view`.
    void TakeInArrivals(const QString& app, View& view);
    // Has the writer look at the file again, unless a look at it is under way.
    void HandLook(const QString& app, bool read);
    const SettingsValues& Current(const QString& app);
    bool Change(const QString& app, SettingsChange change);
    void HandOver(const QString& app);
    void Written(const Outcome& outcome);

    QString m_root;
    std::mutex m_mutex;
    bool m_fromMemoryOnly = false;
    std::map<QString, View> m_views;
    quint64 m_lastSequence = 0;
    std::function<void(const QString&, const FileError&)> m_writeFailed;
    // Who waits for the changes up to a sequence number to be on the disk (WhenWritten).
    struct Waiter {
        quint64 Through = 0;
        QPointer<QObject> Receiver;
        bool HasReceiver = false;
        std::function<void(bool)> Written;
    };
    std::vector<Waiter> m_waiters;
    std::shared_ptr<Shared> m_shared;
    // Last, so that it goes first: its end waits for the writes still pending and drops their
    // outcomes before the rest of the store goes.
    BackgroundWriter m_writer;
};

}  // namespace tidepost
