/*
 * Asks the first-start question "Adjust PC time ?" with Yes and No buttons. Yes first requests the
 * PC clock, then stores "Yes" under [SETPCTIME]; No stores "No". Both then call the holder's
 * unload. Esc and the close box call unload without writing anything, so the stored choice stays
 * unset.
 */
#include "config/ui/SetTimeForm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "config/ui/ConfigUiContext.h"
#include "config/PcClock.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/IniFile.h"
#include "foundation/ui/QuestionWindows.h"
#include "foundation/ui/WindowPlacement.h"

namespace tidepost {

SetTimeForm::SetTimeForm(ConfigUiContext& ctx, std::function<void()> unload)
    : CaptionedWindow(ctx.F, "SetTimeForm", kFixedDialog), m_ctx(ctx), m_unload(std::move(unload)) {
    setWindowTitle("Adjust PC time ?");
    // Asked at the first start, when the start-up's notices come too: they wait for the answer.
    MarkAsQuestion(*this);
    Label2 = new QLabel("Do you want to adjust the time of the PC to GPS local time ?", this);
    Label2->setObjectName("Label2");
    // Without wrapping the question stays on one line, and adjustSize below sizes the dialog to
    // its width.
    Label2->setWordWrap(false);
    CommandYes = new QPushButton("&Yes", this);
    CommandYes->setObjectName("CommandYes");
    // Yes is the default button, so Enter answers Yes.
    CommandYes->setDefault(true);
    CommandYes->setAutoDefault(true);
    CommandNo = new QPushButton("&No", this);
    CommandNo->setObjectName("CommandNo");
    CommandNo->setAutoDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(CommandYes);
    row->addWidget(CommandNo);
    row->addStretch();
    layout->addLayout(row);
    setTabOrder(CommandYes, CommandNo);
    connect(CommandYes, &QPushButton::clicked, this, [this] { CommandYes_Click(); });
    connect(CommandNo, &QPushButton::clicked, this, [this] { CommandNo_Click(); });
    // Esc closes it as the close box does: no answer, so the question comes back.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Esc calls unload directly instead of going through closeEvent; both paths write nothing.
    connect(escape, &QShortcut::activated, this, [this] { m_unload(); });

    AddCaption(2118, [this](const QString& t) { setWindowTitle(t); });
    AddCaption(2120, [this](const QString& t) { Label2->setText(t); });
    AddCaption(1, [this](const QString& t) { CommandYes->setText(t); });
    AddCaption(2, [this](const QString& t) { CommandNo->setText(t); });
    FinishLoad();
    KeepTitleVisible(*this);
    adjustSize();
    CentreOverMainWindow(*this, m_f.Windows.MainForm ? m_f.Windows.MainForm->Form() : nullptr);
}

void SetTimeForm::CommandYes_Click() {
    // Here the clock is requested before the choice is stored, the reverse of the settings
    // dialog's OK, and with true instead of false.
    RequestPcClock(m_ctx.C, true);
    SetIniValue(m_f, "[SETPCTIME]", "Yes", true);
    m_unload();
}

void SetTimeForm::CommandNo_Click() {
    SetIniValue(m_f, "[SETPCTIME]", "No", true);
    m_unload();
}

void SetTimeForm::closeEvent(QCloseEvent* event) {
    // The event is accepted and the holder is told, with no setting written.
    event->accept();
    m_unload();
}

}  // namespace tidepost
