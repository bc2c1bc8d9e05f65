/*
 * Runs a program through ChildProgram and keeps its captured output until the program ends, cannot
 * start, or a single-shot timer fires. Each of these three paths goes through Finish, which makes
 * a last read, marks the answer complete, stops the timer and kills the program before telling the
 * callback; Output and the flags are meaningful only after that.
 */
#include "platform/CapturedCommand.h"

#include <QProcess>

#include "platform/ChildProgram.h"

namespace tidepost {

CapturedCommand::CapturedCommand(const QString& program, const QStringList& arguments, int timeoutMs,
                                 const QByteArray& input, std::function<void()> finished)
    : m_program(new ChildProgram), m_finishedCallback(std::move(finished)) {
    QObject::connect(m_program, &ChildProgram::OutputReady, m_program, [this] { Collect(); });
    QObject::connect(m_program, &ChildProgram::Ended, m_program, [this](int exitCode, bool crashed) {
        // Set only while unfinished: once a timeout has finished the answer, the killed program's
        // later Ended must not count as success.
        if (!m_finished) m_exitedOk = !crashed && exitCode == 0;
        Finish();
    });
    QObject::connect(m_program, &ChildProgram::CouldNotStart, m_program, [this] {
        if (m_finished) return;
        m_launchFailed = true;
        m_errorLine = "CreateProcessA failed: " + QString::number(static_cast<int>(QProcess::FailedToStart));
        Finish();
    });
    m_timeout.setSingleShot(true);
    QObject::connect(&m_timeout, &QTimer::timeout, &m_timeout, [this] {
        if (!m_finished) m_timedOut = true;
        Finish();
    });
    m_timeout.start(timeoutMs);
    m_program->Start(program, arguments,
                     input.isNull() ? ChildProgram::Input::None : ChildProgram::Input::Written,
                     ChildProgram::Output::Captured);
    if (!input.isNull()) {
        // Written as the program reads; the end of input follows the last byte.
        m_program->Write(input);
        m_program->CloseInput();
    }
}

// A program still running is killed by its ChildProgram, which waits for nothing.
CapturedCommand::~CapturedCommand() { delete m_program; }

QString CapturedCommand::Output() const {
    if (!m_finished) return {};
    if (m_launchFailed) return LaunchFailedText;
    return QString::fromLocal8Bit(m_output);
}

void CapturedCommand::Collect() {
    // Read before the check, so the pipe is drained even when the bytes are then dropped.
    const QByteArray more = m_program->ReadOutput();
    if (m_finished) return;
    // With 65,000 bytes kept and 2,000 arriving, left(536) brings the buffer to exactly 65,536;
    // later chunks get left(0) and add nothing.
    m_output += more.left(MaxOutputBytes - m_output.size());
}

void CapturedCommand::Finish() {
    if (m_finished) return;
    // Runs before m_finished is set, since Collect drops everything once finished.
    Collect();
    m_finished = true;
    m_timeout.stop();
    // A program still running at the time limit has had its chance; nothing waits for it.
    m_program->Kill();
    if (m_finishedCallback) m_finishedCallback();
}

std::unique_ptr<IPendingAnswer> RunCommandCaptured(const QString& program, const QStringList& arguments,
                                                   int timeoutMs) {
    return std::make_unique<CapturedCommand>(program, arguments, timeoutMs);
}

}  // namespace tidepost
