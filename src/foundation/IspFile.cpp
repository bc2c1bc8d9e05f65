/*
 * Keeps the e-mail service provider list (gIspList) and its file, isp.dat, in the data folder. The
 * file has a version line and then one provider per line, each as 16 fields each ended by "|"; the
 * two multi-line fields store CR LF as "<CRLF>". ReadIspFile fills the list from the file, from
 * built-in defaults when the file is missing or empty, or, after the user confirms, when its
 * version is old. IspFile records what the file is known to hold; its writes go through
 * WriteDataFileLater, and each write raises m_version so that a delayed ReadAgain finding a newer
 * write discards its result. IspFileKept blocks every write until the file is renewed or replaced.
 */
#include "foundation/Definitions.h"
#include "foundation/IspFile.h"

#include <QRegularExpression>
#include <iterator>

#include "foundation/CodePageText.h"
#include "foundation/DataFileJobs.h"
#include "foundation/DataFileText.h"
#include "foundation/FileErrorBox.h"
#include "foundation/IniFile.h"
#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/UsefullRoutines.h"
#include "platform/AtomicFile.h"
#include "platform/FileFacts.h"
#include "platform/FileLookup.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

// The version written into the first line, and the lowest one read as it is; a file giving a
// smaller number is offered renewal from the defaults.
constexpr int kIspFileVersion = 100;
// The two fields that may hold CR LF pairs; they keep them escaped as "<CRLF>" so that a provider
// stays on its one line.
constexpr int kTextStartField = 10;
constexpr int kDelimiterField = 13;
constexpr int kErrInvalidArgument = 5;
const QString kEscapedCrLf = QStringLiteral("<CRLF>");

// Field `number` (file numbering 1..16) of a provider; nullptr outside.
QString* FieldOf(IspRecord& r, int number) {
    switch (number) {
    case 1: return &r.Name;
    case 2: return &r.LesAorW;
    case 3: return &r.LesAorE;
    case 4: return &r.LesPor;
    case 5: return &r.LesIor;
    case 6: return &r.ToPrefix;
    case 7: return &r.CcPrefix;
    case 8: return &r.BccPrefix;
    case 9: return &r.SubjectPrefix;
    case 10: return &r.TextStartPrefix;
    case 11: return &r.AddressType;
    case 12: return &r.Address;
    case 13: return &r.Delimiter;
    case 14: return &r.SmsPrefix;
    case 15: return &r.SmsPostfix;
    case 16: return &r.SmsSac;
    default: return nullptr;
    }
}

// Dereferences the pointer, so it is called only with 1 to 16, the numbers the switch covers.
const QString& FieldOf(const IspRecord& r, int number) { return *FieldOf(const_cast<IspRecord&>(r), number); }

bool IsMultiLineField(int number) { return number == kTextStartField || number == kDelimiterField; }

// The version of the file from its first line: its last three characters when they form a
// number, else the current version.
double VersionOfLine(const QString& firstLine) {
    // An optional sign and digits with an optional decimal point, blanks around them allowed.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$)"));
    // For example "VERSION 100" gives "100", read as 100; "VERSION 99" gives " 99", read as 99,
    // which is old; "" or a tail that is not a number counts as the current version.
    const QString tail = TrimBlanks(firstLine).right(3).toString();
    if (!number.match(tail).hasMatch()) return kIspFileVersion;
    return tail.trimmed().toDouble();
}

// A field the file format can hold: no "|", and no line break other than the CR LF pairs that
// the two multi-line fields escape.
bool FitsTheFile(const QString& value, int number) {
    if (value.contains('|')) return false;
    if (!IsMultiLineField(number)) return !value.contains('\r') && !value.contains('\n');
    QString rest = value;
    // With the pairs removed, any CR or LF left is a lone break: "a\r\nb" fits, "a\rb" and
    // "a\n\rb" do not.
    rest.remove(kCrLf);
    return !rest.contains('\r') && !rest.contains('\n');
}

QString IspToLine(const IspRecord& r) {
    QString line;
    for (int number = 1; number <= kIspFieldCount; ++number) {
        const QString& value = FieldOf(r, number);
        // Every field, the last included, is ended by "|", so a provider's line holds 16 of them.
        line += (IsMultiLineField(number) ? EscapeCrLf(value) : value) + "|";
    }
    return line;
}

}  // namespace

QString IspFilePath(const Foundation& f) {
    return FindFileNoCase(AddBackslash(f.gConfiguration.DataPath), QString::fromLatin1(kIspFileName));
}

QString EscapeCrLf(const QString& text) {
    QString result = text;
    result.replace(kCrLf, kEscapedCrLf);
    return result;
}

