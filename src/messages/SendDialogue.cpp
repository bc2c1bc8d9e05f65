// The send dialogue's work: turning the editor's message into one submission per recipient group
// when OK is pressed.
#include "messages/SendDialogue.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <exception>
#include <optional>
#include <utility>

#include "foundation/AppSettings.h"
#include "foundation/CodePageText.h"
#include "foundation/Definitions.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/IniFile.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/RuntimeError.h"
#include "foundation/SettingKeys.h"
#include "foundation/UsefullFileRoutines.h"
#include "link/Link.h"
#include "messages/AddressSearch.h"
#include "messages/CMessage.h"
#include "messages/CTransmission.h"
#include "messages/GroupLes.h"
#include "messages/IMessageEditor.h"
#include "messages/IMessagesWindow.h"
#include "messages/MessageFileNames.h"
#include "messages/Messages.h"
#include "messages/PrintFetchedFile.h"
#include "messages/SentItemsGrid.h"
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
    if (const std::optional<FileRead>& read = choices.File)
        return !read->Exists ? kFileNotFound : read->Error ? kFileAccessError : 0;
    const QString path = ResolvePath(fileName);
    if (!QFileInfo(path).isFile()) return kFileNotFound;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? 0 : kFileAccessError;
}

// The sent-items grid from the outbox log, once after the submissions of a send.
void ReloadSentItems(Messages& m) {
    try {
        LoadSentItemsGrid(m);
    } catch (const RuntimeError&) {
        // The log stays as written; the view shows it when it is opened next.
    }
}

// How far a press of OK got: the address fields as it read them, and the names of each field whose
// submission has been queued.
struct SendProgress {
    std::array<QString, 3> Fields;
    std::array<QStringList, 3> Submitted;
    int Logged = 0;
    bool AnySubmitted() const {
        return !Submitted[0].isEmpty() || !Submitted[1].isEmpty() || !Submitted[2].isEmpty();
    }
};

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

// The end of a send that went wrong. Nothing submitted: the editor keeps its message for another
// try. Some recipients submitted: the box says who went and who did not, and the fields keep only
// those who did not, so that sending again sends nobody twice.
SendEnd CommonErrorEnd(Messages& m, QWidget* owner, const SendProgress& progress) {
    Foundation& f = m.F;
    // The groups sent before stay queued and logged: the view shows them.
    if (progress.Logged > 0) ReloadSentItems(m);
    QString text = MlText(f, 2772, "An error occurred sending the message");
    if (!progress.AnySubmitted()) {
        Box(m, owner, text, MlText(f, 2544, "Error"));
        return SendEnd::Failed;
    }
    QStringList went;
    QStringList stayed;
    for (int list = 0; list < 3; ++list) {
        went << progress.Submitted[list];
        stayed << Without(FieldNames(progress.Fields[list]), progress.Submitted[list]);
        // The field as it stands now, which the operator may have changed while a box was open.
        if (!m.Editor || !m.Editor->AddressFieldShown(list) || progress.Submitted[list].isEmpty()) continue;
        QString kept;
        for (const QString& name : Without(FieldNames(m.Editor->AddressFieldText(list)), progress.Submitted[list]))
            kept += name + u';';
        m.Editor->SetAddressFieldText(list, kept);
    }
    text += kCrLf + kCrLf + FormatMlString(MlText(f, 4020, "These recipients were submitted: %0"), {went.join(", ")});
    if (!stayed.isEmpty())
        text += kCrLf + FormatMlString(MlText(f, 4021, "These recipients were not submitted: %0"), {stayed.join(", ")});
    text += kCrLf + kCrLf + MlText(f, 4022, "Only the recipients not submitted are left in the address fields.") +
            kCrLf + MlText(f, 4023, "Sending again sends the message to nobody twice.");
    Box(m, owner, text, MlText(f, 2544, "Error"));
    return SendEnd::PartlySent;
}

enum class PassEnd { Next, Done, Failed };

