/*
 * Owns one loader per reporting dialog, each building its form with the shared Context. It also
 * registers itself in that context as the reporting windows and the position window. Replies and
 * buttons call its methods: fills write into a form taken with get(), show methods place a form
 * over the main window, and Unload lets one go. UpdatePosition and FillNewProgramSetup use
 * loaded(), so they touch only a dialog that is already there. OpenPUReporting and OpenDnidList
 * either queue the request for a list or, without a connection, show what is already held.
 */
#include "reporting/ui/ReportingUi.h"

#include <QLabel>
#include <QPushButton>

#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/ui/WindowOwner.h"
#include "foundation/ui/WindowPlacement.h"
#include "link/CommandQueue.h"
#include "link/ILinkWindow.h"
#include "link/Link.h"
#include "reporting/MessageReportingReply.h"
#include "reporting/ProgramListReply.h"
#include "reporting/Reporting.h"

namespace tidepost {

// Context gets this object twice for the calls the forms make back: both OpenPUReporting and
// Unload are implemented here.
ReportingUi::ReportingUi(Reporting& r)
    : Context(r, *this, *this),
      PUReportingForms([this] { return new PUReportingForm(Context); }),
      ProgramStatusForms([this] { return new ProgramStatusForm(Context); }),
      DNIDForms([this] { return new DNIDForm(Context); }),
      DNIDPUProgramForms([this] { return new DNIDPUProgramForm(Context); }),
      MessageReportingForms([this] { return new MessageReportingForm(Context); }),
      NoMsgRepForms([this] { return new NoMsgRepForm(Context); }),
      PositionForms([this] { return new PositionForm(Context); }) {
    Context.R.Windows = this;
    Context.L.Windows.Position = this;
}

// Cleared only if still pointing here, so a later registration is not cut off.
ReportingUi::~ReportingUi() {
    if (Context.R.Windows == this) Context.R.Windows = nullptr;
    if (Context.L.Windows.Position == this) Context.L.Windows.Position = nullptr;
}

bool ReportingUi::IsPositionVisible() const { return PositionForms.isShown(); }

void ReportingUi::ShowPosition() { ShowWindow(PositionForms.get()); }

void ReportingUi::UpdatePosition() {
    // A dialog loaded by ShowPosition has just filled itself; a later reply refreshes it.
    if (PositionForm* form = PositionForms.loaded()) form->UpdatePosition();
}

void ReportingUi::FillProgramList(const ProgramList& list) {
    PUReportingForm& form = PUReportingForms.get();
    // The rows are emptied before the header check, so a list without a header leaves them empty
    // while types, statuses and buttons stay as they were.
    form.ClearRows();
    if (!list.HasHeader) return;
    for (int i = 0; i < PUReportingForm::kPrograms; ++i) {
        const ProgramLine& line = list.Programs[i];
        // A line without a type word or status token keeps what the program had.
        const QString type = line.TypeCode.isEmpty() ? form.TypeCode(i) : line.TypeCode;
        const QString status = line.StatusCode.isEmpty() ? form.StatusCode(i) : line.StatusCode;
        form.SetProgramType(i, type, line.Prefix);
        form.SetProgramStatus(i, status);
        // Runs after both codes are set, since the table reads them from the form.
        form.ApplyButtonTable(i);
        form.StatusButton(i)->setEnabled(type != QLatin1String("1"));
        for (const ProgramSlot& slot : line.Slots) {
            const int ocean = SlotOcean(slot.Les);
            // A slot whose LES maps to no ocean (SlotOcean below 0) is dropped.
            if (ocean >= 0) form.SetRow(i, ocean, slot.Les, slot.Dnid, slot.Member);
        }
    }
}

void ReportingUi::ShowProgramList() { ShowWindow(PUReportingForms.get()); }

// Called before ShowProgramStatus, on the same form that get() hands back.
void ReportingUi::SetProgramStatusTitle(const QString& title) { ProgramStatusForms.get().setWindowTitle(title); }

void ReportingUi::ShowProgramStatus(const QString& text) {
    ProgramStatusForm& form = ProgramStatusForms.get();
    form.Status()->setText(text);
    ShowWindow(form);
}

void ReportingUi::ShowDnidList() { ShowWindow(DNIDForms.get()); }

// While connected, the dialog is not shown here: mode 2 is set, and the list is asked for followed
// by the position format. Offline, the last list is shown with New, Start, Stop and Delete hidden.
void ReportingUi::OpenPUReporting() {
    if (Context.F.gSession.MesConnected()) {
        Context.L.Requests.PUReplyMode = 2;
        if (Context.L.Windows.Window) Context.L.Windows.Window->ShowWaitForm();
        QueueCommand(Context.L, "pg -d", true, false);
        QueueCommand(Context.L, "se -z posformat=pu", true, false);
        return;
    }
    PUReportingForm& form = PUReportingForms.get();
    form.HideActionButtons();
    ShowWindow(form);
}

void ReportingUi::OpenDnidList() {
    if (Context.F.gSession.MesConnected()) {
        // Target 0 sends the next "st -d" reply to the DNID list. New in the programs dialog sets
        // 1 for the set-up of a new program.
        Context.R.DnidReplyTarget = 0;
        if (Context.L.Windows.Window) Context.L.Windows.Window->ShowWaitForm();
        QueueCommand(Context.L, "st -d", true, false);
        return;
    }
    ShowDnidList();
}

void ReportingUi::PrepareNewProgram() { DNIDPUProgramForms.get().PrepareNewProgram(); }

void ReportingUi::FillNewProgramSetup(const QString& block) {
    DNIDPUProgramForm& form = DNIDPUProgramForms.get();
    // The programs dialog is passed only if already loaded; a null pointer is passed as it is.
    form.FillFromListing(block, PUReportingForms.loaded());
}

void ReportingUi::ShowNewProgramSetup() { ShowWindow(DNIDPUProgramForms.get()); }

void ReportingUi::ShowNoMessageReporting() { ShowWindow(NoMsgRepForms.get()); }

void ReportingUi::FillMessageReporting(const MessageReportingReply& read) { MessageReportingForms.get().Fill(read); }

void ReportingUi::ShowMessageReporting(const MessageReportingDestinations& destinations) {
    MessageReportingForm& form = MessageReportingForms.get();
    form.SetDestinations(destinations);
    ShowWindow(form);
}

// Each case returns at once; a value outside these does nothing.
void ReportingUi::Unload(ReportingForm form) {
    switch (form) {
    case ReportingForm::Programs: PUReportingForms.unload(); return;
    case ReportingForm::ProgramStatus: ProgramStatusForms.unload(); return;
    case ReportingForm::DnidList: DNIDForms.unload(); return;
    case ReportingForm::NewProgram: DNIDPUProgramForms.unload(); return;
    case ReportingForm::MessageReporting: MessageReportingForms.unload(); return;
    case ReportingForm::NoMessageReporting: NoMsgRepForms.unload(); return;
    case ReportingForm::Position: PositionForms.unload(); return;
    }
}

void ReportingUi::ShowWindow(QWidget& window) const { ShowOverMainWindow(window, MainWindowOf(Context.F)); }

}  // namespace tidepost
