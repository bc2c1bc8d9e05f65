#include "platform/ChildProgram.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/ChildLauncher.h"

namespace tidepost {

namespace {

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Off before its descriptor closes; deleted later, as it may be the one telling us now.
void DropNotifier(QSocketNotifier*& notifier) {
    if (!notifier) return;
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
}

std::vector<std::string> ToStrings(const QStringList& list) {
    std::vector<std::string> strings;
    strings.reserve(std::size_t(list.size()));
    for (const QString& s : list) strings.push_back(s.toLocal8Bit().toStdString());
    return strings;
}

}  // namespace

// A start not yet taken by a launcher: what is handed over, and what the program's own road
// would take should no launcher be left.
struct ChildProgram::Handing {
    LaunchRequest Request;
    QString Path;
    QStringList Arguments;
    Input In = Input::None;
    Output Out = Output::Discarded;
    // Our end of the child's input, used once the start is handed over.
    int OurInput = -1;
    int DelayMs = 5;

    ~Handing() {
        CloseFd(Request.Input);
        // The child's output and error are one descriptor.
        CloseFd(Request.Output);
        CloseFd(OurInput);
    }
};

ChildProgram::ChildProgram(QObject* parent) : QObject(parent) {}

ChildProgram::~ChildProgram() {
    m_handing.reset();
    if (m_throughLauncher) {
        if (Running() && m_channel >= 0) {
            const char kill = kLaunchKill;
            (void)::send(m_channel, &kill, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
        }
        // The launcher reaps it; closing the channel lets it go.
        CloseDescriptors();
        return;
    }
    if (!m_process) return;
    QObject::disconnect(m_process, nullptr, this, nullptr);
    if (m_process->state() == QProcess::NotRunning) {
        delete m_process;
        return;
    }
    // QProcess's own destructor would wait for the program to end; instead the program is killed
    // and its QProcess deletes itself once the event loop has seen it go.
    QProcess* orphan = m_process;
    // Should the event loop never run again, the application still deletes it on its way out.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && app->thread() == orphan->thread()) orphan->setParent(app);
    QObject::connect(orphan, &QProcess::finished, orphan, &QObject::deleteLater);
    QObject::connect(orphan, &QProcess::errorOccurred, orphan, [orphan] {
        if (orphan->state() == QProcess::NotRunning) orphan->deleteLater();
    });
    orphan->kill();
}

void ChildProgram::Start(const QString& program, const QStringList& arguments, Input input, Output output) {
    if (m_state != State::NotStarted) return;
    m_state = State::Starting;
    m_program = program;
    const QString path = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        Failed();
        return;
    }
    if (UseLauncher) StartThroughLauncher(path, arguments, input, output);
    else StartInProcess(path, arguments, input, output);
}

void ChildProgram::StartThroughLauncher(const QString& path, const QStringList& arguments, Input input,
                                        Output output) {
    m_throughLauncher = true;
    auto handing = std::make_unique<Handing>();
    handing->Path = path;
    handing->Arguments = arguments;
    handing->In = input;
    handing->Out = output;
    LaunchRequest& request = handing->Request;
    request.Program = path.toLocal8Bit().toStdString();
    request.Arguments = ToStrings(arguments);
    request.Environment = ToStrings(QProcessEnvironment::systemEnvironment().toStringList());
    if (input == Input::Written) {
        // A socket rather than a pipe: writing to a program that has gone then fails with an
        // error (MSG_NOSIGNAL) instead of a SIGPIPE to the whole program.
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
            Failed();
            return;
        }
        handing->OurInput = pair[0];
        request.Input = pair[1];
        ::shutdown(handing->OurInput, SHUT_RD);
        ::fcntl(handing->OurInput, F_SETFL, O_NONBLOCK);
    }
    if (output == Output::Captured) {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0) {
            Failed();
            return;
        }
        m_output = pipe[0];
        request.Output = pipe[1];
        request.Error = pipe[1];
        ::fcntl(m_output, F_SETFL, O_NONBLOCK);
    }
    m_handing = std::move(handing);
    HandOver();
}

