/*
 * Carries out the buttons of the reporting programs dialog by queuing shell commands on the link,
 * with helpers that build "<command> n" strings and show boxes over the dialog. A box raised here
 * sets the form's BoxOpen for as long as it is open. That flag keeps OKButton_Click and the close
 * box from unloading the dialog underneath it. Most actions end by reopening through
 * OpenPUReporting, which asks for the list again when connected.
 */
#include "reporting/ui/PUReportingActions.h"

#include <QPointer>

#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "link/CommandQueue.h"
#include "link/ILinkWindow.h"
#include "link/Link.h"
#include "platform/IMessageBoxes.h"
#include "reporting/Reporting.h"
#include "reporting/ui/ReportingUi.h"

namespace tidepost {

namespace {

void ShowWaitForm(ReportingUi& ui) {
    if (ui.L.Windows.Window) ui.L.Windows.Window->ShowWaitForm();
}

bool Connected(const ReportingUi& ui) { return ui.F.gSession.MesConnected(); }

// Returns QueueCommand's result, which StartButton_Click uses to decide whether to ask for the
// list again.
bool Queue(ReportingUi& ui, const QString& command) { return QueueCommand(ui.L, command, true, false); }

// The shell's command for program n: "<command> n" and the suffix.
QString Command(const char* command, int program, const char* suffix = "") {
    // Command("pg -i", 2, ",P") gives "pg -i 2,P".
    return QString::fromLatin1(command) + ' ' + QString::number(program) + QString::fromLatin1(suffix);
}

// A box of the dialog, titled with the product's name unless a title is given. The dialog stays
// loaded while it is open.
MsgAnswer Ask(ReportingUi& ui, PUReportingForm& form, MessageBoxRequest box) {
    if (box.title.isEmpty()) box.title = ui.F.gProductName;
    // With no box service the answer is Cancel, so a Delete confirmation then never goes ahead.
    if (!ui.F.Os.Boxes) return MsgAnswer::Cancel;
    // The guard is null if the form is deleted while the box runs; BoxOpen is cleared only on a
    // form that still exists.
    QPointer<PUReportingForm> guard(&form);
    form.BoxOpen = true;
    const MsgAnswer answer = ui.F.Os.Boxes->Show(box, &form);
    if (guard) guard->BoxOpen = false;
    return answer;
}

void Refuse(ReportingUi& ui, PUReportingForm& form, int id, const char* english) {
    MessageBoxRequest box;
    box.text = MlText(ui.F, id, QString::fromLatin1(english));
    box.buttons = MsgButtons::Ok;
    box.icon = MsgIcon::Information;
    Ask(ui, form, box);
}

}  // namespace

void OpenPUReporting(ReportingUi& ui) {
    if (Connected(ui)) {
        ui.L.Requests.PUReplyMode = 2;
        ShowWaitForm(ui);
        Queue(ui, "pg -d");
        Queue(ui, "se -z posformat=pu");
        return;
    }
    PUReportingForm& form = ui.PUReportingForms.get();
    // Offline, no action can be sent, so only Status and OK remain.
    form.HideActionButtons();
    ui.ShowWindow(form);
}

void NewButton_Click(ReportingUi& ui, int) {
    // The program pressed is ignored; only the routing of the next DNID list and the request are
    // set.
    ui.R.DnidReplyTarget = 1;
    ShowWaitForm(ui);
    Queue(ui, "st -d");
}

void StartButton_Click(ReportingUi& ui, int program) {
    if (!Connected(ui)) return;
    PUReportingForm& form = ui.PUReportingForms.get();
    const QString type = form.TypeCode(program);
    bool queued = false;
    // Only type "2" is started and "3" is refused; any other type, closed or empty, sends nothing.
    if (type == "2") queued = Queue(ui, Command("pg -i", program, ",P"));
    else if (type == "3") Refuse(ui, form, 2601, "You are not allowed to START a Remote Program!");
    // The first program asks for the list only after a start it sent; the others after every click.
    if (program != 0 || queued) OpenPUReporting(ui);
}

void StopButton_Click(ReportingUi& ui, int program) {
    if (!Connected(ui)) return;
    PUReportingForm& form = ui.PUReportingForms.get();
    const QString type = form.TypeCode(program);
    if (type == "2") {
        Queue(ui, Command("pg -s", program));
        OpenPUReporting(ui);
    } else if (type == "3") {
        Refuse(ui, form, 2603, "You are not allowed to STOP a Remote Program!");
    }
}

void DeleteButton_Click(ReportingUi& ui, int program) {
    if (!Connected(ui)) return;
    PUReportingForm& form = ui.PUReportingForms.get();
    // A remote program is refused before any question. Other non-local types still get the
    // confirmation but are dropped after it.
    if (form.TypeCode(program) == "3") {
        Refuse(ui, form, 2592, "You are not allowed to DELETE a Remote Program!");
        return;
    }
    // program indexes this table directly, so it must be 0 to 3. For program 2 the text is id
    // 2598, "Do you want to delete Program 3?".
    static constexpr int kQuestionIds[PUReportingForm::kPrograms] = {2595, 2597, 2598, 2599};
    MessageBoxRequest box;
    box.text = MlText(ui.F, kQuestionIds[program], QString("Do you want to delete Program %1?").arg(program + 1));
    box.title = MlText(ui.F, 2596, "Delete Confimation");
    box.buttons = MsgButtons::OkCancel;
    box.icon = MsgIcon::Question;
    QPointer<PUReportingForm> guard(&form);
    // Anything but OK, or a form deleted while the box was open, ends here.
    if (Ask(ui, form, box) != MsgAnswer::Ok || !guard) return;
    // What the program is now: a list that came in meanwhile counts.
    if (!Connected(ui) || guard->TypeCode(program) != "2") return;
    Queue(ui, Command("pg -c", program));
    OpenPUReporting(ui);
}

void StatusButton_Click(ReportingUi& ui, int program) {
    if (!Connected(ui)) return;
    Queue(ui, Command("pg -d", program));
    ShowWaitForm(ui);
}

void OKButton_Click(ReportingUi& ui) {
    PUReportingForm* form = ui.PUReportingForms.loaded();
    // While a box of the dialog is open, OK does nothing, so the form is not unloaded under the
    // box.
    if (form && form->BoxOpen) return;
    ui.PUReportingForms.unload();
}

}  // namespace tidepost
