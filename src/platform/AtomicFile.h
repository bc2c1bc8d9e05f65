#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/FileError.h"

namespace tidepost {

// No routine here writes or reads a file of the data folder through a symbolic link at its name,
// nor anything but a regular file there (a pipe, a device): a folder another account may write
// could otherwise have the program write where the user may (a shell's start file) or send off a
// file the user may read. A write's staging file is always a new regular file, whatever was left
// under its name; an append or a read of a link or of another non-regular file is refused as a
// path/file access error (75). The one exception, ReadFileBytesFollowingLinks, reads a file from
// outside the data folder.
//
// Every routine here first waits for the writes of its file handed to a BackgroundWriter (a read
// only for those readers wait for), so that it sees the file as they leave it and its own change
// comes after theirs. Run by a write that its writer has let go of (WriteLanding), a routine gives
// no file a name and removes none.
//
// New content is staged beside its file in a file of its own: under the format's named backup
// file where it has one (whatever regular file is left there is removed first, never written
// into), else under a name no other write uses, "<file>.<process>-<number>.tmp~". So a write never
// writes into a staging file that another, let go of at the program's end, may still be writing.

// Replaces the whole file at `path` with `content` without a moment in which the file is missing
// or half written: the content goes beside it first (into `stagingPath` when the format names a
// backup file, else a staging file of its own), is flushed to disk, and is then renamed over the
// original. The replacement counts as written only once the folder keeps the new name: the folder
// is flushed too, and a failure there is returned although the file is already replaced.
FileError WriteFileAtomic(const QString& path, const QByteArray& content, const QString& stagingPath = {});
// The same for a file only its owner may read or write, from its first byte on.
FileError WritePrivateFileAtomic(const QString& path, const QByteArray& content);

// Whether `file` is a staging file of its own that a write of `path` uses.
bool IsStagingFileOf(const QString& file, const QString& path);
// At the start: removes from `folder` the staging files of its own ("<file>.<process>-<number>.tmp~")
// that writes of the files `written` names (by their name in the folder) left when they did not
// finish (a crash, a write let go of at an earlier end); never one of a process that still runs
// (this one's, or another copy's in a folder they share), and never a file of another name, however
// it ends: a folder the program writes may hold the operator's files too. The paths removed.
QStringList RemoveLeftOverStaging(const QString& folder, const std::function<bool(const QString& fileName)>& written);
// The same for the one file named `fileName`.
QStringList RemoveLeftOverStaging(const QString& folder, const QString& fileName);

// One change of a file: the bytes [Offset, Offset + Length) give way to Bytes.
struct FileSplice {
    qint64 Offset = 0;
    qint64 Length = 0;
    QByteArray Bytes;
};

// Replaces the file at `path`, open for reading as `source`, as WriteFileAtomic does, by its own
// content with `splices` made (in ascending order, none overlapping). The bytes around them are
// copied by the system from file to file, so a long file with a few changed lines costs no memory
// of its size. A file that has become shorter than a splice reaches, or that is no longer the file
// `source` reads (another took its name), gives error 75 and is left.
FileError SpliceFileAtomic(int source, const QString& path, const std::vector<FileSplice>& splices,
                           const QString& stagingPath = {});

// Whether a write is flushed to the disk before it returns, or left for FlushToDisk.
enum class Flush { Now, Later };

// Creates the file at `path` holding `content`, and never replaces a file: the content is written
// beside it (a staging file of its own) and flushed, then takes the name only while the name is
// free. Error 58 "File already exists" when it is taken. On any failure no file of either name is
// left. With Flush::Later the content is not flushed: the file is whole for every reader of this
// system at once, but on the disk only after FlushToDisk.
FileError WriteNewFile(const QString& path, const QByteArray& content, Flush flush = Flush::Now);

// Creates the file at `path` as WriteNewFile does but unflushed, and keeps a second name for it
// beside it (UnindexedMarkPath): the mark of a file stored but not yet in its index. The caller
// flushes the file and its folder, writes its index line, and removes the mark. A file found with
// its mark was never indexed, so nothing of it can have been let go elsewhere. On a file system
// without second names the file gets no mark. On any failure no file of either name is left.
FileError WriteNewFileMarked(const QString& path, const QByteArray& content);
QString UnindexedMarkPath(const QString& path);

// Removes the file at `path`; the classic error where it cannot.
FileError RemoveFile(const QString& path);

// Flushes the file at `path` and its folder's entry for it to the disk.
FileError FlushToDisk(const QString& path);

// Gives the file at `from` the name `to` unless a file of that name exists (error 58 then, and
// nothing changes).
FileError RenameNoReplace(const QString& from, const QString& to);

// The whole file at `path`; on failure the classic error, and `bytes` holds nothing. `spare` bytes
// more are set aside behind the content, for a holder that changes it in place.
FileError ReadFileBytes(const QString& path, QByteArray& bytes, qsizetype spare = 0);
// The same through a link at its name: for a file the operator chose, one of the program's own
// folder or the account's settings file, never one of the data folder.
FileError ReadFileBytesFollowingLinks(const QString& path, QByteArray& bytes);

// The last `count` bytes of the file at `path` (all of a shorter one); on failure the classic error,
// and `bytes` holds nothing.
FileError ReadFileTail(const QString& path, qsizetype count, QByteArray& bytes);

// Opens the file at `path` for reading into `fd` (closed by the caller), for a reader that takes it
// a piece at a time; on failure the classic error, and `fd` is -1.
FileError OpenFileToRead(const QString& path, int& fd);

// Appends bytes to a file, creating it when missing. An append that fails part way (a disk that
// fills) is cut back off, so the file keeps its old length and no fragment stays behind. Run by a
// write let go of at the program's end, it appends nothing.
FileError AppendToFile(const QString& path, const QByteArray& content);

// Appends `line` and `lineEnd` as AppendToFile does. When the file's last line has no line end
// (a line torn by a crash or an older full disk), it is ended with `lineEnd` first, so the new
// line never runs on from the fragment.
FileError AppendLineToFile(const QString& path, const QByteArray& line, const QByteArray& lineEnd);

}  // namespace tidepost