void ChildProgram::HandOver() {
    const LaunchHandOver handOver = RequestLaunch(m_handing->Request);
    if (handOver.Channel < 0 && handOver.Error == EAGAIN) {
        // Both launchers have their hands full (a burst of starts, one of them stopped): tried
        // again soon, never waited for, and never started here instead.
        if (!m_handOverAgain) {
            m_handOverAgain = new QTimer(this);
            m_handOverAgain->setSingleShot(true);
            connect(m_handOverAgain, &QTimer::timeout, this, [this] {
                if (m_handing) HandOver();
            });
        }
        m_handOverAgain->start(m_handing->DelayMs);
        m_handing->DelayMs = std::min(m_handing->DelayMs * 2, 100);
        return;
    }
    // The child has its own copies of its ends now; ours would keep its input open and hide its
    // output's end.
    const std::unique_ptr<Handing> done = std::move(m_handing);
    if (handOver.Channel >= 0) {
        m_channel = handOver.Channel;
        m_input = std::exchange(done->OurInput, -1);
        m_channelNotifier = new QSocketNotifier(m_channel, QSocketNotifier::Read, this);
        connect(m_channelNotifier, &QSocketNotifier::activated, this, &ChildProgram::ReadReports);
        if (m_output >= 0) {
            m_outputNotifier = new QSocketNotifier(m_output, QSocketNotifier::Read, this);
            connect(m_outputNotifier, &QSocketNotifier::activated, this, &ChildProgram::ReadMoreOutput);
        }
        if (m_input >= 0) {
            m_inputNotifier = new QSocketNotifier(m_input, QSocketNotifier::Write, this);
            m_inputNotifier->setEnabled(false);
            connect(m_inputNotifier, &QSocketNotifier::activated, this, &ChildProgram::SendInput);
            // What was written while the start waited.
            SendInput();
        }
        return;
    }
    CloseDescriptors();
    if (handOver.Error != 0) {
        // A start no launcher could take is told, never made here instead: a child of ours would
        // hold the program's files.
        Failed();
        return;
    }
    // No launcher is left: the program's own road.
    m_throughLauncher = false;
    StartInProcess(done->Path, done->Arguments, done->In, done->Out);
}

void ChildProgram::StartInProcess(const QString& path, const QStringList& arguments, Input input, Output output) {
    m_process = new QProcess;
    if (input == Input::None) m_process->setStandardInputFile(QProcess::nullDevice());
    if (output == Output::Captured) {
        m_process->setProcessChannelMode(QProcess::MergedChannels);
    } else {
        m_process->setStandardOutputFile(QProcess::nullDevice());
        m_process->setStandardErrorFile(QProcess::nullDevice());
    }
    // Queued, so that nothing is told while Start runs, as on the launcher's road.
    connect(m_process, &QProcess::started, this, [this] {
        if (m_state != State::Starting) return;
        m_state = State::Running;
        emit Started();
    }, Qt::QueuedConnection);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart && m_state == State::Starting) Failed();
    }, Qt::QueuedConnection);
    connect(m_process, &QProcess::readyRead, this, [this] { emit OutputReady(); },
            Qt::QueuedConnection);
    connect(m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        if (m_state != State::Running) return;
        m_state = State::Ended;
        emit Ended(exitCode, status == QProcess::CrashExit);
    }, Qt::QueuedConnection);
    m_process->start(path, arguments);
    if (!m_pendingInput.isEmpty()) m_process->write(std::exchange(m_pendingInput, {}));
    if (m_inputToClose) m_process->closeWriteChannel();
}

void ChildProgram::Write(const QByteArray& bytes) {
    if (m_process) {
        if (m_process->state() != QProcess::NotRunning) m_process->write(bytes);
        return;
    }
    // While its start waits for a launcher, what is written waits with it.
    if (m_handing ? m_handing->OurInput < 0 : m_throughLauncher && m_input < 0) return;
    m_pendingInput += bytes;
    SendInput();
}

void ChildProgram::CloseInput() {
    m_inputToClose = true;
    if (m_process) {
        m_process->closeWriteChannel();
        return;
    }
    SendInput();
}