// One recipient group: its transmission grouped, converted, formatted, saved, uploaded, submitted
// and logged. `names` loses the names sent.
PassEnd SendOneGroup(Messages& m, const SendingChoices& choices, CMessage& message, RecipientMatrix& names,
                     SendProgress& progress, QWidget* owner) {
    Foundation& f = m.F;
    const quint8 priority = f.gSession.MessagePriority();
    CTransmission tx(m);
    tx.DeferSentItemsReload = true;
    // A distress message always asks for a delivery confirmation.
    const bool confirmation = choices.Confirmation || priority == kDistressPriority;
    if (!tx.SetParameters(GetIniValue(f, QStringLiteral("[Default ISP]")), confirmation, choices.Print,
                          choices.DESEncrypted)) {
        Box(m, owner, MlText(f, 2766, "A SetParameters error occurred"), QStringLiteral("Info"));
        // The group is still unsent: passing on would try it again, with another box, for ever.
        return PassEnd::Failed;
    }
    tx.Priority = priority;
    const RecipientMatrix before = names;
    names = tx.SortRecipients(names);
    // A distress message takes no name (it goes to the rescue centre), so one that fails keeps
    // every field.
    const std::array<QStringList, 3> taken = TakenNames(before, names);
    if (!tx.AddressesFound()) {
        message.Status = kNoFurtherGroup;
        return PassEnd::Done;
    }
    const auto [type, format] = tx.CurrentGroup();
    tx.LESUsed = GroupLes(f, type);
    if (tx.LESUsed.isEmpty()) {
        const QString text =
            IsProviderType(type)
                ? MlText(f, 1001, "Inmarsat Service Provider does not exist in this ocean, please choose another ISP "
                                  "or log into another ocean.")
                : MlText(f, 1002, "Land Earth Station does not exist in this ocean, please choose another LES or log "
                                  "into another ocean.");
        Box(m, owner, text, Info(m), MsgIcon::Information);
        return PassEnd::Failed;
    }
    tx.Message().Subject = message.Subject;
    tx.Message().TextField = message.TextField;
    tx.SetOutFileName(GetNewMessageFileName(f, m.FileCounters, f.gOutboxDir, QStringLiteral("out")));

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
        Box(m, owner, id ? MlText(f, id, english) : english, Info(m));
        return PassEnd::Failed;
    };
    if (!tx.ConvertAddresses()) return fail(0, QStringLiteral("A ConvertAddresses error occurred"));
    if (!tx.FormatMessage(type, format)) return fail(2767, QStringLiteral("A FormatMessage error occurred"));
    if (!tx.SaveFileInOutBox())
        Box(m, owner, MlText(f, 2768, "The message might not have been saved in the Outbox"), Info(m));
    if (!tx.TransferMessage()) return fail(2769, QStringLiteral("A TransferMessage error occurred"));
    if (!tx.SendMessage()) return fail(2770, QStringLiteral("A SendMessage error occurred"));
    // Queued, the submission goes out whatever follows.
    for (int list = 0; list < 3; ++list) progress.Submitted[list] << taken[list];
    if (!tx.WriteOutLog(type, format, aliases[0], aliases[1], aliases[2]))
        return fail(2771, QStringLiteral("A WriteOutlog error occurred"));
    ++progress.Logged;
    // A distress message makes one submission.
    if (priority == kDistressPriority) message.Status = kNoFurtherGroup;
    return PassEnd::Next;
}

SendEnd Send(Messages& m, const SendingChoices& choices, QWidget* owner, SendProgress& progress) {
    Foundation& f = m.F;
    const std::array<QString, 3> fields = AddressFields(m);
    progress.Fields = fields;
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
    // Each submission takes one of the day's outbox names. Running out half-way would leave part
    // of the groups queued and the message in the editor, so that Send again duplicates them.
    if (const int left = FreeMessageFileNames(f, f.gOutboxDir, QStringLiteral("out"), groups); left < groups) {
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
    if (choices.FromFile)
        message.TextField = choices.File ? f.Os.Codec.Decode(choices.File->Bytes)
                                         : GetFileContent(f, ResolvePath(choices.FileName.trimmed()));
    else if (editor) message.TextField = editor->EditorText();

    // A character the code page lacks would reach the transceiver and the outbox as "?".
    if (!FitsCodePage(f, message.Subject + message.TextField, CodePageUse::Send, owner)) return SendEnd::CannotEncode;

    if (choices.CodePage >= 0) m.L.Transfer.SendCodePage = static_cast<quint8>(choices.CodePage);
    // Only the choice offered next time: its failure is told, queued, and never holds a message back.
    SaveAppSettingOrTellOnce(f, QStringLiteral("SendingForm.OKButton_Click"), f.gProductName,
                             QString::fromLatin1(kMsgConfirmation.Section), QString::fromLatin1(kMsgConfirmation.Key),
                             choices.Confirmation ? QStringLiteral("1") : QStringLiteral("0"));

    message.SetAddressMatrix(names);
    message.SetAliasMatrix(names);

    while (message.Status < kNoFurtherGroup) {
        if (SendOneGroup(m, choices, message, names, progress, owner) == PassEnd::Failed)
            return CommonErrorEnd(m, owner, progress);
    }

    if (choices.Print && editor) {
        const QString subject = editor->SubjectFieldText();
        QString printed = (subject.isEmpty() ? QString() : subject + kCrLf) + editor->EditorText();
        Print_Fetched_File(m, printed, PrintedText::Body);
    }
    f.gSession.SetMessagePriority(0);
    if (editor) {
        editor->SetEditorText(QString());
        for (int list = 0; list < 3; ++list) editor->SetAddressFieldText(list, QString());
        editor->SetSubjectFieldText(QString());
    }
    // Showing the sent items loads them again; without the view the grid is loaded here, once.
    if (m.Window) m.Window->OutboxButton_Click();
    else ReloadSentItems(m);
    return SendEnd::Sent;
}

}  // namespace

SendEnd SendEditorMessage(Messages& m, const SendingChoices& choices, QWidget* owner) {
    SendProgress progress;
    try {
        return Send(m, choices, owner, progress);
    } catch (const RuntimeError&) {
        return CommonErrorEnd(m, owner, progress);
    } catch (const std::exception&) {
        return CommonErrorEnd(m, owner, progress);
    }
}

}  // namespace tidepost
