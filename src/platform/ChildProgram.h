#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QProcess;
class QSocketNotifier;
class QTimer;

namespace tidepost {

// A program run as a child process without waiting for it. It is started by a launcher
// (platform/ChildLauncher.h), so it inherits no descriptor of the program's files and its start
// never waits on a disk. A start the launchers are too busy to take is handed over again soon
// (what is written for it waits with it); one they refuse is told as one that could not start.
// Only when no launcher is left at all is it started from the program itself. Its standard input
// is /dev/null or what Write gives it; its output and error go together to /dev/null or are
// captured. It gets the program's environment as it is at Start, and runs in the folder the
// program was started in.
//
// Every signal comes from the event loop, never while Start runs: either CouldNotStart, or Started
// and later Ended. Ended comes after the last OutputReady.
class ChildProgram : public QObject {
    Q_OBJECT
public:
    enum class Input { None, Written };
    enum class Output { Discarded, Captured };

    explicit ChildProgram(QObject* parent = nullptr);
    // A program still running is killed; nothing waits for it to go.
    ~ChildProgram() override;

    // Starts the program (a path, or a name looked up on PATH) with its arguments; once only.
    void Start(const QString& program, const QStringList& arguments, Input input = Input::None,
               Output output = Output::Discarded);
    // With Input::Written: bytes for the program's input, handed over as it reads. CloseInput ends
    // the input after what was written.
    void Write(const QByteArray& bytes);
    void CloseInput();
    // What the program has written since the last call.
    QByteArray ReadOutput();
    // Ends the program at once (SIGKILL); Ended follows. A start no launcher has taken yet is
    // called off instead, and CouldNotStart follows.
    void Kill();
    // Started, or being started, and not yet ended.
    bool Running() const { return m_state == State::Starting || m_state == State::Running; }
    const QString& Program() const { return m_program; }
    // Started by a launcher (or refused by one) rather than from the program itself.
    bool ThroughLauncher() const { return m_throughLauncher; }

    // Whether to ask the launcher; tests try the other road with it off.
    bool UseLauncher = true;

signals:
    void Started();
    void CouldNotStart();
    // `crashed`: ended by a signal (a kill included); else `exitCode` is the program's.
    void Ended(int exitCode, bool crashed);
    void OutputReady();

private:
    enum class State { NotStarted, Starting, Running, Ended };

    struct Handing;

    // The launcher's road, left for the program's own only when no launcher is left.
    void StartThroughLauncher(const QString& path, const QStringList& arguments, Input input, Output output);
    void HandOver();
    void StartInProcess(const QString& path, const QStringList& arguments, Input input, Output output);
    void ReadReports();
    void ReadMoreOutput();
    // Reads what waits in the output pipe; true when there was something.
    bool DrainOutput();
    void SendInput();
    void CloseDescriptors();
    void Failed();

    State m_state = State::NotStarted;
    QString m_program;
    bool m_throughLauncher = false;
    // A start that waits for a launcher to take it, and the timer that tries it again.
    std::unique_ptr<Handing> m_handing;
    QTimer* m_handOverAgain = nullptr;
    // The launcher's road: the child's channel, our ends of its input and output.
    int m_channel = -1;
    int m_input = -1;
    int m_output = -1;
    QSocketNotifier* m_channelNotifier = nullptr;
    QSocketNotifier* m_inputNotifier = nullptr;
    QSocketNotifier* m_outputNotifier = nullptr;
    // The input not yet taken by the program: what follows the first m_inputSent bytes (sent from
    // where they lie, so a large input is never copied).
    QByteArray m_pendingInput;
    qsizetype m_inputSent = 0;
    bool m_inputToClose = false;
    QByteArray m_outputRead;
    // The program's own road.
    QProcess* m_process = nullptr;
};

}  // namespace tidepost