QString UnescapeCrLf(const QString& text) {
    QString result = text;
    // The inverse of EscapeCrLf; a "<CRLF>" typed as text also comes back as a line break.
    result.replace(kEscapedCrLf, kCrLf, Qt::CaseSensitive);
    return result;
}

// Provider lines only, without the version line; line i becomes slot i of the list.
QStringList DefaultIspLines() {
    // Field 12 of the X.25 provider is its network address.
    return {
        "CTTC China|||211|311|TO:|CC:||SUBJECT:|STX:|SAC|EMAIL|;||||",
        "KDDI SatMail-C Japan|003|103|203|303|TO:|CC:||SUBJECT:|STX:|SAC|28|;||||",
        "Morsviazsputnik Russia||117||317|TO:|CC:||SUBJECT:|STX:|SAC|28|;||||",
        "OTE Greece||120||305|TO:|CC:||SUBJECT:|STX:|SAC|28|;||||",
        "SingTel Mail65 (SAC65)|002|102|210|328|to+|cc+||subject:||SAC|65|;|sms+||65|",
        "SingTel Mail65 (SAC6500)|002|102|210|328|to+|cc+||subject:||SAC|6500|;||||",
        "SingTel Mail65 (SAC6599)|002|102|210|328|to+|cc+||subject:||SAC|6599|;||||",
        "Stratos Global C-email 02|002|102|202|302|TO+|CC+||SU+|STX:|SAC|63|<CR><LF>CC+||||",
        "Stratos Global C-email 12|012|112|212|312|TO:|CC:||SU:|STX:|SAC|28|;|| |SMS|",
        "Telemar X25|004|104|204|304|To:|||Su:|Stx:|X.25|2502781234500|;||||",
        "Vizada SkyFile C 01|001|101|201|301|TO:|CC:||SUBJECT:<CR><LF>|STX:|SAC|28|;||#|66|",
        "Vizada SkyFile C 04|004|104|204|304|TO:|CC:||SUBJECT:<CR><LF>|STX:|SAC|28|;||#|66|",
        "Vizada SkyFile C 21|021|121|221|321|TO+|CC+|BCC+|SUBJ+||SAC|28|,|SMS+ ||28|",
    };
}

void ReadDefaultIspData(Foundation& f) {
    const QStringList lines = DefaultIspLines();
    f.gIspList.clear();
    // Each slot starts as an empty record before its line fills it.
    f.gIspList.resize(lines.size());
    for (int i = 0; i < lines.size(); ++i) LineToIsp(f, lines.at(i), i);
}

void LineToIsp(Foundation& f, const QString& line, int index) {
    // The slot must already exist; outside the list a box is shown and nothing changes.
    if (index < 0 || index >= f.gIspList.size()) {
        ShowFileErrorBox(f, "LineToIsp", kErrSubscriptOutOfRange, "Subscript out of range");
        return;
    }
    IspRecord& record = f.gIspList[index];
    int number = 0;
    QString field;
    // Each "|" or CR closes a field, and text after the last one is dropped: "A|B" sets only field
    // 1 to "A".
    for (const QChar c : line) {
        if (c != '|' && c != '\r') {
            field += c;
            continue;
        }
        ++number;
        // Fields past 16 are ignored; fields the line does not reach keep what the record held.
        if (number <= kIspFieldCount) *FieldOf(record, number) = IsMultiLineField(number) ? UnescapeCrLf(field) : field;
        field.clear();
    }
}

FileError ReadIspFile(Foundation& f, bool* declined) {
    if (declined) *declined = false;
    f.IspFileKept = false;
    // One empty record, so that the list is not empty even when the read fails or is declined.
    f.gIspList.clear();
    f.gIspList.append(IspRecord{});
    const QString path = IspFilePath(f);
    // A missing or empty file is replaced by the defaults and written at once.
    if (!CheckFileExists(f, path) || FileSizeOf(path) == 0) {
        ReadDefaultIspData(f);
        f.Isp.Took(IspFile::Found::Missing, QString(), true);
        WriteIspFile(f);
        return {};
    }
    QByteArray bytes;
    // The list holds only the empty record; read stays false, so ReadAgain may fill it later.
    if (const FileError err = ReadFileBytes(path, bytes)) {
        f.Isp.Took(IspFile::Found::Unreadable, QString(), false);
        return err;
    }
    const QString text = f.Os.Codec.Decode(bytes);
    const QStringList lines = SplitFileLines(text);

    // The first line is the version line; empty text gives "" here, which counts as current.
    if (VersionOfLine(lines.value(0)) < kIspFileVersion) {
        MessageBoxRequest box;
        box.title = MlText(f, 2814, "Update confirmation!");
        box.text = MlText(f, 2812,
                          "The isp.dat file version is old and needs to be updated. The default e-mail service "
                          "provider data will be loaded,") +
                   kCrLf +
                   MlText(f, 2813,
                          "but all user defined service providers will be lost. This is recommended. Do you want "
                          "to update ?");
        box.buttons = MsgButtons::OkCancel;
        // Without a box service the renewal counts as declined.
        if (f.Os.Boxes && f.Os.Boxes->Show(box) == MsgAnswer::Ok) {
            ReadDefaultIspData(f);
            f.Isp.Took(IspFile::Found::Text, text, true);
            WriteIspFile(f);
        } else {
            // The old file stays as it is: Write refuses until Replace, while its text stays known
            // for CopyTo.
            f.IspFileKept = true;
            f.Isp.Took(IspFile::Found::Text, text, false);
            if (declined) *declined = true;
        }
        return {};
    }
    // The version line is skipped; each further line is one provider.
    IspLinesToList(f, lines);
    f.Isp.Took(IspFile::Found::Text, text, true);
    return {};
}

