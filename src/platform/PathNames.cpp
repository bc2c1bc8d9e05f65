/*
 * Each function hands a path string to one Qt call of QFileInfo, QDir or QFile and returns its
 * result unchanged, so callers split, join, clean and convert paths through these names alone.
 */
#include "platform/PathNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tidepost {

// QFileInfo looks at the disk only when asked for what is there; its string parts ask nothing.

QString FileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

QString FolderOf(const QString& path) { return QFileInfo(path).path(); }

QString AbsoluteFolderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

QString AbsolutePathOf(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

QString SuffixOf(const QString& path) { return QFileInfo(path).suffix(); }

// QDir::filePath joins without cleaning, so PathIn("a", "../b") gives "a/../b".
QString PathIn(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }

QString CleanPath(const QString& path) { return QDir::cleanPath(path); }

bool IsRelativePath(const QString& path) { return QDir::isRelativePath(path); }

QString NativePath(const QString& path) { return QDir::toNativeSeparators(path); }

QString HomeFolder() { return QDir::homePath(); }
QString CurrentFolder() { return QDir::currentPath(); }

// QFile::encodeName gives the local 8-bit encoding of file names, which QFile::decodeName in
// PathFromBytes reverses.
QByteArray PathBytes(const QString& path) { return QFile::encodeName(path); }

QString PathFromBytes(const QByteArray& name) { return QFile::decodeName(name); }

QString PathFromBytes(const char* name) { return QFile::decodeName(name); }

}  // namespace tidepost
