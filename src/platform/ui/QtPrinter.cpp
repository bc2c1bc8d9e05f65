/*
 * Prints lines of text by making them into a PDF with TextPdf, then either writing it atomically
 * to a chosen file or handing it to the lp command. lp jobs wait in m_jobs and run one at a time:
 * each CapturedCommand's end starts the next. Choosing a printer first runs lpstat -e, and the
 * QPrintDialog opens only when that lists a printer. Every answer reaches the caller through
 * Later, queued on the event loop, never inside the Print or ChoosePrinter call itself.
 */
#include "platform/ui/QtPrinter.h"

#include <QMetaObject>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>

#include "platform/AtomicFile.h"
#include "platform/CapturedCommand.h"
#include "platform/ui/TextPdf.h"

namespace tidepost {

namespace {

const QString kPrinterError = QStringLiteral("Printer error");

PrinterError PrinterFailed(const QString& reason = {}) {
    // An empty reason gives "Printer error" alone; any other reason gives "Printer error: "
    // followed by the reason.
    return {kErrPrinter, reason.isEmpty() ? kPrinterError : kPrinterError + ": " + reason};
}

// What a print command said on failure, as one line without its own name and full stop:
// "/usr/bin/lp: Error - Destination "Office" is not accepting jobs." gives the words from
// "Destination".
QString Reason(const QString& written, const QString& program) {
    // Matches the program's name at the start of a line, with or without a folder path before it,
    // plus the colon and spaces after it; the name is escaped so that it matches literally.
    const QRegularExpression name("^(?:\\S*/)?" + QRegularExpression::escape(program) + ":\\s*");
    QStringList parts;
    for (QString line : written.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        line = line.trimmed().remove(name);
        // 8 is the length of "Error - ".
        if (line.startsWith(QLatin1String("Error - "))) line = line.mid(8);
        if (!line.isEmpty()) parts.append(line);
    }
    // The lines are joined with spaces, and every trailing full stop is then chopped, so "jobs."
    // ends as "jobs".
    QString reason = parts.join(QLatin1Char(' '));
    while (reason.endsWith(QLatin1Char('.'))) reason.chop(1);
    return reason;
}

QStringList LpArguments(const PrintSetup& setup) {
    QStringList args{QStringLiteral("-t"), QStringLiteral("Tidepost")};
    if (!setup.PrinterName.isEmpty()) {
        args << QStringLiteral("-d") << setup.PrinterName;
        // A printer chosen in the dialog prints as chosen there; the default printer of an
        // automatic print keeps its own settings.
        const char* sides = setup.Duplex == 1   ? "sides=two-sided-long-edge"
                            : setup.Duplex == 2 ? "sides=two-sided-short-edge"
                                                : "sides=one-sided";
        args << QStringLiteral("-o") << QString::fromLatin1(sides);
    }
    // A copy count of 0 or 1 adds no -n, so lp prints one copy.
    if (setup.Copies > 1) args << QStringLiteral("-n") << QString::number(setup.Copies);
    return args;
}

// QPrintDialog with what the caller had chosen last; false when cancelled.
bool ShowPrintDialog(QWidget* owner, int flags, PrintSetup& setup) {
    QPrinter printer(QPrinter::HighResolution);
    if (!setup.PrinterName.isEmpty()) printer.setPrinterName(setup.PrinterName);
    // std::max raises a copy count of 0 or less to 1.
    printer.setCopyCount(std::max(1, setup.Copies));
    printer.setPageOrientation(setup.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDuplex(setup.Duplex == 1   ? QPrinter::DuplexLongSide
                      : setup.Duplex == 2 ? QPrinter::DuplexShortSide
                                          : QPrinter::DuplexNone);
    QPrintDialog dialog(&printer, owner);
    (void)flags;  // every caller asks for the usual dialog
    if (dialog.exec() != QDialog::Accepted) return false;
    setup.PrinterName = printer.printerName();
    setup.Copies = printer.copyCount();
    setup.Landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    // Uses the same codes as LpArguments: 1 is long edge, 2 is short edge, and any other value is
    // one-sided.
    setup.Duplex = printer.duplex() == QPrinter::DuplexLongSide    ? 1
                   : printer.duplex() == QPrinter::DuplexShortSide ? 2
                                                                   : 0;
    // When PDF output is chosen, OutputFile is set, and Print then writes the file instead of
    // running lp; for any other output it is cleared.
    setup.OutputFile = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    return true;
}

}  // namespace

QtPrinter::~QtPrinter() {
    // Nobody is told any more; a command still running is stopped and collected by the event loop.
    m_listings.clear();
    m_running.reset();
    m_jobs.clear();
}

void QtPrinter::Later(std::function<void()> answer) {
    // Queued on this object, so an answer known at once still comes only after the current call
    // has returned.
    QMetaObject::invokeMethod(this, std::move(answer), Qt::QueuedConnection);
}

void QtPrinter::Print(const PrintSetup& setup, const QStringList& lines, Printed printed) {
    const QByteArray pdf = TextPdf(lines, setup.Landscape);
    if (pdf.isEmpty()) {
        Later([printed] { printed(PrinterFailed()); });
        return;
    }
    if (!setup.OutputFile.isEmpty()) {
        // A set FileError gives its description as the reason; an empty PrinterError means
        // success.
        const FileError e = WriteFileAtomic(setup.OutputFile, pdf);
        Later([printed, e] { printed(e ? PrinterFailed(e.description) : PrinterError{}); });
        return;
    }
    // The job waits behind any running job; StartNextJob returns at once while one is running.
    m_jobs.push_back(Job{setup, pdf, std::move(printed)});
    StartNextJob();
}

void QtPrinter::StartNextJob() {
    // m_running is set from a job's start until JobEnded resets it, so only one lp runs at a time.
    if (m_running || m_jobs.empty()) return;
    const Job& job = m_jobs.front();
    // The command's end goes through Later, so JobEnded runs outside the command's own callback.
    m_running = std::make_unique<CapturedCommand>(m_programs.FindOrName("lp"), LpArguments(job.Setup), AnswerLimitMs,
                                                  job.Pdf, [this] { Later([this] { JobEnded(); }); });
}

void QtPrinter::JobEnded() {
    if (!m_running || m_jobs.empty()) return;
    const PrinterError e = m_running->Succeeded() ? PrinterError{} : Failure(*m_running, QStringLiteral("lp"));
    // The callback is taken and the next job started before the callback runs, so a Print called
    // from within it simply queues behind that job.
    Printed done = std::move(m_jobs.front().Done);
    m_jobs.pop_front();
    m_running.reset();
    StartNextJob();
    done(e);
}

PrinterError QtPrinter::Failure(const CapturedCommand& command, const QString& program) const {
    if (command.LaunchFailed()) return PrinterFailed("the print command " + program + " could not be started");
    // Checked in order: not launched, timed out, then the command's own words. An AnswerLimitMs of
    // 2500 would read "2.5 s".
    if (command.TimedOut())
        return PrinterFailed("the print system did not answer within " + QString::number(AnswerLimitMs / 1000.0) +
                             " s");
    return PrinterFailed(Reason(command.Written(), program));
}

void QtPrinter::ChoosePrinter(QWidget* owner, int flags, const PrintSetup& preset, Chosen chosen) {
    // Each listing has its own id, so several can wait on lpstat at once and each answer finds its
    // own listing.
    const int id = ++m_lastListing;
    Listing& listing = m_listings[id];
    listing.Owner = owner;
    // Only an owner that was given and has since gone counts as cancelled; a call with no owner at
    // all goes on to the dialog.
    listing.HadOwner = owner != nullptr;
    listing.Flags = flags;
    listing.Preset = preset;
    listing.Done = std::move(chosen);
    listing.Command =
        std::make_unique<CapturedCommand>(m_programs.FindOrName("lpstat"), QStringList{QStringLiteral("-e")}, AnswerLimitMs,
                                          QByteArray(), [this, id] { Later([this, id] { ListingEnded(id); }); });
}

void QtPrinter::ListingEnded(int id) {
    const auto it = m_listings.find(id);
    if (it == m_listings.end()) return;
    // The listing is moved out and erased before Done runs, so a ChoosePrinter called from inside
    // Done starts a fresh listing. An id that the destructor has already cleared returns above.
    Listing listing = std::move(it->second);
    m_listings.erase(it);

    PrinterChoice choice;
    if (!listing.Command->Succeeded()) {
        choice.outcome = PrinterChoice::Failed;
        choice.Error = Failure(*listing.Command, QStringLiteral("lpstat"));
    } else if (listing.Command->Written().trimmed().isEmpty()) {
        choice.outcome = PrinterChoice::NoPrinter;
    } else if (listing.HadOwner && !listing.Owner) {
        choice.outcome = PrinterChoice::Cancelled;
    } else {
        listing.Command.reset();
        choice.Setup = listing.Preset;
        choice.outcome = ShowPrintDialog(listing.Owner, listing.Flags, choice.Setup) ? PrinterChoice::Chosen
                                                                                     : PrinterChoice::Cancelled;
    }
    listing.Done(choice);
}

}  // namespace tidepost
