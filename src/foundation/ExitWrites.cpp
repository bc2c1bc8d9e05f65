#include "foundation/ExitWrites.h"

#include <algorithm>
#include <cstdio>

#include "foundation/Foundation.h"
#include "foundation/cErrorLog.h"
#include "platform/BackgroundWriter.h"
#include "platform/ISettingsStore.h"

namespace tidepost {

namespace {

QString SecondsText(std::chrono::milliseconds bound) { return QString::number(double(bound.count()) / 1000.0) + " s"; }

QString ReportText(const QStringList& notDone, const QList<BackgroundWriter::FailedWrite>& failed,
                   std::chrono::milliseconds bound, const QString& logLoss) {
    if (notDone.isEmpty() && failed.isEmpty()) return logLoss;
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
    text += u'.';
    if (!logLoss.isEmpty()) text += u' ' + logLoss;
    return text;
}

}  // namespace

QStringList FinishWritesAtExit(Foundation& f, std::chrono::milliseconds bound, std::chrono::milliseconds waited,
                               const std::function<void()>& thenTell) {
    using namespace std::chrono;
    // Real time, not the program's clock: the writers wait on real time, and a test's manual clock
    // would never reach the deadline.
    const steady_clock::time_point deadline = steady_clock::now() + std::max(milliseconds(0), bound - waited);
    const auto waitForWriters = [&] {
        // Rounded up: cut to whole milliseconds, the wait would end just before the deadline.
        const auto left = [&] { return std::max(milliseconds(0), ceil<milliseconds>(deadline - steady_clock::now())); };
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

    // From here on the window thread leaves the disk to this writer: the logs' lines go to it.
    BackgroundWriter logWriter;
    f.Logs.WriteThrough(&logWriter);
    if (thenTell) {
        thenTell();
        // What the outcomes handed over (a store's mark in the settings file) is waited for within
        // the same deadline.
        notDone += waitForWriters();
    }
    notDone.removeDuplicates();
    QList<BackgroundWriter::FailedWrite> failed = f.Writes.TakeFailures();
    failed.removeIf([&](const BackgroundWriter::FailedWrite& w) { return notDone.contains(w.Path); });
    // The logs' lines that the disk did not take in time are part of what was not written.
    const QString logLoss = f.Logs.TakeUntoldLoss();
    if (!notDone.isEmpty() || !failed.isEmpty() || !logLoss.isEmpty()) {
        const QString text = ReportText(notDone, failed, bound, logLoss);
        // Said here first: a disk that swallows the log line cannot swallow this.
        std::fputs(qPrintable(f.gProductName + ": " + text + u'\n'), stderr);
        std::fflush(stderr);
        ErrorLog(f).AddLine(text);
    }
    logWriter.FinishWithin(f.ExitReportBound);
    f.Logs.WriteThrough(nullptr);

    QStringList notWritten = notDone;
    for (const BackgroundWriter::FailedWrite& failure : failed) notWritten.append(failure.Path);
    return notWritten;
}

}  // namespace tidepost
