#include "messages/OutboxSubmissions.h"

#include <memory>

#include "foundation/Definitions.h"
#include "foundation/SettingKeys.h"
#include "foundation/UsefullRoutines.h"
#include "link/Link.h"
#include "messages/DeliveryStatus.h"
#include "messages/Messages.h"
#include "messages/OutboxRecovery.h"

namespace tidepost {

namespace {

constexpr int kFileField = 0;
constexpr int kLesField = 2;
constexpr int kReferenceField = 7;
constexpr int kStatusField = 8;
constexpr int kToAliasField = 17;

bool Waiting(const OutboxFields& x) {
    return x[kReferenceField] == kNoReference && x[kStatusField] == DeliveryStatus::Initiated;
}

// A message to the rescue services goes to the transceiver at once, before its line or note can
// be on the disk: after a cut the transceiver may have taken it whatever the note says, and a
// distress message shown as not sent would be sent again.
bool IsDistressMessage(const OutboxFields& x) { return x.size() > kToAliasField && x[kToAliasField] == kSearchAndRescue; }

}  // namespace

cOutBox::LineMatch WaitingForItsReport(const Messages& m) { return WaitingForItsReport(m, {}); }

cOutBox::LineMatch WaitingForItsReport(const Messages& m, const QString& les) {
    const QString& queue = m.L.Dialogue.CommandQueue;
    const bool anyLes = les.isEmpty();
    const qint64 number = LeadingNumber(les);
    return [&queue, anyLes, number](const OutboxFields& x) {
        if (!Waiting(x) || (!anyLes && LeadingNumber(x[kLesField]) != number)) return false;
        return !IsSubmissionQueued(queue, x[kFileField]);
    };
}

cOutBox::LineMatch NotYetSubmitted(const Messages& m) {
    const QString& queue = m.L.Dialogue.CommandQueue;
    return [&queue](const OutboxFields& x) { return Waiting(x) && IsSubmissionQueued(queue, x[kFileField]); };
}

cOutBox::LineMatch LeftUnsubmitted(Messages& m) {
    // The note beside the log; a folder without one may have been used by an earlier version,
    // which kept it in the account's settings.
    const QString last = m.SentItems.NoteFound() ? m.SentItems.LastSubmission() : ReadSetting(m.F, kLastSubmission);
    // A file name may stand on more than one line; the last of them is the submission that went out.
    const int lines = last.isEmpty() ? 0 : GetOutBox(m).LinesOfFile(last);
    auto before = std::make_shared<int>(lines);
    return [last, before](const OutboxFields& x) {
        if (*before == 0) return Waiting(x) && !IsDistressMessage(x);
        if (x[kFileField] == last) --*before;
        return false;
    };
}

}  // namespace tidepost
