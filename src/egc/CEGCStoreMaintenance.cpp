#include <QByteArrayView>
#include <QDate>
#include <QSet>
#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "egc/CEGC.h"
#include "egc/Egc.h"
#include "egc/EgcIndexLine.h"
#include "egc/EgcStore.h"
#include "egc/IEgcView.h"
#include "messages/Messages.h"
#include "foundation/DataFileText.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/IndexLines.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/cErrorLog.h"

namespace tidepost {

namespace {

const QString kNoFile = QStringLiteral("<Unknown file name>");

// One line of egc.idx: its bytes as stored, line end included. Only the lines an operation looks
// into are cut into their ":"-parts, and only as views of those bytes, so that a long index costs
// little more than reading it.
struct IndexLine {
    QByteArray Raw;
};

// The ":"-parts of a line without its end: the first twelve as views, and how many there are
// (counted up to thirteen).
struct LineParts {
    QByteArrayView Part[kEgcIndexParts];
    int Count = 0;
    bool Whole() const { return Count >= kEgcIndexParts; }
};

// The parts are views into `raw`, which must outlive them.
LineParts PartsOf(QByteArrayView raw) {
    LineParts p;
    const QByteArrayView line = raw.first(raw.size() - LineEndOf(raw).size());
    qsizetype start = 0;
    while (p.Count <= kEgcIndexParts) {
        const qsizetype colon = line.indexOf(':', start);
        const QByteArrayView part = colon < 0 ? line.sliced(start) : line.sliced(start, colon - start);
        if (p.Count < kEgcIndexParts) p.Part[p.Count] = part;
        ++p.Count;
        if (colon < 0) break;
        start = colon + 1;
    }
    return p;
}

QList<IndexLine> LinesOf(const QByteArray& bytes) {
    QList<IndexLine> lines;
    for (QByteArray& raw : SplitKeepingEnds(bytes)) lines.append({std::move(raw)});
    return lines;
}

QByteArray Joined(const QList<IndexLine>& lines) {
    QByteArray out;
    qsizetype size = 0;
    for (const IndexLine& line : lines) size += line.Raw.size();
    out.reserve(size);
    for (const IndexLine& line : lines) out += line.Raw;
    return out;
}

// The index as the writes handed to its owner leave it: the owner's copy, never the disk.
QList<IndexLine> IndexOf(const Egc& e) { return LinesOf(e.M.EgcStore.Index()); }

// The whole number a part holds (blanks around it allowed); nothing for any other text.
std::optional<int> NumberOf(QByteArrayView part) {
    bool ok = false;
    const int value = part.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// The time stamp of an index line (parts 5 and 6: "date hh" and "mm") as yyyymmddhhmm; a
// two-digit year is widened with the pivot 80. Nothing when it reads as no date and time.
std::optional<qint64> StampOf(const LineParts& p) {
    const QByteArrayView dateHour = p.Part[5].trimmed();
    const qsizetype blank = dateHour.indexOf(' ');
    if (blank < 0) return std::nullopt;
    const QByteArrayView date = dateHour.first(blank);
    const qsizetype dash1 = date.indexOf('-');
    const qsizetype dash2 = dash1 < 0 ? -1 : date.indexOf('-', dash1 + 1);
    if (dash2 < 0) return std::nullopt;
    const auto year = NumberOf(date.first(dash1));
    const auto month = NumberOf(date.sliced(dash1 + 1, dash2 - dash1 - 1));
    const auto day = NumberOf(date.sliced(dash2 + 1));
    const auto hour = NumberOf(dateHour.sliced(blank + 1));
    const auto minute = NumberOf(p.Part[6]);
    if (!year || !month || !day || !hour || !minute || *year < 0) return std::nullopt;
    int y = *year;
    if (y < 100 && dash1 <= 2) y += y <= 80 ? 2000 : 1900;
    if (!QDate::isValid(y, *month, *day) || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59) return std::nullopt;
    return ((((qint64(y) * 100 + *month) * 100 + *day) * 100 + *hour) * 100) + *minute;
}

// The oldest line of that priority (the earlier in the file of two equal ones); -1 when none.
int OldestLine(const QList<IndexLine>& lines, int priority, bool readOnly) {
    int best = -1;
    qint64 bestStamp = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const LineParts p = PartsOf(lines[i].Raw);
        if (!p.Whole()) continue;
        const std::optional<int> linePriority = NumberOf(p.Part[3]);
        if (!linePriority || *linePriority != priority) continue;
        if (readOnly && p.Part[10].compare("YES", Qt::CaseInsensitive) != 0) continue;
        const std::optional<qint64> stamp = StampOf(p);
        if (!stamp) continue;
        if (best < 0 || *stamp < bestStamp) {
            best = i;
            bestStamp = *stamp;
        }
    }
    return best;
}

// The lines in the order repeated clean-ups of `level` take them: routine ones oldest first (the
// earlier in the file of two equal ones), then safety ones, and so on up to the level.
QList<int> CleanUpOrder(const QList<IndexLine>& lines, quint8 level) {
    struct Candidate {
        int Priority;
        qint64 Stamp;
        int Line;
    };
    std::vector<Candidate> candidates;
    for (int i = 0; i < lines.size(); ++i) {
        const LineParts p = PartsOf(lines[i].Raw);
        if (!p.Whole()) continue;
        const std::optional<int> priority = NumberOf(p.Part[3]);
        if (!priority || *priority < 0 || *priority > std::min<int>(level, 3)) continue;
        if (const std::optional<qint64> stamp = StampOf(p)) candidates.push_back({*priority, *stamp, i});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(a.Priority, a.Stamp, a.Line) < std::tie(b.Priority, b.Stamp, b.Line);
    });
    QList<int> order;
    order.reserve(static_cast<qsizetype>(candidates.size()));
    for (const Candidate& c : candidates) order.append(c.Line);
    return order;
}

// The disk file name of a line (part 11).
QString FileOf(const Foundation& f, const IndexLine& line) {
    const LineParts p = PartsOf(line.Raw);
    if (!p.Whole()) return {};
    // The last part, as the store's owner finds a line by its file: of a line with more parts than
    // its format has, the twelfth would name a file no removal finds.
    const QByteArrayView raw(line.Raw);
    return f.Os.Codec.Decode(LastField(raw.first(raw.size() - LineEndOf(raw).size()), ':').toByteArray());
}

void LogDeleteFailure(Foundation& f, const FileError& err) {
    if (err.number == kErrDiskFull) return;
    ErrorLog(f).AddLine(ComposeErrorText(QStringLiteral("cEGC.DeleteEGC"), err.number, err.description) + "\r\n" +
                        GetFileErrorText(f, err.number, kNoFile));
}

// Completes a line marked "Unk" from its record. The LES stays a plain number here, as the
// repaired lines have always had it.
void RewriteUnkLine(const Foundation& f, IndexLine& line, const EgcLogEntry& r) {
    QStringList p = f.Os.Codec.Decode(line.Raw.left(line.Raw.size() - LineEndOf(line.Raw).size())).split(u':');
    p[1] = QString::number(r.Les);
    p[2] = QString::number(r.Service);
    p[3] = QString::number(r.Priority);
    p[4] = QString::number(r.Language);
    // A date and time the log line did not give stays "Unknown:", so the line keeps its parts.
    const bool unknownWhen = r.Date == QLatin1String("Unknown");
    p[5] = unknownWhen ? r.Date : r.Date + u' ' + r.Time.left(2);
    p[6] = unknownWhen ? QString() : r.Time.mid(3, 2);
    p[7] = QString::number(r.Length);
    p[8] = QString::number(r.RefNo);
    p[9] = r.Routing;
    line.Raw = f.Os.Codec.Encode(p.join(u':')) + LineEndOf(line.Raw);
}

// What the listing gave of the EGC of an "Unk" line, which was stored from it: its name, date,
// time and size. No date and time for "Unknown:".
EgcFileEntry ListedAs(const Foundation& f, const LineParts& p) {
    EgcFileEntry e;
    e.Name = f.Os.Codec.Decode(p.Part[0].toByteArray());
    const QString dateHour = f.Os.Codec.Decode(p.Part[5].toByteArray());
    const qsizetype blank = dateHour.indexOf(u' ');
    if (blank > 0) {
        e.Date = dateHour.left(blank);
        e.Time = dateHour.mid(blank + 1) + u':' + f.Os.Codec.Decode(p.Part[6].toByteArray());
    }
    e.Size = NumberOf(p.Part[7]).value_or(-1);
    return e;
}

void QueueUpdateIndexFailure(Foundation& f, const FileError& err, const QString& path) {
    QueueMessageBox(f,
                    FormatErrorText(f, 2570, QStringLiteral("(UpdateIndexFile) Error '%0': %1."), err.number,
                                    err.description) +
                        "\r\n" + GetFileErrorText(f, err.number, path),
                    MlErrorTitle(f, err.number));
}

}  // namespace

