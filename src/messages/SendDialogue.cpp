// The send dialogue's work: turning the editor's message into one submission per recipient group
// when OK is pressed.
#include "messages/SendDialogue.h"

#include <QStringList>
#include <QVariantList>
#include <array>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/AppSettings.h"
#include "foundation/CodePageText.h"
#include "foundation/Definitions.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/IniFile.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/RuntimeError.h"
#include "foundation/SettingKeys.h"
#include "foundation/UsefullFileRoutines.h"
#include "link/Link.h"
#include "link/UploadChecks.h"
#include "messages/AddressSearch.h"
#include "messages/CMessage.h"
#include "messages/CTransmission.h"
#include "messages/GroupLes.h"
#include "messages/IMessageEditor.h"
#include "messages/IMessagesWindow.h"
#include "messages/Messages.h"
#include "messages/PrintFetchedFile.h"
#include "messages/SentItemsGrid.h"
#include "messages/LogFolder.h"
#include "messages/SubmissionErrors.h"
#include "platform/FileFacts.h"
#include "platform/IClock.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

constexpr quint8 kNoFurtherGroup = 32;
constexpr quint8 kSms = 8;
constexpr int kFileNotFound = 53;
constexpr int kFileAccessError = 75;

void Box(Messages& m, QWidget* owner, const QString& text, const QString& title, MsgIcon icon = MsgIcon::None) {
    if (!m.F.Os.Boxes) return;
    MessageBoxRequest box;
    box.text = text;
    box.title = title;
    box.icon = icon;
    m.F.Os.Boxes->Show(box, owner);
}

QString Info(Messages& m) { return MlText(m.F, 12, "Info"); }

// The names of an address field: it holds each name followed by ";".
QStringList FieldNames(const QString& field) {
    QString text = field;
    if (text.endsWith(u';')) text.chop(1);
    return text.split(u';');
}

}  // namespace

std::array<QString, 3> AddressFields(Messages& m) {
    std::array<QString, 3> fields;
    if (m.Editor)
        for (int list = 0; list < 3; ++list)
            if (m.Editor->AddressFieldShown(list)) fields[list] = m.Editor->AddressFieldText(list);
    return fields;
}

namespace {

// The first name of the fields that the address book does not hold; none when every name is
// there (and for a distress message, which goes to the rescue centre whatever the fields say).
std::optional<QString> NameNotInBook(Messages& m, const std::array<QString, 3>& fields) {
    for (std::uint8_t list = 0; list < 3; ++list) {
        if (fields[list].isEmpty()) continue;
        for (const QString& name : FieldNames(fields[list])) {
            RecipientMatrix scratch;
            if (!NamesToRecipientMatrix(m, {name}, scratch, list)) return name;
        }
    }
    return std::nullopt;
}

// How many submissions the recipients make: one per group, one for a distress message.
int CountGroups(Messages& m, const RecipientMatrix& names) {
    const quint8 priority = m.F.gSession.MessagePriority();
    RecipientMatrix rest = names;
    int groups = 0;
    for (;;) {
        CTransmission scratch(m);
        scratch.Priority = priority;
        rest = scratch.SortRecipients(rest);
        if (!scratch.AddressesFound()) return groups;
        ++groups;
        if (priority == kDistressPriority) return groups;
    }
}

// Why the file chosen to send cannot be read: the error number, 0 when it can.
int UnreadableFile(const SendingChoices& choices) {
    const QString& fileName = choices.FileName;
    if (fileName.trimmed().isEmpty()) return kFileNotFound;
    // The file is read on the data disk's writer before the send begins; the window never asks
    // the disk for it. Not read is not sendable.
    const std::optional<FileRead>& read = choices.File;
    if (!read) return kFileAccessError;
    return !read->Exists ? kFileNotFound : read->Error ? kFileAccessError : 0;
}

// The sent-items grid from the outbox log, once after the submissions of a send.
void ReloadSentItems(Messages& m) {
    try {
        LoadSentItemsGrid(m);
    } catch (const RuntimeError&) {
        // The log stays as written; the view shows it when it is opened next.
    }
}

// `names` without one occurrence of each of `gone`, in order; empty names are left out.
QStringList Without(const QStringList& names, QStringList gone) {
    QStringList rest;
    for (const QString& name : names) {
        if (name.isEmpty()) continue;
        if (const qsizetype at = gone.indexOf(name); at >= 0) gone.removeAt(at);
        else rest << name;
    }
    return rest;
}

// The names of each list that `before` holds and `after` no longer does: those a grouping took.
std::array<QStringList, 3> TakenNames(const RecipientMatrix& before, const RecipientMatrix& after) {
    std::array<QStringList, 3> taken;
    for (int type = 0; type < RecipientMatrix::kTypes; ++type)
        for (int format = 0; format < RecipientMatrix::kFormats; ++format)
            for (int list = 0; list < RecipientMatrix::kLists; ++list) {
                const QString& cell = before.Cell(type, format, list);
                if (cell.isEmpty()) continue;
                QStringList left = after.Cell(type, format, list).split(u';', Qt::SkipEmptyParts);
                for (const QString& name : cell.split(u';', Qt::SkipEmptyParts)) {
                    if (const qsizetype at = left.indexOf(name); at >= 0) left.removeAt(at);
                    else taken[list] << name;
                }
            }
    return taken;
}

// One recipient group made into a submission, not yet handed over: its transmission and the
// names of each field it takes.
struct PreparedGroup {
    std::unique_ptr<CTransmission> Tx;
    std::array<QStringList, 3> Taken;
};

}  // namespace

