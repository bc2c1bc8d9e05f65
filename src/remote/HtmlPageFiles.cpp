#include "remote/HtmlPageFiles.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

#include "foundation/DataFileJobs.h"
#include "foundation/FileErrorBox.h"
#include "foundation/Foundation.h"
#include "foundation/ILog.h"
#include "platform/AtomicFile.h"
#include "platform/FileLookup.h"

namespace tidepost {

namespace {

bool IsInside(const QString& canonicalFolder, const QString& canonicalRoot) {
    return !canonicalFolder.isEmpty() &&
           (canonicalFolder == canonicalRoot || canonicalFolder.startsWith(canonicalRoot + u'/'));
}

// The canonical path of the deepest part of `folder` that exists.
QString DeepestExisting(QString folder) {
    while (!QFileInfo::exists(folder)) {
        const qsizetype slash = folder.lastIndexOf(u'/');
        if (slash <= 0) return {};
        folder.truncate(slash);
    }
    return QFileInfo(folder).canonicalFilePath();
}

// What the writer found and did.
struct PageWrite {
    bool Outside = false;  // a folder on the way leads out of html: nothing written
    bool Existed = false;
    QString Target;
    FileError Error;
};

const FileError kPathNotFound{kErrPathNotFound, QStringLiteral("Path not found")};

// On the writer: the page into place below html, made inside it only.
void WritePage(const QString& data, const QString& folderBelow, const QString& name, const QByteArray& content,
               PageWrite& out) {
    const QString html = FindFileNoCase(data, QStringLiteral("html"));
    if (!QDir().mkpath(html)) {
        out.Error = kPathNotFound;
        return;
    }
    const QString root = QFileInfo(html).canonicalFilePath();
    const QString folder = folderBelow.isEmpty() ? html : FindFileNoCase(html, folderBelow);
    // A folder (or a link) that already exists may lead elsewhere: the target must stay in html.
    if (!IsInside(DeepestExisting(folder), root)) {
        out.Outside = true;
        return;
    }
    out.Target = FindFileNoCase(folder, name);
    out.Existed = QFileInfo::exists(out.Target);
    if (!QDir().mkpath(folder) || !IsInside(QFileInfo(folder).canonicalFilePath(), root)) {
        out.Error = kPathNotFound;
        return;
    }
    out.Error = WriteFileAtomic(out.Target, content);
}

}  // namespace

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
