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

QString SecondsText(std::chrono::milliseconds bound) { return QString::number(double(bound.count()) / 1000.0) + " s"; }

QString ReportText(const QStringList& notDone, const QList<BackgroundWriter::FailedWrite>& failed,
                   std::chrono::milliseconds bound) {
    QStringList named;
    for (const QString& file : notDone) named.append(u'"' + file + u'"');
    for (const BackgroundWriter::FailedWrite& failure : failed)
        named.append(u'"' + failure.Path + "\" (Error '" + QString::number(failure.Error.number) +
                     "': " + failure.Error.description + u')');
    QString text = "(EndProgram) Not written at the program's end: " + named.join(", ") +
                   ". Each file keeps what it held before";
    if (!notDone.isEmpty())
        text += "; a write still under way when the wait of " + SecondsText(bound) +
                " ran out may yet be carried out, should its disk answer again";
    return text + u'.';
}

}  // namespace

QStringList FinishWritesAtExit(Foundation& f, std::chrono::milliseconds bound, std::chrono::milliseconds waited,
                               const std::function<void()>& thenTell) {
    using namespace std::chrono;
    // Real time, not the program's clock: the writers wait on real time, and a test's manual clock
    // would never reach the deadline.
    const steady_clock::time_point deadline = steady_clock::now() + std::max(milliseconds(0), bound - waited);
    const auto waitForWriters = [&] {
        const auto left = [&] {
            return std::max(milliseconds(0), duration_cast<milliseconds>(deadline - steady_clock::now()));
        };
        // The settings store first: its writes were handed over last (the window's placement at
        // the end) and the foundation's go on on their own thread meanwhile. Waited for second, the
        // store would get nothing of a deadline that a hung data disk took whole, and settings its
        // sound disk would have kept in a moment would be named as not written.
        QStringList notDone;
        if (f.Os.Settings) notDone += f.Os.Settings->FinishWrites(left());
        notDone += f.Writes.FinishWithin(left());
        return notDone;
    };
    QStringList notDone = waitForWriters();

    // From here on the window thread leaves the disk to this writer.
    BackgroundWriter logWriter;
    cErrorLog& log = ErrorLog(f);
    log.SendLinesTo([&logWriter](const PreparedLogLine& line) {
        BackgroundWrite job;
        if (!line.DataPath.isEmpty()) job.Paths = {line.DataPath + u'/' + line.FileName};
        job.Write = [line] { return AppendPreparedLogLine(line); };
        logWriter.Write(std::move(job));
    });
    if (thenTell) {
        thenTell();
        // What the outcomes handed over (a store's mark in the settings file) is waited for within
        // the same deadline.
        notDone += waitForWriters();
    }
    notDone.removeDuplicates();
    QList<BackgroundWriter::FailedWrite> failed = f.Writes.TakeFailures();
    failed.removeIf([&](const BackgroundWriter::FailedWrite& w) { return notDone.contains(w.Path); });
    if (!notDone.isEmpty() || !failed.isEmpty()) {
        const QString text = ReportText(notDone, failed, bound);
        // Said here first: a disk that swallows the log line cannot swallow this.
        std::fputs(qPrintable(f.gProductName + ": " + text + u'\n'), stderr);
        std::fflush(stderr);
        log.AddLine(text);
    }
    log.SendLinesTo({});
    // The error log goes to the data folder, which may be on the very disk that does not answer.
    logWriter.FinishWithin(kExitReportBound);

    QStringList notWritten = notDone;
    for (const BackgroundWriter::FailedWrite& failure : failed) notWritten.append(failure.Path);
    return notWritten;
}

}  // namespace tidepost
