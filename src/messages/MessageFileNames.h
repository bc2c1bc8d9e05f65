#pragma once
#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QDate>
#include <QString>
#include <functional>

#include "platform/AtomicFile.h"
#include "platform/FileError.h"

namespace tidepost {

// The counter each folder's kind of name was last given on which day (a member of the message
// area, Messages::MessageFileCounters). A day's names are taken one after another, so the next free
// one is nearly always just after it: starting there spares a look at every name of a busy day
// (each look tries the name's spellings in other letter cases). Any thread may ask.
class MessageFileCounters {
public:
    int Get(const QString& key);
    void Set(const QString& key, int n);

private:
    QMutex m_mutex;
    QHash<QString, int> m_counters;
};

// Whether a file of the folder being named takes `name` (in any letter case).
using NameTaken = std::function<bool(const QString& name)>;

// A free name "yymmdd" + counter + "." + ext for `folder` (with or without a final separator), the
// counter written 01..09, 10, 11 ... 99, 100 ...; the date is `day`. The first free one after the
// name last given for the folder that day, so that a day's names keep the order they were given
// in; the first free one of the day where none was given or that name's predecessor is gone.
// Outbox names ("out") stay twelve characters long: after 99 come "A0" to "Z9" (100 to 359).
// `taken` says which names are taken: a store folder's owner answers from its copy in memory.
// Creates nothing; "" when every counter of the day is taken (32,767; 359 for the outbox).
QString NewMessageFileName(MessageFileCounters& given, const QString& folder, const QString& ext, QDate day,
                           const NameTaken& taken);
// How many of the day's names NewMessageFileName could still give, counting no further than
// `atMost`: a caller that needs that many names checks before it takes the first.
int FreeMessageFileNames(const QString& folder, const QString& ext, QDate day, int atMost, const NameTaken& taken);

// The disk's answer for `folder`: for a writer's thread, never the window's.
NameTaken TakenOnDisk(const QString& folder);

// Whether `name` is of the form NewMessageFileName gives to files ending in `ext` (any letter
// case), on whichever day.
bool IsMessageFileName(const QString& name, const QString& ext);

// Writes `content` as a new message file of `folder`, never over a file: under `name` when it is
// given, else under the disk's first free name of `day`; when a file takes the name before it is
// written (another program writing the folder), under the next free name. `name` receives the
// name the file has, or the last one tried on a failure; error 6 "Overflow" when every name of the
// day is taken. On any failure no file is left. The file is not flushed, and keeps its mark of a
// file not yet indexed (WriteNewFileMarked) until its keep has its line on the disk (KeepGroup.h).
// For a writer's thread.
FileError WriteNewMessageFile(MessageFileCounters& given, QDate day, const QString& folder, const QString& ext,
                              const QByteArray& content, QString& name);

}  // namespace tidepost
