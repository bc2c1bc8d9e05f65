#pragma once
#include "reporting/Reporting.h"

namespace tidepost {

class IReportingDialogs;
class IReportingForms;

// What the reporting area's windows are built with, so that any of them can be made without the
// others: the area's state, the foundation and the link they use in many parts, the programs
// dialog they open again, and the way each lets itself go. ReportingUi makes it before its windows
// and implements both interfaces; a test can make one over fakes of them.
struct ReportingUiContext {
    ReportingUiContext(Reporting& r, IReportingDialogs& dialogs, IReportingForms& forms)
        : R(r), F(r.F), L(r.L), Dialogs(dialogs), Forms(forms) {}

    // The area's state: the DNID store and who gets the next DNID list.
    Reporting& R;
    // The strings, the session, the settings and the boxes; the command queue, the requests and
    // the main window's busy windows.
    Foundation& F;
    Link& L;
    // The programs dialog, opened again after a program changed or was set up.
    IReportingDialogs& Dialogs;
    // Each window lets itself go through it.
    IReportingForms& Forms;
};

}  // namespace tidepost
