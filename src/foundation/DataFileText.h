#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

#include "platform/AtomicFile.h"  // ReadFileBytes, for the readers of data files

namespace tidepost {

// Every reader of a data file or index takes its lines by one rule: CR LF, a lone CR and a lone LF
// each end a line, and a line end at the very end does not start another line.

// The lines of a data file's text, without their line ends ("" gives no lines).
QStringList SplitFileLines(const QString& text);
// The same lines of a file's bytes, each passed to `take` as a view of `bytes`: a reader that
// decodes line by line holds no copy of the whole file.
void ForEachFileLine(QByteArrayView bytes, const std::function<void(QByteArrayView line)>& take);
// Calls `take` with each line of `bytes` (without its line end) that begins with `lead`, in file
// order, until it gives true; true when one did. The lines are found by searching for `lead`, so
// that a long file holding few of them is not walked line by line.
bool AnyLineStartingWith(QByteArrayView bytes, QByteArrayView lead, const std::function<bool(QByteArrayView line)>& take);
// The same for the lines that begin with one of `fields` followed by `delimiter` (the lines whose
// first field is one of them, where no field holds the delimiter): one search of `bytes` for all of
// them, for what they have in common at their start.
bool AnyLineLeadingWith(QByteArrayView bytes, const QSet<QByteArray>& fields, char delimiter,
                        const std::function<bool(QByteArrayView line)>& take);
// AnyLineStartingWith over the file at `path`, read through a FileLineReader; false also when the
// file cannot be read.
bool AnyFileLineStartingWith(const QString& path, QByteArrayView lead, const std::function<bool(QByteArrayView line)>& take);
// Whether `bytes` holds more than `count` line feeds. Only as far as the one after the count is
// searched for, so a long index is not read to the end to learn that it is long.
bool MoreLineFeedsThan(QByteArrayView bytes, qsizetype count);
// The same lines as views of `text`, for a reader that keeps the whole text anyway.
QList<QStringView> FileLineViews(QStringView text);

// A file read line by line, by the same rule, through a buffer of fixed size: a long index costs no
// memory of its size. A reader that changes a few lines rewrites the file through Descriptor()
// with SpliceFileAtomic, which copies the rest from file to file.
class FileLineReader {
public:
    explicit FileLineReader(QString path) : m_path(std::move(path)) {}
    ~FileLineReader();
    FileLineReader(const FileLineReader&) = delete;
    FileLineReader& operator=(const FileLineReader&) = delete;

    FileError Open();
    // Hands `take` each line from the first: its text without its line end, where it starts in the
    // file and where the next line starts; true from `take` ends the reading there. A line longer
    // than the buffer is handed over whole all the same.
    FileError ForEachLine(const std::function<bool(QByteArrayView text, qint64 start, qint64 next)>& take) const;
    // The same lines a block at a time: whole lines with their line ends, from the first, and where
    // the block starts in the file; true from `take` ends the reading there.
    FileError ForEachBlock(const std::function<bool(QByteArrayView block, qint64 start)>& take) const;
    int Descriptor() const { return m_fd; }
    const QString& Path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

// Bytes in memory read line by line as FileLineReader reads a file, so that one rule finds the
// lines to change in a file and in the copy of it an owner keeps in memory alike.
class BytesLineReader {
public:
    explicit BytesLineReader(QByteArrayView bytes) : m_bytes(bytes) {}
    FileError ForEachLine(const std::function<bool(QByteArrayView text, qint64 start, qint64 next)>& take) const;
    // The whole of the bytes is one block.
    FileError ForEachBlock(const std::function<bool(QByteArrayView block, qint64 start)>& take) const;

private:
    QByteArrayView m_bytes;
};

// `bytes` with `splices` made (in ascending order, none overlapping), as SpliceFileAtomic makes
// them in a file.
void ApplySplices(QByteArray& bytes, const std::vector<FileSplice>& splices);

// The lines of a file with their own line ends, so that a rewrite keeps every other line byte for
// byte and a file written with CR alone (or LF alone) stays so.
QList<QByteArray> SplitKeepingEnds(const QByteArray& bytes);
// Where the first line that starts at or after `from` starts (0 for `from` up to 0); bytes.size()
// when no line starts there. Only the bytes around `from` are looked at.
qsizetype FirstLineStartFrom(QByteArrayView bytes, qsizetype from);
// The line end a line of SplitKeepingEnds carries ("" for a last line without one).
QByteArray LineEndOf(QByteArrayView line);

}  // namespace tidepost
