#pragma once
#include <QString>

namespace tidepost {

struct ReportingUi;

// The listing of a "st -d" reply asked for by a New button: fills the set-up dialog (loading it
// when needed) for the lowest closed program of the programs dialog.
void FillDnidProgramForm(ReportingUi& ui, const QString& block);

// What "&Position reporting..." does first: loads the set-up dialog without showing it, with
// "Immediately" ticked and the start boxes disabled.
void PrepareNewProgram(ReportingUi& ui);

// OK of the set-up dialog: with the transceiver answering, the commands of NewProgramCommands
// under the please-wait window; either way the programs dialog asks for the list again, and the
// set-up dialog closes.
void SaveNewProgram(ReportingUi& ui);

}  // namespace tidepost
