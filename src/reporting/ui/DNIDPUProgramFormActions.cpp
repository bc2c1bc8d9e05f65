// How the set-up of a new program is filled, made ready and saved; its layout is in
// DNIDPUProgramForm.cpp.
#include "reporting/ui/DNIDPUProgramForm.h"

#include <QCheckBox>
#include <QComboBox>

#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "link/CommandQueue.h"
#include "link/ILinkWindow.h"
#include "link/Link.h"
#include "reporting/DnidProgramSetup.h"
#include "reporting/ui/IReportingDialogs.h"
#include "reporting/ui/IReportingForms.h"
#include "reporting/ui/PUReportingForm.h"
#include "reporting/ui/ReportingUiContext.h"

namespace tidepost {

void DNIDPUProgramForm::FillFromListing(const QString& block, const PUReportingForm* programs) {
    // Refills the dialog from a listing: the old items are cleared, the times go back to a 00:00
    // start and a 01:00 interval, and a program is chosen only while connected, so offline the
    // previous ProgramIndex is kept.
    for (int ocean = 0; ocean < 4; ++ocean) OceanList(ocean)->clear();
    StartHour->setEditText("00");
    StartMinute->setEditText("00");
    IntervalHour->setEditText("01");
    IntervalMinute->setEditText("00");
    if (m_ctx.F.gSession.MesConnected()) {
        // The lowest closed program, whichever New was pressed.
        int program = -1;
        if (programs) {
            // The scan runs from the last program down and each match overwrites program, so the
            // lowest index with type code "1" wins: with matches at 1 and 3, program ends as 1.
            // With no match or no programs dialog it stays -1.
            for (int i = PUReportingForm::kPrograms - 1; i >= 0; --i)
                if (programs->TypeCode(i) == QLatin1String("1")) program = i;
        }
        SetProgram(program);
    }
    for (const QString& line : DnidProgramLines(block, m_ctx.L.Dialogue.EchoTerminator)) {
        DnidProgramItem item;
        // Lines that ReadDnidProgramLine cannot read are skipped. Each line it reads adds its text
        // to its ocean's list, with the entry as item data for ChosenEntry.
        if (ReadDnidProgramLine(line, item)) OceanList(item.Ocean)->addItem(item.Text, item.Entry);
    }
    // Run after the fill, so the placeholders match the new item counts.
    SetData();
}

void DNIDPUProgramForm::PrepareNewProgram() {
    StartCheck->setChecked(true);
    // setChecked emits toggled only on a change, so the start boxes are disabled explicitly in
    // case the box was already ticked.
    StartHour->setEnabled(false);
    StartMinute->setEnabled(false);
}

void DNIDPUProgramForm::SaveNewProgram() {
    ILinkWindow* window = m_ctx.L.Windows.Window;
    // Offline, no command is built or sent, but the programs dialog is still reopened and this one
    // unloaded.
    if (m_ctx.F.gSession.MesConnected()) {
        if (window) {
            window->ShowPleaseWait(MlText(m_ctx.F, 2634, "Saving PU Settings in Modem."));
        }
        NewProgramSetup setup;
        setup.Program = ProgramIndex;
        for (int ocean = 0; ocean < 4; ++ocean) setup.Entries[ocean] = ChosenEntry(ocean);
        setup.StartHour = StartHour->currentText();
        setup.StartMinute = StartMinute->currentText();
        setup.IntervalHour = IntervalHour->currentText();
        setup.IntervalMinute = IntervalMinute->currentText();
        setup.Immediately = StartCheck->isChecked();
        const QStringList commands = NewProgramCommands(setup);
        // The setup's time texts are written back to the boxes only when commands were built.
        if (!commands.isEmpty()) {
            StartHour->setEditText(setup.StartHour);
            StartMinute->setEditText(setup.StartMinute);
            IntervalHour->setEditText(setup.IntervalHour);
            IntervalMinute->setEditText(setup.IntervalMinute);
        }
        // Each command is queued separately, in the order NewProgramCommands returned them.
        for (const QString& command : commands) QueueCommand(m_ctx.L, command, true, false);
        if (window && window->IsPleaseWaitVisible()) window->HidePleaseWait();
    }
    // The programs dialog is reopened before this one is unloaded, which is the last step.
    m_ctx.Dialogs.OpenPUReporting();
    m_ctx.Forms.Unload(ReportingForm::NewProgram);
}

}  // namespace tidepost
