#include "messages/MessageFileNames.h"

#include "foundation/UsefullRoutines.h"
#include "platform/AtomicFile.h"
#include "platform/FileFacts.h"

namespace tidepost {

namespace {

// Outbox names keep twelve characters, the only length the transceiver's file names and the
// upload check take: the counters after 99 are a capital letter and a digit, "A0" for 100 to
// "Z9" for 359, which still sort after "99".
constexpr int kLastOutboxCounter = 100 + 26 * 10 - 1;
constexpr int kLastCounter = 32767;

QString Counter(int n) {
    if (n < 10) return "0" + QString::number(n);
    if (n < 100) return QString::number(n);
    return QString(QChar(u'A' + (n - 100) / 10)) + QChar(u'0' + (n - 100) % 10);
}

// A day's names of one kind in one folder, by counter.
struct DayNames {
    QString Base;    // the folder, ending in a separator
    QString Prefix;  // "yymmdd"
    QString Ext;
    int Last = 0;    // the last counter of the day

    DayNames(const QString& folder, const QString& ext, QDate day, const NameTaken& taken)
        : Base(AddBackslash(folder)),
          Prefix(day.toString(QStringLiteral("yyMMdd"))),
          Ext(ext),
          m_outbox(ext.compare(QLatin1String("out"), Qt::CaseInsensitive) == 0),
          m_taken(taken) {
        Last = m_outbox ? kLastOutboxCounter : kLastCounter;
    }
    QString Name(int n) const {
        const QString counter = m_outbox ? Counter(n) : n < 10 ? "0" + QString::number(n) : QString::number(n);
        return Prefix + counter + "." + Ext;
    }
    bool Taken(int n) const { return m_taken(Name(n)); }

private:
    bool m_outbox = false;
    const NameTaken& m_taken;
};

// Calls `free` with each of the day's names that no file takes, in counter order from `from` to
// the last and then from 1, until it gives false.
template <typename Free>
void ForEachFreeName(const DayNames& day, int from, Free free) {
    for (int i = 0; i < day.Last; ++i) {
        const int n = (from - 1 + i) % day.Last + 1;
        if (!day.Taken(n) && !free(n)) return;
    }
}

// The key of a day's names of one kind in one folder.
QString CounterKey(const DayNames& day) { return day.Base + u'\n' + day.Prefix + u'\n' + day.Ext.toLower(); }

}  // namespace

int MessageFileCounters::Get(const QString& key) {
    const QMutexLocker lock(&m_mutex);
    return m_counters.value(key, 0);
}

void MessageFileCounters::Set(const QString& key, int n) {
    const QMutexLocker lock(&m_mutex);
    m_counters.insert(key, n);
}

QString NewMessageFileName(MessageFileCounters& given, const QString& folder, const QString& ext, QDate day,
                           const NameTaken& taken) {
    const DayNames day_(folder, ext, day, taken);
    // Where neither the last name given nor the one before it is taken (the folder emptied or made
    // anew) the search starts at 1: the lowest free name is given, as on a fresh day. Names freed
    // below the last one given are only given again once the day's later names are all taken.
    int from = given.Get(CounterKey(day_));
    if (from < 1 || from > day_.Last || (from > 1 && !day_.Taken(from) && !day_.Taken(from - 1))) from = 1;
    int free = 0;
    ForEachFreeName(day_, from, [&free](int n) {
        free = n;
        return false;
    });
    if (free == 0) return {};
    given.Set(CounterKey(day_), free);
    return day_.Name(free);
}

int FreeMessageFileNames(const QString& folder, const QString& ext, QDate day, int atMost, const NameTaken& taken) {
    int count = 0;
    if (atMost <= 0) return 0;
    ForEachFreeName(DayNames(folder, ext, day, taken), 1, [&](int) { return ++count < atMost; });
    return count;
}

NameTaken TakenOnDisk(const QString& folder) {
    return [base = AddBackslash(folder)](const QString& name) { return IsExistingFile(base + name); };
}

FileError WriteNewMessageFile(MessageFileCounters& given, QDate day, const QString& folder, const QString& ext,
                              const QByteArray& content, QString& name) {
    const FileError overflow{6, QStringLiteral("Overflow")};
    const NameTaken taken = TakenOnDisk(folder);
    if (name.isEmpty()) name = NewMessageFileName(given, folder, ext, day, taken);
    // Each name taken behind the program's back is seen by the next choice; the bound only keeps
    // a folder that refuses every new name from holding the caller for ever.
    for (int tries = 0; tries < 100; ++tries) {
        if (name.isEmpty()) return overflow;
        const FileError err = WriteNewFileMarked(AddBackslash(folder) + name, content);
        if (err.number != kErrFileAlreadyExists) return err;
        name = NewMessageFileName(given, folder, ext, day, taken);
    }
    return {kErrFileAlreadyExists, QStringLiteral("File already exists")};
}

bool IsMessageFileName(const QString& name, const QString& ext) {
    // "yymmdd", a counter of two to five digits, ".", the extension.
    const qsizetype dot = name.size() - ext.size() - 1;
    if (dot < 8 || dot > 11 || name.at(dot) != u'.') return false;
    if (QStringView(name).sliced(dot + 1).compare(ext, Qt::CaseInsensitive) != 0) return false;
    for (qsizetype i = 0; i < dot; ++i)
        if (!name.at(i).isDigit() || name.at(i).unicode() > 0x7F) return false;
    return true;
}

}  // namespace tidepost
