/*
 * Runs the set-up dialog for a new reporting program. FillDnidProgramForm resets the dialog to
 * default times, picks the program to set up and files each line of a "st -d" listing under its
 * ocean. PrepareNewProgram ticks "Immediately". SaveNewProgram turns the dialog's choices into
 * commands for the transceiver. SaveNewProgram always asks the programs dialog for its list again
 * and then unloads the set-up dialog, so the next New starts from a fresh load.
 */
#include "reporting/ui/NewProgramSetup.h"

#include <QCheckBox>
#include <QComboBox>

#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "link/CommandQueue.h"
#include "link/ILinkWindow.h"
#include "link/Link.h"
#include "reporting/DnidProgramSetup.h"
#include "reporting/ui/DNIDPUProgramForm.h"
#include "reporting/ui/PUReportingActions.h"
#include "reporting/ui/PUReportingForm.h"
#include "reporting/ui/ReportingUi.h"

namespace tidepost {

void FillDnidProgramForm(ReportingUi& ui, const QString& block) {
    DNIDPUProgramForm& form = ui.DNIDPUProgramForms.get();
    // The ocean lists are emptied first, so a second listing replaces the entries instead of
    // adding to them.
    for (int ocean = 0; ocean < 4; ++ocean) form.OceanList(ocean)->clear();
    form.StartHour->setEditText("00");
    form.StartMinute->setEditText("00");
    form.IntervalHour->setEditText("01");
    form.IntervalMinute->setEditText("00");
    if (ui.F.gSession.MesConnected()) {
        // The lowest closed program, whichever New was pressed.
        int program = -1;
        if (const PUReportingForm* programs = ui.PUReportingForms.loaded()) {
            for (int i = PUReportingForm::kPrograms - 1; i >= 0; --i)
                if (programs->TypeCode(i) == QLatin1String("1")) program = i;
        }
        form.SetProgram(program);
    }
    for (const QString& line : DnidProgramLines(block, ui.L.Dialogue.EchoTerminator)) {
        DnidProgramItem item;
        // Lines that ReadDnidProgramLine does not accept are skipped and add no entry.
        if (ReadDnidProgramLine(line, item)) form.OceanList(item.Ocean)->addItem(item.Text, item.Entry);
    }
    form.SetData();
}

void PrepareNewProgram(ReportingUi& ui) {
    DNIDPUProgramForm& form = ui.DNIDPUProgramForms.get();
    form.StartCheck->setChecked(true);
    form.StartHour->setEnabled(false);
    form.StartMinute->setEnabled(false);
}

void SaveNewProgram(ReportingUi& ui) {
    DNIDPUProgramForm* form = ui.DNIDPUProgramForms.loaded();
    if (!form) return;
    // The link window may be absent; each please-wait call checks it first.
    ILinkWindow* window = ui.L.Windows.Window;
    if (ui.F.gSession.MesConnected()) {
        if (window) {
            window->ShowPleaseWait(MlText(ui.F, 2634, "Saving PU Settings in Modem."));
        }
        NewProgramSetup setup;
        setup.Program = form->ProgramIndex;
        for (int ocean = 0; ocean < 4; ++ocean) setup.Entries[ocean] = form->ChosenEntry(ocean);
        setup.StartHour = form->StartHour->currentText();
        setup.StartMinute = form->StartMinute->currentText();
        setup.IntervalHour = form->IntervalHour->currentText();
        setup.IntervalMinute = form->IntervalMinute->currentText();
        setup.Immediately = form->StartCheck->isChecked();
        const QStringList commands = NewProgramCommands(setup);
        // Only when there are commands are the time boxes rewritten with the setup's strings as
        // they stand after NewProgramCommands. An empty list queues nothing and leaves the boxes
        // as typed.
        if (!commands.isEmpty()) {
            form->StartHour->setEditText(setup.StartHour);
            form->StartMinute->setEditText(setup.StartMinute);
            form->IntervalHour->setEditText(setup.IntervalHour);
            form->IntervalMinute->setEditText(setup.IntervalMinute);
        }
        for (const QString& command : commands) QueueCommand(ui.L, command, true, false);
        // The please-wait window is hidden only if it is still showing.
        if (window && window->IsPleaseWaitVisible()) window->HidePleaseWait();
    }
    // Reached with or without the transceiver. The list is asked for, or the dialog shown offline,
    // before the set-up dialog goes.
    OpenPUReporting(ui);
    ui.DNIDPUProgramForms.unload();
}

}  // namespace tidepost
