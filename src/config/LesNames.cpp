#include "config/LesNames.h"

#include "config/FileFieldText.h"
#include "foundation/CodePageText.h"
#include "foundation/Definitions.h"
#include "foundation/Foundation.h"
#include "foundation/LesLists.h"
#include "foundation/UsefullRoutines.h"

namespace tidepost {

QString LesItemText(const QString& id, const QString& name) { return id + ", " + name; }

QString LesItemId(const QString& item) { return TrimBlanks(QStringView(item).left(item.indexOf(','))).toString(); }

QString LesItemName(const QString& item) {
    const qsizetype comma = item.indexOf(',');
    return comma < 0 ? QString() : TrimBlanks(QStringView(item).mid(comma + 1)).toString();
}

QString LesFilePath(Foundation& f, int ocean) { return AddBackslash(f.gConfiguration.DataPath) + LesFileName(ocean); }

FileError SaveLesNames(Foundation& f, int ocean, const QStringList& items) {
    if (items.isEmpty()) return {};
    // The file as its owner keeps it in memory; nothing is written over a file it could not read.
    QList<KeyValuePair> entries = f.LesLists.List(ocean);
    switch (f.LesLists.StateOf(ocean)) {
    case LesListFiles::State::Read: break;
    case LesListFiles::State::Missing: entries.clear(); break;
    case LesListFiles::State::Unreadable: return f.LesLists.ReadError(ocean);
    case LesListFiles::State::NotRead:
        return {kErrPathFileAccess, QStringLiteral("The LES list is still being read from the disk")};
    }
    // An empty file reads as one empty entry, which is no station.
    entries.removeIf([](const KeyValuePair& e) { return e.Key.isEmpty() && e.Value.isEmpty(); });
    for (const QString& item : items) {
        const KeyValuePair listed{LesItemId(item), LesItemName(item)};
        // Only what a line of the file can hold, in its code page, is stored; anything else keeps the
        // file's entry.
        if (!IsFileFieldText(listed.Key) || !IsFileFieldText(listed.Value) || listed.Key.isEmpty() ||
            CharacterNotInCodePage(f.Os.Codec, listed.Key + listed.Value))
            continue;
        auto known = std::find_if(entries.begin(), entries.end(), [&](const KeyValuePair& e) { return e.Key == listed.Key; });
        if (known != entries.end()) known->Value = listed.Value;
        else entries.append(listed);
    }
    f.LesLists.Write(ocean, entries, QStringLiteral("LESConfigForm.EditButton_Click"));
    return {};
}

void WriteDefaultLesNames(Foundation& f, int ocean) {
    f.LesLists.Write(ocean, GetDefaultLesList(ocean), QStringLiteral("LESConfigForm.DefaultButton_Click"));
}

}  // namespace tidepost
