#pragma once
#include <QList>
#include <QString>
#include <QSet>
#include <QStringList>
#include <map>

namespace tidepost {

// What a store folder's owner holds in memory while its writes wait for the disk: each write on its
// way with the text it carries (its label, as the operator knows it: "IN.001", "EGC.004", a sent
// item's file name; "" for a write of no such text) and its size. A disk that stops answering is
// seen by how long the oldest has waited (StoreFolderWatch), and named by their labels.
//
// The bound: what a disk that does not answer may have the owner hold, the texts a busy ship
// receives in a day. Past it a text fetched from the transceiver stays there, left out of the
// fetches, until the disk answers. The one rule of distress: a text that sounds an alarm (urgency
// or distress) never waits for a silent folder, whatever it holds: it is always fetched and taken,
// its alarm sounds from memory, and its write waits past the bound.
class HeldTexts {
public:
    static constexpr qint64 kMostBytes = 16 * 1024 * 1024;
    static constexpr int kMostTexts = 2000;
    struct Bound {
        qint64 Bytes = kMostBytes;
        int Texts = kMostTexts;
    };
    // A text the transceiver lists, offered for fetching: its label, its listed size, and whether
    // it sounds an alarm.
    struct Offered {
        QString Label;
        qint64 Bytes = 0;
        bool Alarm = false;
    };

    // A write handed to the disk at the program clock's `nowMs`; its number, for Release.
    quint64 Hold(const QString& label, qint64 bytes, qint64 nowMs);
    // Its outcome came.
    void Release(quint64 id);

    bool Any() const { return !m_held.empty(); }
    // The program clock's time the oldest was handed over; -1 when none waits.
    qint64 SinceMs() const { return m_held.empty() ? -1 : m_held.begin()->second.SinceMs; }
    // Their labels, oldest first, each once; none of a text called off.
    QStringList Labels() const;
    bool Has(const QString& label) const;

    // The sender called off the text of that label (a send's Cancel): its writes waiting, and those
    // handed over for it until EndCallOff (its take-back), are nothing anyone waits for any more.
    // They still count against the bound.
    void CallOff(const QString& label);
    void EndCallOff(const QString& label) { m_calledOff.remove(label); }
    bool CalledOff(const QString& label) const { return m_calledOff.contains(label); }
    // A write waits that is not of a text called off.
    bool AnyAwaited() const;

    // Whether a text of that many bytes may wait besides those waiting.
    bool HasRoomFor(qint64 bytes) const {
        return m_bytes + bytes <= m_bound.Bytes && int(m_held.size()) < m_bound.Texts;
    }
    // Whether a fetched text may wait for the disk: one that sounds an alarm always may; one that
    // may not is left on the transceiver (LeftOnUnit names it).
    bool MayWait(const QString& label, qint64 bytes, bool alarm);
    // The labels of the texts a download offers (in its order) that may be fetched now: those that
    // could be held besides the texts waiting, counting the offered before them, and every one that
    // sounds an alarm. `canHold` false (a folder whose first read waits for the disk): only those.
    QStringList Fetchable(const QList<Offered>& offered, bool canHold);
    // The texts left on the transceiver for want of memory, those of the last offer and those
    // fetched since that could not wait.
    const QStringList& LeftOnUnit() const { return m_left; }
    // The disk answers: the next download fetches what was left.
    void ForgetLeft() { m_left.clear(); }

    Bound GetBound() const { return m_bound; }
    // Another bound, for a test that reaches it with a few texts.
    void SetBound(Bound bound) { m_bound = bound; }

private:
    struct Held {
        QString Label;
        qint64 Bytes = 0;
        qint64 SinceMs = 0;
        bool CalledOff = false;
    };
    std::map<quint64, Held> m_held;
    quint64 m_last = 0;
    qint64 m_bytes = 0;
    Bound m_bound;
    QStringList m_left;
    QSet<QString> m_calledOff;
};

}  // namespace tidepost
