#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

class QObject;

#include "platform/BackgroundWriter.h"

namespace tidepost {

// The per-user settings store, addressed by application, section and key.
class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;
    virtual QString Get(const QString& app, const QString& section, const QString& key,
                        const QString& defaultValue) = 0;
    // False when the value could not be stored (the store's file not writable, a full disk).
    virtual bool Save(const QString& app, const QString& section, const QString& key,
                      const QString& value) = 0;
    // Every key of a section with its value, in the store's order.
    virtual QList<QPair<QString, QString>> GetSection(const QString& app, const QString& section) = 0;
    virtual void DeleteKey(const QString& app, const QString& section, const QString& key) = 0;
    virtual void DeleteApplication(const QString& app) = 0;
    // The file that holds an application's settings, named when a Save fails; "" for a store
    // without files.
    virtual QString FileOf(const QString& app) const {
        (void)app;
        return {};
    }
    // Calls `written` on the window thread once every change made so far is on the disk (true),
    // or once a write that was to take them has failed (false), while `receiver` lives; at once
    // where they are already (a store without files). Nothing waits for it.
    virtual void WhenWritten(QObject* receiver, std::function<void(bool written)> written) {
        (void)receiver;
        if (written) written(true);
    }
    // Hands a write of a file kept beside the store's own (in its folder, on its disk) to the
    // store's writer: a data disk that does not answer holds it up no more than the settings, and
    // the end waits for it with them (FinishWrites). False for a store without files, which writes
    // nothing.
    virtual bool WriteBeside(BackgroundWrite write) {
        (void)write;
        return false;
    }
    // For the program's end: waits at most `bound` for the writes still pending and gives back
    // the files not written.
    virtual QStringList FinishWrites(std::chrono::milliseconds bound) {
        (void)bound;
        return {};
    }
};

}  // namespace tidepost
