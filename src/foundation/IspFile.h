#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/FileError.h"

namespace tidepost {

struct Foundation;

// isp.dat's one owner, kept by the foundation (Foundation::Isp): the provider list in memory
// (Foundation::gIspList) and the file's text as it stands on the disk or is on its way there.
// Every change of the file goes through here: the provider dialog's OK (WriteIspFile), the remote
// command that replaces the list (Replace) and the copy the dialog keeps (CopyTo).
//
// Who reads and writes: the start reads the file before the main window's events run
// (ReadIspFile); a list the start could not read is read again on the data disk's writer when the
// provider dialog opens (ReadAgain), for its next opening. Every write goes to the writer
// (Foundation::Writes), so the window thread never waits for the disk; the list and the text change
// at once, and every reader (the dialogs, the message formatting, the remote commands) uses them,
// never the file. What counts as on the disk: a write once its outcome comes without error; a
// failed write is told by a queued box (a full disk in its own words).
class IspFile {
public:
    explicit IspFile(Foundation& f);
    IspFile(const IspFile&) = delete;
    IspFile& operator=(const IspFile&) = delete;

    // The list holds the file's providers: read without failure and not kept at an old version.
    bool Read() const { return m_read; }
    // The file's text (decoded) as it stands or is on its way, and whether the file exists; the
    // text of a file that could not be read is unknown ("").
    const QString& Text() const { return m_text; }
    bool Exists() const { return m_exists; }

    // What the start's read of the file found, and whether the list holds its providers.
    enum class Found { Missing, Unreadable, Text };
    void Took(Found found, const QString& text, bool read);
    // A list the start could not read is read on the writer; when it comes, it is the list.
    void ReadAgain();
    // Writes the text of gIspList over the file. False, nothing written, while the operator keeps a
    // file of an old version (told).
    bool Write();
    // Replaces the file by `text`, a provider list of the current version: the list follows at
    // once. `done` comes with the write's outcome.
    void Replace(const QString& text, std::function<void(const FileError&)> done);
    // Writes the file's text as it stands in memory to `name` in the data folder.
    void CopyTo(const QString& name);

private:
    void Hand(const QString& text, std::function<void(const FileError&)> done);

    Foundation& m_f;
    QString m_text;
    bool m_exists = false;
    bool m_textKnown = false;
    bool m_read = false;
    bool m_readingAgain = false;
    // Counts the writes: a read handed over before the last one brings older content than memory.
    quint64 m_version = 0;
    // Receives the outcomes; last, so that it goes first.
    QObject m_receiver;
};

inline constexpr const char* kIspFileName = "isp.dat";
inline constexpr int kIspFieldCount = 16;

// The path of "isp.dat" in the data folder (an existing file of another case is used).
QString IspFilePath(const Foundation& f);

// Every CR LF pair <-> the six characters "<CRLF>"; lone CR or LF are left alone.
QString EscapeCrLf(const QString& text);
QString UnescapeCrLf(const QString& text);

// The start's read: loads "isp.dat" into gIspList, creating the file from the built-in providers
// when it is missing or empty, and asking before renewing a file of an old version; the owner
// (Foundation::Isp) takes what it read. A failure to open or read the file is returned (and the
// list stays as far as it was filled); the caller reports it. `declined` is set when the operator
// kept a file of an old version: gIspList then holds none of its providers.
FileError ReadIspFile(Foundation& f, bool* declined = nullptr);
// gIspList from the lines of a file of the current version (the first line its version).
void IspLinesToList(Foundation& f, const QStringList& lines);
// The text of "isp.dat" holding gIspList.
QString IspFileText(const Foundation& f);
// Replaces "isp.dat" by gIspList through the owner (IspFile::Write): the write's outcome comes
// later, a failure told then. False, nothing written, while the operator keeps a file of an old
// version (told).
bool WriteIspFile(Foundation& f);
// gIspList becomes the thirteen built-in providers.
void ReadDefaultIspData(Foundation& f);
// The built-in provider rows in file-line form, in their order.
QStringList DefaultIspLines();

// Fills gIspList[index] from one file line; the element must exist.
void LineToIsp(Foundation& f, const QString& line, int index);
// Index of the first provider named exactly `name`; -1 when none.
int GetISPData(Foundation& f, const QString& name);
// Field 1..16 (file numbering) of the provider; fields 10 and 13 with real CR LF; "" otherwise.
QString GetISPElement(Foundation& f, const QString& name, int element);
// Replaces the first provider of that name, or appends one; fields in file order. The text-start
// prefix and the delimiter are unescaped first. Returns the provider's index, -1 after an error box
// (a field the file cannot hold: a "|", a line break, a character its code page lacks).
int SetISPData(Foundation& f, const QString& name, const QString& lesAorW, const QString& lesAorE,
               const QString& lesPor, const QString& lesIor, const QString& toPrefix, const QString& ccPrefix,
               const QString& bccPrefix, const QString& subjectPrefix, const QString& textStartPrefix,
               const QString& addressType, const QString& address, const QString& delimiter,
               const QString& smsPrefix, const QString& smsPostfix, const QString& smsSac);
// Removes the first provider of that name: 1, or -1 when there is none.
int DeleteIsp(Foundation& f, const QString& name);

// The provider's LES per ocean (fields 2 to 5) become the e-mail LESs of the configuration; a
// provider the list does not hold, or "", clears them.
void SetDefaultIspLesFromProvider(Foundation& f, const QString& providerName);
// The same for the provider the settings file names as "[Default ISP]".
void ApplyDefaultIsp(Foundation& f);

}  // namespace tidepost
