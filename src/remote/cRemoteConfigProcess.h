#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "foundation/ILog.h"
#include "messages/IRemoteConfig.h"
#include "platform/FileError.h"

namespace tidepost {

struct Foundation;
struct Messages;

// One row of the command table: a command's name and the number of parameters it takes, exactly.
struct RemoteCommandSpec {
    QString Name;
    quint8 ParamCount = 0;
};

// Carries out the commands of a packet whose token was accepted. Every step is a line of the log;
// the lines of a command begin with its name. One object per packet.
//
// A command hands its writes to their owners (isp.dat, the pages, the address book, the settings
// file, a send's file and line) and has its result, its further lines and its result line only
// once their outcomes came; the next command follows that (and its record, where the run has a
// progress). Nothing waits on the window thread meanwhile. An outcome that comes after the
// executor went reaches nothing of it.
//
// Where the run has a progress, a run cut short is finished by a later one, and each kind of
// command promises this across the cut:
// - SAVEHTML, SAVEISP, SAVECONTACT, SETDEFLES and SETDEFISP: at least once. A cut after the writes
//   and before the record carries the command out again, writing the same again.
// - GETDEBUGLOG and GETREMCONFLOG: at most once. The command is recorded as sending before its
//   message is handed over; one an earlier run recorded so without a result is not sent again,
//   and logs that its log might not have been sent, and fails. A cut between the record and the
//   send leaves the message unsent.
//
// Its members are defined by topic: cRemoteConfigProcess.cpp the packet and its commands;
// cRemoteConfigProcessSaveHtml.cpp ProcessSAVEHTML.
class cRemoteConfigProcess : public IRemoteConfigProcess {
public:
    // A command's result, once its writes' outcomes came.
    using Done = std::function<void(bool ok)>;

    explicit cRemoteConfigProcess(Messages& messages);

    void SetLogFile(const QString& fileName) override;
    // Runs the commands in order; a failed one does not stop the rest. True when every command
    // succeeded, also for a packet without commands. A malformed packet runs nothing (false).
    void ProcessConfig(const RemoteConfigPacket& packet, IRemoteConfigProgress* progress, Done done) override;

    // The payload below the data folder's "html" folder, as the file the parameter names (an
    // optional relative folder path with "\" separators, then the name), handed to the pages' owner
    // (HtmlPageFiles) once the name passes; the write's own lines follow in the log when it comes,
    // and then the result.
    void ProcessSAVEHTML(const QString& fileName, Done done);

    static const std::array<RemoteCommandSpec, 7>& CommandTable();
    // The destination type of a SAVECONTACT keyword (any letter case); e-mail for an unknown one.
    static int AddressTypeFromKeyword(const QString& keyword);

private:
    void ProcessSAVEISP(Done done);
    void ProcessSAVECONTACT(const QString& name, const QString& keyword, const QString& format,
                            const QString& address, const QString& extra, Done done);
    void ProcessSETDEFLES(const QString& west, const QString& east, const QString& pacific, const QString& indian,
                          Done done);
    void ProcessSETDEFISP(const QString& providerName, Done done);
    // GETDEBUGLOG and GETREMCONFLOG: the end of a log file of the data folder sent by message.
    void ProcessGetLog(const QString& command, const QString& entries, qint16 count, Done done);
    void SendLogText(const QString& command, const QString& entries, const QString& text, Done done);
    void RunCommand(const RemoteConfigCommand& command, const RemoteCommandSpec& spec, Done done);
    // The settings file with the keys just set written, and the result once that came back.
    void SaveSettings(const QString& name, const QString& secondLine, Done done);
    // Goes on with the packet's commands from the next one not looked at yet.
    void Next();
    // Stops the run after the command it is on: the rest is not looked at, and the packet fails.
    void Stop();
    // `send` once the command running is recorded as sending its message (at once without a
    // progress); otherwise the command fails unsent and the run stops.
    void BeforeSending(const QString& command, std::function<void()> send);
    void CommandDone(int index, bool ok);
    // `f` while this executor lives: an owner's outcome may come after it went.
    template <class F>
    auto WhileAlive(F f) {
        return [alive = QPointer<QObject>(&m_receiver), f = std::move(f)](auto&&... args) {
            if (alive) f(std::forward<decltype(args)>(args)...);
        };
    }
    void LogCommandResult(const QString& name, bool ok);
    // The two error lines of an unexpected failure; always false.
    bool LogFailure(const QString& name, const FileError& error, const QString& secondLine);
    void Log(const QString& text) { m_log->Log(text); }

    Messages& m_messages;
    Foundation& m_f;
    std::unique_ptr<ILog> m_log = std::make_unique<ILog>();
    QString m_logFile;
    QString Payload;
    // The run: its packet, its progress, the next command to look at, whether all succeeded so far.
    RemoteConfigPacket m_packet;
    IRemoteConfigProgress* m_progress = nullptr;
    qsizetype m_next = 0;
    int m_running = -1;  // the index of the command running
    bool m_result = true;
    Done m_done;
    // Guards the outcomes that reach the run; last, so that it goes first.
    QObject m_receiver;
};

// A parameter's number as the classic Val and CInt read it: the leading decimal number (blanks
// skipped, optional sign and fraction), rounded to the nearest whole number, halves to even; 0
// without a leading number. False when it does not fit 16 bits.
bool RemoteParamToInt16(const QString& text, qint16& value);

}  // namespace tidepost
