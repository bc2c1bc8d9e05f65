#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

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
// instance) is the log's owner: AddInfo is the only change of it, and it keeps the log in memory,
// read once on the foundation's background writer (Load, at the start or at the first use), so
// that a notification never reads or writes the disk on the window thread. Who writes: the
// foundation's background writer, the log rewritten whole through "InfoLog.tmp"; while a rewrite
// waits for the disk, a later one takes its place, so at most one copy of the log waits. What a
// reader sees meanwhile: ReadInfoLog gives the log in memory; a reader of the file does not wait
// and sees it as the disk has it. What counts as on the disk: a rewrite once its staging file and
// the folder are flushed.
class cInfoLog {
public:
    static constexpr int kMaxLines = 500;

    explicit cInfoLog(Foundation& f);

    // The number of lines the last ReadInfoLog read.
    qint32 LineCount() const { return m_lineCount; }

    // Has the log read into memory on the background writer, unless it is read or being read.
    void Load();
    // Whether the log has been read into memory.
    bool Loaded() const { return m_state == State::Loaded; }
    // Runs on the window thread each time the log has been read into memory: a view that showed it
    // before then shows it again.
    void SetLoadedHandler(std::function<void()> loaded) { m_loaded = std::move(loaded); }

    // Puts one entry on top of the log, dropping the lines beyond the limit, and hands the rewrite
    // to the foundation's background writer: a notification never waits for the disk. Until the
    // log is read the entry waits in memory, and goes on top of what is read. False without a data
    // folder; a read or a write that fails is told when it comes back. A full disk is told once an
    // episode of the disk's failures (Foundation::StoreFailures); any other failure goes to the
    // error log. Either way the file keeps its previous content, and a log that could not be read
    // loses the entries that waited for it.
    bool AddInfo(const QDateTime& DateTime, quint8 InfoType, qint16 Number, const QString& InfoText);

    // Every line of the log in memory, newest first; one element per line. A line that is not four
    // well-formed fields leaves an empty entry at its place. Until the log has been read, the
    // entries added meanwhile; a missing log, or one that cannot be read, gives no entries and
    // LineCount 0.
    QList<InfoLogEntry> ReadInfoLog();

private:
    enum class State { NotRead, Reading, Loaded };
    struct NextWrite;
    void Write();

    Foundation& m_f;
    qint32 m_lineCount = 0;
    State m_state = State::NotRead;
    // The log as it stands once the rewrites handed over land (once loaded), or the entries added
    // while it is read.
    QByteArray m_content;
    std::function<void()> m_loaded;
    // The content the rewrite waiting for the disk is to write.
    std::shared_ptr<NextWrite> m_next;
    // Receives the writes' outcomes; it goes first.
    QObject m_receiver;
};

}  // namespace tidepost
