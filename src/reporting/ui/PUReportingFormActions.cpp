// What the buttons of the programs dialog do; the dialog's layout is in PUReportingForm.cpp.
#include "reporting/ui/PUReportingForm.h"

#include <QPointer>

#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "link/CommandQueue.h"
#include "link/ILinkWindow.h"
#include "link/Link.h"
#include "platform/IMessageBoxes.h"
#include "reporting/Reporting.h"
#include "reporting/ui/IReportingDialogs.h"
#include "reporting/ui/IReportingForms.h"
#include "reporting/ui/ReportingUiContext.h"

namespace tidepost {

namespace {

void ShowWaitForm(ReportingUiContext& ctx) {
    if (ctx.L.Windows.Window) ctx.L.Windows.Window->ShowWaitForm();
}

bool Connected(const ReportingUiContext& ctx) { return ctx.F.gSession.MesConnected(); }

bool Queue(ReportingUiContext& ctx, const QString& command) { return QueueCommand(ctx.L, command, true, false); }

// The shell's command for program n: "<command> n" and the suffix.
QString Command(const char* command, int program, const char* suffix = "") {
    return QString::fromLatin1(command) + ' ' + QString::number(program) + QString::fromLatin1(suffix);
}

// A box of the dialog, titled with the product's name unless a title is given. The dialog stays
// loaded while it is open.
MsgAnswer Ask(ReportingUiContext& ctx, PUReportingForm& form, MessageBoxRequest box) {
    if (box.title.isEmpty()) box.title = ctx.F.gProductName;
    if (!ctx.F.Os.Boxes) return MsgAnswer::Cancel;
    QPointer<PUReportingForm> guard(&form);
    form.BoxOpen = true;
    const MsgAnswer answer = ctx.F.Os.Boxes->Show(box, &form);
    if (guard) guard->BoxOpen = false;
    return answer;
}

void Refuse(ReportingUiContext& ctx, PUReportingForm& form, int id, const char* english) {
    MessageBoxRequest box;
    box.text = MlText(ctx.F, id, QString::fromLatin1(english));
    box.buttons = MsgButtons::Ok;
    box.icon = MsgIcon::Information;
    Ask(ctx, form, box);
}

}  // namespace

void PUReportingForm::NewButton_Click(int) {
    m_ctx.R.DnidReplyTarget = 1;
    ShowWaitForm(m_ctx);
    Queue(m_ctx, "st -d");
}

void PUReportingForm::StartButton_Click(int program) {
    if (!Connected(m_ctx)) return;
    const QString type = TypeCode(program);
    bool queued = false;
    if (type == "2") queued = Queue(m_ctx, Command("pg -i", program, ",P"));
    else if (type == "3") Refuse(m_ctx, *this, 2601, "You are not allowed to START a Remote Program!");
    // The first program asks for the list only after a start it sent; the others after every click.
    if (program != 0 || queued) m_ctx.Dialogs.OpenPUReporting();
}

void PUReportingForm::StopButton_Click(int program) {
    if (!Connected(m_ctx)) return;
    const QString type = TypeCode(program);
    if (type == "2") {
        Queue(m_ctx, Command("pg -s", program));
        m_ctx.Dialogs.OpenPUReporting();
    } else if (type == "3") {
        Refuse(m_ctx, *this, 2603, "You are not allowed to STOP a Remote Program!");
    }
}

void PUReportingForm::DeleteButton_Click(int program) {
    if (!Connected(m_ctx)) return;
    if (TypeCode(program) == "3") {
        Refuse(m_ctx, *this, 2592, "You are not allowed to DELETE a Remote Program!");
        return;
    }
    static constexpr int kQuestionIds[kPrograms] = {2595, 2597, 2598, 2599};
    MessageBoxRequest box;
    box.text = MlText(m_ctx.F, kQuestionIds[program], QString("Do you want to delete Program %1?").arg(program + 1));
    box.title = MlText(m_ctx.F, 2596, "Delete Confimation");
    box.buttons = MsgButtons::OkCancel;
    box.icon = MsgIcon::Question;
    QPointer<PUReportingForm> guard(this);
    if (Ask(m_ctx, *this, box) != MsgAnswer::Ok || !guard) return;
    // What the program is now: a list that came in meanwhile counts.
    if (!Connected(m_ctx) || guard->TypeCode(program) != "2") return;
    Queue(m_ctx, Command("pg -c", program));
    m_ctx.Dialogs.OpenPUReporting();
}

void PUReportingForm::StatusButton_Click(int program) {
    if (!Connected(m_ctx)) return;
    Queue(m_ctx, Command("pg -d", program));
    ShowWaitForm(m_ctx);
}

void PUReportingForm::OKButton_Click() {
    if (BoxOpen) return;
    m_ctx.Forms.Unload(ReportingForm::Programs);
}

}  // namespace tidepost
