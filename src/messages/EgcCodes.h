#pragma once
// Kept in messages, not egc: the inbox transfer here, the EGC grid (egc) and the inbox grid (editor)
// all name the codes the same way, and messages is the lowest area all of them reach.
#include <QString>
#include <QStringList>
#include <optional>

namespace tidepost {

struct Foundation;

// The texts of the priority and presentation codes of a received message or EGC broadcast, as
// the inbox and EGC grids show them (`CEGC.ConvertEGCPriorityNo`, `CEGC.ConvertEGCLanguage`).

// The EGC service code: 0 "General Call", 2 "Group Call", 4 "NAV Warning", … any other "Unknown".
QString ConvertEGCServiceNo(int code);
// 0 "Routine", 1 "Safety", 2 "Urgent", 3 "Distress", any other "Unknown".
QString ConvertEGCPriorityNo(int code);
// The priorities as the inbox and EGC grids show them: in the language in use when it was made
// (from the string table, as the grids' other texts), English where none is given. Made on the
// window thread, then usable on any (a grid's rows are made on a worker for a long folder).
class PriorityTexts {
public:
    PriorityTexts();
    explicit PriorityTexts(const Foundation& f);
    // The text of priority code `code` as ConvertEGCPriorityNo names it; "Unknown" without one.
    const QString& operator()(std::optional<int> code) const;
    // The texts of the priorities whose rows are selected in red: urgent and distress.
    QStringList Red() const;
    // Every text a row can show, "|" between them (what a column's width is fitted to).
    QString All() const;

private:
    static constexpr int kUnknown = 4;
    QString m_texts[kUnknown + 1];
};

// 0 "7 Bit IA5", 6 "5 Bit TELEX", 7 "8 Bit Data", any other "Unknown".
QString ConvertEGCLanguage(int code);
// A number of an EGC record: -1, which stands for unknown, gives "Unknown"; any other value its
// decimal text.
QString ConvertEGCData(qint64 value);

}  // namespace tidepost
