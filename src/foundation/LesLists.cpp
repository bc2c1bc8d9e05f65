/*
 * Holds the built-in LES lists, converts lists to and from the "Key|Value" line format of the LES
 * files, and keeps each ocean's file state in LesListFiles. Load hands the four reads to the
 * writer; Read takes an outcome only while its version still matches, since Write bumps the
 * version and changes memory at once. The transceiver's listing is parsed here too: its ids become
 * an ocean's available LESs and mark that ocean Listed, so a late file read leaves them.
 */
#include "foundation/LesLists.h"

#include <QRegularExpression>
#include <initializer_list>

#include "foundation/DataFileJobs.h"
#include "foundation/DataFileText.h"
#include "foundation/FileErrorBox.h"
#include "foundation/Foundation.h"
#include "foundation/UsefullRoutines.h"
#include "platform/AtomicFile.h"
#include "platform/FileLookup.h"

namespace tidepost {

namespace {
// Builds a list from Latin-1 literal pairs, reserving room for all of them first.
QList<KeyValuePair> MakeList(std::initializer_list<std::pair<const char*, const char*>> entries) {
    QList<KeyValuePair> list;
    list.reserve(static_cast<qsizetype>(entries.size()));
    for (const auto& [key, value] : entries) list.append({QString::fromLatin1(key), QString::fromLatin1(value)});
    return list;
}
}  // namespace

QList<KeyValuePair> DefaultLesListAorW() {
    return MakeList({{"001", "Southbury"}, {"002", "Burum"}, {"003", "Yamaguchi"}, {"004", "Eik"},
                     {"012", "Burum"}, {"021", "Aussaguel"}});
}

QList<KeyValuePair> DefaultLesListAorE() {
    return MakeList({{"101", "Southbury"}, {"102", "Burum"}, {"103", "Yamaguchi"}, {"104", "Eik"},
                     {"105", "Fucino"}, {"112", "Burum"}, {"117", "Nudol"}, {"120", "Thermopylae"},
                     {"121", "Aussaguel"}});
}

QList<KeyValuePair> DefaultLesListPor() {
    return MakeList({{"201", "Southbury"}, {"202", "Burum"}, {"203", "Yamaguchi"}, {"204", "Eik"},
                     {"210", "Sentosa"}, {"211", "Beijing"}, {"212", "Burum"}, {"217", "Nudol"},
                     {"221", "Aussaguel"}});
}

QList<KeyValuePair> DefaultLesListIor() {
    return MakeList({{"301", "Southbury"}, {"302", "Burum"}, {"303", "Yamaguchi"}, {"304", "Eik"},
                     {"305", "Thermopylae"}, {"306", "Arvi"}, {"311", "Beijing"}, {"312", "Burum"},
                     {"317", "Nudol"}, {"321", "Aussaguel"}, {"328", "Sentosa"}, {"330", "Haiphong"},
                     {"335", "Fucino"}});
}

// Ocean values are the kOcean constants; any other value gives an empty list, without a message.
QList<KeyValuePair> GetDefaultLesList(int ocean) {
    switch (ocean) {
    case kOceanAorW: return DefaultLesListAorW();
    case kOceanAorE: return DefaultLesListAorE();
    case kOceanPor: return DefaultLesListPor();
    case kOceanIor: return DefaultLesListIor();
    default: return {};
    }
}

// Every element, the last included, ends with CR LF; an empty list gives empty text, which
// LesListOfText reads back as one empty element.
QString LesFileText(const QList<KeyValuePair>& list) {
    QString text;
    for (const KeyValuePair& entry : list) text += entry.Key + "|" + entry.Value + "\r\n";
    return text;
}

// The list is encoded with the foundation's codec before the atomic write; error receives the
// outcome even when it holds no failure.
bool WriteLesFile(const Foundation& f, const QString& path, const QList<KeyValuePair>& list, FileError* error) {
    const FileError err = WriteFileAtomic(path, f.Os.Codec.Encode(LesFileText(list)));
    if (error) *error = err;
    return !err;
}

QList<KeyValuePair> LesListOfText(const QString& text) {
    // Starts with one empty element so text without lines still gives one, cleared once any line
    // exists. "101|Southbury" gives Key "101", Value "Southbury"; a line under three characters
    // gives a shorter Key.
    QList<KeyValuePair> list{KeyValuePair{}};
    const QStringList lines = SplitFileLines(text);
    if (!lines.isEmpty()) list.clear();
    for (const QString& line : lines) list.append({line.left(3), GetField(2, "|", line)});
    return list;
}

QList<KeyValuePair> ReadLesFile(const Foundation& f, const QString& path, FileError* error) {
    QByteArray bytes;
    const FileError err = ReadFileBytes(path, bytes);
    if (error) *error = err;
    // A failed read returns the same single empty element as an empty file, so only error tells
    // them apart.
    if (err) return {KeyValuePair{}};
    return LesListOfText(f.Os.Codec.Decode(bytes));
}

QList<KeyValuePair> ReadDefaultLesFile(Foundation& f, int ocean) {
    // The range is checked here for the error box; List alone would return an empty list silently.
    if (ocean < 0 || ocean >= kOceanCount) {
        ShowFileErrorBox(f, "ReadDefaultLesFile", kErrSubscriptOutOfRange, "Subscript out of range");
        return {};
    }
    return f.LesLists.List(ocean);
}

QStringList GetLesNames(Foundation& f, const QStringList& ids, int ocean) {
    // Returns before the ocean is looked at, so an empty id list shows no box even for a bad
    // ocean.
    if (ids.isEmpty()) return {};
    const QList<KeyValuePair> list = ReadDefaultLesFile(f, ocean);
    QStringList names;
    for (const QString& id : ids) {
        QString name;
        // The first entry with that key wins; names keeps one slot per id, in id order.
        for (const KeyValuePair& entry : list)
            if (entry.Key == id) {
                name = entry.Value;
                break;
            }
        names.append(name);
    }
    return names;
}

QString GetLesDisplayName(Foundation& f, const QString& lesId) {
    const qint64 n = LeadingNumber(lesId);
    // Numbers outside 1..32767 come back unchanged, as does an ocean GetOceanOfLes puts at or
    // above kOceanCount.
    if (n <= 0 || n > 32767) return lesId;
    const int ocean = GetOceanOfLes(int(n));
    if (ocean >= kOceanCount) return lesId;
    // The number is written again and passed through FormatThreeDigits before comparing with the
    // keys; a match returns that id, not the text as given.
    QString id = QString::number(n);
    FormatThreeDigits(id);
    for (const KeyValuePair& entry : f.LesLists.List(ocean))
        if (entry.Key == id) return id + ", " + entry.Value;
    return lesId;
}

void LoadAvailableLESs(Foundation& f) { f.LesLists.Load(); }

LesListFiles::LesListFiles(Foundation& f) : m_f(f) {}

// An ocean outside the array gives NotRead here, an empty list or no error in the two getters
// below.
LesListFiles::State LesListFiles::StateOf(int ocean) const {
    return ocean >= 0 && ocean < kOceanCount ? m_oceans[size_t(ocean)].Known : State::NotRead;
}

QList<KeyValuePair> LesListFiles::List(int ocean) const {
    return ocean >= 0 && ocean < kOceanCount ? m_oceans[size_t(ocean)].List : QList<KeyValuePair>{};
}

FileError LesListFiles::ReadError(int ocean) const {
    return ocean >= 0 && ocean < kOceanCount ? m_oceans[size_t(ocean)].Error : FileError{};
}

void LesListFiles::Load() {
    for (int ocean = 0; ocean < kOceanCount; ++ocean) {
        // Each read carries the version current at hand-over; a Write before its outcome makes
        // Read drop it.
        const quint64 version = m_oceans[size_t(ocean)].Version;
        ReadDataFileLater(m_f, &m_receiver, AddBackslash(m_f.gConfiguration.DataPath), LesFileName(ocean),
                          [this, ocean, version](const DataFileRead& read) {
                              Read(ocean, read.Bytes, read.Error, read.Path, version);
                          });
    }
}

void LesListFiles::Read(int ocean, const QByteArray& bytes, const FileError& error, const QString& path,
                        quint64 version) {
    Ocean& o = m_oceans[size_t(ocean)];
    // Written after this read was handed over: memory is newer than what it read.
    if (version != o.Version) return;
    o.Error = error;
    if (error) {
        // A missing file and any other failure are kept apart in State; both clear the list and
        // keep the error for ReadError.
        o.Known = error.number == kErrFileNotFound ? State::Missing : State::Unreadable;
        o.List.clear();
        // Told as the start told it: the ocean's available LESs stay as they were.
        QueueFileErrorBox(m_f, "ReadDefaultLesFile", error, path);
        return;
    }
    o.Known = State::Read;
    o.List = LesListOfText(m_f.Os.Codec.Decode(bytes));
    // Once the transceiver has listed this ocean its ids stay the available LESs; the file's list
    // is still kept in memory.
    if (o.Listed) return;
    QStringList keys;
    for (const KeyValuePair& entry : o.List) keys.append(entry.Key);
    // The keys are joined by commas in file order, e.g. "101,102".
    m_f.gConfiguration.SetavailableLESs(OceanIndex(ocean), keys.join(','));
}

void LesListFiles::Write(int ocean, const QList<KeyValuePair>& list, const QString& routine) {
    if (ocean < 0 || ocean >= kOceanCount) return;
    Ocean& o = m_oceans[size_t(ocean)];
    // Bumping the version first makes any read still pending be ignored, since its content is
    // older than this list.
    ++o.Version;
    o.Known = State::Read;
    o.Error = {};
    // An empty list is kept as one empty element, the shape an empty file reads back as, while the
    // file itself gets empty text.
    o.List = list.isEmpty() ? QList<KeyValuePair>{KeyValuePair{}} : list;
    WriteDataFileLater(m_f, &m_receiver, AddBackslash(m_f.gConfiguration.DataPath), LesFileName(ocean),
                       m_f.Os.Codec.Encode(LesFileText(list)), [this, routine](const QString& path, const FileError& err) {
                           if (err) QueueFileErrorBox(m_f, routine, err, path);
                       });
}

void LesListFiles::Listed(int ocean) {
    // Only sets the flag; the available LESs themselves are set by UpdateLESList.
    if (ocean >= 0 && ocean < kOceanCount) m_oceans[size_t(ocean)].Listed = true;
}

namespace {

// The text before each station's id: "LES id " and the STX control character.
const QString kLesMarker = QStringLiteral("LES id ") + QChar(2);

// An empty line: a line end (LF, CR LF or CR CR LF) followed at once by another.
const QRegularExpression& EmptyLine() {
    static const QRegularExpression re(QStringLiteral("\\r{0,2}\\n\\r{0,2}\\n"));
    return re;
}

}  // namespace

QStringList ListedLesIds(const QString& reply) {
    QStringList ids;
    qsizetype from = 0;
    for (;;) {
        // Searching resumes just after each marker, so ids come in reply order and every
        // occurrence counts.
        const qsizetype marker = reply.indexOf(kLesMarker, from);
        if (marker < 0) break;
        const qsizetype start = marker + kLesMarker.size();
        from = start;
        // Blanks pad the id on the left; one inside it ("1 2") leaves no number.
        const QString field = TrimBlanks(QStringView(reply).mid(start, 3)).toString();
        if (!IsAllDigits(field)) continue;
        // Padded with zeros on the left: the field " 12" trims to "12" and becomes "012".
        ids.append(field.rightJustified(3, '0'));
    }
    return ids;
}

QString ListedLesBlock(const QString& reply, int lesNumber) {
    const QString number = QString::number(lesNumber);
    // The id is right-aligned with blanks in three characters as in the listing: 12 gives "LES id
    // ", STX, " 12". Only the first occurrence is used.
    const qsizetype marker = reply.indexOf(kLesMarker + number.rightJustified(3, ' '));
    if (marker < 0) return {};
    // Searching from the marker makes the first empty line after it end the block.
    const QRegularExpressionMatch end = EmptyLine().match(reply, marker);
    if (!end.hasMatch()) return {};
    // The block stops where the empty line's match starts, so the last line's own line end and the
    // empty line are left out.
    return reply.mid(marker, end.capturedStart() - marker);
}

void UpdateLESList(Foundation& f, const QString& reply) {
    const QStringList ids = ListedLesIds(reply);
    if (ids.isEmpty()) return;
    const QChar first = ids.front().front();
    // The first digit of the first id picks the ocean: "112" gives 1. A leading digit above 3
    // changes nothing.
    if (first < '0' || first > '3') return;
    const int ocean = first.unicode() - '0';
    f.gConfiguration.SetavailableLESs(OceanIndex(ocean), ids.join(','));
    // Marks the ocean listed so a file read arriving later keeps these ids.
    f.LesLists.Listed(ocean);
}

}  // namespace tidepost
