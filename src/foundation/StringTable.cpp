/*
 * Holds the program's translated texts, read from a tab-separated table with one line per string
 * id and one column per language. Load parses and checks the lines, Unescape turns escape pairs in
 * each field into characters, and GetString, Count and Ids read the result. A language is found by
 * its position in Languages.
 */
#include "foundation/StringTable.h"

#include "platform/ResourceFile.h"

#include <algorithm>

namespace tidepost {

namespace {

// Linear search of Languages; -1 for a language id the table has no column for, which the readers
// turn into an empty text or a zero count.
int LanguageIndex(int languageId) {
    for (size_t i = 0; i < StringTable::Languages.size(); ++i)
        if (StringTable::Languages[i] == languageId) return static_cast<int>(i);
    return -1;
}

}  // namespace

QString StringTable::Unescape(QStringView field) {
    // Most texts hold no escape at all: copied whole, not a character at a time.
    if (!field.contains(u'\\')) return field.toString();
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        // A backslash as the last character has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 == field.size()) {
            out += c;
            continue;
        }
        const QChar next = field[i + 1];
        if (next == u'\\') out += u'\\';
        else if (next == u't') out += u'\t';
        else if (next == u'r') out += u'\r';
        else if (next == u'n') out += u'\n';
        else {
            // An unknown pair such as "\q" keeps its backslash, and the next character is copied
            // on the following pass.
            out += c;
            continue;
        }
        ++i;
    }
    return out;
}

void StringTable::Load(const QByteArray& text) {
    m_texts.clear();
    m_badLines.clear();
    const QString all = QString::fromUtf8(text);
    // Counting lines from here, including blank and comment lines, keeps each number in m_badLines
    // equal to its line in the file.
    const QList<QStringView> lines = QStringView(all).split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QStringView line = lines[n];
        if (line.endsWith(u'\r')) line.chop(1);  // tolerate a table saved with CR LF line ends
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QList<QStringView> fields = line.split(u'\t');
        bool ok = false;
        const int id = fields[0].toInt(&ok);
        // A line with more columns than languages, a bad id or an id seen before is not trusted.
        if (!ok || id <= 0 || fields.size() > 1 + static_cast<qsizetype>(Languages.size()) ||
            m_texts.contains(id)) {
            m_badLines.append(static_cast<int>(n + 1));
            continue;
        }
        // A line with fewer columns than languages leaves the missing texts empty.
        std::array<QString, 3> texts;
        for (qsizetype f = 1; f < fields.size(); ++f) texts[f - 1] = Unescape(fields[f]);
        m_texts.insert(id, texts);
    }
}

bool StringTable::LoadFile(const QString& path) {
    QByteArray bytes;
    // A nonzero result is taken as a failed read: the table is emptied rather than keeping texts
    // from an earlier load.
    if (ReadFileOrResource(path, bytes)) {
        Load({});
        return false;
    }
    Load(bytes);
    return true;
}

QString StringTable::GetString(int stringId, int languageId) const {
    const int index = LanguageIndex(languageId);
    if (index < 0) return {};
    const auto it = m_texts.constFind(stringId);
    // An unknown language or id gives an empty string, the same as a text left blank in the table.
    return it == m_texts.constEnd() ? QString() : (*it)[index];
}

int StringTable::Count(int languageId) const {
    const int index = LanguageIndex(languageId);
    if (index < 0) return 0;
    int count = 0;
    for (const auto& texts : m_texts)
        if (!texts[index].isEmpty()) ++count;
    return count;
}

QList<int> StringTable::Ids() const {
    // The map gives its keys in its own order; they are sorted ascending before being returned.
    QList<int> ids = m_texts.keys();
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace tidepost
