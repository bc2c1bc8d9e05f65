#include "link/CommonDialogs.h"

#include <cmath>
#include <optional>

#include "foundation/FileDialogStart.h"
#include "foundation/FileErrorBox.h"
#include "foundation/IniFile.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/SettingKeys.h"
#include "foundation/UsefullRoutines.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "platform/AtomicFile.h"
#include "platform/IFileDialogs.h"
#include "platform/IPrinter.h"

namespace tidepost {

namespace {

// A failure of the print path; it ends PrintText with the one "might not have been printed" text.
struct PrintFailed {};

// A number as the settings dialog or a hand-edited settings file may hold it.
std::optional<double> Number(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// An unreadable UseMesPrinter fails the print rather than guess the printer.
bool UseMesPrinter(Foundation& f) {
    const std::optional<bool> value = TruthValue(ReadSetting(f, kUseMesPrinter));
    if (!value) throw PrintFailed{};
    return *value;
}

// A printer setting held to its range as a whole number; a text that is no number gives the
// default. Only digits reach the transceiver's command line.
QString Limited(Foundation& f, const SettingKey& key, int low, int high) {
    const std::optional<double> n = Number(ReadSetting(f, key));
    if (!n) return QString::fromLatin1(key.Default);
    const double whole = std::round(*n);
    if (whole < low) return QString::number(low);
    if (whole > high) return QString::number(high);
    return QString::number(static_cast<int>(whole));
}

// A margin as a count of lines or blanks; a negative, huge or non-numeric setting fails the print.
int Margin(Foundation& f, const SettingKey& key) {
    const std::optional<double> n = Number(ReadSetting(f, key));
    if (!n) throw PrintFailed{};
    const double whole = std::round(*n);
    if (whole < 0 || whole > 999) throw PrintFailed{};
    return static_cast<int>(whole);
}

bool UploadOfPrintFileWaits(const Link& link) {
    const QString upload = QStringLiteral("tr ") + kTransceiverPrintFile;
    if (IsCommandQueued(link, upload)) return true;
    // Its line has gone out and the engine waits for the echo to stream the text it holds.
    return link.Transfer.RawTransferMode && link.Dialogue.DialogueState != 0;
}

void PrintOnTransceiver(Link& link, const QString& text) {
    Foundation& f = link.F;
    const QString pageLines = Limited(f, kPageLines, 1, 99);
    const QString lineWidth = Limited(f, kLineWidth, 10, 99);
    const QString wrapMargin = Limited(f, kWrapMargin, 0, 9);
    // The one streamed text is taken by the first upload of the print file: a second print while
    // that upload waits would send the wrong text under the first one's length.
    if (UploadOfPrintFileWaits(link)) throw PrintFailed{};

    const QString count = " " + QString::number(text.size());
    const QString file = kTransceiverPrintFile;
    const QString transfer = "tr " + file + " -b" + count + "\r\n" + "print " + file + " -d";
    const bool configure = !link.Transceiver.MesPrinterConfigured;
    const QString batch =
        configure ? MesPrinterSetUp(pageLines, lineWidth, wrapMargin) + "\r\nst -w\r\n" + transfer + "\r\n" : transfer;
    if (!QueueCommand(link, batch, false, true)) throw PrintFailed{};
    link.Transfer.RawTransferText = text;
    link.Transfer.RawTransferMode = true;
    if (configure) link.Transceiver.MesPrinterConfigured = true;
}

// The text as printed: one empty line, the top margin's empty lines, then every line of the text
// after the left margin's blanks.
QStringList PcPrintLines(const QString& text, int topMargin, int leftMargin) {
    QStringList lines(1 + topMargin, QString());
    const QString indent(leftMargin, QLatin1Char(' '));
    QString body = text;
    body.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& line : body.split(QLatin1Char('\n'))) lines.append(indent + line);
    return lines;
}

void TellNoPrinter(Foundation& f) {
    QueueMessageBox(f, MlText(f, 2798, "No PC printers available. Please add printer in Windows printer settings."),
                    "Info", 0);
}

void TellPrintFailed(Foundation& f) {
    QueueMessageBox(f, MlText(f, 2799, "Error occurred when printing. The text might not have been printed"),
                    MlText(f, 2544, "Error"), 0);
}

void PrintOnChosenPrinter(Link& link, const PrintSetup& setup, const QString& text) {
    Foundation& f = link.F;
    link.CurrentPrinter = setup;
    int topMargin = 0;
    int leftMargin = 0;
    try {
        topMargin = Margin(f, kPCPrnTopMargin);
        leftMargin = Margin(f, kPCPrnLeftMargin);
    } catch (const PrintFailed&) {
        TellPrintFailed(f);
        return;
    }
    f.Os.Printer->Print(setup, PcPrintLines(text, topMargin, leftMargin), [&f](const PrinterError& e) {
        if (e) TellPrintFailed(f);
    });
}

// The printers are asked for and the dialog shown without holding up the dialogue with the
// transceiver; the print goes on when the print system has answered.
void PrintOnPc(Link& link, QWidget* ownerForm, const QString& text, int flags) {
    Foundation& f = link.F;
    if (f.Os.Printer == nullptr) {
        TellNoPrinter(f);
        return;
    }
    f.Os.Printer->ChoosePrinter(ownerForm, flags, link.CurrentPrinter, [&link, text](const PrinterChoice& choice) {
        Foundation& f = link.F;
        switch (choice.outcome) {
        case PrinterChoice::Chosen:
            PrintOnChosenPrinter(link, choice.Setup, text);
            return;
        case PrinterChoice::NoPrinter:
            TellNoPrinter(f);
            return;
        case PrinterChoice::Failed:
            TellPrintFailed(f);
            return;
        case PrinterChoice::Cancelled:
            return;
        }
    });
}

// Written by the foundation's writer: the chosen folder may be the data folder's, on a disk that
// does not answer. The folder becomes the saved-files folder once the file is there.
void WriteChosenFile(Foundation& f, const QString& path, const QString& text) {
    if (path.isEmpty()) return;
    f.Writes.Write(
        path, [path, content = f.Os.Codec.Encode(text)] { return WriteFileAtomic(path, content); },
        [&f, path](const FileError& e) {
            if (e.number == kErrDiskFull) {
                QueueMessageBox(f,
                                MlText(f, 2797, "(CommonDialogs.SaveToFile) Error: Not enough disk space.") + "\r\n" +
                                    MlText(f, 2796, "Due to this error, the text can not be saved."),
                                MlText(f, 2544, "Error"), 0);
                return;
            }
            if (e) {
                QueueFileErrorBox(f, "CommonDialogs.SaveToFile", e, path);
                return;
            }
            f.gSavedFilesDir = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
            SetIniValue(f, "[Saved files]", f.gSavedFilesDir, true);
        });
}

}  // namespace

QString MesPrinterSetUp(const QString& pageLines, const QString& lineWidth, const QString& wrapMargin) {
    return "se -z PRINTER=YES\r\nst -w\r\nse -z FFEED=NO\r\nst -w\r\nse -z PLINES=" + pageLines +
           "\r\nst -w\r\nse -z PRTYPEMAX=" + lineWidth + "\r\nst -w\r\nse -z PRTYPEREM=" + wrapMargin;
}

void SaveToFile(Link& link, QWidget* ownerForm, QObject* receiver, const QString& text,
                const QString& defaultFileName, const QString& dialogTitle, QString& initialFolder) {
    Foundation& f = link.F;
    if (initialFolder.isEmpty()) initialFolder = f.gSavedFilesDir;
    if (f.Os.Files == nullptr) return;
    SaveFileRequest request;
    request.Title = dialogTitle;
    request.FileName = defaultFileName;
    request.DefaultSuffix = "txt";
    request.Filters = {AllFilesFilter(f)};
    f.DialogStarts.Ask(initialFolder, receiver, [&f, ownerForm, request, text](const DialogStart& start) mutable {
        request.Folder = start.Folder;
        request.Note = start.Note;
        if (f.Os.Files) WriteChosenFile(f, f.Os.Files->GetSaveFileName(ownerForm, request), text);
    });
}

void PrintText(Link& link, QWidget* ownerForm, const QString& text, int flags) {
    Foundation& f = link.F;
    try {
        bool useTransceiver = UseMesPrinter(f);
        const int product = f.gSession.ProductType();
        if (product == 4 || product == 5) useTransceiver = false;
        if (useTransceiver)
            PrintOnTransceiver(link, text);
        else
            PrintOnPc(link, ownerForm, text, flags);
    } catch (const PrintFailed&) {
        TellPrintFailed(f);
    }
}

}  // namespace tidepost
