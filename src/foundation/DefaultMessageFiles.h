#pragma once
#include <QObject>
#include <QString>
#include <array>

#include "platform/FileError.h"

namespace tidepost {

struct Foundation;

// The folder of the default messages in the data folder, and the file of key n (1 to 8).
inline constexpr const char* kDefaultMessageFolder = "DefaultMessages";
QString DefaultMessageFileName(int n);

// The default messages an older version kept in the drafts folder move into their folder in the
// data folder (made one level deep where it is missing), never over a file there; a drafts folder
// that is not there holds none. The first failure ends the move. For the data disk's writer: the
// start runs it there, before the default messages are read.
FileError MoveOlderDefaultMessages(const QString& draftsFolder, const QString& dataFolder);

// The one owner of the default messages' files DefaultMsg1.txt to DefaultMsg8.txt, kept by the
// foundation (Foundation::DefaultMessages): each key's file text in memory, and every change of
// the files. cDefaultMessage reads and writes through it.
//
// Who reads and writes: the data disk's writer (Foundation::Writes), so the window thread never
// waits for the disk. The files are read once, at the start (Load), after the start moved older
// ones into the folder; when the read comes the main window's function-key menu shows their names.
// Until then every key reads as empty. Storing a message and clearing a key change the memory at
// once and hand the file's write or removal to the writer (the folder made first where it is
// missing); what counts as on the disk: the change once its outcome comes without error. A failure
// is told by a queued box.
class DefaultMessageFiles {
public:
    static constexpr int kKeys = 8;

    explicit DefaultMessageFiles(Foundation& f);
    DefaultMessageFiles(const DefaultMessageFiles&) = delete;
    DefaultMessageFiles& operator=(const DefaultMessageFiles&) = delete;

    // Hands the read of the eight files to the writer.
    void Load();
    // Every key's read has come.
    bool Loaded() const;
    // Key n has a file (as read, or written since); false for any n outside 1 to 8.
    bool Exists(int n) const;
    // Its text, decoded through the ANSI code page; "" where it has none or could not be read.
    QString Text(int n) const;

    // Replaces key n's file by `text`.
    void Write(int n, const QString& text);
    // Removes key n's file: true when it had one.
    bool Remove(int n);

private:
    struct Key {
        bool Read = false;
        bool Exists = false;
        QString Text;
        // Counts the changes: a read handed over before the last one brings older content.
        quint64 Version = 0;
    };
    Key* KeyOf(int n);
    const Key* KeyOf(int n) const;
    void Told(const QString& path, const FileError& error, bool removal);

    Foundation& m_f;
    std::array<Key, kKeys> m_keys;
    // Receives the outcomes; last, so that it goes first.
    QObject m_receiver;
};

}  // namespace tidepost
