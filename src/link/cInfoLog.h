#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace tidepost {

struct Foundation;

// One entry of the info log as the reader returns it. An entry the reader could not take in
// keeps these defaults: no date, kind 0, number 0, no text.
struct InfoLogEntry {
    quint8 InfoType = 0;  // 1 INFO, 2 ERROR, 4 in-harbour signal
    qint16 InfoNumber = 0;
    QString InfoMessage;
    QDateTime oDate;
};

// "InfoLog.txt" in the data folder: the transceiver's notifications and a few events of other
// parts of the program, newest first, at most 500 lines. A line holds four fields separated by
// STX: "yyyy-mm-dd hh:nn:ss", kind, number, text in one-line form. This class (the link's one
// instance) is the log's owner: AddInfo is the only change of it. Who writes: the foundation's
// background writer, the log rewritten whole through "InfoLog.tmp". What a reader sees meanwhile:
// ReadInfoLog gives the log as last handed over; a reader of the file does not wait and sees it
// as the disk has it. What counts as on the disk: a rewrite once its staging file and the folder
// are flushed.
class cInfoLog {
public:
    static constexpr int kMaxLines = 500;

    explicit cInfoLog(Foundation& f) : m_f(f) {}

    // The number of lines the last ReadInfoLog read.
    qint32 LineCount() const { return m_lineCount; }

    // Puts one entry on top of the log, dropping the lines beyond the limit. The log is rewritten
    // by the foundation's background writer, so a notification never waits for the disk. False
    // when the log could not be read to add to; a write that fails later is told then. A full disk
    // is told once an episode of the disk's failures (Foundation::StoreFailures); any other failure
    // goes to the error log. Either way the file keeps its
    // previous content.
    bool AddInfo(const QDateTime& DateTime, quint8 InfoType, qint16 Number, const QString& InfoText);

    // Every line of the log, newest first, as this program last wrote it (the file once no write
    // of it waits any more); one element per line. A line that is not four well-formed fields
    // leaves an empty entry at its place. A missing or unreadable log gives no entries and
    // LineCount 0.
    QList<InfoLogEntry> ReadInfoLog();

private:
    Foundation& m_f;
    qint32 m_lineCount = 0;
    // The log as last handed to the writer, while one of its writes waits: the file is behind
    // until then.
    std::optional<QByteArray> m_written;
    int m_writing = 0;
    // Receives the writes' outcomes; it goes first.
    QObject m_receiver;
};

}  // namespace tidepost
