#pragma once
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/FileReadSoon.h"

class QWidget;

namespace tidepost {

struct Messages;

// What the operator chose in the send dialogue.
struct SendingChoices {
    // Send the content of FileName instead of the editor's text.
    bool FromFile = false;
    QString FileName;
    // FileName as the foundation's writer read it before the send (the dialogue's OK does), so
    // that the window never waits for the disk; without it the file is read here.
    std::optional<FileRead> File;
    bool Print = false;
    bool Confirmation = true;
    bool DESEncrypted = false;
    // The item data of the chosen code page (0 Windows-1251, 1 code page 866); -1 when none.
    int CodePage = -1;
};

// How a press of OK ended.
enum class SendEnd {
    Submitting,     // the submissions are on their way to the disk: the end comes later
    Sent,           // every group submitted and logged; the editor is emptied (unless the operator
                    // began another message meanwhile), the sent items shown
    Failed,         // a step failed before anything was submitted: the error box was shown; the editor
                    // keeps the message
    PartlySent,     // a step failed after some recipients were submitted: the error box names who was
                    // and who was not; the address fields keep only those not submitted, the editor
                    // the message
    NotInBook,      // a name of the address fields is not in the address book: nothing was sent
    KeptOpen,       // the file to send could not be read, or the sent items are still being read
                    // from the disk: a box says so, nothing was sent, the dialogue stays
    NoRecipient,    // the address fields name nobody to send to: a box says so, nothing was sent
    TooManyGroups,  // more submissions than outbox names left today: a box says so, nothing was sent
    CannotEncode,   // the text holds a character the code page lacks: a box names it, nothing was sent
};

struct SendRun;

// A send whose submissions are on their way to the disk, as the send dialogue's Cancel calls it
// off: no group that has not gone to the transceiver goes any more (its queued commands are
// withdrawn, its file and log line taken back, or never queued when they come), an upload of it
// that reached the transceiver (or is under way: it goes through whole first) is deleted there,
// and the editor keeps its message. What it takes back is waited for by nobody: a sent-items
// folder that does not answer does not name it. Where some group had gone already, the operator
// is told who was sent it, and the address fields keep only those who were not.
class SendCallOff {
public:
    SendCallOff() = default;
    explicit SendCallOff(std::weak_ptr<SendRun> run) : m_run(std::move(run)) {}
    enum class Outcome {
        NothingSent,  // called off before anything went to the transceiver
        SomeSent,     // some recipients had been sent it: told in a queued box
        AlreadyEnded  // the send had ended (or none was on its way): nothing changes
    };
    Outcome CallOff();

private:
    std::weak_ptr<SendRun> m_run;
};

// Sends the editor's message as the send dialogue's OK does, one submission per recipient group,
// showing its boxes over `owner`. Each group's file and log line go to the sent items' owner; only
// once they are on the disk is the group queued for the transceiver, and only once every group is
// answered does the send end: then the editor is emptied (Sent), or the failure told (Failed,
// PartlySent) in queued boxes, since the end comes from the disk's answer. Submitting says that
// the end comes later, through `ended`; any other result is the end, at once (`ended` is not
// called). The window never waits for the disk. The dialogue closes at the end unless it is
// KeptOpen. With Submitting, `callOff` (where given) is what calls the send off.
SendEnd SendEditorMessage(Messages& m, const SendingChoices& choices, QWidget* owner,
                          std::function<void(SendEnd)> ended = {}, SendCallOff* callOff = nullptr);

// The three address fields of the editor, To, Cc and Bcc; a field the editor does not show is
// empty, whatever it holds: nobody is sent what the user cannot see.
std::array<QString, 3> AddressFields(Messages& m);

}  // namespace tidepost
