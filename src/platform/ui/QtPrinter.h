#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <deque>
#include <map>
#include <memory>

#include "platform/CapturedCommand.h"
#include "platform/IPrinter.h"
#include "platform/ProgramSearch.h"

namespace tidepost {

// The system's print system (CUPS) through its client commands, so that a print system that does
// not answer holds up nothing and one that refuses a job says why. A job is drawn as PDF at once
// (TextPdf) and handed to "lp" on its standard input; jobs go one after the other, in the order
// given. A job counts as printed when lp has put it in the print system's queue; lp's own words
// are the reason when it has not. The printers are named by "lpstat -e", and the print dialog is
// shown only when that has answered. A command that does not answer within AnswerLimitMs is
// ended and counts as failed. The commands are looked for when this is made (at the program's
// start), and again only when PATH changes.
class QtPrinter : public QObject, public IPrinter {
public:
    QtPrinter() { m_programs.Prepare({"lp", "lpstat"}); }
    ~QtPrinter() override;
    void Print(const PrintSetup& setup, const QStringList& lines, Printed printed) override;
    // QPrintDialog with the printer, copies, orientation, duplex mode and printing to a PDF file.
    void ChoosePrinter(QWidget* owner, int flags, const PrintSetup& preset, Chosen chosen) override;

    // True when no job or printer question waits for the print system.
    bool Idle() const { return m_jobs.empty() && m_listings.empty(); }
    int AnswerLimitMs = 60'000;

private:
    struct Job {
        PrintSetup Setup;
        QByteArray Pdf;
        Printed Done;
    };
    struct Listing {
        std::unique_ptr<CapturedCommand> Command;
        QPointer<QWidget> Owner;
        bool HadOwner = false;
        int Flags = 0;
        PrintSetup Preset;
        Chosen Done;
    };
    void StartNextJob();
    void JobEnded();
    void ListingEnded(int id);
    // Runs `answer` from the event loop, after the current call and signal have returned.
    void Later(std::function<void()> answer);
    PrinterError Failure(const CapturedCommand& command, const QString& program) const;

    // The first job runs while m_running is set; the others wait their turn.
    std::deque<Job> m_jobs;
    std::unique_ptr<CapturedCommand> m_running;
    std::map<int, Listing> m_listings;
    int m_lastListing = 0;
    ProgramSearch m_programs;
};

}  // namespace tidepost
