/*
 * Keeps the notices on screen, each with an id from a counter that starts at 1 and grows by one
 * per Open.
 */
#include "mainwindow/OpenNotices.h"

#include <algorithm>

namespace tidepost {

int OpenNotices::Open(const QString& text) {
    m_open.append({++m_lastId, text, false});
    return m_lastId;
}

void OpenNotices::Close(int id) {
    // An id that is not open removes nothing.
    m_open.removeIf([id](const Notice& notice) { return notice.Id == id; });
}

bool OpenNotices::IsOpen(const QString& text) const {
    // Compares whole texts, so a text counts as open while any one of its copies is.
    return std::any_of(m_open.begin(), m_open.end(), [&](const Notice& notice) { return notice.Text == text; });
}

void OpenNotices::PassOver() {
    for (Notice& notice : m_open) notice.PassedOver = true;
}

bool OpenNotices::NoneHoldsBack() const {
    // all_of holds on an empty list, which covers the case of no notice open.
    return std::all_of(m_open.begin(), m_open.end(), [](const Notice& notice) { return notice.PassedOver; });
}

}  // namespace tidepost
