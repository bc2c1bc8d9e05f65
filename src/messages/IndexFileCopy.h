#pragma once
#include <QByteArray>
#include <QString>

#include "foundation/IndexLines.h"
#include "platform/FileError.h"
#include "platform/FileStamp.h"

namespace tidepost {

// An index file as the program last read it, served again while the file is still what it was:
// a page of 30,000 lines then costs a look at the file's stamp instead of reading and cutting up
// the whole file. Another program may write the file at any time: before the copy is used, the
// file's stamp must be the one it had when the copy was taken, and where the stamp cannot vouch
// for the content (it changed just before), the content is compared.
class IndexFileCopy {
public:
    // `spare` bytes of room are kept behind the bytes read, for lines that grow in place.
    explicit IndexFileCopy(qsizetype spare = 0) : m_spare(spare) {}

    // The file at `path` as it is on disk now: the copy while the file is as it was, else the file
    // read afresh (which becomes the copy). On a read failure the copy is dropped and `lines` is
    // left alone.
    FileError Current(const QString& path, const IndexLines*& lines);
    // The copy, where the file is still as it was, without reading the file afresh; false where
    // Current would have to read it.
    bool Held(const QString& path, const IndexLines*& lines);
    // For a reader that cuts the file into lines away from the window thread: the file's bytes as
    // Current would read them afresh, with the stamp of the state they were read in. On a read
    // failure the copy is dropped.
    FileError ReadAfresh(const QString& path, QByteArray& bytes, FileStamp& stamp);
    // The lines cut from what ReadAfresh gave become the copy where no copy is held (one that is
    // may be in use) and the file is still in the state they were read in.
    void Offer(const QString& path, IndexLines lines, const FileStamp& stamp);
    // The file may have changed in a way the copy cannot follow: it is read again when next used.
    void Forget();

    // The holder has handed a write of the file, made from the copy, to a background writer: until
    // its writes are done the copy is ahead of the file, and is served without a look at the file
    // (whose in-between states would look like another program's change).
    void WriteStarted() { ++m_writing; }
    // One of them is done; `after` is the stamp the file at `path` had just after it (the last
    // one's stands).
    void WriteDone(const QString& path, const FileStamp& after);
    bool Writing() const { return m_writing > 0; }

protected:
    void Take(const QString& path, QByteArray bytes, const FileStamp& stamp);

    QString m_path;
    IndexLines m_lines;
    FileStamp m_stamp;
    bool m_valid = false;

private:
    qsizetype m_spare = 0;
    int m_writing = 0;
};

}  // namespace tidepost
