#include "messages/TransferInToPC.h"

#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/ILog.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/NamesAndMore.h"
#include "foundation/SettingKeys.h"
#include "foundation/UsefullCodePages.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/cErrorLog.h"
#include "link/AppendToLogFile.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "link/ReplyFields.h"
#include "messages/EgcCodes.h"
#include "messages/FetchReply.h"
#include "messages/IMessagesWindow.h"
#include "messages/InboxColumns.h"
#include "messages/InboxFetch.h"
#include "messages/InboxIndex.h"
#include "messages/MessageFileNames.h"
#include "messages/Messages.h"
#include "messages/PrintFetchedFile.h"
#include "messages/ReceivedMessageNotice.h"
#include "messages/RemoteConfigRun.h"
#include "messages/RxErrorCounters.h"

namespace tidepost {

namespace {

const QString kInfo = QStringLiteral("Info");
constexpr int kRed = 255;
constexpr int kBlack = 0;

void QueueInboxDelete(Messages& m, const QString& name) {
    if (IsInboxFileName(name)) QueueCommand(m.L, "delete " + name, false, false);
}

bool QueueInboxRetry(Messages& m, const QString& name) {
    return IsInboxFileName(name) && QueueCommand(m.L, "ty " + name + " -b -k", false, true);
}

void EndOfDownload(Messages& m) { EndInboxDownloadWhenDone(m.L, InboxPending::FetchesAndDeletes); }

// A reply cut by the time-out or a lost link holds part of the message at most: it is neither
// stored nor deleted, so the next cycle fetches the message again, whole.
void LogCutReply(Foundation& f, const QString& reply) {
    ErrorLog(f).AddLine("(Transfer_IN_To_PC) The reply to \"" + EchoOfReply(reply) +
                        "\" ended without the transceiver's prompt; the message stays on the transceiver.");
}

// Prints a received text when the transceiver is of the 560 or 570 family and the setting
// "PrintIncomingMsg" is 1.
void PrintIncoming(Messages& m, const QString& text, PrintedText kind) {
    const qint16 type = m.F.gSession.ProductType();
    if (type != 4 && type != 5) return;
    if (SettingValue(m.F, kPrintIncomingMsg) != 1) return;
    QString copy = text;
    Print_Fetched_File(m, copy, kind);
}

// The inbox's stores as one writer of the disk's episode of failures.
QString InboxStoreWriter(const Foundation& f) { return AddBackslash(f.gInboxDir) + QStringLiteral("*.in store"); }

// The box of an episode of failed stores into the inbox folder `folder`.
QString MessagesNotStored(const Foundation& f, const FileError& e, const QString& folder, const QStringList& names) {
    QStringList lines{
        ComposeErrorText(QStringLiteral("Transfer_IN_To_PC"), e.number, e.description),
        FormatMlString(MlText(f, 4242,
                              "These messages were not stored and stay on the transceiver: %0.\r\nSo do the messages "
                              "that arrive until the disk takes them again; the first download after that stores them "
                              "all."),
                       {NamesAndMore(f, names, names.size(), QStringLiteral(", "))})};
    if (const QString advice = WriteFailureAdvice(f, e, folder); !advice.isEmpty()) lines.append(advice);
    return lines.join(QStringLiteral("\r\n"));
}

// The message `name` was not stored: it stays on the transceiver, and the operator is told once an
// episode of such failures.
void ReportStoreFailure(Messages& m, const FileError& e, const QString& name) {
    Foundation& f = m.F;
    const QString folder = f.gInboxDir.isEmpty() ? QString() : AddBackslash(f.gInboxDir);
    f.StoreFailures.Failed(f, folder, InboxStoreWriter(f), e, folder, name, &MessagesNotStored);
}

void AddInboxGridRow(Messages& m, const InLogEntry& entry, const QString& when, const QString& disk) {
    IMessagesWindow* window = m.Window;
    if (!window || window->MessageLogShown() != 1) return;
    QString les = QString::number(entry.LES);
    QStringList cells(kInboxColumnCount);
    cells[kInboxColDiskFile] = disk;
    cells[kInboxColModemFile] = entry.Name;
    cells[kInboxColLes] = FormatThreeDigits(les);
    cells[kInboxColPriority] = PriorityTexts(m.F)(entry.Priority);
    cells[kInboxColBits] = ConvertEGCLanguage(entry.Presentation);
    cells[kInboxColDateTime] = when;
    cells[kInboxColSize] = QString::number(entry.Size);
    cells[kInboxColRefNo] = QString::number(entry.Reference);
    cells[kInboxColRouting] = entry.Routing;
    // Urgency and distress are red, as the inbox view paints them when it reloads the index.
    window->InboxMSGrid_AddRow(cells, entry.Priority == 2 || entry.Priority == 3 ? kRed : kBlack);
    window->InBox_SetAllColumnsSelected();
}

// The size the listing gives the message numbered `number`, one more while the debug menu
// simulates receive errors (every message then looks one character short); -1 when unlisted.
qint64 ListedSize(const Messages& m, const QString& number, int& li) {
    li = FindListingEntry(QStringLiteral("IN"), number, m.gInboxListing);
    return li < 0 ? -1 : qint64(m.gInboxListing.at(li).Size) + (m.mnuSimMsgRxError ? 1 : 0);
}

QString ListedWhen(const Messages& m, int li) {
    return m.gInboxListing.at(li).Date.toString(QStringLiteral("yy-MM-dd HH:mm"));
}

// The file of the message of the log record and listing entry `li` where the inbox's index has
// its line already: it was stored before and its delete never ran. "" when it has none, or when
// the file it names is gone: then the text is only on the transceiver and is stored anew. Answered
// from the inbox owner's copy: a reply handler never asks the disk.
QString StoredAlready(Messages& m, const InLogEntry& entry, int li) {
    Foundation& f = m.F;
    if (li < 0 || f.gInboxDir.isEmpty()) return {};
    QString disk;
    if (!IsInInboxIndex(f.Os.Codec, m.InboxStore.Index(), entry, ListedWhen(m, li), &disk)) return {};
    if (disk.isEmpty() || !m.InboxStore.HasFile(disk)) return {};
    return disk;
}

// Deletes on the transceiver a message stored before: once more, the disk is made to hold its
// file and line first (the run that stored it may have ended before they were flushed).
void DeleteStoredAgain(Messages& m, const QString& name, const QString& disk) {
    m.InboxStore.Flush(disk, name, nullptr, [&m, name](const FileError& failure) {
        if (failure) {
            ReportStoreFailure(m, failure, name);
        } else {
            // A flush of what the disk holds needed no room: it ends no episode of a full disk.
            QueueInboxDelete(m, name);
        }
        EndOfDownload(m);
    });
}

// Sounds the alarm of a whole message of urgency or distress priority, once a text: one the disk
// would not take stays on the transceiver and is fetched again with every download, and its
// alarm, acknowledged once, does not come back for it until it is stored. True for those
// priorities, whether it sounds now or sounded before.
bool SoundPriorityAlarmOnce(Messages& m, const InLogEntry& entry, const QString& body) {
    if (entry.Priority != 2 && entry.Priority != 3) return false;
    if (m.InboxAlarmsSounded.SoundsNow(entry.Name, body)) RaisePriorityAlarm(m, entry.Priority);
    return true;
}

// A cut reply of an urgency or distress message sounds at once, from the message's log record,
// as a cut EGC does: the whole copy may come only with a later cycle. One stored already does not
// sound again.
void RaiseAlarmOfCutMessage(Messages& m, const QString& name) {
    const int lg = FindInLogEntry(m, name);
    if (lg < 0) return;
    const InLogEntry& entry = m.gInboxLog.at(lg);
    if (entry.Priority != 2 && entry.Priority != 3) return;
    if (!StoredAlready(m, entry, FindListingEntry(QStringLiteral("IN"), name.right(3), m.gInboxListing)).isEmpty())
        return;
    RaisePriorityAlarm(m, entry.Priority);
}

void LogShortReply(Foundation& f, const QString& reply, const FetchReply& fetch, qint64 listed) {
    ErrorLog(f).AddLine("(Transfer_IN_To_PC) " + ShortReplyText(reply, fetch, listed) +
                        "; the message stays on the transceiver.");
}

// A copy that is not whole, though the transceiver ended it with its prompt (bytes lost on the
// line, or the unit broke off, perhaps printing something else before its prompt): nothing of it
// is stored, carried out or deleted. It is fetched again at once, up to ten times; then the user
// is told, and later cycles fetch it once each. An urgency or distress message sounds with its
// first such copy: it may never come whole.
void HandleShortReply(Messages& m, const QString& reply, const QString& name, int li, const FetchReply& fetch,
                      qint64 listed) {
    Foundation& f = m.F;
    // A copy of a message stored whole before (its delete was lost) is only deleted, short as it
    // is: nothing is lost, and it would otherwise be fetched again in every cycle.
    if (const int lg = FindInLogEntry(m, name); lg >= 0) {
        if (const QString disk = StoredAlready(m, m.gInboxLog.at(lg), li); !disk.isEmpty()) {
            DeleteStoredAgain(m, name, disk);
            return;
        }
    }
    if (!IsInboxFileName(name) || !IsAllDigits(m.gFetchMsgNumber)) {
        // No counter can bound the repeats of such a name: the next cycle fetches it again.
        LogShortReply(f, reply, fetch, listed);
        RaiseAlarmOfCutMessage(m, name);
        EndOfDownload(m);
        return;
    }
    const ShortFetchStep step = CountShortFetch(f, kRxErrorKindMessage, qint16(m.gFetchMsgNumber.toInt()));
    if (step.Count == 0) RaiseAlarmOfCutMessage(m, name);
    switch (step.What) {
    case ShortFetchStep::FetchAgain:
        LogShortReply(f, reply, fetch, listed);
        // The repeated fetch keeps the download running.
        if (QueueInboxRetry(m, name) || IsCommandQueued(m.L, "ty " + name + " -b -k")) return;
        break;
    case ShortFetchStep::TellUser:
        LogShortReply(f, reply, fetch, listed);
        QueueMessageBox(f,
                        MlText(f, 2831, "The message '") + name + MlText(f, 2540, "' was attempted received ") +
                            QString::number(step.Count) + MlText(f, 2541, " times, but was received with errors."),
                        kInfo);
        break;
    case ShortFetchStep::Leave:
        break;
    }
    EndOfDownload(m);
}

}  // namespace

bool IsInboxFileName(const QString& name) {
    if (name.size() != 6 || !name.startsWith(QLatin1String("IN."))) return false;
    for (qsizetype i = 3; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (c <= u' ' || c >= 0x7F) return false;
    }
    return true;
}

void Transfer_IN_To_PC(Messages& m, const QString& reply) {
    Foundation& f = m.F;
    const QString name = reply.mid(3, 6);
    const FetchReply fetch = ReadFetchReply(m.L, reply);
    if (!fetch.EndsWithPrompt) {
        LogCutReply(f, reply);
        RaiseAlarmOfCutMessage(m, name);
        EndOfDownload(m);
        return;
    }
    m.gFetchMsgNumber = name.right(3);
    int li = -1;
    const qint64 listed = ListedSize(m, m.gFetchMsgNumber, li);
    if (!fetch.IsWhole(listed)) {
        HandleShortReply(m, reply, name, li, fetch, listed);
        return;
    }
    if (IsAllDigits(m.gFetchMsgNumber)) ClearShortFetchCount(f, kRxErrorKindMessage, qint16(m.gFetchMsgNumber.toInt()));
    // The message's text, and the reply up to its end: without the line end the transceiver put
    // before its prompt, which is no part of a packet's payload.
    const QString body = fetch.Text(listed);
    const QString text = reply.left(fetch.BodyStart + body.size());

    // Only a packet that ran is deleted unstored; one that did not run is kept as a message.
    switch (ReceiveRemoteConfig(m, text)) {
    case RemoteConfigOutcome::CarriedOut:
        QueueInboxDelete(m, name);
        EndOfDownload(m);
        return;
    case RemoteConfigOutcome::Leave:
        EndOfDownload(m);
        return;
    case RemoteConfigOutcome::Store:
    case RemoteConfigOutcome::NotAPacket:
        break;
    }

    if (li < 0) {
        PrintIncoming(m, text, PrintedText::Reply);
        EndOfDownload(m);
        return;
    }
    const int lg = FindInLogEntry(m, name);
    if (lg < 0) {
        // Neither deleted nor printed: the message stays on the transceiver.
        AppendToLogFile(f, MlText(f, 2832, "A message was received that was not found in the In Log"),
                        QStringLiteral("ErrorLog.txt"), true);
        EndOfDownload(m);
        return;
    }

    const InLogEntry entry = m.gInboxLog.at(lg);
    const QString when = ListedWhen(m, li);

    // On its way to the disk already (a disk that does not answer holds it): its outcome deletes it.
    if (m.InboxStore.IsWaiting(entry.Name)) {
        EndOfDownload(m);
        return;
    }
    // Stored before, but its delete never ran: it is only deleted now.
    if (const QString stored = StoredAlready(m, entry, li); !stored.isEmpty()) {
        DeleteStoredAgain(m, entry.Name, stored);
        return;
    }

    if (m.L.Dialogue.CheckCommEvent) m.L.Dialogue.CheckCommEvent();
    // Before the start-up check has named the inbox folder there is nowhere to store.
    if (f.gInboxDir.isEmpty()) {
        EndOfDownload(m);
        ReportStoreFailure(m, {kErrPathNotFound, QStringLiteral("Path not found")}, entry.Name);
        SoundPriorityAlarmOnce(m, entry, body);
        return;
    }
    // Sounds now, not once the disk holds the message: a slow or hung disk must not keep an alarm
    // from the operator.
    const bool alarmed = SoundPriorityAlarmOnce(m, entry, body);
    IndexFolder::Text message;
    message.Content = f.Os.Codec.Encode(body);
    message.Label = entry.Name;
    message.Alarm = alarmed;
    if (!m.InboxStore.Loaded() || !m.InboxStore.MayWait(message.Label, message.Content.size(), message.Alarm)) {
        // The folder could not be read (told), is not read yet, or a disk that does not answer
        // holds as much as may wait: the message stays on the transceiver, and comes again once
        // the folder is read or the held ones are stored.
        EndOfDownload(m);
        if (const FileError& failure = m.InboxStore.LoadFailure()) ReportStoreFailure(m, failure, entry.Name);
        return;
    }
    message.LineOf = [codec = f.Os.Codec, entry, when](const QString& disk) {
        return codec.Encode(InboxIndexLine(entry, when, disk));
    };
    const QString named = m.InboxStore.Keep(message, nullptr, [&m, entry, when, body, alarmed](const IndexFolder::Kept& kept) {
        if (kept.Failure) {
            // The message stays on the transceiver and comes again.
            ReportStoreFailure(m, kept.Failure, entry.Name);
        } else {
            m.F.StoreFailures.Succeeded(InboxStoreWriter(m.F));
            m.InboxAlarmsSounded.Stored(entry.Name, body);
            AddInboxGridRow(m, entry, when, kept.Name);
            QueueInboxDelete(m, entry.Name);
            if (!alarmed) AnnounceReceivedMessage(m, entry.Priority);
            PrintIncoming(m, body, PrintedText::Body);
        }
        EndOfDownload(m);
    });
    if (named.isEmpty()) {
        // Every name of the day is taken: the message stays on the transceiver.
        EndOfDownload(m);
        ReportStoreFailure(m, {6, QStringLiteral("Overflow")}, entry.Name);
    }
}

ReplySpan FetchedInboxText(const Messages& m, const QString& reply) {
    const FetchReply fetch = ReadFetchReply(m.L, reply);
    int li = -1;
    const qint64 listed = ListedSize(m, reply.mid(3, 6).right(3), li);
    if (!fetch.IsWhole(listed)) return {};
    return {fetch.BodyStart, fetch.Text(listed).size()};
}

}  // namespace tidepost
