#include "messages/OutboxWaitingChanges.h"

#include <algorithm>
#include <set>

namespace tidepost {

const std::vector<OutboxWaitingChanges::Line>& OutboxWaitingChanges::Lines(const QString& path) const {
    static const std::vector<Line> none;
    const auto it = m_logs.constFind(path);
    return it == m_logs.cend() ? none : *it;
}

std::map<int, QByteArray> OutboxWaitingChanges::Place(const QString& path, const IndexLines& log,
                                                      std::vector<Line>& lost) {
    std::map<int, QByteArray> placed;
    const auto it = m_logs.find(path);
    if (it == m_logs.end()) return placed;
    std::vector<Line>& lines = *it;
    const auto holds = [&log](int i, const QByteArray& text) {
        return i >= 0 && i < log.Count() && log.Text(i) == QByteArrayView(text);
    };
    // Lines still where they were are placed first, so one that moved cannot take their place.
    std::set<int> taken;
    for (const Line& line : lines)
        if (holds(line.Index, line.Original)) taken.insert(line.Index);
    std::vector<Line> kept;
    for (Line& line : lines) {
        if (!holds(line.Index, line.Original) || placed.count(line.Index)) {
            int found = -1;
            for (int i = 0; i < log.Count() && found < 0; ++i)
                if (!taken.count(i) && holds(i, line.Original)) found = i;
            if (found < 0) {
                lost.push_back(line);
                continue;
            }
            line.Index = found;
            taken.insert(found);
        }
        placed[line.Index] = line.Changed;
        kept.push_back(line);
    }
    std::sort(kept.begin(), kept.end(), [](const Line& a, const Line& b) { return a.Index < b.Index; });
    if (kept.empty()) m_logs.erase(it);
    else lines = std::move(kept);
    return placed;
}

void OutboxWaitingChanges::Keep(const QString& path, int index, const QByteArray& original,
                                const QByteArray& changed) {
    std::vector<Line>& lines = m_logs[path];
    const auto at = std::find_if(lines.begin(), lines.end(), [index](const Line& l) { return l.Index == index; });
    if (at != lines.end()) {
        if (changed == at->Original) lines.erase(at);
        else at->Changed = changed;
    } else if (changed != original) {
        const auto before = std::find_if(lines.begin(), lines.end(), [index](const Line& l) { return l.Index > index; });
        lines.insert(before, Line{index, original, changed});
    }
    if (lines.empty()) m_logs.remove(path);
}

}  // namespace tidepost
