#include "messages/OutboxWaitingChanges.h"

#include <algorithm>
#include <set>

#include "foundation/IndexLines.h"
#include "messages/OutboxLine.h"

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
    // Lines still where they were are placed first, so one that moved cannot take their place; a
    // line on its way keeps its place too.
    std::set<int> taken;
    for (const Line& line : lines)
        if (line.OnItsWay || holds(line.Index, line.Original)) taken.insert(line.Index);
    std::vector<Line> kept;
    for (Line& line : lines) {
        if (line.OnItsWay) {
            kept.push_back(line);
            continue;
        }
        if (holds(line.Index, line.Changed) && !holds(line.Index, line.Original)) continue;  // written already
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

void OutboxWaitingChanges::SetOnTheirWay(const QString& path, quint64 write) {
    const auto it = m_logs.find(path);
    if (it == m_logs.end()) return;
    for (Line& line : *it)
        if (!line.OnItsWay) line.OnItsWay = write;
}

void OutboxWaitingChanges::WrittenOnTheirWay(const QString& path, quint64 write) {
    const auto it = m_logs.find(path);
    if (it == m_logs.end()) return;
    std::erase_if(*it, [write](const Line& line) { return line.OnItsWay == write; });
    if (it->empty()) m_logs.erase(it);
}

void OutboxWaitingChanges::BackFromTheirWay(const QString& path, quint64 write) {
    const auto it = m_logs.find(path);
    if (it == m_logs.end()) return;
    for (Line& line : *it)
        if (line.OnItsWay == write) line.OnItsWay = 0;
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

namespace {

// The keeping file: its first line, then, in the copy kept outside the data folder, a line "data"
// and the data folder's path (UTF-8, percent-encoded), then for each log a line "log" and its path
// (the same), and for each waiting line of it, in ascending order, "line" and the line's
// number, "was" and the text the log holds there, "now" and the text it is to have; the last line
// is "end". The texts are the log's own bytes: a log line holds no line end.
constexpr char kFirstLine[] = "Tidepost: delivery status changes waiting for the log of sent items";
constexpr char kEnd[] = "end";
constexpr char kLineEnd[] = "\r\n";
constexpr int kMostLineNumber = 1 << 30;

QByteArray Tagged(const char* tag, QByteArrayView value) {
    QByteArray line(tag);
    line += ' ';
    line += value;
    return line + kLineEnd;
}

// The rest of `line` after `tag` and one blank; null when it does not begin so.
QByteArrayView After(QByteArrayView line, const char* tag) {
    const QByteArrayView head(tag);
    if (line.size() <= head.size() || !line.startsWith(head) || line[head.size()] != ' ') return {};
    return line.sliced(head.size() + 1);
}

bool ReadNumber(QByteArrayView digits, int& number) {
    if (digits.isEmpty() || digits.size() > 10) return false;
    qint64 value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > kMostLineNumber) return false;
    number = static_cast<int>(value);
    return true;
}

// A log the program writes: an absolute path whose file is "OUT.IDX" in any letter case.
bool IsOutboxLogPath(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return path.startsWith(u'/') && slash >= 0 && path.mid(slash + 1).compare(QLatin1String("OUT.IDX"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QByteArray OutboxWaitingChanges::KeepingText(const QString& dataFolder) const {
    if (m_logs.isEmpty()) return {};
    QByteArray text = QByteArray(kFirstLine) + kLineEnd;
    if (!dataFolder.isEmpty()) text += Tagged("data", dataFolder.toUtf8().toPercentEncoding("/"));
    for (auto it = m_logs.cbegin(); it != m_logs.cend(); ++it) {
        text += Tagged("log", it.key().toUtf8().toPercentEncoding("/"));
        for (const Line& line : *it) {
            text += Tagged("line", QByteArray::number(line.Index));
            text += Tagged("was", line.Original);
            text += Tagged("now", line.Changed);
        }
    }
    return text + kEnd + kLineEnd;
}

bool OutboxWaitingChanges::ReadKeepingText(QByteArrayView text, QString* dataFolder) {
    m_logs.clear();
    if (dataFolder) dataFolder->clear();
    const IndexLines lines{text.toByteArray()};
    QMap<QString, std::vector<Line>> logs;
    const auto damaged = [this] {
        m_logs.clear();
        return false;
    };
    int i = 0;
    if (lines.Count() < 2 || lines.Text(i++) != QByteArrayView(kFirstLine)) return damaged();
    QString data;
    if (const QByteArrayView path = After(lines.Text(i), "data"); !path.isNull()) {
        data = QString::fromUtf8(QByteArray::fromPercentEncoding(path.toByteArray()));
        if (!data.startsWith(u'/')) return damaged();
        ++i;
    }
    std::vector<Line>* current = nullptr;
    while (i < lines.Count() && lines.Text(i) != QByteArrayView(kEnd)) {
        if (const QByteArrayView path = After(lines.Text(i), "log"); !path.isNull()) {
            const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(path.toByteArray()));
            if (!IsOutboxLogPath(name) || logs.contains(name)) return damaged();
            current = &logs[name];
            ++i;
            continue;
        }
        // A waiting line: its number, then what the log holds and what it is to hold.
        Line line;
        if (current == nullptr || i + 2 >= lines.Count()) return damaged();
        if (!ReadNumber(After(lines.Text(i), "line"), line.Index)) return damaged();
        const QByteArrayView was = After(lines.Text(i + 1), "was");
        const QByteArrayView now = After(lines.Text(i + 2), "now");
        if (was.isNull() || now.isNull() || was == now) return damaged();
        // The start writes it as it stands: it may change only its own sent item's delivery.
        if (!IsOutboxStatusChange(was, now)) return damaged();
        if (!current->empty() && current->back().Index >= line.Index) return damaged();
        line.Original = was.toByteArray();
        line.Changed = now.toByteArray();
        current->push_back(std::move(line));
        i += 3;
    }
    // Only a whole file counts: "end" is its last line.
    if (i != lines.Count() - 1) return damaged();
    for (auto it = logs.begin(); it != logs.end(); ++it)
        if (it->empty()) return damaged();
    m_logs = std::move(logs);
    if (dataFolder) *dataFolder = data;
    return true;
}

void OutboxWaitingChanges::TakeIn(const OutboxWaitingChanges& other) {
    for (auto it = other.m_logs.cbegin(); it != other.m_logs.cend(); ++it) {
        std::vector<Line>& lines = m_logs[it.key()];
        for (const Line& line : *it) {
            const auto at = std::find_if(lines.begin(), lines.end(), [&](const Line& l) { return l.Index >= line.Index; });
            if (at != lines.end() && at->Index == line.Index && !at->OnItsWay) *at = line;
            else if (at == lines.end() || at->Index != line.Index) lines.insert(at, line);
        }
    }
}

}  // namespace tidepost
