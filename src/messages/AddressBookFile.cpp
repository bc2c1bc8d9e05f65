#include "messages/AddressBookFile.h"

#include <QStringView>
#include <memory>
#include <optional>

#include "foundation/DataFileJobs.h"
#include "foundation/DataFileText.h"
#include "foundation/ErrorHandling.h"
#include "foundation/FileErrorBox.h"
#include "foundation/Foundation.h"
#include "foundation/ILog.h"
#include "foundation/IniFile.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/RuntimeError.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/WorkingFolderClaims.h"
#include "messages/AddressCodes.h"
#include "messages/IAddressBookWindows.h"
#include "messages/Messages.h"
#include "platform/AtomicFile.h"
#include "platform/FileLookup.h"
#include "platform/IMessageBoxes.h"
#include "platform/PathNames.h"

namespace tidepost {

namespace {

const QString kAddressBookKey = QStringLiteral("[addressbook]");
const QString kAddressBookFileName = QStringLiteral("address.dat");
// Name, type word, format digit, address, member or prefix.
constexpr int kFieldCount = 5;

// Where the jobs look for the file: the folder of the folder key, and the file's name below it,
// so that the folder's own name is matched ignoring case too.
struct BookLocation {
    QString Folder;
    QString Name;
};

BookLocation LocationOf(Foundation& f) {
    QString folder = NormalizeSeparators(GetIniValue(f, kAddressBookKey));
    while (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
    if (folder.isEmpty() || folder == u"/") return {QStringLiteral("/"), kAddressBookFileName};
    const qsizetype slash = folder.lastIndexOf(u'/');
    if (slash < 0) return {QStringLiteral("."), folder + u'/' + kAddressBookFileName};
    return {slash == 0 ? QStringLiteral("/") : folder.left(slash), folder.mid(slash + 1) + u'/' + kAddressBookFileName};
}

// The text of a failed read or write, as the book has always told it (naming no file); a missing
// folder adds that the default folder is set.
QString FailureText(Foundation& f, const QString& routine, const FileError& err) {
    QString text = WithFileErrorText(f, ComposeErrorText(routine, err.number, err.description), err.number,
                                     QStringLiteral("<Unknown file name>"));
    if (err.number == kErrPathNotFound) text += QStringLiteral("\r\nSetting default path.");
    return text;
}

// On the writer: the folder "Addressbook" of the data folder, as it stands there.
QString DefaultFolderIn(const QString& dataPath) { return FindFileNoCase(dataPath, QStringLiteral("Addressbook")); }

// On the writer: what the claim of the book's folder found, where this copy may not use it (another
// copy holds it). A folder not there is the book's own failure, told as ever.
std::optional<InstanceClaim> NotThisCopys(WorkingFolderLocks* locks, const QString& path, const QString& dataPath) {
    const InstanceClaim claim = ClaimWorkingFolder(locks, FolderOf(path), dataPath);
    if (claim.outcome == InstanceClaim::Claimed || claim.error.number == kErrPathNotFound) return std::nullopt;
    return claim;
}

}  // namespace

QString AddressBookBackupPath(const QString& addressBookFile) {
    return addressBookFile.left(addressBookFile.size() - 3) + QStringLiteral("bck");
}

QString AddressBookLine(const QString& name, const QString& typeWord, const QString& formatWord,
                        const QString& address, const QString& member) {
    QString line = name + u':' + typeWord + u':' + formatWord + u':' + address;
    if (!member.isEmpty()) line += u':' + member;
    return line;
}

void LoadAddressBookLines(Messages& m, const QStringList& lines) {
    QList<AddressEntry>& table = m.AddressBookEntries;
    table = {AddressEntry{}};
    table.reserve(lines.size());
    m.AddressNames.Changed();
    m.AddressBookRefusedLines.clear();
    bool first = true;  // the first entry takes the place of the initial free slot
    for (const QString& raw : lines) {
        const QStringView line = TrimBlanks(raw);
        if (line.isEmpty()) continue;
        // Blanks around a ":" belong to the fields; fields after the fifth are ignored.
        QStringView fields[kFieldCount];
        int count = 0;
        for (QStringView rest = line; count < kFieldCount;) {
            const qsizetype colon = rest.indexOf(u':');
            fields[count++] = colon < 0 ? rest : rest.left(colon);
            if (colon < 0) break;
            rest = rest.mid(colon + 1);
        }
        AddressEntry e;
        e.Name = fields[0].toString();
        if (!IsStorableAddressName(e.Name)) {
            m.AddressBookRefusedLines.append(raw);
            continue;
        }
        if (count > 1) e.Type = TypeWordToCode(fields[1]);
        if (count > 2) e.Format = FormatWordToCode(fields[2]);
        if (count > 3) e.Address = fields[3].toString();
        if (count > 4) e.MemberOrPrefix = fields[4].toString();
        if (first) table.first() = std::move(e);
        else table.append(std::move(e));
        first = false;
    }
}

AddressBookFile::AddressBookFile(Messages& m) : m_m(m) {}

void AddressBookFile::Load() {
    if (m_loading) return;
    Foundation& f = m_m.F;
    const BookLocation at = LocationOf(f);
    const quint64 read = m_loading = ++m_reads;
    const quint64 version = m_version;
    struct Found {
        QByteArray Bytes;
        FileError Error;
        QString DefaultFolder;
        std::optional<InstanceClaim> NotUsed;
    };
    auto found = std::make_shared<Found>();
    ChangeDataFileLater(
        f, &m_receiver, at.Folder, at.Name,
        [found, dataPath = f.gConfiguration.DataPath, locks = f.Os.FolderLocks](const QString& path) {
            if ((found->NotUsed = NotThisCopys(locks, path, dataPath))) return FileError{};
            found->Error = ReadFileBytes(path, found->Bytes);
            if (found->Error.number == kErrFileNotFound && !IsFolderThere(FolderOf(path)))
                found->Error = {kErrPathNotFound, QStringLiteral("Path not found")};
            if (found->Error.number == kErrPathNotFound) found->DefaultFolder = DefaultFolderIn(dataPath);
            return FileError{};
        },
        [this, found, read, version](const QString& path, const FileError&) {
            if (m_loading == read) m_loading = 0;
            // Told once; the book stays unread, so that nothing of this copy is written there.
            if (found->NotUsed) {
                m_m.F.FolderClaims.TellNotUsed(FolderOf(path), *found->NotUsed);
                return;
            }
            Read(found->Bytes, found->Error, version, found->DefaultFolder);
        });
}

void AddressBookFile::Read(const QByteArray& bytes, const FileError& error, quint64 version,
                           const QString& defaultFolder) {
    Foundation& f = m_m.F;
    // A verb changed the book after this read was handed over: memory is newer than what it read.
    if (version != m_version) return;
    if (error) {
        QueueMessageBox(f, FailureText(f, QStringLiteral("ReadAddressBookFile"), error), ErrorTitle(error.number));
        if (error.number == kErrPathNotFound)
            SetIniValue(f, kAddressBookKey, AddBackslash(defaultFolder), true);
        // A book that could not be read stays unread, so that nothing is written over a file that
        // may hold entries; the next opening of the address book reads it again. A missing file is
        // an empty book.
        if (error.number != kErrFileNotFound) return;
    }
    m_lines = SplitFileLines(f.Os.Codec.Decode(bytes));
    LoadAddressBookLines(m_m, m_lines);
    m_exists = !error;
    m_loaded = true;
    if (m_m.AddressBookWindows) m_m.AddressBookWindows->AddressBookRead();
}

bool AddressBookFile::ReadyToChange(QWidget* owner) {
    if (m_loaded) return true;
    Foundation& f = m_m.F;
    MessageBoxRequest box;
    box.text = MlText(f, 4960,
                      "The address book is still being read from the disk: nothing was saved. Please try again in "
                      "a moment.");
    box.title = MlText(f, 2544, "Error");
    box.buttons = MsgButtons::Ok;
    ShowFileErrorBox(f, box, owner);
    Load();
    return false;
}

bool AddressBookFile::Save() {
    Foundation& f = m_m.F;
    if (!ReadyToChange()) return false;
    QString text;
    for (const AddressEntry& e : m_m.AddressBookEntries) {
        if (TrimBlanks(e.Name).isEmpty()) continue;
        if (!IsStorableAddressEntry(e)) {
            MessageBoxRequest box;
            const FileError err{RuntimeError::kInvalidArgument,
                                "The entry '" + e.Name + "' holds a ':', a ';' or a line break, which the file cannot store"};
            box.text = FailureText(f, QStringLiteral("WriteAddressBookFile"), err);
            box.title = ErrorTitle(err.number);
            box.buttons = MsgButtons::Ok;
            ShowFileErrorBox(f, box);
            return false;
        }
        text += AddressBookLine(e.Name, TypeCodeToWord(e.Type), FormatCodeToWord(e.Format), e.Address,
                                e.MemberOrPrefix) +
                QStringLiteral("\r\n");
    }
    for (const QString& line : m_m.AddressBookRefusedLines) text += line + QStringLiteral("\r\n");
    const QByteArray content = f.Os.Codec.Encode(text);
    Write(SplitFileLines(f.Os.Codec.Decode(content)), content, {});
    return true;
}

bool AddressBookFile::AddLine(const QString& name, const QString& line, bool overWrite, ILog& log,
                              std::function<void(const FileError&)> done) {
    if (!m_loaded || !m_exists) return false;
    QStringList lines = m_lines;
    const QString key = name + u':';
    bool met = false;
    for (QString& old : lines) {
        if (!old.startsWith(key)) continue;
        met = true;
        if (overWrite) old = line;
        log.Log(overWrite ? "Address already exists and will be overwritten"
                          : "Address already exists and will not be overwritten");
    }
    if (!met) lines.append(line);
    // Lines end in CR LF, but for the last one.
    Write(lines, m_m.F.Os.Codec.Encode(lines.join(QStringLiteral("\r\n"))), std::move(done));
    // The table learns of the new line now, so that the next save of the table keeps it.
    LoadAddressBookLines(m_m, lines);
    return true;
}

void AddressBookFile::Write(const QStringList& lines, const QByteArray& content,
                            std::function<void(const FileError&)> done) {
    Foundation& f = m_m.F;
    ++m_version;
    m_lines = lines;
    m_exists = true;
    const BookLocation at = LocationOf(f);
    auto defaultFolder = std::make_shared<QString>();
    auto notUsed = std::make_shared<std::optional<InstanceClaim>>();
    ChangeDataFileLater(
        f, &m_receiver, at.Folder, at.Name,
        [content, defaultFolder, notUsed, dataPath = f.gConfiguration.DataPath,
         locks = f.Os.FolderLocks](const QString& path) {
            if ((*notUsed = NotThisCopys(locks, path, dataPath))) return FolderNotUsedError(**notUsed);
            FileError err = WriteFileAtomic(path, content, AddressBookBackupPath(path));
            if (err && !IsFolderThere(FolderOf(path))) {
                err = {kErrPathNotFound, QStringLiteral("Path not found")};
                *defaultFolder = DefaultFolderIn(dataPath);
            }
            return err;
        },
        [this, defaultFolder, notUsed, done = std::move(done)](const QString& path, const FileError& err) {
            if (*notUsed) m_m.F.FolderClaims.TellNotUsed(FolderOf(path), **notUsed);
            else if (err) TellWriteFailure(err, *defaultFolder);
            if (done) done(err);
        });
}

void AddressBookFile::TellWriteFailure(const FileError& err, const QString& defaultFolder) {
    Foundation& f = m_m.F;
    // The book in memory keeps the change: the next write that the disk takes stores it.
    if (err.number == kErrDiskFull) {
        QueueMessageBox(f,
                        MlText(f, 2788, "(AddressBook.WriteAddressBookFile) Error: Not enough disk space.") +
                            QStringLiteral("\r\n") +
                            MlText(f, 2789, "Due to this error, the address book can not be saved."),
                        QStringLiteral("Error"), 0);
        return;
    }
    QueueMessageBox(f, FailureText(f, QStringLiteral("WriteAddressBookFile"), err), ErrorTitle(err.number));
    if (err.number == kErrPathNotFound) SetIniValue(f, kAddressBookKey, AddBackslash(defaultFolder), true);
}

}  // namespace tidepost
