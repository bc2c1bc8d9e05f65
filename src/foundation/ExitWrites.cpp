#include "foundation/ExitWrites.h"

#include <algorithm>
#include <cstdio>

#include "foundation/Foundation.h"
#include "foundation/LogFiles.h"
#include "foundation/cErrorLog.h"
#include "platform/BackgroundWriter.h"
#include "platform/ISettingsStore.h"

namespace tidepost {

namespace {

// The report's line goes to the data folder, which may be on the very disk that does not answer:
// it is written off the window thread too, and waited for only this long.
constexpr std::chrono::milliseconds kReportLineBound{1000};

QString SecondsText(std::chrono::milliseconds bound) { return QString::number(double(bound.count()) / 1000.0) + " s"; }

void ReportNotWritten(Foundation& f, const QStringList& files, std::chrono::milliseconds bound) {
    QStringList quoted;
    for (const QString& file : files) quoted.append(u'"' + file + u'"');
    const QString text = "(EndProgram) Not written within " + SecondsText(bound) +
                         " at the program's end; each file keeps what it held before: " + quoted.join(", ");
    // Said here first: a disk that swallows the log line cannot swallow this.
    std::fputs(qPrintable(f.gProductName + ": " + text + u'\n'), stderr);
    std::fflush(stderr);

    const PreparedLogLine line = ErrorLog(f).Prepare(text);
    QStringList paths;
    if (!line.DataPath.isEmpty()) paths.append(line.DataPath + u'/' + line.FileName);
    BackgroundWriter lineWriter;
    BackgroundWrite job;
    job.Paths = paths;
    job.Write = [line] { return AppendPreparedLogLine(line); };
    lineWriter.Write(std::move(job));
    lineWriter.FinishWithin(kReportLineBound);
}

}  // namespace

QStringList FinishWritesAtExit(Foundation& f, std::chrono::milliseconds bound) {
    using namespace std::chrono;
    // Real time, not the program's clock: the writers wait on real time, and a test's manual clock
    // would never reach the deadline.
    const steady_clock::time_point deadline = steady_clock::now() + bound;
    QStringList notWritten = f.Writes.FinishWithin(bound);
    if (f.Os.Settings) {
        const milliseconds left = std::max(milliseconds(0), duration_cast<milliseconds>(deadline - steady_clock::now()));
        notWritten += f.Os.Settings->FinishWrites(left);
    }
    notWritten.removeDuplicates();
    if (!notWritten.isEmpty()) ReportNotWritten(f, notWritten, bound);
    return notWritten;
}

}  // namespace tidepost
