/*
 * Reads a whole file, taking ":/" paths from Qt's resources through QFile and any other path from
 * the disk; an unopenable resource reports file-not-found.
 */
#include "platform/ResourceFile.h"

#include <QFile>

#include "platform/AtomicFile.h"

namespace tidepost {

FileError ReadFileOrResource(const QString& path, QByteArray& bytes) {
    if (!path.startsWith(QLatin1String(":/"))) return ReadFileBytesFollowingLinks(path, bytes);
    bytes.clear();
    QFile resource(path);
    if (!resource.open(QIODevice::ReadOnly)) return {kErrFileNotFound, QStringLiteral("File not found")};
    bytes = resource.readAll();
    return {};
}

}  // namespace tidepost
