#pragma once
#include <QString>

namespace tidepost {

struct Foundation;

// Writer of "ErrorLog.txt" in the data folder; lines stamped "2012-7-3 9:5:0 ". The lines go to
// the logs' owner (LogWriter.h).
class cErrorLog {
public:
    explicit cErrorLog(Foundation& f) : m_f(f) {}
    // Hands one line over; every failure is swallowed.
    void AddLine(const QString& strLine) const;

private:
    Foundation& m_f;
};

// A line as the error log holds it: `text` after the time now ("2012-7-3 9:5:0 ").
QString ErrorLogLine(const Foundation& f, const QString& text);

// The program's error log, created on first use.
cErrorLog& ErrorLog(Foundation& f);

}  // namespace tidepost
