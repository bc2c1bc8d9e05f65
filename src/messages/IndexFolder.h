#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "messages/IndexCopy.h"
#include "messages/KeepGroup.h"
#include "messages/MessageIndexMark.h"
#include "messages/StoreFolder.h"

namespace tidepost {

// The owner of a store folder of texts fetched from the transceiver (StoreFolder.h): the inbox and
// the EGC folder. Its verbs: Keep a text fetched (file, mark, line, flush, mark gone; keeps in a
// row share their flushes, and room is made first on a disk that runs low), Flush one kept before,
// Mark a line read, Rewrite the index, Remove a text. The index is read and changed on the writer
// as the writes before leave it, each rewrite staged under the folder's one staging name
// (StoreFolderRules); the copy in memory (IndexCopy) is changed as each verb is called, and kept
// over a read on its way (Reload). A text that cannot wait for a silent disk stays on the
// transceiver.
//
// Its members by file: IndexFolder.cpp the read, Mark, Remove and Rewrite; IndexFolderKeep.cpp
// Keep and Flush.
class IndexFolder : public StoreFolder {
public:
    IndexFolder(Foundation& f, MessageFileCounters& given, StoreFolderRules rules);
    ~IndexFolder() override;

    // The index as the writes handed over leave it; empty before it is loaded.
    const QByteArray& Index() const { return m_index.Bytes(); }
    // The index's staging file, where the rewrites of it are staged.
    QString StagingPath() const { return m_rules.StagingIn(Folder()); }

    // --- Texts from the transceiver, held while the disk does not answer (HeldTexts.h) ---
    using Offered = HeldTexts::Offered;
    // The texts a download offers that may be fetched now (HeldTexts::Fetchable): none but those
    // that sound an alarm while a first read of the folder waits for the disk.
    QStringList Fetchable(const QList<Offered>& offered) {
        return m_held.Fetchable(offered, Loaded() || !Loading());
    }
    bool MayWait(const QString& label, qint64 bytes, bool alarm) { return m_held.MayWait(label, bytes, alarm); }
    bool HasRoomFor(qint64 bytes) const { return m_held.HasRoomFor(bytes); }
    const QStringList& LeftOnUnit() const { return m_held.LeftOnUnit(); }
    using WaitingBound = HeldTexts::Bound;
    WaitingBound Bound() const { return m_held.GetBound(); }
    void SetWaitingBound(WaitingBound bound) { m_held.SetBound(bound); }

    // A new text: its content and the label the operator knows it by on the transceiver
    // ("IN.001", "EGC.004").
    struct Text {
        QByteArray Content;
        QString Label;
        // Its index line, without a line end, for the name it is given.
        std::function<QByteArray(const QString& name)> LineOf;
        // Where given, the room the disk must have for it, made on the writer before it is written
        // (its index rewritten through the folder's staging file).
        StoreRoom Room;
        // It sounds an alarm (urgency or distress): it waits for the disk past the bound.
        bool Alarm = false;
    };
    struct Kept {
        QString Name;  // the file's name in the folder
        QByteArray Line;
        FileError Failure;
        // The texts the room for it took out (file names), their lines and files gone.
        QStringList Removed;
    };
    // Keeps the text under a new name of the day; `done` follows on the window thread while
    // `receiver` lives, with no failure only once its file, its name in the folder and its line are
    // on the disk. The name given, or "" when the text cannot be taken now (the folder not read
    // yet, the day's names all taken, or as much as may wait for a disk that does not answer
    // waiting already): then nothing is done, `done` does not come, and the text stays on the
    // transceiver.
    QString Keep(const Text& text, QObject* receiver, std::function<void(const Kept&)> done);
    // A text the index holds already (its delete on the transceiver never ran): its file (where
    // named) and the index are made to be on the disk, then `done`.
    void Flush(const QString& fileName, const QString& label, QObject* receiver,
               std::function<void(const FileError&)> done);
    // Sets the read field of the lines of `fileName` (MarkMessageRead, MarkMessageUnread). `done`
    // follows with the outcome while `receiver` lives (always, without one).
    void Mark(ReadMark mark, const QString& fileName, QObject* receiver, std::function<void(const FileError&)> done);
    // Changes the index by `change`, which changes the bytes in place and says whether it did: the
    // copy at once, the file on the writer (read there as the writes before leave it) through the
    // staging file. `done` as for Mark. A failure leaves the copy apart from the disk until it is
    // read again (Reload).
    void Rewrite(std::function<bool(QByteArray& content)> change, QObject* receiver,
                 std::function<void(const FileError&)> done);
    // Takes out the first line that names `fileName`, then the file itself once the index without
    // it is on the disk (a file whose line cannot go stays, and so does the line); a file no line
    // names still goes. A missing index is created empty. `done` follows, failed or not, while
    // `receiver` lives (always, without one). The name is free again once the file is gone. A line
    // that cannot go is told (queued, once an episode) unless the caller tells it itself (`tell`
    // false). Whether the copy named the file.
    bool Remove(const QString& fileName, QObject* receiver, std::function<void(const Removal&)> done,
                bool tell = true);
    // The writer keys of the marks and the removals in the disk's episode of failures.
    QString MarkWriter() const { return Path() + QStringLiteral(" mark"); }
    QString RemoveWriter() const { return Path() + QStringLiteral(" remove"); }

private:
    // --- StoreFolder's hooks ---
    // The copy keeps what the verbs change over a read of the same folder.
    bool ReadStarts(bool another) override;
    ReadPlan PlanRead() override { return {}; }
    void ReadTaken(const QString& folder, const QString& path, QByteArray index, const QStringList& listed) override;
    void ReadFailed() override { m_index.ReadCame(std::nullopt); }
    // A keep handed over from now on follows this write: it is not gathered into one waiting before.
    void Handing() override { m_gathered.reset(); }

    // --- IndexFolderKeep.cpp ---
    struct Gathered;
    void HandKeep(KeepItem item, std::function<void(const KeepItem&)> outcome);

    IndexCopy m_index;
    // The keeps handed over and not yet taken by their write.
    std::shared_ptr<Gathered> m_gathered;
};

}  // namespace tidepost
