#pragma once
#include <QString>

namespace tidepost {

struct Foundation;

// "DebugLog.txt" of the data folder, which the debug log writes only while it exists, so that
// making the file by hand switches the file copy on; and the shape of the debug log's lines. The
// window thread never looks at the file: its lines go to the log writer (LogWriter.h), which looks
// whether the file exists no more than once a second (the window thread's clock says when) and
// appends a line only while it does. What the window thread knows of the file is what the last
// look found.
class DebugLogFile {
public:
    explicit DebugLogFile(Foundation& f) : m_f(f) {}

    // Whether a line may go to the file: it existed at the last look, a look is on its way, or one
    // is due. Where it is false no line need be made.
    bool MayExist();
    // Hands `line` and CR LF to the log writer, with a look at the file first when one is due.
    void Append(const QString& line);
    // The line as the debug log writes it: the local time "yyyy-mm-dd hh:nn:ss", two blanks, `text`.
    QString Line(const QString& text) const;

private:
    bool LookDue() const;

    Foundation& m_f;
    bool m_looked = false;
    qint64 m_lookedAt = 0;
};

// The log writer's look at "DebugLog.txt": a plain look at the name last found (else the name as
// written); another spelling of the name is looked for in a listing of the folder only when the
// folder has changed since it was last listed. Used on the writer's thread only.
class DebugLogLook {
public:
    // Whether the file exists in `dataPath`; its path then in Path().
    bool Look(const QString& dataPath);
    const QString& Path() const { return m_found; }

private:
    // The file's path as last found.
    QString m_found;
    // The folder as it was when last listed.
    QString m_listedFolder;
    quint64 m_listedInode = 0;
    qint64 m_listedChangeNs = 0;
};

}  // namespace tidepost
