#include "remote/HtmlPageFiles.h"

#include <algorithm>
#include <memory>

#include "foundation/DataFileJobs.h"
#include "foundation/FileErrorBox.h"
#include "foundation/FileReadSoon.h"
#include "foundation/Foundation.h"
#include "foundation/ILog.h"
#include "foundation/UsefullRoutines.h"
#include "messages/StoredNames.h"
#include "platform/AnsiCodec.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/FileBeneath.h"
#include "platform/FileFacts.h"
#include "platform/FileLookup.h"
#include "platform/FileStamp.h"
#include "platform/FolderEntries.h"
#include "platform/FolderChangeWatch.h"

namespace tidepost {

namespace {

bool IsInside(const QString& canonicalFolder, const QString& canonicalRoot) {
    return !canonicalFolder.isEmpty() &&
           (canonicalFolder == canonicalRoot || canonicalFolder.startsWith(canonicalRoot + u'/'));
}

// The canonical path of the deepest part of `folder` that exists.
QString DeepestExisting(QString folder) {
    while (!PathExists(folder)) {
        const qsizetype slash = folder.lastIndexOf(u'/');
        if (slash <= 0) return {};
        folder.truncate(slash);
    }
    return CanonicalPathOf(folder);
}

// What the writer found and did.
struct PageWrite {
    bool Outside = false;  // a folder on the way leads out of html: nothing written
    bool Existed = false;
    QString Target;
    FileError Error;
};

const FileError kPathNotFound{kErrPathNotFound, QStringLiteral("Path not found")};

// A form's title is looked for in this much of it.
constexpr qint64 kTitleWindow = 64 * 1024;

// On the writer: the page into place below html, made inside it only.
void WritePage(const QString& data, const QString& folderBelow, const QString& name, const QByteArray& content,
               PageWrite& out) {
    const QString html = FindFileNoCase(data, QStringLiteral("html"));
    if (!MakeFolderPath(html)) {
        out.Error = kPathNotFound;
        return;
    }
    const QString root = CanonicalPathOf(html);
    const QString folder = folderBelow.isEmpty() ? html : FindFileNoCase(html, folderBelow);
    // A folder (or a link) that already exists may lead elsewhere: the target must stay in html.
    if (!IsInside(DeepestExisting(folder), root)) {
        out.Outside = true;
        return;
    }
    out.Target = FindFileNoCase(folder, name);
    out.Existed = PathExists(out.Target);
    if (!MakeFolderPath(folder) || !IsInside(CanonicalPathOf(folder), root)) {
        out.Error = kPathNotFound;
        return;
    }
    out.Error = WriteFileAtomic(out.Target, content);
}

}  // namespace

FormsFolderRead ScanFormsFolder(const AnsiCodec& codec, const QString& folder, int most) {
    FormsFolderRead read;
    read.Folder = folder;
    read.CodePage = codec.CodePage();
    // Watched before it is listed: a form put there after the listing shows as a change.
    auto watch = std::make_shared<FolderChangeWatch>();
    if (watch->Watch(folder)) read.Watch = std::move(watch);
    QStringList names;
    if (!StampOfFile(folder).Exists || ListStoredNames(folder, names)) return read;
    read.FolderExists = true;
    // Each file is read inside the folder's real path, without following a link.
    const QString resolved = CanonicalPathOf(folder);
    if (resolved.isEmpty()) return read;
    std::sort(names.begin(), names.end());
    qint64 heldBytes = 0;
    bool formsDone = false;
    for (const QString& name : std::as_const(names)) {
        const bool form = !formsDone && name.endsWith(QLatin1String(".htm"));
        const bool mayHold = read.Pages.size() < FormsFolderRead::kMostHeldPages &&
                             heldBytes < FormsFolderRead::kMostHeldBytes;
        if (!form && !mayHold) continue;
        // Read as the forms server reads a page: a link or anything but a regular file is none.
        const FileBeneath file =
            ReadFileBeneath(resolved, {name}, mayHold ? FormsFolderRead::kLargestHeldPage + 1 : kTitleWindow);
        if (file.Result != FileBeneath::Read) continue;
        const QString text = codec.Decode(file.Bytes);
        if (mayHold && file.Stamp.Size <= FormsFolderRead::kLargestHeldPage && file.Bytes.size() == file.Stamp.Size &&
            heldBytes + file.Stamp.Size <= FormsFolderRead::kMostHeldBytes) {
            heldBytes += file.Stamp.Size;
            // A page without template tags goes out as it stands: its bytes are encoded once.
            const QByteArray encoded = text.contains(QLatin1String("<%=")) ? QByteArray() : codec.Encode(text);
            read.Pages.insert(name, {folder + u'/' + name, text, encoded});
        }
        if (!form || file.Stamp.Size <= 0) continue;
        if (read.Forms.size() >= most) {
            // No further form is listed; the pages may still be held.
            read.More = true;
            formsDone = true;
            continue;
        }
        const QStringView window = QStringView(text).left(kTitleWindow);
        const qsizetype p1 = window.indexOf(QLatin1String("<title>"), 0, Qt::CaseInsensitive);
        const qsizetype p2 = window.indexOf(QLatin1String("</title>"), 0, Qt::CaseInsensitive);
        read.Forms.append({name, p1 >= 0 && p2 > p1 + 7 ? window.mid(p1 + 7, p2 - p1 - 7).toString() : QString()});
    }
    return read;
}

void HtmlPageFiles::ReadForms(const QString& folder, int most, QObject* receiver,
                              std::function<void(const FormsFolderRead&)> done) {
    auto read = std::make_shared<FormsFolderRead>();
    BackgroundWrite job;
    // A read changes nothing: no file is held for it.
    job.Write = [read, folder, most, codec = m_f.Os.Codec]() -> FileError {
        *read = ScanFormsFolder(codec, folder, most);
        return {};
    };
    job.Receiver = receiver;
    job.Done = [read, done = std::move(done)](const FileError&) {
        if (done) done(*read);
    };
    m_f.Writes.Write(std::move(job));
}

void HtmlPageFiles::ReadDecodeScript(QObject* receiver, std::function<void(const FileRead&)> done) {
    // Always html of the data folder, whatever folder the forms are served from.
    const QString html = AddBackslash(m_f.gConfiguration.DataPath).replace(u'\\', u'/') + QStringLiteral("html");
    auto read = std::make_shared<FileRead>();
    BackgroundWrite job;
    job.Write = [read, html]() -> FileError {
        const QString name = QStringLiteral("decode.js");
        read->Path = html + u'/' + name;
        read->Error = ReadFileBytes(read->Path, read->Bytes);
        if (read->Error.number == kErrFileNotFound) {
            // Most installations have none: one look as written, then the folder's names.
            const QString other = FindSpellingAmongNames(html, name);
            if (other.isEmpty()) {
                read->Error = {};
                return {};
            }
            read->Path = html + u'/' + other;
            read->Error = ReadFileBytes(read->Path, read->Bytes);
        }
        read->Exists = read->Error.number != kErrFileNotFound && read->Error.number != kErrPathNotFound;
        if (!read->Exists) read->Error = {};
        return {};
    };
    job.Receiver = receiver;
    job.Done = [read, done = std::move(done)](const FileError&) {
        if (done) done(*read);
    };
    m_f.Writes.Write(std::move(job));
}

void HtmlPageFiles::Save(const QString& folder, const QString& name, const QByteArray& content,
                         const QString& command, const QString& pathLine, const QString& logFile,
                         std::function<void(bool saved)> done) {
    const QString data = m_f.gConfiguration.DataPath;
    auto page = std::make_shared<PageWrite>();
    const QString below = folder.isEmpty() ? name : folder + u'/' + name;
    ChangeDataFileLater(
        m_f, nullptr, data, QStringLiteral("html/") + below,
        [page, data, folder, name, content](const QString&) {
            WritePage(data, folder, name, content, *page);
            return page->Error;
        },
        [&f = m_f, page, data, below, name, command, pathLine, logFile, done = std::move(done)](
            const QString&, const FileError& err) {
            cLog log(f);
            log.SetLogFile(logFile);
            if (page->Outside) {
                log.Log(pathLine);
                if (done) done(false);
                return;
            }
            if (!page->Target.isEmpty())
                log.Log(command + (page->Existed ? ":File '" + name + "' already exists. Overwriting..."
                                                 : ":Creating file '" + name + "'"));
            if (!err) {
                log.Log(command + ":Saved file " + name);
                if (done) done(true);
                return;
            }
            log.Log(command + ":Error '" + QString::number(err.number) + "' " + err.description);
            log.Log(command + ":File '" + name + "' might not have been saved");
            QueueFileErrorBox(f, QStringLiteral("cRemoteConfigProcess.ProcessSAVEHTML"), err,
                              page->Target.isEmpty() ? data + QStringLiteral("/html/") + below : page->Target);
            if (done) done(false);
        });
}

}  // namespace tidepost
