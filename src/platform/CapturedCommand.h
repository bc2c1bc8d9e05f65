#pragma once
#include <QByteArray>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/ISlpDiscovery.h"


namespace tidepost {

class ChildProgram;

// A program run without a shell, its standard output and error captured together; started as every
// child is (platform/ChildProgram.h), so it holds no descriptor of the program's files. It runs
// while the event loop goes on; the answer is complete when the program has ended or the time limit has
// passed, in which case it is what the program had written by then and the program is stopped.
// Dropping the answer stops a program still running without waiting for it to go: the event loop
// collects it afterwards.
class CapturedCommand : public IPendingAnswer {
public:
    static constexpr int DefaultTimeoutMs = 10'000;
    // At most one pipe's worth of output is kept.
    static constexpr qsizetype MaxOutputBytes = 64 * 1024;
    // The answer of a program that could not be started.
    static inline const QString LaunchFailedText = QStringLiteral(" - Could not launch a required program");

    // `input`, when not null, is the program's standard input, closed after it; otherwise the
    // program reads nothing. `finished` is told once when the answer is complete, possibly before
    // the constructor returns; it must not destroy this command.
    CapturedCommand(const QString& program, const QStringList& arguments, int timeoutMs = DefaultTimeoutMs,
                    const QByteArray& input = QByteArray(), std::function<void()> finished = {});
    ~CapturedCommand() override;
    bool IsFinished() const override { return m_finished; }
    QString Output() const override;
    QString ErrorLogLine() const override { return m_errorLine; }
    // Once finished: the program ended by itself with exit code 0.
    bool Succeeded() const { return m_finished && m_exitedOk; }
    bool TimedOut() const { return m_timedOut; }
    bool LaunchFailed() const { return m_launchFailed; }
    // Once finished: what the program wrote, as local text.
    QString Written() const { return m_finished ? QString::fromLocal8Bit(m_output) : QString(); }

private:
    void Collect();
    void Finish();
    // Owned; killed when the answer is dropped while it runs.
    ChildProgram* m_program;
    QTimer m_timeout;
    QByteArray m_output;
    bool m_finished = false;
    bool m_launchFailed = false;
    bool m_exitedOk = false;
    bool m_timedOut = false;
    std::function<void()> m_finishedCallback;
    QString m_errorLine;
};

// Starts the program with its arguments and returns at once.
std::unique_ptr<IPendingAnswer> RunCommandCaptured(const QString& program, const QStringList& arguments,
                                                   int timeoutMs = CapturedCommand::DefaultTimeoutMs);

}  // namespace tidepost
