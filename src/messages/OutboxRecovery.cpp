#include "messages/OutboxRecovery.h"

#include <map>

#include "foundation/Definitions.h"
#include "foundation/IndexLines.h"
#include "link/Link.h"
#include "messages/DeliveryStatus.h"
#include "messages/Messages.h"
#include "messages/OutboxSubmissions.h"
#include "messages/LogFolder.h"
#include "messages/SubmissionErrors.h"
#include "messages/cOutBox.h"
#include "platform/ISerialControl.h"
#include "platform/ISocketControl.h"

namespace tidepost {

void ClearOutboxAtStartUp(Messages& m) {
    // The log is settled once its owner holds it, before anything is sent (a send needs the
    // folder's names, which come with it). What the last run could not write comes first (the
    // file beside the log, and the account's copy, read meanwhile): the lines are settled as it
    // left them.
    GetOutBox(m).RestoreKeptChanges([&m] {
        cOutBox& outBox = GetOutBox(m);
        using namespace DeliveryStatus;
        // A restart of the program does not stop the transceiver: a submission it may have taken
        // keeps waiting for its reports, which find it by its place in the log. Only what never
        // went out was ended by the restart.
        if (outBox.UpdateOutBoxWhere(LeftUnsubmitted(m), kNoReference, PcCleared, true) == 0 &&
            outBox.UpdateOutBox({}, {}, Sending, {}, Sending, true) >= 1) {
            outBox.UpdateOutBox({}, {}, Sending, {}, PcCleared, true);
        }
        DeleteUploadsNeverSubmitted(m);
    });

    Platform& os = m.F.Os;
    if (os.Serial && os.Serial->PortOpen()) os.Serial->Close();
    if (os.Socket && os.Socket->SocketState() != 0) os.Socket->Close();
}

void DeleteUploadsNeverSubmitted(Messages& m) {
    LogFolder& sent = m.SentItems;
    const QStringList listed = sent.UploadsOnUnit();
    if (listed.isEmpty()) return;
    const IndexLines* log = sent.Log();
    if (!log) return;
    // The last line of each listed sent item, as the start's clean-up leaves it.
    std::map<QString, QString> lastLine;
    for (int i = 0; i < log->Count(); ++i) {
        const QString line = m.F.Os.Codec.Decode(log->Text(i).toByteArray());
        const QString file = line.section(u';', 0, 0);
        for (const QString& name : listed)
            if (file == name) lastLine[name] = line;
    }
    for (const QString& name : listed) {
        const auto found = lastLine.find(name);
        bool neverSubmitted = found == lastLine.end();
        if (!neverSubmitted) {
            const OutboxFields x = SplitOutboxLine(found->second);
            neverSubmitted = x.size() > kOutboxStatusField && x[kOutboxRefField] == kNoReference &&
                             (x[kOutboxStatusField] == DeliveryStatus::PcCleared ||
                              x[kOutboxStatusField] == DeliveryStatus::Failed);
        }
        // It leaves the list once the transceiver has answered its delete.
        if (neverSubmitted) DeleteUploadedFile(m, name);
        // Its submission may have gone out, and the transceiver's reports may still come: it stays.
        else sent.UploadGone(name);
    }
}

void ClearOutboxAfterMesRestart(Messages& m) {
    using namespace DeliveryStatus;
    const QString& queue = m.L.Dialogue.CommandQueue;
    const cOutBox::LineMatch unfinished = [&queue](const OutboxFields& x) {
        const QStringView status = x[8];
        if (status != Initiated && status != Sending && status != ConfReq) return false;
        return x[7] != kDistressReference && !IsSubmissionQueued(queue, x[0]);
    };
    GetOutBox(m).UpdateOutBoxWhere(unfinished, {}, MesCleared, true);
}

namespace {
// Whether a queued "tx" names an outbox file that `named` accepts.
template <typename Named>
bool AnyQueuedSubmission(const QString& commandQueue, Named named) {
    for (QStringView line : QStringView(commandQueue).split(u'\n')) {
        const QList<QStringView> words = line.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (words.size() >= 2 && words[0] == QLatin1String("tx") && named(words[1])) return true;
    }
    return false;
}
}  // namespace

bool IsSubmissionQueued(const QString& commandQueue, QStringView fileName) {
    if (fileName.isEmpty()) return false;
    return AnyQueuedSubmission(commandQueue, [fileName](QStringView name) { return name == fileName; });
}

bool AnySubmissionQueued(const QString& commandQueue) {
    return AnyQueuedSubmission(commandQueue, [](QStringView) { return true; });
}

}  // namespace tidepost