// A press of OK from its first submission handed over to its end: the address fields and the
// message as it read them, and what became of each group.
struct SendRun {
    Messages& M;
    SendingChoices Choices;
    // Where the boxes of the press of OK itself go; the end's boxes are queued.
    QWidget* Owner = nullptr;
    std::function<void(SendEnd)> Ended;
    std::array<QString, 3> Fields;
    // The editor's subject and text when OK was pressed (the text sent may come from a file).
    QString Subject, EditorText;
    // The names of each field whose submission is queued, its file and line on the disk.
    std::array<QStringList, 3> Submitted;
    int Pending = 0;
    // A group could not be prepared, or its submission did not end queued.
    bool Failed = false;
    // The boxes of the failed submissions, in the order the groups were made.
    std::map<int, QString> FailureTexts;

    bool AnySubmitted() const {
        return !Submitted[0].isEmpty() || !Submitted[1].isEmpty() || !Submitted[2].isEmpty();
    }

    // Each group's sent item and the names of each field it takes, and where it stands: its file
    // and line on their way to the disk, queued for the transceiver, or ended otherwise.
    enum class GroupState { Writing, Queued, Ended };
    struct Group {
        QString Name;
        std::array<QStringList, 3> Taken;
        GroupState State = GroupState::Writing;
    };
    std::vector<Group> Groups;
    // The operator called the send off (Cancel) while groups were on their way to the disk: what
    // has not gone to the transceiver is taken back, and the send's end is not told again.
    bool CalledOff = false;
};

