#pragma once
// Kept in messages beside the packet run's entry (RemoteConfigRun.h), which starts it.
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "messages/IRemoteConfig.h"

namespace tidepost {

class ILog;
struct FileError;
struct Foundation;
struct Messages;

// The log of remote configuration, in the data folder.
inline constexpr const char* kRemoteLogFileName = "RemoteLog.txt";

// Logs that the packet failed and queues the box that says so.
void TellRemoteConfigFailed(Foundation& f, ILog& log);

// One packet's run, once its note as begun is on the disk (RemoteSeenFile): its commands are
// carried out one after another, each once the one before has its writes' outcomes and its
// record in the file, so that a run cut short (a power cut, the exit) is finished by a later
// fetch of the packet instead of staying half made. Commands an earlier run carried out are not
// run again. Once every command is done the packet's outcome is logged and told, the packet is
// noted whole, and its lines in "RemoteLog.txt", the record of what it changed, are flushed after
// what it wrote, on the same writer.
//
// What a command promises across a cut depends on what it does:
// - A command that writes files (SAVEHTML, SAVEISP, SAVECONTACT, SETDEFLES, SETDEFISP) is carried
//   out at least once: a cut between its writes and its record carries it out again at the next
//   fetch, which writes the same again (a contact already there is left as it is).
// - A command that sends a message (GETDEBUGLOG, GETREMCONFLOG) is carried out at most once: it
//   is recorded as sending before its message is handed over, and a later fetch that finds it so
//   recorded without a result sends nothing and logs that the message might not have gone (a
//   message costs money, and the shore can ask again). A cut between the record and the send
//   leaves it unsent; a record that cannot be written stops the run before the send.
class RemotePacketRun : public IRemoteConfigProgress {
public:
    enum class End {
        CarriedOut,   // every command had its outcome; the packet is told and its log flushed
        NotRecorded,  // a command's record could not be written: the run stopped there, told failed
        Stopped,      // the exit was confirmed: the run stopped, to be finished at a later fetch
    };

    // `doneBefore`: the results of the commands an earlier run carried out, by index; `sendingBefore`
    // the commands it recorded as sending without a result; `begunBefore` whether an earlier run
    // began the packet (the log says that it is finished now).
    RemotePacketRun(Messages& m, RemoteConfigPacket packet, QString digest, std::map<int, bool> doneBefore,
                    std::set<int> sendingBefore, bool begunBefore);
    RemotePacketRun(const RemotePacketRun&) = delete;
    RemotePacketRun& operator=(const RemotePacketRun&) = delete;

    const QString& Digest() const { return m_digest; }
    // Carries the packet out; `ended` follows once, on the window thread, maybe at once.
    void Start(std::function<void(End)> ended);

    std::optional<bool> CarriedOutBefore(int index) const override;
    void CarriedOut(int index, bool ok, std::function<void(bool goOn)> next) override;
    bool SendingBefore(int index) const override;
    void Sending(int index, std::function<void(bool goOn)> next) override;

private:
    // A record the disk refused: logged, and the run stops.
    void NotRecorded(const FileError& err);
    void Finished(bool ok);
    void Ended(End end);

    Messages& m_m;
    const RemoteConfigPacket m_packet;
    const QString m_digest;
    const std::map<int, bool> m_doneBefore;
    const std::set<int> m_sendingBefore;
    const bool m_begunBefore;
    bool m_notRecorded = false;
    bool m_stopped = false;
    std::function<void(End)> m_ended;
    std::unique_ptr<IRemoteConfigProcess> m_process;
    // Receives the outcomes that reach the run; last, so that it goes first.
    QObject m_receiver;
};

}  // namespace tidepost
