#include "messages/OutboxRecovery.h"

#include "link/Link.h"
#include "messages/DeliveryStatus.h"
#include "messages/Messages.h"
#include "messages/OutboxSubmissions.h"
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
    });

    Platform& os = m.F.Os;
    if (os.Serial && os.Serial->PortOpen()) os.Serial->Close();
    if (os.Socket && os.Socket->SocketState() != 0) os.Socket->Close();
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
