#include "egc/CEGC.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>
#include <optional>

#include "egc/Egc.h"
#include "egc/EgcReplyParsers.h"
#include "egc/EgcStore.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/cErrorLog.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "messages/InboxFetch.h"
#include "messages/FetchReply.h"
#include "messages/Messages.h"

namespace tidepost {

namespace {

const QString kLastNumber = QStringLiteral("[LastEgcNumber]");
const QString kLastDate = QStringLiteral("[LastEgcDate]");

// Already on its way: its fetch or its delete waits in the queue.
bool Waiting(Link& link, const QString& name) {
    return IsCommandQueued(link, "ty " + name) || IsCommandQueued(link, "delete " + name);
}

bool SameListing(const EgcFileEntry& a, const EgcFileEntry& b) {
    return a.Name == b.Name && a.Size == b.Size && a.Date == b.Date && a.Time == b.Time;
}

bool Holds(const QList<EgcFileEntry>& list, const EgcFileEntry& entry) {
    return std::any_of(list.begin(), list.end(), [&](const EgcFileEntry& e) { return SameListing(e, entry); });
}

bool MarkedForSaving(const QString& routing) {
    return routing.contains(QLatin1String("+M"), Qt::CaseInsensitive) ||
           routing.contains(QLatin1String("Mem"), Qt::CaseInsensitive);
}

std::optional<QDateTime> StampOf(const QString& date, const QString& time) { return ReadEgcStamp(date + u' ' + time); }

}  // namespace

CEGC::CEGC(Egc& egc) : E(egc) {}

bool CEGC::OnItsWay(const QString& name) const { return Waiting(E.L, name) || m_storing.contains(name); }

void CEGC::DecodeEGCFileList(const QString& reply) {
    const QList<EgcFileEntry> entries = ParseEgcListing(E.F, reply);
    m_countFiles = static_cast<qint16>(std::min<qsizetype>(entries.size(), 32767));
    m_fileList = entries.isEmpty() ? QList<EgcFileEntry>{EgcFileEntry{}} : entries;
}

bool CEGC::DecodeEGCs(const QString& reply) {
    // A listing that starts a download: its fetches are still to be queued and no store failed yet.
    m_fetchesQueued = false;
    m_logReadAgain = false;
    m_storeFailed = false;
    DecodeEGCFileList(reply);
    Foundation& f = E.F;
    if (m_countFiles == 0) {
        // A transceiver that lists nothing may number its EGCs afresh.
        SetIniValue(f, kLastNumber, QString(), false);
        SetIniValue(f, kLastDate, QString(), false);
        m_fileList = {EgcFileEntry{}};
        m_unmarked.clear();
        return false;
    }
    // One not listed as it was may be another EGC under its name: it is looked at again.
    m_unmarked.removeIf([this](const EgcFileEntry& e) { return !Holds(m_fileList, e); });
    QList<EgcFileEntry> fresh;
    for (const EgcFileEntry& entry : m_fileList)
        if (!Holds(m_unmarked, entry) && !OnItsWay(entry.Name)) fresh.append(entry);
    m_fileList = fresh.isEmpty() ? QList<EgcFileEntry>{EgcFileEntry{}} : fresh;
    return !fresh.isEmpty();
}

void CEGC::DecodeEgcLog(const QString& reply) {
    const QList<EgcLogEntry> entries = ParseEgcLog(E.F, reply, E.L.Dialogue.EchoTerminator);
    m_countLog = static_cast<qint16>(std::min<qsizetype>(entries.size(), 32767));
    m_logList = entries.isEmpty() ? QList<EgcLogEntry>{EgcLogEntry{}} : entries;
    m_updateEgcLog = false;
}

void CEGC::HandleEGCLog(const QString& reply) {
    DecodeEgcLog(reply);
    Link& link = E.L;
    // A second log reply of the same download (one asked for by a fetch, or queued twice) only
    // refreshes the log: fetching again would store the EGCs twice.
    if (m_fetchesQueued) return;
    QStringList fetches, unlogged;
    QList<IndexFolder::Offered> offered;
    QList<EgcFileEntry> unmarked;
    bool unsure = false;
    // Whether egc.idx holds each line of the log, for every EGC listed at once.
    const QList<bool> storedLog = StoredLogLines();
    for (const EgcFileEntry& entry : m_fileList) {
        if (entry.Name.isEmpty()) continue;
        const LogLine line = LogLineOf(entry.Name, &entry, &storedLog);
        // Without a log line nothing says it is not to be kept: it is fetched.
        if (line.Record && !MarkedForSaving(line.Record->Routing)) {
            unmarked.append(entry);
            continue;
        }
        if (!IsEgcFileName(entry.Name) || IsCommandQueued(link, "ty " + entry.Name) || m_storing.contains(entry.Name))
            continue;
        if (!line.Record) unlogged.append(entry.Name);
        unsure = unsure || !line.Listed;
        fetches.append(entry.Name);
        const qint16 priority = line.Record ? line.Record->Priority : -1;
        offered.append({entry.Name, entry.Size, priority == 2 || priority == 3});
    }
    // An EGC stored without its own log line has no priority, or another EGC's, so a distress
    // EGC would raise no alarm. The transceiver may not have written the line yet: the log is
    // read once more before anything of this download is fetched, which keeps the fetches in
    // listing order.
    if (unsure && !m_logReadAgain) {
        m_logReadAgain = true;
        QueueCommand(link, QStringLiteral("st -e"), true, true);
        return;
    }
    m_fetchesQueued = true;
    for (const EgcFileEntry& entry : unmarked) {
        m_unmarked.append(entry);
        ErrorLog(E.F).AddLine(entry.Name + " not saved: EGC not marked for saving");
    }
    for (const QString& name : unlogged)
        ErrorLog(E.F).AddLine("(cEGC.HandleEGCLog) " + name +
                              " has no line in the EGC log, also after reading the log again; it is fetched and "
                              "stored with its details unknown.");
    // Past what memory could hold while the disk does not take them, EGCs stay on the transceiver,
    // left out of the fetches until the held ones are stored; the mark stays before them.
    const QStringList fetchable = E.M.EgcStore.Fetchable(offered);
    if (fetchable.size() < fetches.size()) m_storeFailed = true;
    for (const QString& name : fetchable) QueueCommand(link, "ty " + name + InboxFetchOptions(link), true, false);
    if (!IsCommandQueued(link, QStringLiteral("ty EGC."))) EndEgcDownload(link);
}

QList<bool> CEGC::StoredLogLines() const {
    QSet<QString> listed;
    for (const EgcFileEntry& entry : m_fileList) listed.insert(entry.Name);
    QList<qsizetype> at;
    QList<EgcLogEntry> records;
    for (qsizetype i = 0; i < m_logList.size(); ++i)
        if (listed.contains(m_logList[i].FileName)) {
            at.append(i);
            records.append(m_logList[i]);
        }
    const QList<bool> held = InEgcIndex(E, records);
    QList<bool> stored(m_logList.size(), false);
    for (qsizetype k = 0; k < at.size(); ++k) stored[at[k]] = held[k];
    return stored;
}

CEGC::LogLine CEGC::LogLineOf(const QString& name, const EgcFileEntry* listed, const QList<bool>* storedLog) const {
    if (m_countLog <= 0) return {};
    // From the end: of two lines alike, the later in the log is the later EGC.
    QList<const EgcLogEntry*> lines;
    QList<EgcLogEntry> records;
    QList<bool> stored;
    for (qsizetype i = m_logList.size() - 1; i >= 0; --i)
        if (m_logList[i].FileName == name) {
            lines.append(&m_logList[i]);
            if (storedLog) stored.append(storedLog->value(i));
            else records.append(m_logList[i]);
        }
    if (!storedLog) stored = InEgcIndex(E, records);
    const std::optional<QDateTime> listedAt = listed ? StampOf(listed->Date, listed->Time) : std::nullopt;
    const EgcLogEntry* storedListed = nullptr;
    const EgcLogEntry* newest = nullptr;
    std::optional<QDateTime> newestAt;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const EgcLogEntry& r = *lines[i];
        const bool fits =
            listedAt && StampOf(r.Date, r.Time) == listedAt && (r.Length == listed->Size || r.Length == -1);
        if (fits && !stored[i]) return {&r, true, false};
        if (fits) {
            if (!storedListed) storedListed = &r;
            continue;
        }
        if (stored[i]) continue;
        const std::optional<QDateTime> at = StampOf(r.Date, r.Time);
        if (!newest || (at && (!newestAt || *at > *newestAt))) {
            newest = &r;
            newestAt = at;
        }
    }
    if (storedListed) return {storedListed, true, true};
    return {newest, false, false};
}

QString CEGC::ExtractEgcMsgFromBuffer(const QString& reply) const { return StripReplyFrame(E.L, reply); }

}  // namespace tidepost
