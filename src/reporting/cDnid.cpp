/*
 * Reads the DNID list reply into records. SaveData finds the header that ends in "Rd" and the echo
 * terminator, then walks the following lines of exactly 58 characters. ReadDnidLine reads each
 * line through fixed column ranges (DnidLineText), and Field refuses any value that does not fit
 * its field's type. The store also follows language changes through a connection that it holds
 * until it is destroyed.
 */
#include "reporting/cDnid.h"

#include <limits>

#include "foundation/Foundation.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/cErrorLog.h"
#include "link/Link.h"

namespace tidepost {

namespace {

constexpr int kLineLength = 58;

// The number in the columns when it fits the field's type.
template <typename T>
bool Field(const QString& line, DnidLineColumns columns, T& value) {
    // A value outside T, such as 300 in an 8-bit field, returns false and leaves value untouched.
    const qint64 n = LeadingNumber(DnidLineText(line, columns));
    if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) return false;
    value = static_cast<T>(n);
    return true;
}

}  // namespace

QStringView DnidLineText(QStringView line, DnidLineColumns columns) {
    // Columns count from 1. A line shorter than From gives an empty text; a line that ends inside
    // the range gives what is there.
    if (line.size() < columns.From) return {};
    return TrimBlanks(line.mid(columns.From - 1, columns.To - columns.From + 1));
}

bool ReadDnidLine(const QString& line, DnidRecord& record) {
    DnidRecord r;
    // The first 27 columns hold the provider name.
    r.Provider = TrimBlanks(QStringView(line).left(27)).toString();
    const bool ok = Field(line, {28, 29}, r.Status) && Field(line, kDnidLesColumns, r.LES) &&
                    Field(line, kDnidNumberColumns, r.DNID) && Field(line, kDnidMemberColumns, r.Member) &&
                    Field(line, {49, 49}, r.SubAdr) && Field(line, {55, 55}, r.Channel) && Field(line, {58, 58}, r.Random);
    // The caller's record is written only when every field fits. The && chain stops at the first
    // field that fails.
    if (ok) record = r;
    return ok;
}

cDnid::cDnid(Foundation& f, const Link& link) : m_f(f), m_link(link) {
    // The store has no texts of its own; it only follows the language as every object does.
    MlStrings* strings = &f.Strings;
    m_language = QObject::connect(&f.Strings.Notifier, &LanguageNotifier::LanguageChanged,
                                  [strings](int id, const QString& name) { strings->SetMlLanguage(id, name); });
}

cDnid::~cDnid() { QObject::disconnect(m_language); }

void cDnid::SaveData(const QString& buffer) {
    // Reset first, so a reply with no DNIDs leaves one empty record, a count of 0 and not loaded,
    // even after an earlier full list.
    m_records = {DnidRecord{}};
    m_CountDnids = 0;
    m_IsLoaded = false;
    const QString& end = m_link.Dialogue.EchoTerminator;
    QList<DnidRecord> found;
    // With no echo terminator, no line can be delimited, so nothing is read.
    const qsizetype header = end.isEmpty() ? -1 : buffer.indexOf("Rd" + end, 0, Qt::CaseInsensitive);
    if (header >= 0) {
        // Skip the header's "Rd" (2 characters) and its terminator.
        qsizetype at = header + 2 + end.size();
        // The cap keeps the count within m_CountDnids' qint16.
        while (found.size() < std::numeric_limits<qint16>::max()) {
            const qsizetype next = buffer.indexOf(end, at);
            // A line of any other length, or no terminator after it (next is -1), ends the list. A
            // 57-character line stops it.
            if (next - at != kLineLength) break;
            DnidRecord record;
            if (!ReadDnidLine(buffer.mid(at, kLineLength), record)) {
                ErrorLog(m_f).AddLine(QString("(cDnid.SaveData) Error '6': Overflow. The DNID list ends before line %1.")
                                          .arg(found.size() + 1));
                break;
            }
            found.append(record);
            at = next + end.size();
        }
    }
    if (found.isEmpty()) return;
    m_records = found;
    m_CountDnids = static_cast<qint16>(found.size());
    m_IsLoaded = true;
}

}  // namespace tidepost
