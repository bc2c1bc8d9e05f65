#pragma once
#include <QPointer>
#include <vector>
#include <QStringList>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/BackgroundWriter.h"
#include "platform/FileError.h"
#include "platform/FileStamp.h"
#include "platform/ISettingsStore.h"
#include "platform/SettingsChange.h"

class QSettings;

namespace tidepost {

// QSettings in INI format under $XDG_CONFIG_HOME/Tidepost/<app>.ini, readable by the user only
// (it holds encoded passwords).
//
// A change is kept in memory at once and written by the store's own writer thread: a sync flushes
// the file and its folder, which on a slow disk holds the caller for a frame and more. Reads answer
// from memory, with the changes not yet written on top of the file as last read; a file another
// program changed is read again at the next read. Changes made while a write runs go out together
// in the next one, in the order they were made; a file's changes go out before those of the files
// changed after it first.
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
    // Waits until every change made so far is written or its write failed; the outcomes still come
    // through the event loop.
    void WaitForWrites();

private:
    // Between the window thread and the writer's: what is waiting for a write.
    struct Shared;
    // What one write left, read back on the window thread.
    struct Outcome;
    // One application's settings as this side of the store knows them.
    struct View {
        // Reads the file again when it changed on disk; made once, since making one per read costs
        // far more than the read. Nothing is ever written through it.
        std::unique_ptr<QSettings> Reader;
        bool Loaded = false;
        FileStamp Seen;
        // The file as last read, with this store's writes since.
        SettingsValues Disk;
        // The changes made here that are not known to be on the disk yet, in order.
        QList<SettingsChange> Unwritten;
        // Disk with Unwritten made, while ShownValid.
        SettingsValues Shown;
        bool ShownValid = false;
    };

    // The files the writer has written since the last read taken into `view`.
    void TakeInWrites(const QString& app, View& view);
    const SettingsValues& Current(const QString& app);
    bool Change(const QString& app, SettingsChange change);
    void HandOver(const QString& app);
    void Written(const Outcome& outcome);

    QString m_root;
    std::mutex m_mutex;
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