void ChildProgram::SendInput() {
    if (m_input < 0) return;
    while (m_inputSent < m_pendingInput.size()) {
        const ssize_t n = ::send(m_input, m_pendingInput.constData() + m_inputSent,
                                 std::size_t(m_pendingInput.size() - m_inputSent), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            m_inputSent += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (m_inputNotifier) m_inputNotifier->setEnabled(true);
            return;
        }
        // The program has stopped reading: the rest is not for anyone.
        m_inputSent = m_pendingInput.size();
        m_inputToClose = true;
    }
    // All sent: the bytes (often a caller's shared copy) are let go of.
    m_pendingInput.clear();
    m_inputSent = 0;
    if (m_inputNotifier) m_inputNotifier->setEnabled(false);
    if (m_inputToClose) {
        DropNotifier(m_inputNotifier);
        CloseFd(m_input);
    }
}

QByteArray ChildProgram::ReadOutput() {
    if (m_process) return m_process->readAll();
    DrainOutput();
    return std::exchange(m_outputRead, {});
}

void ChildProgram::ReadMoreOutput() {
    // The child may write before the launcher's word that it started has been read: what it
    // wrote is kept and told once its start is.
    if (DrainOutput() && m_state != State::Starting) emit OutputReady();
}

bool ChildProgram::DrainOutput() {
    if (m_output < 0) return false;
    bool more = false;
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(m_output, chunk, sizeof chunk);
        if (n > 0) {
            m_outputRead.append(chunk, n);
            more = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // Its end: no writer is left.
        DropNotifier(m_outputNotifier);
        CloseFd(m_output);
        break;
    }
    return more;
}

void ChildProgram::Kill() {
    if (!Running()) return;
    if (m_process) {
        m_process->kill();
        return;
    }
    if (m_handing) {
        // No launcher has taken it yet: the start is called off and told as one that could not be
        // made.
        m_handing.reset();
        CloseDescriptors();
        Failed();
        return;
    }
    const char kill = kLaunchKill;
    if (m_channel >= 0) (void)::send(m_channel, &kill, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
}

void ChildProgram::ReadReports() {
    QPointer<ChildProgram> self(this);
    while (self && m_channel >= 0) {
        LaunchReport report;
        const ssize_t n = ::recv(m_channel, &report, sizeof report, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n != ssize_t(sizeof report)) {
            // The launcher has gone: the child is gone with it, or beyond our reach.
            CloseDescriptors();
            if (m_state == State::Starting) {
                Failed();
            } else if (m_state == State::Running) {
                m_state = State::Ended;
                emit Ended(-1, true);
            }
            return;
        }
        switch (report.What) {
        case LaunchReport::Started:
            if (m_state != State::Starting) break;
            m_state = State::Running;
            emit Started();
            if (self && !m_outputRead.isEmpty()) emit OutputReady();
            break;
        case LaunchReport::CouldNotStart:
            if (m_state != State::Starting) break;
            CloseDescriptors();
            Failed();
            return;
        case LaunchReport::Exited: {
            if (m_state != State::Running) break;
            // What it wrote last is read before its end is told.
            ReadMoreOutput();
            if (!self) return;
            CloseDescriptors();
            m_state = State::Ended;
            const int status = report.Value;
            if (WIFEXITED(status)) emit Ended(WEXITSTATUS(status), false);
            else emit Ended(WIFSIGNALED(status) ? WTERMSIG(status) : -1, true);
            return;
        }
        default:
            break;
        }
    }
}

void ChildProgram::CloseDescriptors() {
    DropNotifier(m_channelNotifier);
    DropNotifier(m_inputNotifier);
    DropNotifier(m_outputNotifier);
    CloseFd(m_channel);
    CloseFd(m_input);
    CloseFd(m_output);
}

void ChildProgram::Failed() {
    m_state = State::Ended;
    // From the event loop, never while Start runs.
    QMetaObject::invokeMethod(this, [this] { emit CouldNotStart(); }, Qt::QueuedConnection);
}

}  // namespace tidepost
