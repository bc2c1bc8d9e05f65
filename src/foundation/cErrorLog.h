#pragma once
#include <QString>
#include <functional>

#include "foundation/LogFiles.h"

namespace tidepost {

struct Foundation;

// Writer of "ErrorLog.txt" in the data folder; lines stamped "2012-7-3 9:5:0 ".
class cErrorLog {
public:
    explicit cErrorLog(const Foundation& f) : m_f(f) {}
    // Appends one line; every failure is swallowed.
    void AddLine(const QString& strLine) const;
    // The line as AddLine writes it, stamped now, for AppendPreparedLogLine on another thread.
    PreparedLogLine Prepare(const QString& strLine) const;
    // While set, AddLine hands each line to `to` instead of appending it: at the program's end,
    // once the wait for the disk is over, the window thread touches the disk no more and its lines
    // go to a writer of their own (ExitWrites.h). Empty: appended again.
    void SendLinesTo(std::function<void(const PreparedLogLine&)> to) { m_sendTo = std::move(to); }

private:
    const Foundation& m_f;
    std::function<void(const PreparedLogLine&)> m_sendTo;
};

// The program's error log, created on first use.
cErrorLog& ErrorLog(Foundation& f);

}  // namespace tidepost
