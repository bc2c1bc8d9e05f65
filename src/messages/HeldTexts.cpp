/*
 * Counts the writes waiting for the disk under rising numbers, so the map's order is hand-over
 * order, with a byte total that Hold adds to and Release takes from. A call-off marks the held
 * writes of its label and any held later, until EndCallOff; Labels and AnyAwaited skip them, but
 * the bound still counts them.
 */
#include "messages/HeldTexts.h"

namespace tidepost {

// A label already called off is held as called off from the start.
quint64 HeldTexts::Hold(const QString& label, qint64 bytes, qint64 nowMs) {
    const quint64 id = ++m_last;
    m_held[id] = {label, bytes, nowMs, !label.isEmpty() && m_calledOff.contains(label)};
    m_bytes += bytes;
    return id;
}

// An unknown or already released number does nothing, so no size is taken off twice.
void HeldTexts::Release(quint64 id) {
    const auto it = m_held.find(id);
    if (it == m_held.end()) return;
    m_bytes -= it->second.Bytes;
    m_held.erase(it);
}

QStringList HeldTexts::Labels() const {
    QStringList labels;
    for (const auto& [id, held] : m_held)
        if (!held.Label.isEmpty() && !held.CalledOff && !labels.contains(held.Label)) labels.append(held.Label);
    return labels;
}

bool HeldTexts::Has(const QString& label) const {
    for (const auto& [id, held] : m_held)
        if (held.Label == label) return true;
    return false;
}

void HeldTexts::CallOff(const QString& label) {
    if (label.isEmpty()) return;
    m_calledOff.insert(label);
    for (auto& [id, held] : m_held)
        if (held.Label == label) held.CalledOff = true;
}

bool HeldTexts::AnyAwaited() const {
    for (const auto& [id, held] : m_held)
        if (!held.CalledOff) return true;
    return false;
}

// Appends to the list the last Fetchable made, once per label.
bool HeldTexts::MayWait(const QString& label, qint64 bytes, bool alarm) {
    if (alarm || HasRoomFor(bytes)) return true;
    if (!m_left.contains(label)) m_left.append(label);
    return false;
}

// Example: bound 100 bytes, 60 held, offers of 30 and 30: the first is taken (90), the second is
// left. An alarm is taken even with `canHold` false, and its bytes count against those after it.
QStringList HeldTexts::Fetchable(const QList<Offered>& offered, bool canHold) {
    m_left.clear();
    qint64 bytes = m_bytes;
    qsizetype texts = qsizetype(m_held.size());
    QStringList fetchable;
    for (const Offered& text : offered) {
        if (!text.Alarm && !(canHold && bytes + text.Bytes <= m_bound.Bytes && texts < m_bound.Texts)) {
            if (!m_left.contains(text.Label)) m_left.append(text.Label);
            continue;
        }
        bytes += text.Bytes;
        ++texts;
        fetchable.append(text.Label);
    }
    return fetchable;
}

}  // namespace tidepost
