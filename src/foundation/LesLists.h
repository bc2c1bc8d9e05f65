#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

#include "foundation/Definitions.h"
#include "platform/FileError.h"

namespace tidepost {

struct Foundation;

// The one owner of the four LES list files (les_aorw.dat, les_aore.dat, les_por.dat,
// les_ior.dat), kept by the foundation (Foundation::LesLists): each ocean's list in memory and every
// change of its file.
//
// Who reads and writes: the data disk's writer (Foundation::Writes), so the window thread never
// waits for the disk. The files are read once, at the start (Load); from the read's outcome on,
// every reader (the status display, the send dialogue, the distress generator, the LES menus) uses
// the lists in memory, never the files; before it, a list is empty and a station shows as its id.
// A write changes the list at once and hands the new file to the writer; what counts as on the
// disk: a write once its outcome comes without error. A failed read or write is told by a queued
// box.
class LesListFiles {
public:
    explicit LesListFiles(Foundation& f);
    LesListFiles(const LesListFiles&) = delete;
    LesListFiles& operator=(const LesListFiles&) = delete;

    // Hands the read of the four files to the writer. When it comes, each list is in memory, and
    // the available LESs of an ocean are the ids of its file, in file order, unless the transceiver
    // has listed that ocean's stations meanwhile (Listed). A file that cannot be read is told, and
    // that ocean's available LESs stay as they were.
    void Load();
    // What is known of the ocean's file.
    enum class State { NotRead, Read, Missing, Unreadable };
    State StateOf(int ocean) const;
    // The ocean's list as read or written: an empty file reads as one element with empty strings;
    // empty before the read, or where the file could not be read. Empty for any other ocean.
    QList<KeyValuePair> List(int ocean) const;
    // The failure of the ocean's read (an ocean whose file could not be read).
    FileError ReadError(int ocean) const;
    // Replaces the ocean's file by one line "Key|Value" CR LF per element: the list changes at once.
    // A failed write is told under `routine` when its outcome comes.
    void Write(int ocean, const QList<KeyValuePair>& list, const QString& routine);
    // The transceiver listed the ocean's stations: the files' read leaves its available LESs.
    void Listed(int ocean);

private:
    struct Ocean {
        State Known = State::NotRead;
        QList<KeyValuePair> List;
        FileError Error;
        bool Listed = false;
        // Counts the writes: a read handed over before the last one brings older content.
        quint64 Version = 0;
    };
    void Read(int ocean, const QByteArray& bytes, const FileError& error, const QString& path, quint64 version);

    Foundation& m_f;
    std::array<Ocean, kOceanCount> m_oceans;
    // Receives the outcomes; last, so that it goes first.
    QObject m_receiver;
};

// The built-in LES lists, a fresh copy on every call (Key = three-digit id, Value = station name).
QList<KeyValuePair> DefaultLesListAorW();
QList<KeyValuePair> DefaultLesListAorE();
QList<KeyValuePair> DefaultLesListPor();
QList<KeyValuePair> DefaultLesListIor();
// The built-in list of an ocean 0..3; empty for any other value.
QList<KeyValuePair> GetDefaultLesList(int ocean);

// The text of a LES file: one line "Key|Value" CR LF per element.
QString LesFileText(const QList<KeyValuePair>& list);

// Replaces the file at `path` by one line "Key|Value" CR LF per element, atomically.
// False on any failure, without a message; the failure goes to `error` when given.
bool WriteLesFile(const Foundation& f, const QString& path, const QList<KeyValuePair>& list,
                  FileError* error = nullptr);

// The list of a LES list file's bytes: per line Key = its first three characters, Value = its
// second "|"-separated field ("" without "|"). An empty file gives one element with empty strings.
QList<KeyValuePair> LesListOfText(const QString& text);
// Reads a LES list file (LesListOfText). On failure sets `error` and returns one empty element.
QList<KeyValuePair> ReadLesFile(const Foundation& f, const QString& path, FileError* error = nullptr);

// The LES list of the ocean as its owner keeps it (LesListFiles::List): empty before the start's
// read, or where the file could not be read. An ocean above 3 shows the error box and gives none.
QList<KeyValuePair> ReadDefaultLesFile(Foundation& f, int ocean);

// The station name of each id (compared exactly with the three-digit keys) in the LES list of the
// ocean, "" for an id the list does not hold.
QStringList GetLesNames(Foundation& f, const QStringList& ids, int ocean);
// For a stored LES id whose number is above 0 and whose station is in its ocean's LES list: the
// three-digit id, ", " and the name. Otherwise the text as given, without a message.
QString GetLesDisplayName(Foundation& f, const QString& lesId);

// At start-up each ocean's available LESs become the ids of its LES list file, in file order,
// joined by ",", once the files' read comes (LesListFiles::Load).
void LoadAvailableLESs(Foundation& f);

// The LES listing of the transceiver ("st -n", "status -n"): each station's lines begin with
// "LES id ", STX and its id right-aligned in three characters, and end at the next empty line,
// whichever of LF, CR LF or CR CR LF ends the lines.
// The ids of the listing in reply order, three digits each; an id field that is not a number is
// skipped, duplicates stay.
QStringList ListedLesIds(const QString& reply);
// The station's lines, from its marker up to the empty line that ends them, as received; a null
// string when the station is not listed or its lines have no ending empty line.
QString ListedLesBlock(const QString& reply, int lesNumber);
// The listed ids replace the available LESs of the ocean of the first one; a reply without ids,
// or whose first id is of no ocean, changes nothing.
void UpdateLESList(Foundation& f, const QString& reply);

}  // namespace tidepost
