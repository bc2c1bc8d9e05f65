#include "foundation/Definitions.h"
#include "foundation/IniFile.h"

#include "foundation/CodePageText.h"
#include "foundation/DataFileText.h"
#include "foundation/ErrorHandling.h"
#include "foundation/FileErrorBox.h"
#include "foundation/Foundation.h"
#include "foundation/MlStrings.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/UsefullRoutines.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/FileFacts.h"
#include "platform/FileLookup.h"
#include "platform/PathNames.h"

namespace tidepost {

namespace {

const QString kSignatureKey = QStringLiteral("[Signature]");
const QString kSignatureEnd = QStringLiteral("[End Of Signature]");
const QString kEndOfFile = QStringLiteral("[End Of File]");
constexpr int kErrInputPastEndOfFile = 62;

bool IsKeyLine(const QString& trimmed) {
    return trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']' && trimmed != kEndOfFile;
}

// The keys the program writes into the settings file, the signature's own aside.
bool IsProgramKey(QStringView trimmed) {
    static const QStringList keys = {
        "[Version]", "[Default ISP]", "[AS IS Accepted?]", "[COM port]", "[COM Settings]", "[HOST Interface]",
        "[IP Settings]", "[working dir]", "[egc]", "[inbox]", "[outbox]", "[addressbook]", "[Drafts]",
        "[Saved files]", "[Default LES West]", "[Default LES East]", "[Default LES Pacific]",
        "[Default LES Indian]", "[Preferred Ocean]", "[CodePage]", "[Logging]", "[Compact Mode]",
        "[InHarbourButton]", "[LastForm]", "[LastEgcNumber]", "[LastEgcDate]", "[SETPCTIME]",
    };
    return keys.contains(trimmed);
}

// A value must stay on its one line: a line break inside it would turn the rest into lines of
// their own, which read back as other keys or are lost.
QString OneLine(const QString& value) {
    QString v = value;
    v.replace(kCrLf, QStringLiteral(" "));
    v.replace('\r', ' ');
    v.replace('\n', ' ');
    return v;
}

bool EndsSignature(QStringView line) { return TrimBlanks(line) == kSignatureEnd; }

// The signature's lines as the reader will split them (at CR LF, CR or LF), each ended by CR LF.
// A line that would end the block early is defused, so that the lines after it cannot become
// keys of their own (a signature could otherwise set the TCU's address).
QString SignatureLines(const QString& value) {
    QStringList lines = SplitFileLines(value);
    // A value ending in a line break has an empty last line the splitter does not return.
    if (value.endsWith('\r') || value.endsWith('\n')) lines.append(QString());
    if (lines.isEmpty()) lines.append(QString());
    QString text;
    for (QString& line : lines) {
        if (EndsSignature(line)) line.replace('[', '(').replace(']', ')');
        text += line + kCrLf;
    }
    return text;
}

// Reports the first failure of the settings file in this run; later ones would only repeat it.
void ReportIniFileError(Foundation& f, const QString& routine, int number, const QString& description,
                        const QString& path) {
    if (f.gIniEntries.ErrorReported) return;
    f.gIniEntries.ErrorReported = true;
    ShowFileErrorBox(f, routine, number, description, path);
}

// The box of an episode of failed saves of the settings file at `path`.
QString SettingsFileNotWritten(const Foundation& f, const FileError& e, const QString& path, const QStringList&) {
    QStringList lines{FormatErrorText(f, 2572, "(cFile.Save) Error '%0': %1.", e.number, e.description),
                      FormatMlString(MlText(f, 4243,
                                            "The settings file %0 was not written. The settings changed since are "
                                            "kept while the program runs, and the next save the disk takes writes "
                                            "them all; they are lost only if the program ends before that."),
                                     {path})};
    if (const QString advice = WriteFailureAdvice(f, e, path); !advice.isEmpty()) lines.append(advice);
    return lines.join(kCrLf);
}

// What the writer knows the file to hold now.
void KnowOnDisk(IniFileOnDisk& onDisk, bool known, const QByteArray& bytes = {}) {
    const QMutexLocker lock(&onDisk.Mutex);
    onDisk.Known = known;
    onDisk.Bytes = known ? bytes : QByteArray();
}

// On the writer's thread, before the file is replaced: what another program wrote into it since
// the program read or last wrote it is kept beside it. The copy's path ("" when the file holds what
// the program knows); false when a copy was needed and none could be made.
bool KeepWhatAnotherProgramWrote(const QString& path, IniFileOnDisk& onDisk, QString& kept) {
    QByteArray known;
    {
        const QMutexLocker lock(&onDisk.Mutex);
        if (!onDisk.Known) return true;
        known = onDisk.Bytes;
    }
    QByteArray now;
    // Gone, or unreadable: there is nothing to keep, and the write says what the disk does.
    if (ReadFileBytes(path, now) || now == known) return true;
    kept = KeepUnreadIniFile(path, now);
    return !kept.isEmpty();
}

// Hands `text` to the writer as the whole settings file. A file another program changed meanwhile
// is kept beside it first and named once the write is done, unless `anyContent` may go (the default
// file made anew); a failure is told once an episode. `done` follows with the outcome.
void SaveIniFileSoon(Foundation& f, const QString& text, bool anyContent = false,
                     std::function<void(const FileError&)> done = {}) {
    const QString path = GetIniFilePath(f);
    const QByteArray content = f.Os.Codec.Encode(text);
    const std::shared_ptr<IniFileOnDisk> onDisk = f.gIniEntries.OnDisk;
    const auto kept = std::make_shared<QString>();
    const QString refusal = MlText(f, 4950,
                                   "The settings file was changed by another program, and no copy of that could be "
                                   "kept, so it is not written over");
    BackgroundWrite job;
    job.Paths = {path};
    job.Write = [path, content, onDisk, kept, refusal, anyContent]() -> FileError {
        if (!anyContent && !KeepWhatAnotherProgramWrote(path, *onDisk, *kept)) return {kErrPathFileAccess, refusal};
        const FileError err = WriteFileAtomic(path, content);
        if (!err) KnowOnDisk(*onDisk, true, content);
        return err;
    };
    job.Done = [&f, path, kept, done = std::move(done)](const FileError& err) {
        if (err) {
            f.StoreFailures.Failed(f, path, path, err, path, {}, &SettingsFileNotWritten);
        } else {
            f.StoreFailures.Succeeded(path);
            // An outcome: never a modal box here.
            if (!kept->isEmpty())
                QueueMessageBox(f,
                                FormatMlString(MlText(f, 4951,
                                                      "The settings file %0 was changed by another program while "
                                                      "Tidepost ran. Tidepost has written its own settings over it; "
                                                      "what the other program wrote is kept as %1."),
                                               {path, *kept}),
                                MlText(f, 12, "Info"));
        }
        if (done) done(err);
    };
    f.Writes.Write(std::move(job));
}

}  // namespace

QString GetIniFilePath(const Foundation& f) {
    if (!f.gIniEntries.Path.isEmpty()) return f.gIniEntries.Path;
    return FindFileNoCase(f.gConfiguration.DataPath, f.gProductName + ".ini");
}

QList<KeyValuePair> ParseIniFileText(const QString& text, bool* complete) {
    const QStringList lines = SplitFileLines(text);
    QList<KeyValuePair> entries;
    if (complete) *complete = true;
    qsizetype i = 0;
    while (i < lines.size()) {
        const QString line = TrimBlanks(lines.at(i++)).toString();
        if (!IsKeyLine(line)) continue;
        entries.append({line, QString()});
        QString& value = entries.last().Value;
        if (line == kSignatureKey) {
            const qsizetype first = i;
            bool ended = false;
            while (i < lines.size()) {
                const QString raw = lines.at(i++);
                if (TrimBlanks(raw) == kSignatureEnd) {
                    ended = true;
                    break;
                }
                value += raw + kCrLf;
            }
            if (!ended) {
                if (complete) *complete = false;
                // The end line is lost. The program writes its keys after the signature, so its
                // first key line is taken for where the signature ended; the empty line the
                // writer puts after the end line goes with the lost line.
                qsizetype end = first;
                while (end < lines.size() && !IsProgramKey(TrimBlanks(lines.at(end)))) ++end;
                QStringList signature = lines.mid(first, end - first);
                if (end < lines.size() && !signature.isEmpty() && TrimBlanks(signature.last()).isEmpty())
                    signature.removeLast();
                value = signature.join(kCrLf);
                i = end;
                continue;
            }
            if (value.size() > 1) value.chop(kCrLf.size());
        } else if (i < lines.size()) {
            value = TrimBlanks(lines.at(i++)).toString();
        }
    }
    return entries;
}

QString IniFileText(const QList<KeyValuePair>& entries) {
    QString text;
    for (const KeyValuePair& e : entries) {
        if (e.Key == kSignatureKey)
            text += e.Key + kCrLf + SignatureLines(e.Value) + kSignatureEnd + kCrLf + kCrLf;
        else
            text += e.Key + kCrLf + OneLine(e.Value) + kCrLf + kCrLf;
    }
    return text;
}

QString DefaultIniFileText(const QString& dataPath) {
    const QString d = AddBackslash(dataPath);
    const QStringList lines = {
        "[Version]", "1. 0. 4",
        "[Default ISP]", "",
        "[AS IS Accepted?]", "NO", "",
        "[COM port]", "1", "",
        "[COM Settings]", "115200,n,8,1", "",
        "[HOST Interface]", "LAN", "",
        "[working dir]", d, "",
        "[egc]", d + "egc/", "",
        "[inbox]", d + "inbox/", "",
        "[outbox]", d + "sent items/", "",
        "[addressbook]", d + "addressbook/", "",
        "[Default LES East]", "000", "",
        "[Default LES Pacific]", "000", "",
        "[Default LES Indian]", "000", "",
        "[Default LES West]", "000", "",
        "[Preferred Ocean]", "None", "",
        "[Signature]", "[End Of Signature]",
        "", "[End Of File]",
    };
    return lines.join(kCrLf) + kCrLf;
}

bool CreateIniFile104(Foundation& f) {
    const QString path = GetIniFilePath(f);
    // What no write could replace is told at once, without a look at the disk's flush: a folder
    // in the file's place, or no data folder.
    const PathFacts facts = FactsOf(path);
    FileError refused;
    if (facts.Exists && !facts.IsFile) refused = {kErrPathFileAccess, QStringLiteral("Path/File access error")};
    else if (!IsFolderThere(AbsoluteFolderOf(path))) refused = {kErrPathNotFound, QStringLiteral("Path not found")};
    if (refused) {
        ReportIniFileError(f, "CreateIniFile104", refused.number, refused.description, path);
        return false;
    }
    f.gIniEntries.Path = path;
    SaveIniFileSoon(f, DefaultIniFileText(f.gConfiguration.DataPath), true);
    return true;
}

void ReadIniFile(Foundation& f) {
    // Marked before anything can show a box: the box's event loop runs timer ticks that read
    // settings, and they must not start a load of their own.
    f.gIniEntries.LoadTried = true;
    // Looked up afresh: a load reads the file the disk holds now.
    const QString path = FindFileNoCase(f.gConfiguration.DataPath, f.gProductName + ".ini");
    IniEntryList& list = f.gIniEntries;
    list.Path = path;
    // A file whose first write is still on its way is there to read once it is done (a load again
    // after a first start, which is rare): it must not be taken for missing and made anew.
    WaitForBackgroundWrites(path, FileUse::Read);
    if (!CheckFileExists(f, path)) {
        if (!CreateIniFile104(f)) return;
        // The default file is on its way to the disk: its entries are those of the text handed
        // over, and the window does not wait for the disk to read them back.
        list.Items = ParseIniFileText(DefaultIniFileText(f.gConfiguration.DataPath));
        list.Loaded = true;
        list.ReadWhole = true;
        list.KeptCopy.clear();
        return;
    }

    QByteArray bytes;
    const FileError err = ReadFileBytes(path, bytes);
    if (err) {
        // Nothing was read: the list keeps its state, and reads answer from it; what the file
        // holds is not known.
        KnowOnDisk(*list.OnDisk, false);
        ReportIniFileError(f, "ReadIniFile", err.number, err.description, path);
        return;
    }
    KnowOnDisk(*list.OnDisk, true, bytes);
    bool complete = true;
    list.Items = ParseIniFileText(f.Os.Codec.Decode(bytes), &complete);
    list.Loaded = true;
    list.ReadWhole = complete;
    list.KeptCopy.clear();
    if (complete) return;
    list.KeptCopy = KeepUnreadIniFile(path, bytes);
    if (list.ErrorReported) return;
    list.ErrorReported = true;
    MessageBoxRequest box;
    box.text = WithFileErrorText(
        f, ComposeErrorText("ReadIniFile", kErrInputPastEndOfFile, QStringLiteral("Input past end of file")),
        kErrInputPastEndOfFile, path);
    box.text += list.KeptCopy.isEmpty()
                    ? FormatMlString(MlText(f, 3941,
                                            "The settings file %0 was not read to its end: the line \"[End Of "
                                            "Signature]\" is missing. The program does not write over it, and no copy "
                                            "of it could be made. Settings changed while the program runs are not "
                                            "saved. Add the missing line after the signature, then start the program "
                                            "again."),
                                     {path})
                    : FormatMlString(MlText(f, 3940,
                                            "The settings file %0 was not read to its end: the line \"[End Of "
                                            "Signature]\" is missing. The program does not write over it, and a copy "
                                            "of it is kept as %1. Settings changed while the program runs are not "
                                            "saved. Add the missing line after the signature, then start the program "
                                            "again."),
                                     {path, list.KeptCopy});
    box.title = ErrorTitle(kErrInputPastEndOfFile);
    box.buttons = MsgButtons::Ok;
    ShowFileErrorBox(f, box);
}

QString KeepUnreadIniFile(const QString& path, const QByteArray& bytes) {
    constexpr int kMostCopies = 99;
    for (int n = 1; n <= kMostCopies; ++n) {
        const QString copy = path + (n == 1 ? QStringLiteral(".kept") : QStringLiteral(".kept%1").arg(n));
        if (PathExists(copy) || IsLinkThere(copy)) {
            QByteArray kept;
            if (IsFileThere(copy) && !ReadFileBytes(copy, kept) && kept == bytes) return copy;
            continue;
        }
        const FileError err = WriteNewFile(copy, bytes);
        if (!err) return copy;
        if (err.number != kErrFileAlreadyExists) return {};
    }
    return {};
}

FileError WriteIniFileChecked(Foundation& f, std::function<void(const FileError&)> done) {
    if (!f.gIniEntries.Loaded) return {kErrPathFileAccess, QStringLiteral("Path/File access error")};
    if (!f.gIniEntries.ReadWhole)
        return {kErrInputPastEndOfFile,
                MlText(f, 3942, "The settings file was not read to its end, so it is not written over")};
    SaveIniFileSoon(f, IniFileText(f.gIniEntries.Items), false, std::move(done));
    return {};
}

bool WriteIniFile(Foundation& f) { return !WriteIniFileChecked(f); }

void WriteIniFileSoon(Foundation& f) { WriteIniFile(f); }

QString GetIniValue(Foundation& f, const QString& key) {
    if (!f.gIniEntries.LoadTried) ReadIniFile(f);
    for (const KeyValuePair& e : f.gIniEntries.Items)
        if (e.Key == key) return e.Value;
    return {};
}

std::uint8_t SetIniValue(Foundation& f, const QString& key, const QString& value, bool save) {
    if (!FitsCodePage(f, key + value, CodePageUse::Save)) return 0;
    if (!f.gIniEntries.LoadTried) ReadIniFile(f);
    // Writing a list that was never read would replace the user's settings with this one key.
    if (!f.gIniEntries.Loaded) return 1;
    bool found = false;
    for (KeyValuePair& e : f.gIniEntries.Items) {
        if (e.Key == key) {
            e.Value = value;
            found = true;
            break;
        }
    }
    if (!found) f.gIniEntries.Items.append({key, value});
    if (save) WriteIniFile(f);
    return 1;
}

}  // namespace tidepost
