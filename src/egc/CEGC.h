#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "egc/EgcEntries.h"
#include "link/ReplyDispatch.h"
#include "messages/SoundedAlarms.h"
#include "platform/FileError.h"

namespace tidepost {

struct Egc;
struct FetchReply;

// The EGC broadcasts on their way from the transceiver to the PC: the listing and the log of the
// current download, the choice of the new EGCs, their fetch, store and index, and the upkeep of
// the store (clean-up when the disk runs low, repair of lines stored without their log record).
//
// Its members are defined by topic: CEGC.cpp the listing, the log and the choice of the EGCs to
// fetch (with LogLineOf and OnItsWay); CEGCTransfer.cpp the fetched EGC, Transfer and FetchedText,
// and its check, store, mark and delete (HandleShortCopy to StoreFailed); CEGCStoreMaintenance.cpp
// the store's upkeep (FindOldestEGC to RepairEgcLog), with CleanUpDisk and the functions of
// EgcStore.h, which share its reading of egc.idx.
class CEGC {
public:
    explicit CEGC(Egc& egc);
    CEGC(const CEGC&) = delete;
    CEGC& operator=(const CEGC&) = delete;

    // "True"/"False" and the decimal counts, as the properties read.
    QString IsFileListLoaded() const { return m_countFiles > 0 ? QStringLiteral("True") : QStringLiteral("False"); }
    QString IsLogLoaded() const { return m_countLog > 0 ? QStringLiteral("True") : QStringLiteral("False"); }
    QString CountFiles() const { return QString::number(m_countFiles); }
    QString CountLog() const { return QString::number(m_countLog); }
    // A fetched EGC met no loaded log: the next "st -e" reply repairs the index instead.
    bool UpdateEgcLog() const { return m_updateEgcLog; }

    // Listing reply: FileList becomes every listed EGC, in date, time and number order.
    void DecodeEGCFileList(const QString& reply);
    // Listing reply that starts a download: FileList keeps the EGCs still to be looked at, every
    // listed one but those waiting for their fetch or delete and those the log has shown not
    // marked for saving (as long as they are listed as they were); True when one is left. The
    // high-water mark "[LastEgcNumber]"/"[LastEgcDate]" decides nothing: the unit numbers afresh
    // once its EGCs are all deleted, and an EGC stored before is known by egc.idx. An empty
    // listing empties the mark.
    bool DecodeEGCs(const QString& reply);
    // Log reply: LogList becomes its records; UpdateEgcLog is cleared.
    void DecodeEgcLog(const QString& reply);
    // Log reply of a download: decodes it and, once per download, queues the fetch of every new
    // EGC its log line marks for saving ("+M" or "Mem"); ends the download when none is queued.
    // When a new EGC has no log line of its listed date, time and size, the log is first asked
    // for once more ("st -e" at the front) and the fetches wait for that reply; one still without
    // it is then fetched. An EGC not marked for saving is told once, not at every poll.
    void HandleEGCLog(const QString& reply);
    // The EGC text of a fetch reply: after the echo line and the two lines that follow it, without
    // the prompt; the whole reply (less the prompt) when it has fewer lines.
    QString ExtractEgcMsgFromBuffer(const QString& reply) const;
    // The reply to "ty EGC.nnn" (CEGCTransfer.cpp).
    void Transfer(const QString& reply);
    // Where the EGC's text stands in that reply, when it came whole (as Transfer judges it); none
    // otherwise.
    ReplySpan FetchedText(const QString& reply) const;
    // An EGC's store (or the delete of one stored before) waits for the disk, and the disk
    // answers: one held by a data folder that does not answer holds the download no longer.
    bool Storing() const;

    // The store's upkeep (CEGCStoreMaintenance.cpp). Priority: 0 routine to 3 distress. It reads
    // egc.idx from its owner's copy (Messages::EgcStore) and changes the folder through the owner's
    // verbs, on the data disk's writer, so the window never waits for the disk; the shown view loads
    // again once each is done, and a failure is told then. DeleteEGC says whether the index named
    // the EGC; its line goes at once from the copy, then from egc.idx, then its file.
    QString FindOldestEGC(quint8 priority, bool bReadOnly);
    bool DeleteEGC(const QString& reference);
    bool Clean(quint8 priority, bool bReadOnly);
    void RepairEgcLog();

    QList<EgcFileEntry> GetEgcFileList() const { return m_fileList; }
    QList<EgcLogEntry> GetEgcLogList() const { return m_logList; }

