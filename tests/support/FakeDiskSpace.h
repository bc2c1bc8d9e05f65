#pragma once
#include <QMap>
#include <QStringList>
#include <functional>

#include "platform/IDiskSpace.h"

namespace tidepost::test {

// Reports the free space the test sets (-1: the file system cannot be read) and records the paths asked.
class FakeDiskSpace : public IDiskSpace {
public:
    qint64 FreeBytes(const QString& absolutePath) const override {
        Asked.append(absolutePath);
        if (OnAsked) OnAsked();
        return Bytes;
    }
    QString RootPath(const QString& absolutePath) const override { return Roots.value(absolutePath, Root); }
    qint64 Bytes = 1024LL * 1024 * 1024;
    QString Root;  // the mount point reported for every path not in Roots
    QMap<QString, QString> Roots;
    mutable QStringList Asked;
    // Runs at each question, as whatever else changes the disk meanwhile.
    std::function<void()> OnAsked;
};

}  // namespace tidepost::test
