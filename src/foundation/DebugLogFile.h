#pragma once
#include <QString>
#include <sys/types.h>
#include <ctime>

namespace tidepost {

struct Foundation;

// "DebugLog.txt" of the data folder, which the debug log writes only while it exists, and the shape
// of the debug log's lines. Whether the file exists is looked at no more than once a second, by a
// plain look at the name last found (else the name as written); another spelling of the name is
// looked for in a listing of the folder only when the folder has changed since it was last listed.
class DebugLogFile {
public:
    explicit DebugLogFile(const Foundation& f);

    bool Exists();
    // Appends `line` and CR LF; a failure is swallowed.
    void Append(const QString& line);
    // The line as the debug log writes it: the local time "yyyy-mm-dd hh:nn:ss", two blanks, `text`.
    QString Line(const QString& text) const;

private:
    bool Look();

    const Foundation& m_f;
    bool m_exists = false;
    bool m_checked = false;
    qint64 m_checkedAt = 0;
    // The file's path as last found.
    QString m_found;
    // The folder as it was when last listed.
    QString m_listedFolder;
    ino_t m_listedInode = 0;
    timespec m_listedChange{};
};

}  // namespace tidepost
