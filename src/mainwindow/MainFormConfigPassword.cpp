/*
 * Runs one configuration action by code through the dialog interfaces held in Dialogs. Nothing
 * happens when the needed interface is null or when the code has no case, such as 6, 8 to 12, or
 * any other value not listed. Code 3 calls OpenTerminalMode(false) directly and needs no
 * interface.
 */
#include "config/ui/IConfigDialogs.h"
#include "egc/ui/IEgcDialogs.h"
#include "mainwindow/MainForm.h"
#include "reporting/ui/IReportingDialogs.h"

namespace tidepost {

void MainForm::RunConfigPasswordAction(qint32 code) {
    IConfigDialogs* config = Dialogs.Config;
    IEgcDialogs* egc = Dialogs.Egc;
    IReportingDialogs* reporting = Dialogs.Reporting;
    switch (code) {
    case 0: if (egc) egc->OpenEGCSetup(); break;
    case 1: if (config) config->OpenRoutingSetup(); break;
    case 2: if (reporting) reporting->OpenDnidList(); break;
    case 3: OpenTerminalMode(false); break;
    case 4: if (config) config->OpenEMailServices(); break;
    case 5: if (config) config->ShowMobileNoChangeForm(); break;
    case 7: if (reporting) reporting->OpenPUReporting(); break;
    case 13: if (egc) egc->OpenEnidList(); break;
    default: break;
    }
}

}  // namespace tidepost
