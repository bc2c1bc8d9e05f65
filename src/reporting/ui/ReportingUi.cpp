#include "reporting/ui/ReportingUi.h"

#include <QLabel>
#include <QPushButton>

#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/ui/WindowOwner.h"
#include "foundation/ui/WindowPlacement.h"
#include "link/Link.h"
#include "reporting/MessageReportingReply.h"
#include "reporting/ProgramListReply.h"
#include "reporting/Reporting.h"
#include "reporting/ui/NewProgramSetup.h"
#include "reporting/ui/PUReportingActions.h"

namespace tidepost {

ReportingUi::ReportingUi(Reporting& r)
    : R(r),
      F(r.F),
      L(r.L),
      PUReportingForms([this] { return new PUReportingForm(*this); }),
      ProgramStatusForms([this] { return new ProgramStatusForm(*this); }),
      DNIDForms([this] { return new DNIDForm(*this); }),
      DNIDPUProgramForms([this] { return new DNIDPUProgramForm(*this); }),
      MessageReportingForms([this] { return new MessageReportingForm(*this); }),
      NoMsgRepForms([this] { return new NoMsgRepForm(*this); }),
      PositionForms([this] { return new PositionForm(*this); }) {
    R.Windows = this;
    L.Windows.Position = this;
}

ReportingUi::~ReportingUi() {
    if (R.Windows == this) R.Windows = nullptr;
    if (L.Windows.Position == this) L.Windows.Position = nullptr;
}

bool ReportingUi::IsPositionVisible() const { return PositionForms.isShown(); }

void ReportingUi::ShowPosition() { ShowWindow(PositionForms.get()); }

void ReportingUi::UpdatePosition() {
    // A dialog loaded by ShowPosition has just filled itself; a later reply refreshes it.
    if (PositionForm* form = PositionForms.loaded()) form->UpdatePosition();
}

void ReportingUi::FillProgramList(const ProgramList& list) {
    PUReportingForm& form = PUReportingForms.get();
    form.ClearRows();
    if (!list.HasHeader) return;
    for (int i = 0; i < PUReportingForm::kPrograms; ++i) {
        const ProgramLine& line = list.Programs[i];
        // A line without a type word or status token keeps what the program had.
        const QString type = line.TypeCode.isEmpty() ? form.TypeCode(i) : line.TypeCode;
        const QString status = line.StatusCode.isEmpty() ? form.StatusCode(i) : line.StatusCode;
        form.SetProgramType(i, type, line.Prefix);
        form.SetProgramStatus(i, status);
        form.ApplyButtonTable(i);
        form.StatusButton(i)->setEnabled(type != QLatin1String("1"));
        for (const ProgramSlot& slot : line.Slots) {
            const int ocean = SlotOcean(slot.Les);
            if (ocean >= 0) form.SetRow(i, ocean, slot.Les, slot.Dnid, slot.Member);
        }
    }
}

void ReportingUi::ShowProgramList() { ShowWindow(PUReportingForms.get()); }

void ReportingUi::SetProgramStatusTitle(const QString& title) { ProgramStatusForms.get().setWindowTitle(title); }

void ReportingUi::ShowProgramStatus(const QString& text) {
    ProgramStatusForm& form = ProgramStatusForms.get();
    form.Status()->setText(text);
    ShowWindow(form);
}

void ReportingUi::ShowDnidList() { ShowDnidForm(*this); }

void ReportingUi::OpenPUReporting() { tidepost::OpenPUReporting(*this); }

void ReportingUi::OpenDnidList() { tidepost::OpenDnidList(*this); }

void ReportingUi::PrepareNewProgram() { tidepost::PrepareNewProgram(*this); }

void ReportingUi::FillNewProgramSetup(const QString& block) { FillDnidProgramForm(*this, block); }

void ReportingUi::ShowNewProgramSetup() { ShowWindow(DNIDPUProgramForms.get()); }

void ReportingUi::ShowNoMessageReporting() { ShowWindow(NoMsgRepForms.get()); }

void ReportingUi::FillMessageReporting(const MessageReportingReply& read) { MessageReportingForms.get().Fill(read); }

void ReportingUi::ShowMessageReporting(const MessageReportingDestinations& destinations) {
    MessageReportingForm& form = MessageReportingForms.get();
    form.SetDestinations(destinations);
    ShowWindow(form);
}

void ReportingUi::ShowWindow(QWidget& window) const { ShowOverMainWindow(window, MainWindowOf(F)); }

}  // namespace tidepost