std::optional<QDateTime> ReadEgcStamp(const QString& text) {
    const QString t = text.trimmed();
    const qsizetype blank = t.indexOf(u' ');
    if (blank < 0) return std::nullopt;
    QDate date = QDate::fromString(t.left(blank), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) date = QDate::fromString(t.left(blank), QStringLiteral("yyyy-M-d"));
    QTime time = QTime::fromString(t.mid(blank + 1).trimmed(), QStringLiteral("HH:mm"));
    if (!time.isValid()) time = QTime::fromString(t.mid(blank + 1).trimmed(), QStringLiteral("H:mm"));
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

QString EgcFolder(const Foundation& f) { return AddBackslash(f.gEgcDir); }

void ReloadShownEgcView(Egc& e) {
    if (e.EgcView && e.EgcView->IsEgcViewShown()) e.EgcView->ReloadEgcView();
}

StoreRoom EgcRoom(const Foundation& f, quint8 level, qint64 storeBytes) {
    StoreRoom room;
    room.Bytes = std::max<qint64>(storeBytes, 0) + kEgcStoreMarginBytes;
    room.Disk = f.Os.Disk;
    // Run on the writer, with a copy of the code page of now.
    room.Choose = [codec = f.Os.Codec, level, need = room.Bytes](
                      const QByteArray& index, qint64 free, const std::function<qint64(const QString&)>& bytesOf) {
        const QList<IndexLine> lines = LinesOf(index);
        const QList<int> order = CleanUpOrder(lines, level);
        // The EGCs in that order, only as far as the room is made. Where all the EGCs this one may
        // displace cannot make it, none is deleted: the store would fail all the same, and the EGC
        // stays on the transceiver.
        QStringList names;
        for (qint64 reachable = free; reachable < need;) {
            if (names.size() == order.size()) return QStringList();
            const LineParts p = PartsOf(lines[order[names.size()]].Raw);
            names.append(codec.Decode(p.Part[11].toByteArray()));
            // A line whose file is already gone gives back nothing, and goes.
            reachable += bytesOf(names.last());
        }
        return names;
    };
    room.Remove = [codec = f.Os.Codec](QByteArray& index, const QStringList& names) {
        QList<QByteArray> encoded;
        for (const QString& name : names) encoded.append(codec.Encode(name));
        QList<IndexLine> lines = LinesOf(index);
        const qsizetype before = lines.size();
        lines.removeIf([&encoded](const IndexLine& line) {
            const LineParts p = PartsOf(line.Raw);
            return p.Whole() && encoded.contains(p.Part[11].toByteArray());
        });
        if (lines.size() == before) return false;
        index = Joined(lines);
        return true;
    };
    return room;
}

QList<bool> InEgcIndex(const Egc& e, const QList<EgcLogEntry>& records) {
    const Foundation& f = e.F;
    QList<bool> held(records.size(), false);
    const QByteArray& index = e.M.EgcStore.Index();
    if (index.isEmpty()) return held;
    QList<QByteArray> own;
    for (const EgcLogEntry& record : records) own.append(f.Os.Codec.Encode(EgcIndexLineText(record, QString())));
    QList<LineParts> wanted;
    for (const QByteArray& line : own) wanted.append(PartsOf(line));
    // Two numbers of the log line agree, or one side does not know it (a line stored without its
    // log line, "Unk" and -1; a repaired line keeps its LES unpadded).
    const auto agree = [](QByteArrayView a, QByteArrayView b) {
        const std::optional<int> x = NumberOf(a);
        const std::optional<int> y = NumberOf(b);
        return !x || !y || *x == -1 || *y == -1 || *x == *y;
    };
    // The unit gives a name again once its EGCs are all deleted: the same name, time and length
    // alone do not make the same EGC.
    const auto same = [&](const LineParts& p, const LineParts& w) {
        if (!p.Whole() || p.Part[5] != w.Part[5] || p.Part[6] != w.Part[6] || p.Part[7] != w.Part[7]) return false;
        for (const int item : {1, 2, 3, 4, 8})
            if (!agree(p.Part[item], w.Part[item])) return false;
        return true;
    };
    // Asked for every EGC stored, and for every EGC of a log at once: the index is searched once
    // for all the names asked about, and only the lines of those names are cut into their parts.
    QSet<QByteArray> names;
    for (const LineParts& w : wanted)
        if (w.Whole()) names.insert(w.Part[0].toByteArray());
    (void)AnyLineLeadingWith(index, names, ':', [&](QByteArrayView line) {
        const LineParts p = PartsOf(line);
        bool all = true;
        for (qsizetype i = 0; i < wanted.size(); ++i) {
            if (held[i] || !wanted[i].Whole()) continue;
            const QByteArrayView name = wanted[i].Part[0];
            if (line.size() > name.size() && line.startsWith(name) && line[name.size()] == ':')
                held[i] = same(p, wanted[i]);
            all = all && held[i];
        }
        return all;  // every record found: the rest of the index is not read
    });
    return held;
}

bool IsInEgcIndex(const Egc& e, const EgcLogEntry& record) { return InEgcIndex(e, {record}).first(); }

QString CEGC::FindOldestEGC(quint8 priority, bool bReadOnly) {
    const QList<IndexLine> lines = IndexOf(E);
    const int i = OldestLine(lines, priority, bReadOnly);
    return i < 0 ? QString() : FileOf(E.F, lines[i]);
}

bool CEGC::DeleteEGC(const QString& reference) {
    // The line leaves the owner's copy at once, and the index and then the file on its writer.
    return E.M.EgcStore.Remove(
        reference, &m_upkeep,
        [this](const StoreFolder::Removal& removal) {
            if (removal.Line) LogDeleteFailure(E.F, removal.Line);
            else if (removal.File) LogDeleteFailure(E.F, removal.File);
            ReloadShownEgcView(E);
        },
        false);
}

bool CEGC::Clean(quint8 priority, bool bReadOnly) {
    const QString name = FindOldestEGC(priority, bReadOnly);
    return !name.isEmpty() && DeleteEGC(name);
}

bool CleanUpDisk(Egc& e, quint8 level) {
    bool deleted = e.gEGC.Clean(0, false);
    for (quint8 priority = 1; !deleted && priority <= std::min<quint8>(level, 3); ++priority)
        deleted = e.gEGC.Clean(priority, false);
    return deleted;
}

void CEGC::RepairEgcLog() {
    Foundation& f = E.F;
    const QList<IndexLine> lines = IndexOf(E);
    if (m_countLog <= 0) return;
    // Each "Unk" line as read, and the line it becomes.
    QList<std::pair<QByteArray, QByteArray>> repaired;
    bool alarm = false;
    for (const IndexLine& line : lines) {
        if (!line.Raw.contains(":Unk:")) continue;
        const LineParts p = PartsOf(line.Raw);
        if (!p.Whole() || p.Part[1] != "Unk") continue;
        // Each line takes the log line of its own EGC: the unit's log may hold older ones of its name.
        const EgcFileEntry listed = ListedAs(f, p);
        const EgcLogEntry* record = LogLineOf(listed.Name, &listed).Record;
        if (!record) continue;
        IndexLine completed = line;
        RewriteUnkLine(f, completed, *record);
        repaired.append({line.Raw, completed.Raw});
        // Stored without its log line, the EGC could not sound: it does now.
        alarm = alarm || record->Priority == 2 || record->Priority == 3;
    }
    if (!repaired.isEmpty()) {
        // On the writer's thread the index is read again: a line changed meanwhile is left for the
        // next repair, and the lines the stores added stay.
        const auto rewrite = [repaired](QByteArray& content) {
            QList<IndexLine> now = LinesOf(content);
            bool changed = false;
            for (IndexLine& line : now)
                for (const auto& [was, becomes] : repaired)
                    if (line.Raw == was) {
                        line.Raw = becomes;
                        changed = true;
                        break;
                    }
            if (changed) content = Joined(now);
            return changed;
        };
        E.M.EgcStore.Rewrite(rewrite, &m_upkeep, [this](const FileError& err) {
            if (!err) return ReloadShownEgcView(E);
            QueueUpdateIndexFailure(E.F, err, E.M.EgcStore.StagingPath());
            // The disk keeps the lines as they were: the owner's copy is read again from it.
            E.M.EgcStore.Reload();
        });
    }
    // The alarm does not wait for the disk.
    if (alarm) RaiseEgcAlarm(E);
}

}  // namespace tidepost