void IspLinesToList(Foundation& f, const QStringList& lines) {
    // The first provider line fills this slot, so a file holding only its version line leaves one
    // empty record.
    f.gIspList = {IspRecord{}};
    for (int i = 1; i < lines.size(); ++i) {
        const int index = i - 1;
        if (index > 0) f.gIspList.append(IspRecord{});
        LineToIsp(f, TrimBlanks(lines.at(i)).toString(), index);
    }
}

QString IspFileText(const Foundation& f) {
    // Records with an empty name are left out, so the empty placeholder is never written.
    QString text = QStringLiteral("VERSION ") + QString::number(kIspFileVersion) + kCrLf;
    for (const IspRecord& r : f.gIspList)
        if (!r.Name.isEmpty()) text += IspToLine(r) + kCrLf;
    return text;
}

bool WriteIspFile(Foundation& f) { return f.Isp.Write(); }

IspFile::IspFile(Foundation& f) : m_f(f) {}

// read false means the list does not show the file; ReadAgain then tries again.
void IspFile::Took(Found found, const QString& text, bool read) {
    m_text = text;
    m_exists = found != Found::Missing;
    m_textKnown = found == Found::Text;
    m_read = read;
}

void IspFile::ReadAgain() {
    // Nothing to do once the list reflects the file, while a read is on its way, or while the old
    // file is kept.
    if (m_read || m_readingAgain || m_f.IspFileKept) return;
    m_readingAgain = true;
    // A Hand after this raises m_version, and the reply is then dropped.
    const quint64 version = m_version;
    ReadDataFileLater(m_f, &m_receiver, AddBackslash(m_f.gConfiguration.DataPath), QString::fromLatin1(kIspFileName),
                      [this, version](const DataFileRead& read) {
                          m_readingAgain = false;
                          // Written meanwhile, or still unreadable: the list stays as it is.
                          if (version != m_version || m_read || read.Error) return;
                          const QString text = m_f.Os.Codec.Decode(read.Bytes);
                          const QStringList lines = SplitFileLines(text);
                          // Renewing an old version is asked at the start only.
                          if (lines.isEmpty() || VersionOfLine(lines.value(0)) < kIspFileVersion) return;
                          IspLinesToList(m_f, lines);
                          Took(Found::Text, text, true);
                      });
}

bool IspFile::Write() {
    if (m_f.IspFileKept) {
        QueueMessageBox(m_f,
                        MlText(m_f, 3191,
                               "isp.dat was not updated and keeps its old version: the e-mail service providers "
                               "can not be saved until it is updated."),
                        "Error");
        return false;
    }
    // The whole list is written; changes made by SetISPData and DeleteIsp reach the disk only
    // here.
    Hand(IspFileText(m_f), {});
    return true;
}

void IspFile::Replace(const QString& text, std::function<void(const FileError&)> done) {
    // The text's first line is taken for the version line and skipped, as in a read.
    IspLinesToList(m_f, SplitFileLines(text));
    m_f.IspFileKept = false;
    Hand(text, std::move(done));
}