namespace {

// A box of the send's end: at once while OK is being pressed, queued once the end comes from the
// disk's answer (an outcome must never hold the event loop in a box).
void EndBox(Messages& m, QWidget* owner, bool queued, const QString& text, const QString& title) {
    if (queued) QueueMessageBox(m.F, text, title);
    else Box(m, owner, text, title);
}

// The end of a send that went wrong. Nothing submitted: the editor keeps its message for another
// try. Some recipients submitted: the box says who went and who did not, and the fields keep only
// those who did not, so that sending again sends nobody twice.
SendEnd CommonErrorEnd(SendRun& run, bool queued) {
    Messages& m = run.M;
    Foundation& f = m.F;
    // The groups sent before stay queued and logged: the view shows them.
    if (run.AnySubmitted()) ReloadSentItems(m);
    QString text = MlText(f, 2772, "An error occurred sending the message");
    if (!run.AnySubmitted()) {
        EndBox(m, run.Owner, queued, text, MlText(f, 2544, "Error"));
        return SendEnd::Failed;
    }
    QStringList went;
    QStringList stayed;
    for (int list = 0; list < 3; ++list) {
        went << run.Submitted[list];
        stayed << Without(FieldNames(run.Fields[list]), run.Submitted[list]);
        // The field as it stands now, which the operator may have changed while a box was open.
        if (!m.Editor || !m.Editor->AddressFieldShown(list) || run.Submitted[list].isEmpty()) continue;
        QString kept;
        for (const QString& name : Without(FieldNames(m.Editor->AddressFieldText(list)), run.Submitted[list]))
            kept += name + u';';
        m.Editor->SetAddressFieldText(list, kept);
    }
    text += kCrLf + kCrLf + FormatMlString(MlText(f, 4020, "These recipients were submitted: %0"), {went.join(", ")});
    if (!stayed.isEmpty())
        text += kCrLf + FormatMlString(MlText(f, 4021, "These recipients were not submitted: %0"), {stayed.join(", ")});
    text += kCrLf + kCrLf + MlText(f, 4022, "Only the recipients not submitted are left in the address fields.") +
            kCrLf + MlText(f, 4023, "Sending again sends the message to nobody twice.");
    EndBox(m, run.Owner, queued, text, MlText(f, 2544, "Error"));
    return SendEnd::PartlySent;
}

// Every group submitted: the message is printed when asked, the editor emptied (unless the
// operator has begun another message meanwhile) and the sent items shown.
SendEnd SentEnd(SendRun& run) {
    Messages& m = run.M;
    IMessageEditor* editor = m.Editor;
    if (run.Choices.Print) {
        QString printed = (run.Subject.isEmpty() ? QString() : run.Subject + kCrLf) + run.EditorText;
        Print_Fetched_File(m, printed, PrintedText::Body);
    }
    m.F.gSession.SetMessagePriority(0);
    if (editor && editor->SubjectFieldText() == run.Subject && editor->EditorText() == run.EditorText) {
        editor->SetEditorText(QString());
        for (int list = 0; list < 3; ++list) editor->SetAddressFieldText(list, QString());
        editor->SetSubjectFieldText(QString());
    }
    // Showing the sent items loads them again; without the view the grid is loaded here, once.
    if (m.Window) m.Window->OutboxButton_Click();
    else ReloadSentItems(m);
    return SendEnd::Sent;
}

enum class PassEnd { Next, Done, Failed };

// One recipient group: its transmission grouped, converted, formatted and made into a
// submission (its file's text, its log line, its commands), under a name the sent items' owner
// gives it; nothing written or queued yet. `names` loses the names taken.
PassEnd PrepareGroup(Messages& m, const SendingChoices& choices, CMessage& message, RecipientMatrix& names,
                     QWidget* owner, std::vector<PreparedGroup>& prepared) {
    Foundation& f = m.F;
    const quint8 priority = f.gSession.MessagePriority();
    auto tx = std::make_unique<CTransmission>(m);
    tx->DeferSentItemsReload = true;
    // A distress message always asks for a delivery confirmation.
    const bool confirmation = choices.Confirmation || priority == kDistressPriority;
    if (!tx->SetParameters(GetIniValue(f, QStringLiteral("[Default ISP]")), confirmation, choices.Print,
                           choices.DESEncrypted)) {
        Box(m, owner, MlText(f, 2766, "A SetParameters error occurred"), QStringLiteral("Info"));
        // The group is still unsent: passing on would try it again, with another box, for ever.
        return PassEnd::Failed;
    }
    tx->Priority = priority;
    const RecipientMatrix before = names;
    names = tx->SortRecipients(names);
    // A distress message takes no name (it goes to the rescue centre), so one that fails keeps
    // every field.
    const std::array<QStringList, 3> taken = TakenNames(before, names);
    if (!tx->AddressesFound()) {
        message.Status = kNoFurtherGroup;
        return PassEnd::Done;
    }
    const auto [type, format] = tx->CurrentGroup();
    tx->LESUsed = GroupLes(f, type);
    if (tx->LESUsed.isEmpty()) {
        const QString text =
            IsProviderType(type)
                ? MlText(f, 1001, "Inmarsat Service Provider does not exist in this ocean, please choose another ISP "
                                  "or log into another ocean.")
                : MlText(f, 1002, "Land Earth Station does not exist in this ocean, please choose another LES or log "
                                  "into another ocean.");
        Box(m, owner, text, Info(m), MsgIcon::Information);
        return PassEnd::Failed;
    }
    tx->Message().Subject = message.Subject;
    tx->Message().TextField = message.TextField;
    // A name free as the folder's owner knows it; given back where the group goes no further. A
    // message to the rescue services takes one even while the folder is being read.
    const QDate today = f.Os.Clock->Now().date();
    const QString name = priority == kDistressPriority ? m.SentItems.TakeNameAtOnce(today)
                                                       : m.SentItems.TakeNewName(today);
    tx->SetOutFileName(name);

    QString aliases[3];
    if (priority == kDistressPriority) {
        aliases[0] = kSearchAndRescue;
    } else if (type == kSms) {
        // An SMS goes to its one number alone: its line names that recipient, in the field it
        // stood in.
        for (int list = 0; list < 3; ++list) aliases[list] = taken[list].join(u',');
    } else {
        for (quint8 list = 0; list < 3; ++list) aliases[list] = message.GetFieldAliases(type, format, list);
    }

    auto fail = [&](int id, const QString& english) {
        m.SentItems.GiveBack(name);
        Box(m, owner, id ? MlText(f, id, english) : english, Info(m));
        return PassEnd::Failed;
    };
    if (!tx->ConvertAddresses()) return fail(0, QStringLiteral("A ConvertAddresses error occurred"));
    if (!tx->FormatMessage(type, format)) return fail(2767, QStringLiteral("A FormatMessage error occurred"));
    if (!tx->SaveFileInOutBox())
        Box(m, owner, MlText(f, 2768, "The message might not have been saved in the Outbox"), Info(m));
    if (!tx->TransferMessage()) return fail(2769, QStringLiteral("A TransferMessage error occurred"));
    if (!tx->SendMessage()) return fail(2770, QStringLiteral("A SendMessage error occurred"));
    if (!tx->WriteOutLog(type, format, aliases[0], aliases[1], aliases[2]))
        return fail(2771, QStringLiteral("A WriteOutlog error occurred"));
    prepared.push_back({std::move(tx), taken});
    // A distress message makes one submission.
    if (priority == kDistressPriority) message.Status = kNoFurtherGroup;
    return PassEnd::Next;
}

// The box of a submission that did not end queued.
QString SubmitFailureText(Messages& m, CTransmission::SubmitEnd end) {
    switch (end) {
    case CTransmission::SubmitEnd::FileNotWritten:
        return MlText(m.F, 2768, "The message might not have been saved in the Outbox");
    case CTransmission::SubmitEnd::UploadRefused: return MlText(m.F, 2769, "A TransferMessage error occurred");
    case CTransmission::SubmitEnd::SubmissionRefused: return MlText(m.F, 2770, "A SendMessage error occurred");
    case CTransmission::SubmitEnd::NotLogged:
    case CTransmission::SubmitEnd::Submitted:
    case CTransmission::SubmitEnd::CalledOff: break;
    }
    return MlText(m.F, 2771, "A WriteOutlog error occurred");
}

// A group's submission has ended; the last one ends the send.
// A sent item of a send called off is taken back: its line, then its file.
void TakeBack(Messages& m, const QString& name) { m.SentItems.Remove(name, nullptr, {}); }

void GroupSubmitted(const std::shared_ptr<SendRun>& run, int group, const std::array<QStringList, 3>& taken,
                    CTransmission::SubmitEnd end) {
    SendRun::Group& g = run->Groups[size_t(group)];
    g.State = end == CTransmission::SubmitEnd::Submitted ? SendRun::GroupState::Queued : SendRun::GroupState::Ended;
    if (end == CTransmission::SubmitEnd::CalledOff) TakeBack(run->M, g.Name);
    if (run->CalledOff) {
        --run->Pending;
        return;
    }
    if (end == CTransmission::SubmitEnd::Submitted) {
        for (int list = 0; list < 3; ++list) run->Submitted[list] << taken[list];
    } else {
        run->Failed = true;
        run->FailureTexts[group] = SubmitFailureText(run->M, end);
    }
    if (--run->Pending > 0) return;
    // The end comes from the disk's answer, outside the press of OK: its boxes are queued.
    for (const auto& [g, text] : run->FailureTexts) QueueMessageBox(run->M.F, text, Info(run->M));
    const SendEnd ended = run->Failed ? CommonErrorEnd(*run, true) : SentEnd(*run);
    if (run->Ended) run->Ended(ended);
}

SendEnd Send(Messages& m, const SendingChoices& choices, QWidget* owner, std::function<void(SendEnd)> ended,
             SendCallOff* callOff) {
    Foundation& f = m.F;
    auto run = std::make_shared<SendRun>(SendRun{m, choices, owner, std::move(ended), {}, {}, {}, {}, 0, false, {}, {}, false});
    const std::array<QString, 3> fields = AddressFields(m);
    run->Fields = fields;
    if (const std::optional<QString> missing = NameNotInBook(m, fields)) {
        Box(m, owner, MlText(f, 2582, "Entry was not found in Address Book") + ": " + *missing, Info(m));
        return SendEnd::NotInBook;
    }
    // The fields may have been emptied since the dialogue opened (it does not block the editor),
    // or hold only separators: then nothing would go out, and the message must stay.
    RecipientMatrix names;
    for (std::uint8_t list = 0; list < 3; ++list)
        if (!fields[list].isEmpty()) NamesToRecipientMatrix(m, FieldNames(fields[list]), names, list);
    const int groups = CountGroups(m, names);
    if (groups == 0) {
        Box(m, owner, MlText(f, 2823, "You have to select minimum one destination address!"), f.gProductName,
            MsgIcon::Information);
        return SendEnd::NoRecipient;
    }
    // The names come from the sent items' owner, which reads its folder once, off the window
    // thread: until it has, nothing can be sent, and nothing waits for the disk here.
    LogFolder& store = m.SentItems;
    // A message to the rescue services never waits for the disk.
    const bool distress = f.gSession.MessagePriority() == kDistressPriority;
    if (!distress && !store.Loaded() && !store.Unusable()) {
        Box(m, owner,
            MlText(f, 4313,
                   "The sent items are still being read from the disk. Nothing has been sent: press OK again in a "
                   "moment."),
            Info(m), MsgIcon::Information);
        return SendEnd::KeptOpen;
    }
    // Each submission takes one of the day's outbox names. Running out half-way would leave part
    // of the groups queued and the message in the editor, so that Send again duplicates them.
    // (A folder that cannot be used gives no name: the groups fail one by one, and say so.)
    if (const int left = store.FreeNames(f.Os.Clock->Now().date(), groups); store.Loaded() && left < groups) {
        Box(m, owner,
            FormatMlString(MlText(f, 3391,
                                  "This message makes %0 submissions, but only %1 more can be sent today. Nothing has "
                                  "been sent: send it to fewer recipients, or again tomorrow."),
                           QVariantList{groups, left}),
            Info(m), MsgIcon::Information);
        return SendEnd::TooManyGroups;
    }
    if (choices.FromFile) {
        if (const int error = UnreadableFile(choices)) {
            const QString description =
                error == kFileNotFound ? QStringLiteral("File not found") : QStringLiteral("Path/File access error");
            const QString name = choices.FileName.trimmed().isEmpty() ? QStringLiteral("<Unknown file name>")
                                                                       : choices.FileName.trimmed();
            Box(m, owner,
                WithFileErrorText(f, ComposeErrorText(QStringLiteral("SendingForm.OKButton_Click"), error, description),
                                  error, name),
                ErrorTitle(error));
            return SendEnd::KeptOpen;
        }
    }

    IMessageEditor* editor = m.Editor;
    CMessage message;
    message.Subject = editor ? editor->SubjectFieldText() : QString();
    run->Subject = message.Subject;
    run->EditorText = editor ? editor->EditorText() : QString();
    if (choices.FromFile)
        // UnreadableFile refused a file not read on the writer before the send began.
        message.TextField = choices.File ? f.Os.Codec.Decode(choices.File->Bytes) : QString();
    else message.TextField = run->EditorText;

    // A character the code page lacks would reach the transceiver and the outbox as "?".
    if (!FitsCodePage(f, message.Subject + message.TextField, CodePageUse::Send, owner)) return SendEnd::CannotEncode;

    if (choices.CodePage >= 0) m.L.Transfer.SendCodePage = static_cast<quint8>(choices.CodePage);
    // Only the choice offered next time: its failure is told, queued, and never holds a message back.
    SaveAppSettingOrTellOnce(f, QStringLiteral("SendingForm.OKButton_Click"), f.gProductName,
                             QString::fromLatin1(kMsgConfirmation.Section), QString::fromLatin1(kMsgConfirmation.Key),
                             choices.Confirmation ? QStringLiteral("1") : QStringLiteral("0"));

    message.SetAddressMatrix(names);
    message.SetAliasMatrix(names);

    // Every group is made first; what could not be made ends the groups, and those made before
    // it are still sent (the send goes as far as it can, and says who was not sent).
    std::vector<PreparedGroup> prepared;
    while (message.Status < kNoFurtherGroup) {
        if (PrepareGroup(m, choices, message, names, owner, prepared) == PassEnd::Failed) {
            run->Failed = true;
            break;
        }
    }
    if (prepared.empty()) return run->Failed ? CommonErrorEnd(*run, false) : SentEnd(*run);
    // Each group is answered once its file and line are on the disk, and only then queued for the
    // transceiver; the send ends with the last answer, and the window never waits for the disk.
    run->Pending = static_cast<int>(prepared.size());
    for (const PreparedGroup& group : prepared) run->Groups.push_back({group.Tx->Prepared().Name, group.Taken});
    for (size_t i = 0; i < prepared.size(); ++i)
        prepared[i].Tx->Submit(
            true, nullptr,
            [run, group = int(i), taken = prepared[i].Taken](CTransmission::SubmitEnd end) {
                GroupSubmitted(run, group, taken, end);
            },
            [run] { return !run->CalledOff; });
    if (run->Pending > 0 && callOff) *callOff = SendCallOff(run);
    return SendEnd::Submitting;
}

}  // namespace

