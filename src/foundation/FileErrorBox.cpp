/*
 * Shows or queues the error box for a failed file operation. Every overload first builds the same
 * request through FileErrorRequest: the composed error text followed by the file-error text for
 * the number, an "Error <number>" title and one OK button. ShowFileErrorBox shows it through the
 * platform's boxes unless a timer tick is running, and QueueFileErrorBox always queues it.
 */
#include "foundation/FileErrorBox.h"

#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/TimerTick.h"

namespace tidepost {

namespace {
MessageBoxRequest FileErrorRequest(Foundation& f, const QString& routine, int errorNumber,
                                   const QString& description, const QString& fileName) {
    MessageBoxRequest box;
    box.text = WithFileErrorText(f, ComposeErrorText(routine, errorNumber, description), errorNumber,
                                 fileName.isEmpty() ? QStringLiteral("<Unknown file name>") : fileName);
    box.title = ErrorTitle(errorNumber);
    box.buttons = MsgButtons::Ok;
    return box;
}
}  // namespace

void ShowFileErrorBox(Foundation& f, const QString& routine, int errorNumber, const QString& description,
                      const QString& fileName) {
    ShowFileErrorBox(f, FileErrorRequest(f, routine, errorNumber, description, fileName));
}

void ShowFileErrorBox(Foundation& f, const MessageBoxRequest& box, QWidget* owner) {
    // Only the text and the title go to the queue, so the owner and the buttons are dropped there.
    // With no box service set, nothing is shown at all.
    if (InTimerTick(f)) QueueMessageBox(f, box.text, box.title);
    else if (f.Os.Boxes) f.Os.Boxes->Show(box, owner);
}

void ShowFileErrorBox(Foundation& f, const QString& routine, const FileError& error, const QString& fileName,
                      QWidget* owner) {
    ShowFileErrorBox(f, FileErrorRequest(f, routine, error.number, error.description, fileName), owner);
}

void QueueFileErrorBox(Foundation& f, const QString& routine, const FileError& error, const QString& fileName) {
    const MessageBoxRequest box = FileErrorRequest(f, routine, error.number, error.description, fileName);
    QueueMessageBox(f, box.text, box.title);
}

}  // namespace tidepost
