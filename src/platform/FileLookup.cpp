#include "platform/FileLookup.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <atomic>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

#include "platform/DiskUse.h"
#include "platform/FileStamp.h"

namespace tidepost {

namespace {

// Up to this many letters every spelling of a name is looked for (256 look-ups of names the
// system keeps at hand: well under a millisecond); a longer name is found among the folder's names.
constexpr int kMostLettersSpelt = 8;
// The folders whose names are kept at once; the one used longest ago makes room.
constexpr qsizetype kFoldersKept = 16;

bool EntryExists(const QString& path) {
    NoteDiskUse("FindFileNoCase", path);
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool HasLetterCase(QChar c) { return c.toUpper() != c || c.toLower() != c || c.toCaseFolded() != c; }

// The outcome of looking for the other spellings of a name.
struct Spelt {
    bool Tried = false;  // false: the name has too many letters, or letters outside ASCII
    QString Found;       // the spelling an entry has, "" when none has one
};

// Looks for an entry of `folder` (ending in "/") named `name` in another letter case, trying all
// capitals first (the names older systems wrote), then every other spelling in a fixed order.
Spelt FindOtherSpelling(const QString& folder, const QString& name) {
    QList<qsizetype> letters;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (IsAsciiLetter(c.unicode())) letters.append(i);
        else if (HasLetterCase(c)) return {};
    }
    if (letters.size() > kMostLettersSpelt) return {};
    const int all = 1 << letters.size();
    QString spelling = name;
    for (int n = 0; n < all; ++n) {
        // Bit j set: the j-th letter in capitals. All capitals come first.
        const int capitals = n == 0 ? all - 1 : n - 1;
        for (qsizetype j = 0; j < letters.size(); ++j) {
            const QChar c = name[letters[j]];
            spelling[letters[j]] = (capitals >> j) & 1 ? c.toUpper() : c.toLower();
        }
        if (spelling != name && EntryExists(folder + spelling)) return {true, spelling};
    }
    return {true, {}};
}

// The names of folders, each listed once and kept while the folder's stamp says it is unchanged.
// Shared by every look-up of the program, on any thread, as the system's own cache of names is.
class FolderNames {
public:
    // The name of the entry of `folder` that matches `name` ignoring case, or "".
    QString Find(const QString& folder, const QString& name) {
        // Stamped before the listing: a change while it is made shows as a changed stamp next time.
        const FileStamp stamp = StampOfFile(folder);
        if (!stamp.Exists) return {};
        const QMutexLocker lock(&m_mutex);
        auto kept = m_folders.find(folder);
        // A folder changed just before its stamp was taken may change again within the same step of
        // the file system's clock, unseen by the stamp: its names are listed again next time.
        if (kept == m_folders.end() || !kept->Stamp.Settled || !kept->Stamp.SameState(stamp)) {
            if (kept == m_folders.end() && m_folders.size() >= kFoldersKept) MakeRoom();
            kept = m_folders.insert(folder, Listing{stamp, List(folder), 0});
        }
        kept->LastUse = ++m_uses;
        return kept->ByFoldedName.value(name.toCaseFolded());
    }

    int Listings() const { return m_listings.load(); }

private:
    struct Listing {
        FileStamp Stamp;
        QHash<QString, QString> ByFoldedName;
        quint64 LastUse = 0;
    };

    QHash<QString, QString> List(const QString& folder) {
        ++m_listings;
        QHash<QString, QString> names;
        DIR* dir = ::opendir(QFile::encodeName(folder).constData());
        if (!dir) return names;
        while (const dirent* entry = ::readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
            const QString name = QFile::decodeName(entry->d_name);
            const auto same = names.find(name.toCaseFolded());
            // Of two spellings of one name the same one is given every time, whatever the order
            // the folder lists them in.
            if (same == names.end()) names.insert(name.toCaseFolded(), name);
            else if (name < *same) *same = name;
        }
        ::closedir(dir);
        return names;
    }

    void MakeRoom() {
        auto oldest = m_folders.begin();
        for (auto it = m_folders.begin(); it != m_folders.end(); ++it)
            if (it->LastUse < oldest->LastUse) oldest = it;
        if (oldest != m_folders.end()) m_folders.erase(oldest);
    }

    QMutex m_mutex;
    QHash<QString, Listing> m_folders;
    quint64 m_uses = 0;
    std::atomic<int> m_listings{0};
};

FolderNames& KeptFolderNames() {
    static FolderNames names;
    return names;
}

// The entry of `folder` (ending in "/") named `part` in another letter case, or "".
QString OtherSpelling(const QString& folder, const QString& part) {
    const Spelt spelt = FindOtherSpelling(folder, part);
    if (spelt.Tried) return spelt.Found;
    return KeptFolderNames().Find(folder, part);
}

}  // namespace

QString NormalizeSeparators(const QString& path) {
    QString p = path;
    p.replace('\\', '/');
    return p;
}

QString FindFileNoCase(const QString& folder, const QString& name) {
    QString current = NormalizeSeparators(folder);
    while (current.size() > 1 && current.endsWith('/')) current.chop(1);
    const QStringList parts = NormalizeSeparators(name).split('/', Qt::SkipEmptyParts);
    // The system would cut a name at a NUL and answer for another file.
    const bool lookable = !current.contains(QChar(0)) && !name.contains(QChar(0));
    for (const QString& part : parts) {
        const QString prefix = current == u"/" ? current : current + u'/';
        if (!lookable || EntryExists(prefix + part)) {
            current = prefix + part;
            continue;
        }
        const QString found = OtherSpelling(prefix, part);
        current = prefix + (found.isEmpty() ? part : found);
    }
    return current;
}

QString FindSpellingAmongNames(const QString& folder, const QString& name) {
    QString current = NormalizeSeparators(folder);
    while (current.size() > 1 && current.endsWith('/')) current.chop(1);
    if (current.contains(QChar(0)) || name.contains(QChar(0))) return {};
    return KeptFolderNames().Find(current == u"/" ? current : current + u'/', name);
}

QString ResolvePath(const QString& path) {
    const QString normalized = NormalizeSeparators(path);
    const qsizetype slash = normalized.lastIndexOf(u'/');
    if (slash < 0) return normalized;
    const QString name = normalized.mid(slash + 1);
    if (name.isEmpty()) return normalized;
    return FindFileNoCase(slash == 0 ? QStringLiteral("/") : normalized.left(slash), name);
}

bool IsFolderThere(const QString& path) {
    NoteDiskUse("IsFolderThere", path);
    struct stat st {};
    // A NUL would cut the name short and answer for another folder.
    if (path.isEmpty() || path.contains(QChar(0))) return false;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

int FolderListingsMade() { return KeptFolderNames().Listings(); }

}  // namespace tidepost
