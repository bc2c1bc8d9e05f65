#pragma once
#include <QString>

class QObject;
class QWidget;

namespace tidepost {

struct Link;

// The save and print services of every window that shows a text.

// Asks for a file with the save dialog (starting in initialFolder, or in the saved-files folder
// when that is empty, which the caller's variable then receives) and writes the text there as
// single-byte text, replacing the file in one step, on the foundation's writer. The dialog opens
// from the event loop once its folder was found answering (FileDialogStart.h): in the home folder,
// saying why, where it does not answer in time; only while `receiver` (the owner window) lives.
// Once the file is there its folder becomes the saved-files folder and goes into the settings
// file; a failure is queued as a box. Cancel writes nothing.
void SaveToFile(Link& link, QWidget* ownerForm, QObject* receiver, const QString& text,
                const QString& defaultFileName, const QString& dialogTitle, QString& initialFolder);

// The file the transceiver prints.
inline constexpr const char* kTransceiverPrintFile = "tideprnt.txt";

// The commands that set up the transceiver's printer: printing on, no form feed, and the page
// (lines, line width, wrap margin) as given.
QString MesPrinterSetUp(const QString& pageLines, const QString& lineWidth, const QString& wrapMargin);

// Prints the text on the transceiver's printer (uploaded as tideprnt.txt and printed by the
// transceiver, the printer settings sent first once per connection) when "UseMesPrinter" says so
// and the transceiver has one, else on a PC printer after the print dialog. The PC's print system
// is never waited for: the dialog follows when it has named its printers, and what became of the
// job is known later still. Failures are queued for the user; nothing leaves towards the caller.
void PrintText(Link& link, QWidget* ownerForm, const QString& text, int flags);

}  // namespace tidepost
