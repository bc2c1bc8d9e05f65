#pragma once
#include <QByteArray>
#include <map>
#include <memory>
#include <mutex>

#include "platform/ISettingsStore.h"

class QSettings;

namespace tidepost {

// QSettings in INI format under $XDG_CONFIG_HOME/Tidepost/<app>.ini, readable by the user only
// (it holds encoded passwords).
class QtSettingsStore : public ISettingsStore {
public:
    // configRoot: the folder that holds the per-application files; empty = the user's config folder.
    explicit QtSettingsStore(QString configRoot = {});
    ~QtSettingsStore() override;
    QString Get(const QString& app, const QString& section, const QString& key,
                const QString& defaultValue) override;
    bool Save(const QString& app, const QString& section, const QString& key, const QString& value) override;
    QList<QPair<QString, QString>> GetSection(const QString& app, const QString& section) override;
    void DeleteKey(const QString& app, const QString& section, const QString& key) override;
    void DeleteApplication(const QString& app) override;
    QString FileOf(const QString& app) const override;

private:
    // The object that reads an application's file, made once: making one per value read costs
    // far more than the value. Before each read it looks whether the file changed on disk (one
    // stat of its own) and only then has the object read it again, as a new object would.
    QSettings& Reader(const QString& app);

    // What tells a file changed on disk.
    struct Fingerprint {
        bool Exists = false;
        quint64 Inode = 0;
        qint64 Size = 0;
        qint64 ModifiedSeconds = 0, ModifiedNanoseconds = 0;
        qint64 ChangedSeconds = 0, ChangedNanoseconds = 0;
        bool operator==(const Fingerprint&) const = default;
    };
    struct Kept {
        std::unique_ptr<QSettings> Settings;
        QByteArray Path;
        Fingerprint Seen;
    };

    QString m_root;
    std::mutex m_readersMutex;
    std::map<QString, Kept> m_readers;
};

}  // namespace tidepost
