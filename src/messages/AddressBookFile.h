#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/FileError.h"

class QWidget;

namespace tidepost {

class ILog;
struct Messages;

// The address book's file "address.dat": one entry a line, "Name:Type:Format:Address" and
// ":MemberOrPrefix" when there is one; ANSI text, lines ended by CR LF. It lies in the folder of
// the settings-file key "[addressbook]"; the folder's own name and the file name are matched
// ignoring case.

// The backup beside it: the same path with "bck" for its last three characters.
QString AddressBookBackupPath(const QString& addressBookFile);

// One line of the file, without its line end; the member field only when member is not empty.
QString AddressBookLine(const QString& name, const QString& typeWord, const QString& formatWord,
                        const QString& address, const QString& member);

// Replaces AddressBookEntries by the entries of these lines of address.dat. A line whose name holds
// ";" gives no entry; it is kept in AddressBookRefusedLines. Only the table changes.
void LoadAddressBookLines(Messages& m, const QStringList& lines);

// address.dat's one owner, kept by the message area (Messages::AddressBook): the table in memory
// (Messages::AddressBookEntries) is the book, and every change of the file goes through here.
//
// Who reads and writes: the data disk's writer (Foundation::Writes), so the window thread never
// waits for the disk. The file is read once, at the start (Load); its entries are in the table when
// the read's outcome comes, and from then on every reader (name resolution, the dialogs, the
// reporting set-up) uses the table or Lines(), never the file. Each verb changes the memory at once
// and hands the new content of the whole file to the writer, which writes it through "address.bck"
// (a failure leaves the file as it was). What counts as on the disk: a change once its outcome
// comes without error. A failed read or write is told by a queued box (a full disk in its own
// words); a missing folder also points the folder key at the default folder. Until the book has
// been read the table is empty and nothing is written over the file.
class AddressBookFile {
public:
    explicit AddressBookFile(Messages& m);
    AddressBookFile(const AddressBookFile&) = delete;
    AddressBookFile& operator=(const AddressBookFile&) = delete;

    // Hands the read of the file to the writer; when it comes, the table holds the file's entries
    // (unless a verb changed the book meanwhile: the memory is newer) and the address-book windows
    // hear of it. A read already on its way is not asked for again.
    void Load();
    // The book has been read (a missing file reads as an empty book): the table is the book.
    bool Loaded() const { return m_loaded; }
    bool Loading() const { return m_loading != 0; }
    // The file stood on the disk when it was read, or has been written since.
    bool Exists() const { return m_exists; }
    // The file's lines as the book knows them: as read, or as its last verb wrote them.
    const QStringList& Lines() const { return m_lines; }

    // True once the book has been read. Until then the operator is told (over `owner`) that nothing
    // is saved yet, and the read is asked for again unless it is on its way.
    bool ReadyToChange(QWidget* owner = nullptr);
    // Writes the table, free slots left out, followed by the refused lines of the last read. False,
    // nothing handed over, when the book has not been read yet or an entry cannot be stored (told
    // at once: the operator just acted).
    bool Save();
    // The line for remote configuration: added at the end, or, for each line that begins with
    // `name` and ":" (letter case counts), written in its place (`overWrite`) or left as it was;
    // each such line is logged to `log`. The other lines stay as they stand. The table follows.
    // False, nothing changed, when the book was not read or the file did not exist. `done` comes
    // with the write's outcome.
    bool AddLine(const QString& name, const QString& line, bool overWrite, ILog& log,
                 std::function<void(const FileError&)> done);

private:
    void Write(const QStringList& lines, const QByteArray& content, std::function<void(const FileError&)> done);
    void Read(const QByteArray& bytes, const FileError& error, quint64 version, const QString& defaultFolder);
    void TellWriteFailure(const FileError& error, const QString& defaultFolder);

    Messages& m_m;
    QStringList m_lines;
    bool m_loaded = false;
    bool m_exists = false;
    // The read on its way (its number), 0 when none is.
    quint64 m_loading = 0;
    quint64 m_reads = 0;
    // Counts the verbs: a read handed over before the last one brings older content than memory.
    quint64 m_version = 0;
    // Receives the outcomes; last, so that it goes first.
    QObject m_receiver;
};

}  // namespace tidepost
