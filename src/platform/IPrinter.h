#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace tidepost {

// The classic run-time number of a failed print job.
inline constexpr int kErrPrinter = 482;

// What became of a print job; number 0 when the print system took it.
struct PrinterError {
    int number = 0;
    QString description;
    explicit operator bool() const { return number != 0; }
};

// What the user chose in the print dialog, and what a job is printed with.
struct PrintSetup {
    QString PrinterName;  // "": the system's default printer
    int Copies = 1;
    bool Landscape = false;
    // 0 one-sided, 1 long edge, 2 short edge
    int Duplex = 0;
    // Not "": the dialog's "print to file" was chosen, and the document is written there as PDF.
    QString OutputFile{};
};

// The answer of the printer choice: the print system's printers, then the print dialog.
struct PrinterChoice {
    enum Outcome {
        Chosen,     // Setup holds what the user chose
        Cancelled,  // the dialog was cancelled, or its owner window has gone meanwhile
        NoPrinter,  // the system knows no printer; no dialog was shown
        Failed,     // the print system could not say (Error); no dialog was shown
    };
    Outcome outcome = Cancelled;
    PrintSetup Setup;
    PrinterError Error;
};

// The PC's printers. Nothing here waits for the print system: a call hands its work over and
// returns, and the answer comes on the window thread, at once or later. A print system that does
// not answer within a bounded time counts as having failed.
class IPrinter {
public:
    using Printed = std::function<void(const PrinterError&)>;
    using Chosen = std::function<void(const PrinterChoice&)>;
    virtual ~IPrinter() = default;
    // Hands the lines, in order, as one document to the print system, for the printer and with the
    // settings of `setup`. `printed` is told once what became of the job: number 0 once the print
    // system has taken it (it never waits for the printer itself), else why it did not.
    virtual void Print(const PrintSetup& setup, const QStringList& lines, Printed printed) = 0;
    // Asks the print system for its printers and, when it knows some and `owner` (when given) is
    // still there, shows the system's print dialog owned by `owner` and pre-set from `preset`.
    // `flags` are the caller's dialog options (0: the usual ones). `chosen` is told once.
    virtual void ChoosePrinter(QWidget* owner, int flags, const PrintSetup& preset, Chosen chosen) = 0;
};

}  // namespace tidepost