    // The name of the EGC being stored ("EGC." and three digits).
    QString gFetchEgcName;

private:
    // The line of the last decoded log that records the EGC `name`, listed as `listed` (null when
    // it is not listed). The unit numbers its EGCs afresh once all are deleted and its log keeps
    // the lines of the deleted ones, so a name may have several lines. The EGC's own is the last
    // line of its name with the listed date, time and size that egc.idx does not hold; else the
    // last such line (this EGC, stored before and not yet deleted); else the newest line of its
    // name that egc.idx does not hold (the listing may give another minute than the log). A line
    // egc.idx holds that does not fit the listing is an EGC stored before, never this one.
    struct LogLine {
        const EgcLogEntry* Record = nullptr;
        bool Listed = false;  // its date, time and size are the listing's
        bool Stored = false;  // egc.idx holds it
    };
    // `storedLog`, where given, tells for each line of the log whether egc.idx holds it
    // (StoredLogLines); else it is asked for the lines of this name.
    LogLine LogLineOf(const QString& name, const EgcFileEntry* listed, const QList<bool>* storedLog = nullptr) const;
    // Whether egc.idx holds each line of the last decoded log, in its order: asked at once for the
    // lines of every EGC listed (one search of the index), false for the others.
    QList<bool> StoredLogLines() const;
    // A fetched copy of the EGC is not whole (short, or padded by other output) though it ended
    // with the prompt: counted, and fetched again or told (ShortFetchStep), never stored or
    // deleted. `alarm` is cleared unless this is the first such copy since the last whole one.
    void HandleShortCopy(const QString& reply, const FetchReply& fetch, qint64 expected, qint16 number, bool& alarm);
    // The listing entry of the EGC of that name; nullptr when it is not listed.
    const EgcFileEntry* ListingEntry(const QString& name) const;
    // The listed size its fetched text must have; -1 when the listing gives none that counts.
    qint64 SizeToCheck(const EgcFileEntry* listed) const;
    // The high-water mark moves to this EGC (`number`, the last three characters of its name),
    // unless a store of this download failed.
    void AdvanceMark(const EgcLogEntry& record, const QString& number);
    // An EGC written to its file, waiting for the disk to hold it and its index line.
    struct PendingStore {
        QString Name;  // "EGC.nnn"
        EgcLogEntry Record;
        QString Line;  // its egc.idx line
        QString Text;
        QStringList Removed;  // the stored EGCs (file names) the room made for it took out
    };
    // The disk holds the file and its line (or `failure` says why not, and neither is left): its
    // row, the mark and the delete follow; on a failure the EGC stays on the transceiver.
    void FinishStore(const PendingStore& store, const FileError& failure);
    // An EGC egc.idx holds already (its delete never ran) is only deleted, once egc.idx is on the
    // disk.
    void DeleteStoredAgain(const QString& name, const EgcLogEntry& record);
    // Its fetch or delete waits in the queue, or its store waits for the disk.
    bool OnItsWay(const QString& name) const;
    // The EGC `name` was not stored: it stays on the transceiver, and the operator is told once
    // an episode of the disk's failures (Foundation::StoreFailures).
    void StoreFailed(const QString& name, const FileError& failure);

    Egc& E;
    QList<EgcFileEntry> m_fileList{EgcFileEntry{}};
    qint16 m_countFiles = 0;
    QList<EgcLogEntry> m_logList{EgcLogEntry{}};
    qint16 m_countLog = 0;
    bool m_updateEgcLog = false;
    // This download's fetches have been queued: a further log reply queues none again.
    bool m_fetchesQueued = false;
    // This download has asked for the log once more, for EGCs that had no line of their own in it.
    bool m_logReadAgain = false;
    // The listed EGCs the log showed not marked for saving, told once: they stay on the unit and
    // are not looked at again while they are listed as they were.
    QList<EgcFileEntry> m_unmarked;
    // A store of this download failed: the later stores leave the high-water mark where it is,
    // so that the failed EGC is offered again by the next listing.
    bool m_storeFailed = false;
    // The EGCs whose stores or deletes wait for the disk, by name.
    QStringList m_storing;
    // The urgent and distress EGCs whose alarm has sounded and that are not stored yet: one the
    // disk would not take sounds once, not with every download that fetches it again.
    SoundedAlarms m_alarmsSounded;
    // Receives the outcomes of the stores and of the upkeep's rewrites of egc.idx, which its owner
    // (Messages::EgcStore) carries out. Last, so that it goes first: no outcome of a write reaches
    // the rest of this object once it is gone.
    QObject m_upkeep;
};

// One step of the free-space clean-up: deletes the oldest EGC of the lowest priority from 0 up to
// `level`; True when one was deleted.
bool CleanUpDisk(Egc& e, quint8 level);

}  // namespace tidepost
