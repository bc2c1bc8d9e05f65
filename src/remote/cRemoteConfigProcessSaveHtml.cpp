#include <QRegularExpression>

#include "foundation/ControlCharacters.h"
#include "foundation/Foundation.h"
#include "platform/FileLookup.h"
#include "remote/HtmlPageFiles.h"
#include "remote/cRemoteConfigProcess.h"

namespace tidepost {

namespace {

const QString kIllegal = QStringLiteral("/:*?<>|\"");
const QString kAllowedExtensions = QStringLiteral(".bmp.css.gif.htm.html.jpeg.jpg.js.xml.");

bool HasIllegalCharacter(const QString& text) {
    for (QChar c : text)
        if (kIllegal.contains(c) || IsControlCharacter(c)) return true;
    return false;
}

// A path piece that would climb out of its folder or stand for it.
bool HasDotPiece(const QString& path) {
    for (const QString& piece : path.split(u'\\'))
        if (piece == QLatin1String(".") || piece == QLatin1String("..")) return true;
    return false;
}

}  // namespace

void cRemoteConfigProcess::ProcessSAVEHTML(const QString& fileName, Done done) {
    const QString command = QStringLiteral("SAVEHTML");
    QString path, name = fileName;
    const qsizetype cut = fileName.lastIndexOf(u'\\');
    if (cut >= 0) {
        path = fileName.left(cut + 1).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        if (path.startsWith(u'\\')) path.remove(0, 1);
        name = fileName.mid(cut + 1);
    }
    if (name.isEmpty()) {
        Log(command + ":Error: filename is empty.");
        return done(false);
    }
    if (HasIllegalCharacter(name)) {
        Log(command + ":Error: illegal character(s) in filename (" + name + ")");
        return done(false);
    }
    const QString pathLine = command + ":Error: illegal character(s) in file path (" + path + ")";
    if (HasIllegalCharacter(path) || HasDotPiece(path)) {
        Log(pathLine);
        return done(false);
    }
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) {
        name += QStringLiteral(".htm");
        Log(command + ":Filename has no extension. Default extension .htm added");
    }
    const QString extension = name.mid(name.lastIndexOf(u'.'));
    if (!kAllowedExtensions.contains(extension + u'.')) {
        Log(command + ":Error: file extension (" + extension + ") not allowed");
        return done(false);
    }

    if (m_f.gConfiguration.DataPath.isEmpty())
        return done(LogFailure(command, {kErrPathNotFound, QStringLiteral("Path not found")},
                               ":File '" + name + "' might not have been saved"));
    // The folder is looked at, and the page written, by the pages' owner on the data disk's writer;
    // what it found and did is logged when it comes, and the command's result follows that.
    HtmlPageFiles(m_f).Save(NormalizeSeparators(path).remove(QRegularExpression(QStringLiteral("/+$"))), name,
                            m_f.Os.Codec.Encode(Payload), command, pathLine, m_logFile, WhileAlive(std::move(done)));
}

}  // namespace tidepost
