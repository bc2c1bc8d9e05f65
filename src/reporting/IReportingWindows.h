#pragma once
#include <QString>

namespace tidepost {

struct MessageReportingDestinations;
struct MessageReportingReply;
struct ProgramList;

// The reporting area's windows as its reply handlers reach them. The desktop side provides them
// and plugs them into the area when it is made (Reporting::Windows); without it the replies are
// read, the busy window is closed as it would be, and nothing is shown.
class IReportingWindows {
public:
    virtual ~IReportingWindows() = default;

    // The programs dialog, loaded when it is not and emptied; a list with its header fills it.
    virtual void FillProgramList(const ProgramList& list) = 0;
    virtual void ShowProgramList() = 0;

    // The status viewer of one program, loaded when it is not.
    virtual void SetProgramStatusTitle(const QString& title) = 0;
    virtual void ShowProgramStatus(const QString& text) = 0;

    // The DNID list dialog, from the DNID store.
    virtual void ShowDnidList() = 0;
    // The set-up of a new reporting program, loaded when it is not and filled from the listing of
    // a "st -d" reply for the lowest closed program of the programs dialog.
    virtual void FillNewProgramSetup(const QString& block) = 0;
    virtual void ShowNewProgramSetup() = 0;

    // The notice for a transceiver without message reporting.
    virtual void ShowNoMessageReporting() = 0;
    // The message reporting dialog, loaded when it is not, with the rows the reply gave.
    virtual void FillMessageReporting(const MessageReportingReply& read) = 0;
    // The destinations offered and the one chosen, and the dialog shown.
    virtual void ShowMessageReporting(const MessageReportingDestinations& destinations) = 0;
};

}  // namespace tidepost