SendEnd SendEditorMessage(Messages& m, const SendingChoices& choices, QWidget* owner,
                          std::function<void(SendEnd)> ended, SendCallOff* callOff) {
    try {
        return Send(m, choices, owner, std::move(ended), callOff);
    } catch (const RuntimeError&) {
    } catch (const std::exception&) {
    }
    Box(m, owner, MlText(m.F, 2772, "An error occurred sending the message"), MlText(m.F, 2544, "Error"));
    return SendEnd::Failed;
}

SendCallOff::Outcome SendCallOff::CallOff() {
    const std::shared_ptr<SendRun> run = m_run.lock();
    if (!run || run->CalledOff || run->Pending == 0) return Outcome::AlreadyEnded;
    run->CalledOff = true;
    run->Ended = {};
    Messages& m = run->M;
    // A group queued whose submission has not gone out is withdrawn and taken back; one that has
    // gone cannot be: its recipients were sent the message. The groups still on their way to the
    // disk are taken back when their outcome comes.
    std::array<QStringList, 3> went;
    for (SendRun::Group& g : run->Groups) {
        if (g.State == SendRun::GroupState::Writing) {
            // Nobody waits for it any more: a folder that does not answer does not name it.
            m.SentItems.CallOff(g.Name);
            continue;
        }
        if (g.State != SendRun::GroupState::Queued) continue;
        bool uploadWent = false;
        if (WithdrawUpload(m.L, g.Name, uploadWent)) {
            g.State = SendRun::GroupState::Ended;
            m.SentItems.CallOff(g.Name);
            // The transceiver holds the uploaded file (or will, once an upload under way is
            // through): it is deleted there, and stays on the list of uploads until that is
            // answered. One never uploaded leaves the list now.
            if (uploadWent) DeleteUploadedFile(m, g.Name);
            else m.SentItems.UploadGone(g.Name);
            // A note that it goes out next named a submission that never went.
            m.SentItems.WithdrawNote(g.Name);
            TakeBack(m, g.Name);
            continue;
        }
        for (int list = 0; list < 3; ++list) went[list] << g.Taken[list];
    }
    run->Submitted = went;
    if (!run->AnySubmitted()) return Outcome::NothingSent;
    // Told what went and to whom; the address fields keep only those not sent.
    Foundation& f = m.F;
    QStringList sent;
    QStringList stayed;
    for (int list = 0; list < 3; ++list) {
        sent << went[list];
        stayed << Without(FieldNames(run->Fields[list]), went[list]);
        if (!m.Editor || !m.Editor->AddressFieldShown(list) || went[list].isEmpty()) continue;
        QString kept;
        for (const QString& name : Without(FieldNames(m.Editor->AddressFieldText(list)), went[list]))
            kept += name + u';';
        m.Editor->SetAddressFieldText(list, kept);
    }
    QString text = MlText(f, 4406, "The send was called off, but the message had already gone to some recipients.") +
                   kCrLf + kCrLf +
                   FormatMlString(MlText(f, 4020, "These recipients were submitted: %0"), {sent.join(", ")});
    if (!stayed.isEmpty())
        text += kCrLf + FormatMlString(MlText(f, 4021, "These recipients were not submitted: %0"), {stayed.join(", ")});
    text += kCrLf + kCrLf + MlText(f, 4022, "Only the recipients not submitted are left in the address fields.") +
            kCrLf + MlText(f, 4023, "Sending again sends the message to nobody twice.");
    QueueMessageBox(f, text, Info(m));
    ReloadSentItems(m);
    return Outcome::SomeSent;
}

}  // namespace tidepost
