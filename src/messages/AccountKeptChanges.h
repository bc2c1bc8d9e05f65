#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "platform/FileError.h"

namespace tidepost {

struct Foundation;

// The copy of the sent items' waiting status changes kept in the account's own folder, beside the
// per-user settings store and on its disk, for the moment the data folder refuses the file beside
// the log (a full data disk) or does not answer as the program ends: the changes exist for the
// moment the log cannot be written, so they must not lean on its disk alone. The data folder is
// the installation's, shared by every account; each account's copy names the data folder it
// belongs to, in its content and in its file name, and only a start on that data folder reads it.
// Every use of its files is a job of the settings store's writer (ISettingsStore::WriteBeside): the
// window thread touches neither disk, a silent data disk holds none of it up, and the end waits
// for it with the settings. A store without files keeps nothing here.
class AccountKeptChanges {
public:
    explicit AccountKeptChanges(Foundation& f) : m_f(f) {}

    // The data folder the copy is of, as its file names it ("" where there is none).
    QString DataFolder() const;
    // The copy of this data folder: "<product>-<8 hex digits of the data folder>.waiting" in the
    // settings store's folder; "" where there is none (a store without files, no data folder).
    QString File() const;
    // The file an earlier version kept the changes in, for every data folder ("<product>.waiting"
    // in the same folder); "" where there is none.
    QString FormerFile() const;

    struct Read {
        // The files' contents, where there are such files, and why one could not be read.
        std::optional<QByteArray> Own, Former;
        FileError OwnFailure, FormerFailure;
    };
    // Reads both files on the store's writer; `done` follows on the window thread while
    // `receiver` lives (at once, with nothing read, where the store has no files).
    void ReadBoth(QObject* receiver, std::function<void(const Read&)> done);
    // The copy is made to hold `text` (written whole and flushed, its folder made where missing),
    // or removed where `text` is empty. `done` follows on the window thread with the outcome while
    // `receiver` lives. False, and nothing done, where there is no such file.
    bool Keep(const QByteArray& text, QObject* receiver, std::function<void(const FileError&)> done);
    // A file of the account's folder that is taken in (the former one) goes; one that cannot be
    // read is set aside as "<file>.damaged" (an older one there goes).
    void Remove(const QString& file);
    void SetAside(const QString& file);
    // Adds a line to the error log of the account's folder ("ErrorLog.txt" there): the program's
    // end names there what neither disk kept, should the data disk refuse its own error log.
    void AddErrorLine(const QString& line);

private:
    Foundation& m_f;
};

}  // namespace tidepost