void IspFile::Hand(const QString& text, std::function<void(const FileError&)> done) {
    // Drops the reply of any ReadAgain still on its way, which would otherwise load the file from
    // before this write.
    ++m_version;
    // The list is taken to be the file's content already, before the write is done.
    Took(Found::Text, text, true);
    WriteDataFileLater(m_f, &m_receiver, AddBackslash(m_f.gConfiguration.DataPath), QString::fromLatin1(kIspFileName),
                       m_f.Os.Codec.Encode(text), [this, done = std::move(done)](const QString& path, const FileError& err) {
                           // A full disk gets its own box; every other failure gets the file error
                           // box.
                           if (err.number == kErrDiskFull) {
                               QueueMessageBox(
                                   m_f,
                                   MlText(m_f, 2816, "(FileHandling.WriteIspFile) Error: Not enough disk space.") +
                                       kCrLf + MlText(m_f, 2815, "Due to this error, the file isp.dat can not be saved."),
                                   "Error");
                           } else if (err) {
                               QueueFileErrorBox(m_f, "WriteIspFile", err, path);
                           }
                           if (done) done(err);
                       });
}

void IspFile::CopyTo(const QString& name) {
    // Text is known only after the file was read as text or after a write was handed over;
    // otherwise nothing is copied.
    if (!m_textKnown) return;
    WriteDataFileLater(m_f, &m_receiver, AddBackslash(m_f.gConfiguration.DataPath), name, m_f.Os.Codec.Encode(m_text),
                       [this](const QString& path, const FileError& err) {
                           if (err) QueueFileErrorBox(m_f, "WriteIspFile", err, path);
                       });
}

int GetISPData(Foundation& f, const QString& name) {
    // The first provider whose name matches exactly, case included.
    for (int i = 0; i < f.gIspList.size(); ++i)
        if (f.gIspList.at(i).Name == name) return i;
    return -1;
}

QString GetISPElement(Foundation& f, const QString& name, int element) {
    const int index = GetISPData(f, name);
    // "" for an unknown provider or a field number outside 1 to 16.
    if (index < 0 || element < 1 || element > kIspFieldCount) return {};
    return FieldOf(f.gIspList.at(index), element);
}

int SetISPData(Foundation& f, const QString& name, const QString& lesAorW, const QString& lesAorE,
               const QString& lesPor, const QString& lesIor, const QString& toPrefix, const QString& ccPrefix,
               const QString& bccPrefix, const QString& subjectPrefix, const QString& textStartPrefix,
               const QString& addressType, const QString& address, const QString& delimiter,
               const QString& smsPrefix, const QString& smsPostfix, const QString& smsSac) {
    // Fields 10 and 13 arrive escaped and are stored with real CR LF pairs, as a read stores them.
    const QString values[kIspFieldCount] = {name,          lesAorW,       lesAorE,     lesPor,
                                            lesIor,        toPrefix,      ccPrefix,    bccPrefix,
                                            subjectPrefix, UnescapeCrLf(textStartPrefix), addressType, address,
                                            UnescapeCrLf(delimiter), smsPrefix, smsPostfix, smsSac};
    // A character the code page lacks would be written as "?".
    if (!FitsCodePage(f, QStringList(std::begin(values), std::end(values)).join(QString()), CodePageUse::Save)) return -1;
    // A "|" or a stray line break would shift or split the provider's line when the file is read.
    for (int number = 1; number <= kIspFieldCount; ++number) {
        if (!FitsTheFile(values[number - 1], number)) {
            ShowFileErrorBox(f, "SetISPData", kErrInvalidArgument,
                             "Invalid procedure call or argument (a field holds \"|\" or a line break that "
                             "isp.dat cannot keep)");
            return -1;
        }
    }
    // A known provider is changed where it stands; a new one goes to the end of the list.
    int index = GetISPData(f, name);
    if (index < 0) {
        f.gIspList.append(IspRecord{});
        index = static_cast<int>(f.gIspList.size()) - 1;
    }
    // Only the list changes; WriteIspFile puts it on the disk.
    for (int number = 1; number <= kIspFieldCount; ++number) *FieldOf(f.gIspList[index], number) = values[number - 1];
    return index;
}

int DeleteIsp(Foundation& f, const QString& name) {
    const int index = GetISPData(f, name);
    if (index < 0) return -1;
    // Removes only the first provider of that name; 1 when one was removed, -1 when none matched.
    f.gIspList.removeAt(index);
    return 1;
}

void SetDefaultIspLesFromProvider(Foundation& f, const QString& providerName) {
    // Ocean n takes field 2 + n, so ocean 0 takes field 2 (LesAorW); an unknown provider sets ""
    // for every ocean.
    for (int ocean = 0; ocean < kOceanCount; ++ocean)
        f.gConfiguration.SetDefaultISPLes(static_cast<OceanIndex>(ocean), GetISPElement(f, providerName, 2 + ocean));
}

// Reads the provider's name from the settings file, loading that file first when no load was tried
// yet.
void ApplyDefaultIsp(Foundation& f) { SetDefaultIspLesFromProvider(f, GetIniValue(f, "[Default ISP]")); }

}  // namespace tidepost
