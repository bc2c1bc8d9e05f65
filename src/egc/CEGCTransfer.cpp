#include <QVariantList>
#include <memory>

#include "egc/CEGC.h"
#include "egc/Egc.h"
#include "egc/EgcIndexLine.h"
#include "egc/EgcReplyParsers.h"
#include "egc/EgcStore.h"
#include "egc/IEgcView.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/GeneralRoutines.h"
#include "foundation/ILog.h"
#include "foundation/IniFile.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/NamesAndMore.h"
#include "foundation/SettingKeys.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/cErrorLog.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "link/ReplyFields.h"
#include "messages/FetchReply.h"
#include "messages/Messages.h"
#include "messages/PrintFetchedFile.h"
#include "messages/RemoteConfigRun.h"
#include "messages/RxErrorCounters.h"

namespace tidepost {

namespace {

constexpr qint16 kEnidDownload = 33;

bool IsAlarmPriority(qint16 priority) { return priority == 2 || priority == 3; }

// Raises the alarm of an urgent or distress EGC however its handling ends, unless a repeated
// fetch takes over (that copy raises it).
struct AlarmOnExit {
    Egc& E;
    bool Raise = false;
    ~AlarmOnExit() {
        if (Raise) RaiseEgcAlarm(E);
    }
};

EgcLogEntry UnknownRecord(const QString& name, const EgcFileEntry* listed) {
    EgcLogEntry e;
    e.Les = e.Service = e.Priority = e.Language = e.Column9 = e.Column10 = -1;
    e.RefNo = -1;
    e.Routing = QStringLiteral("Unknown");
    e.FileName = name;
    e.Date = listed ? listed->Date : QStringLiteral("Unknown");
    e.Time = listed ? listed->Time : QStringLiteral("Unknown");
    e.Length = listed ? listed->Size : -1;
    return e;
}

// The EGC stores as one writer of the disk's episode of failures.
QString EgcStoreWriter(const Foundation& f) { return EgcFolder(f) + QStringLiteral("*.egc store"); }

// The box of an episode of failed EGC stores into the EGC folder `folder`.
QString EgcsNotStored(const Foundation& f, const FileError& e, const QString& folder, const QStringList& names) {
    QStringList lines{
        FormatErrorText(f, 2569, QStringLiteral("(EGC.Transfer) Error '%0': %1."), e.number, e.description),
        FormatMlString(MlText(f, 4241,
                              "These EGCs were not stored and stay on the transceiver: %0.\r\nSo do the EGCs that "
                              "arrive until the disk takes them again; the first download after that stores them all."),
                       {NamesAndMore(f, names, names.size(), QStringLiteral(", "))})};
    if (const QString advice = WriteFailureAdvice(f, e, folder); !advice.isEmpty()) lines.append(advice);
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

void CEGC::Transfer(const QString& reply) {
    Foundation& f = E.F;
    Link& link = E.L;
    Messages& m = E.M;
    // Only "EGC." and three digits name an EGC; anything else would build a wrong fetch or delete.
    if (reply.size() <= 11 || !IsEgcFileName(reply.mid(3, 7))) {
        ErrorLog(f).AddLine("(cEGC.Transfer) The reply to \"" + EchoOfReply(reply) + "\" names no EGC; nothing was stored.");
        EndEgcDownloadWhenDone(link);
        return;
    }
    gFetchEgcName = reply.mid(3, 7);
    m.gFetchMsgNumber = gFetchEgcName.right(3);
    const QString name = gFetchEgcName;
    const FetchReply fetch = ReadFetchReply(link, reply);
    // A reply cut by the time-out or a lost link holds part of the EGC at most: it is neither
    // stored nor deleted, so the EGC comes again whole.
    const bool complete = fetch.EndsWithPrompt;
    const EgcFileEntry* listed = ListingEntry(name);
    const qint64 expected = SizeToCheck(listed);
    const bool whole = fetch.IsWhole(expected);
    const QString text = fetch.Text(expected);

    // Only a packet that ran is deleted unstored; one that did not run is kept as an EGC.
    if (whole) {
        switch (ReceiveRemoteConfig(m, text)) {
        case RemoteConfigOutcome::CarriedOut:
            QueueCommand(link, "delete " + name, false, false);
            return;
        case RemoteConfigOutcome::Leave:
            // The mark stays before it, so the next listing offers it again.
            m_storeFailed = true;
            EndEgcDownloadWhenDone(link);
            return;
        case RemoteConfigOutcome::Store:
        case RemoteConfigOutcome::NotAPacket:
            break;
        }
    }

    if (m_countLog <= 0 && whole) {
        m_updateEgcLog = true;
        QueueCommand(link, QStringLiteral("st -e"), true, true);
    }
    const LogLine logged = LogLineOf(name, listed);
    const EgcLogEntry record = logged.Record ? *logged.Record : UnknownRecord(name, listed);

    // Stored before, but its delete never ran (the link went first, and the next listing took it
    // for new): it is only deleted now, with no second file, index line or alarm. A cut or short
    // copy too: the stored one is whole. Only egc.idx holding this very EGC counts: the unit gives
    // the name of an EGC stored before to a new one once its EGCs are all deleted.
    if (logged.Record ? logged.Stored : IsInEgcIndex(E, record)) {
        DeleteStoredAgain(name, record);
        return;
    }

    if (whole && record.Service == kEnidDownload) {
        ShowStatusMessage(f, MlText(f, 2538, "New ENID Downloaded"));
        AdvanceMark(record, m.gFetchMsgNumber);
        QueueCommand(link, "delete " + name, true, false);
        return;
    }

    AlarmOnExit alarm{E, IsAlarmPriority(record.Priority)};
    if (!complete) {
        ErrorLog(f).AddLine("(cEGC.Transfer) The reply to \"" + EchoOfReply(reply) +
                            "\" ended without the transceiver's prompt; the EGC stays on the transceiver.");
        // The mark stays before it, so the next listing offers it again.
        m_storeFailed = true;
        EndEgcDownloadWhenDone(link);
        return;
    }
    const qint16 number = static_cast<qint16>(m.gFetchMsgNumber.toInt());
    if (!whole) {
        HandleShortCopy(reply, fetch, expected, number, alarm.Raise);
        return;
    }
    ClearShortFetchCount(f, kRxErrorKindEgc, number);
    if (link.Dialogue.CheckCommEvent) link.Dialogue.CheckCommEvent();
    // A whole copy sounds once a text, stored or not: one the disk would not take comes again
    // with every download, and its alarm, acknowledged once, does not come back until it is stored.
    alarm.Raise = alarm.Raise && m_alarmsSounded.SoundsNow(name, text);

    // Before the start-up check has named the EGC folder there is nowhere to store.
    if (f.gEgcDir.isEmpty()) {
        m_storeFailed = true;
        StoreFailed(name, {kErrPathNotFound, QStringLiteral("Path not found")});
        EndEgcDownloadWhenDone(link);
        return;
    }
    const QByteArray content = f.Os.Codec.Encode(text);
    const bool alarmed = IsAlarmPriority(record.Priority);
    if (!E.M.EgcStore.Loaded() || !E.M.EgcStore.MayWait(name, content.size(), alarmed)) {
        // The folder could not be read (told), is not read yet, or a disk that does not answer
        // holds as much as may wait: the EGC stays on the transceiver, and the mark before it, so
        // the next listing offers it again (once the folder is read or the held ones are stored).
        m_storeFailed = true;
        if (const FileError& failure = E.M.EgcStore.LoadFailure()) StoreFailed(name, failure);
        EndEgcDownloadWhenDone(link);
        return;
    }
    // The transceiver forgets the EGC only once the disk holds its file and its index line. All of
    // it is the owner's writer's, which first makes room on a disk that runs low; the rest of the
    // store follows (FinishStore).
    IndexFolder::Text store;
    store.Content = content;
    store.Label = name;
    store.Alarm = alarmed;
    store.LineOf = [codec = f.Os.Codec, record](const QString& disk) {
        return codec.Encode(EgcIndexLineText(record, disk));
    };
    // An EGC of unknown priority displaces routine ones only.
    const quint8 level = record.Priority >= 0 && record.Priority <= 3 ? quint8(record.Priority) : 0;
    const qint64 lineBytes = f.Os.Codec.Encode(EgcIndexLineText(record, QStringLiteral("yymmddNN.egc"))).size() + 2;
    store.Room = EgcRoom(f, level, content.size() + lineBytes);
    m_storing.append(name);
    const QString named = E.M.EgcStore.Keep(store, &m_upkeep, [this, name, record, text](const IndexFolder::Kept& kept) {
        FinishStore({name, record, E.F.Os.Codec.Decode(kept.Line), text, kept.Removed}, kept.Failure);
    });
    if (named.isEmpty()) {
        // Every name of the day is taken: the EGC stays on the transceiver.
        m_storing.removeOne(name);
        m_storeFailed = true;
        StoreFailed(name, {6, QStringLiteral("Overflow")});
        EndEgcDownloadWhenDone(link);
    }
}

void CEGC::FinishStore(const PendingStore& store, const FileError& failure) {
    m_storing.removeOne(store.Name);
    Foundation& f = E.F;
    Link& link = E.L;
    if (failure) {
        // The EGC stays on the transceiver and comes again (no file without its line is left),
        // and the mark stays before it for the rest of this download.
        m_storeFailed = true;
        StoreFailed(store.Name, failure);
        EndEgcDownloadWhenDone(link);
        if (!store.Removed.isEmpty()) ReloadShownEgcView(E);
        return;
    }
    E.F.StoreFailures.Succeeded(EgcStoreWriter(E.F));
    m_alarmsSounded.Stored(store.Name, store.Text);
    if (E.EgcView) E.EgcView->AddEgcRow(store.Line);
    // The room made for it took stored EGCs out: a view that shows their rows shows the folder
    // again, its new row with it.
    if (!store.Removed.isEmpty()) ReloadShownEgcView(E);
    AdvanceMark(store.Record, store.Name.right(3));
    QueueCommand(link, "delete " + store.Name, true, false);

    const qint16 type = f.gSession.ProductType();
    if ((type == 5 || type == 4) && SettingValue(f, kPrintEgcs) == 1) {
        QString copy = store.Text;
        Print_Fetched_File(E.M, copy, PrintedText::Body);
    }
}

void CEGC::DeleteStoredAgain(const QString& name, const EgcLogEntry& record) {
    // The run that stored it may have ended before egc.idx was on the disk: flushed first.
    m_storing.append(name);
    E.M.EgcStore.Flush({}, name, &m_upkeep, [this, name, record](const FileError& failure) {
        m_storing.removeOne(name);
        if (failure) {
            m_storeFailed = true;
            StoreFailed(name, failure);
            EndEgcDownloadWhenDone(E.L);
            return;
        }
        // A flush of what the disk holds needed no room: it ends no episode of a full disk.
        AdvanceMark(record, name.right(3));
        QueueCommand(E.L, "delete " + name, true, false);
    });
}

void CEGC::StoreFailed(const QString& name, const FileError& failure) {
    Foundation& f = E.F;
    const QString folder = f.gEgcDir.isEmpty() ? QString() : EgcFolder(f);
    f.StoreFailures.Failed(f, folder, EgcStoreWriter(f), failure, folder, name, &EgcsNotStored);
}

bool CEGC::Storing() const { return !m_storing.isEmpty() && !E.M.FolderWatch.NotAnswering(); }

const EgcFileEntry* CEGC::ListingEntry(const QString& name) const {
    for (const EgcFileEntry& entry : m_fileList)
        if (entry.Name == name) return &entry;
    return nullptr;
}

qint64 CEGC::SizeToCheck(const EgcFileEntry* listed) const {
    // The 510A/B and 530A list sizes their fetch replies need not reach; their header still
    // counts. The debug menu's simulated receive error makes every EGC look one character short.
    const qint16 model = E.F.gSession.ProductModel();
    if (!listed || model == 6 || model == 1) return -1;
    return qint64(listed->Size) + (E.M.mnuSimEgcRxError ? 1 : 0);
}

ReplySpan CEGC::FetchedText(const QString& reply) const {
    const FetchReply fetch = ReadFetchReply(E.L, reply);
    const qint64 expected = SizeToCheck(ListingEntry(reply.mid(3, 7)));
    if (!fetch.IsWhole(expected)) return {};
    return {fetch.BodyStart, fetch.Text(expected).size()};
}

void CEGC::HandleShortCopy(const QString& reply, const FetchReply& fetch, qint64 expected, qint16 number,
                           bool& alarm) {
    Foundation& f = E.F;
    Link& link = E.L;
    // Neither stored nor deleted: the mark stays before it, so the next listing offers it again.
    m_storeFailed = true;
    const ShortFetchStep step = CountShortFetch(f, kRxErrorKindEgc, number);
    // An urgent or distress EGC sounds with its first short copy, not with each repeat.
    alarm = alarm && step.Count == 0;
    const auto log = [&] {
        ErrorLog(f).AddLine("(cEGC.Transfer) " + ShortReplyText(reply, fetch, expected) +
                            "; the EGC stays on the transceiver.");
    };
    switch (step.What) {
    case ShortFetchStep::FetchAgain: {
        log();
        const QString again = "ty " + gFetchEgcName + " -b -k";
        if (QueueCommand(link, again, false, true) || IsCommandQueued(link, again)) return;
        break;
    }
    case ShortFetchStep::TellUser:
        log();
        QueueMessageBox(f,
                        FormatMlString(MlText(f, 2568,
                                              "The EGC message '%0' was attempted received %1 times, but was "
                                              "received with errors."),
                                       QVariantList{gFetchEgcName, int(step.Count)}),
                        QStringLiteral("Info"));
        break;
    case ShortFetchStep::Leave:
        break;
    }
    EndEgcDownloadWhenDone(link);
}

void CEGC::AdvanceMark(const EgcLogEntry& record, const QString& number) {
    if (m_storeFailed) return;
    Foundation& f = E.F;
    SetIniValue(f, QStringLiteral("[LastEgcNumber]"), number, false);
    SetIniValue(f, QStringLiteral("[LastEgcDate]"), record.Date + u' ' + record.Time, false);
    // Written with each broadcast stored, the flush on the background writer, not the window.
    WriteIniFileSoon(f);
}

}  // namespace tidepost
