/*
 * Builds the operator's texts for failed file operations and caught errors, and turns an ERROR
 * line in a transceiver reply into a queued message box. Every user text goes through MlText by
 * string id with an English fallback. GetFileErrorText is the base that WriteFailureAdvice and
 * WithFileErrorText build on.
 */
#include "foundation/Definitions.h"
#include "foundation/ErrorHandling.h"

#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "platform/FileError.h"

namespace tidepost {

QString GetFileErrorText(const Foundation& f, int errorNumber, const QString& fileName) {
    switch (errorNumber) {
    case kErrDiskFull:
        // The three parts are joined with CR LF, with the file name quoted in the first.
        return MlText(f, 2807, "Could not save the file '") + fileName + "'." + kCrLf +
               MlText(f, 2808, "Message not saved due to very low disk space. Information was lost. ") + kCrLf +
               MlText(f, 2809, "Please provide more space on the disk drive immediately by removing unused files.");
    // These three numbers share one text about write access to the directory and the file.
    case kErrPermissionDenied:
    case kErrPathFileAccess:
    case kErrPathNotFound:
        return MlText(f, 2810, "Could not open the file '") + fileName + "'." + kCrLf +
               MlText(f, 2811,
                      "Please make sure you have write access to this directory and file, and that the file is "
                      "not opened by another process.");
    // An empty text here leaves WithFileErrorText ending in a bare CR LF.
    default: return {};
    }
}

QString WriteFailureAdvice(const Foundation& f, const FileError& e, const QString& fileName) {
    // Checked before the file name, so a full disk gets its advice even when no name is known.
    if (e.number == kErrDiskFull)
        return MlText(f, 2809, "Please provide more space on the disk drive immediately by removing unused files.");
    // The other texts name the file: without one (no folder was ever named) they would say nothing.
    if (fileName.isEmpty()) return {};
    if (IsReadOnlyFileSystem(e))
        return FormatMlString(MlText(f, 4240,
                                     "'%0' is on a read-only file system: nothing can be written there until it is "
                                     "writable again. A system may make a disk read-only after a disk error."),
                              {fileName});
    // Empty for any number GetFileErrorText does not handle.
    return GetFileErrorText(f, e.number, fileName);
}

bool ShowReplyError(Foundation& f, const QString& reply, const QString& title, const QString& text) {
    // Every line end the transceiver uses (LF, CR LF, CR CR LF) ends in LF; a refusal must not
    // pass unseen because the unit ends its lines differently.
    const qsizetype at = reply.indexOf(QStringLiteral("\nERROR"));
    if (at < 0) return false;
    // Skips the LF so that the line starts at ERROR. Example: "OK\r\nERROR 5\r\n" matches at 3, so
    // from is 4, and the scan stops at the CR at 11, giving "ERROR 5".
    const qsizetype from = at + 1;
    qsizetype end = from;
    while (end < reply.size() && reply[end] != '\r' && reply[end] != '\n') ++end;
    // A reply cut off after the ERROR line still shows the whole line.
    const QString errorLine = reply.mid(from, end - from);
    QueueMessageBox(f, errorLine + kCrLf + kCrLf + text, title + " Error");
    return true;
}

QString FormatErrorText(const Foundation& f, int stringId, const QString& english, int number,
                        const QString& description) {
    return FormatMlString(MlText(f, stringId, english), {number, description});
}

QString ComposeErrorText(const QString& procedure, int number, const QString& description) {
    // Example: procedure "Main.Save", number 5 and description "Access denied" give "(Main.Save)
    // Error '5': Access denied."
    return "(" + procedure + ") Error '" + QString::number(number) + "': " + description + ".";
}

QString WithFileErrorText(const Foundation& f, const QString& errorText, int number, const QString& fileName) {
    return errorText + kCrLf + GetFileErrorText(f, number, fileName);
}

QString ErrorTitle(int number) { return "Error " + QString::number(number); }

// Unlike ErrorTitle, no space is put between the string-table word and the number.
QString MlErrorTitle(const Foundation& f, int number) { return MlText(f, 2546, "Error") + QString::number(number); }

}  // namespace tidepost
