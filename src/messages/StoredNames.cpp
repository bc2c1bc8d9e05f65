#include "messages/StoredNames.h"

#include "platform/FolderEntries.h"

namespace tidepost {

void StoredNames::Load(const QStringList& names) {
    // Names handed out before the listing came stay taken.
    for (const QString& name : names) Take(name);
    m_loaded = true;
}

QString StoredNames::TakeNewName(MessageFileCounters& given, const QString& folder, const QString& ext, QDate day) {
    if (!m_loaded) return {};
    const QString name = NewMessageFileName(given, folder, ext, day, [this](const QString& n) { return Taken(n); });
    if (!name.isEmpty()) Take(name);
    return name;
}

int StoredNames::FreeNames(const QString& folder, const QString& ext, QDate day, int atMost) const {
    if (!m_loaded) return 0;
    return FreeMessageFileNames(folder, ext, day, atMost, [this](const QString& n) { return Taken(n); });
}

bool IsFolderFileName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String("..") &&
           name != QLatin1String(".");
}

FileError ListStoredNames(const QString& folder, QStringList& names) {
    // Whatever stands under a name takes it: a new file could not take it either.
    const FileError err = ListFolderNames(folder, names);
    return err.number == kErrFileNotFound ? FileError{} : err;
}

}  // namespace tidepost
