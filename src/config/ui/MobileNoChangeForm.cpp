/*
 * Builds the modeless mobile-number dialog. The number field starts with the session's current
 * number, and an event filter checks each typed key with MobileNumberKeyPasses. OK checks the
 * transceiver connection and then the number, queues the transceiver command and a status poll,
 * stores the number in the session, and closes. Cancel, the frame close and a successful OK all
 * end in m_unload.
 */
#include "config/ui/MobileNoChangeForm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config/ui/ConfigUiContext.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/MlText.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/WindowPlacement.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "link/PeriodicPolls.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

MobileNoChangeForm::MobileNoChangeForm(ConfigUiContext& ctx, std::function<void()> unload)
    : CaptionedWindow(ctx.F, "MobileNoChangeForm", kFixedDialog), m_ctx(ctx), m_unload(std::move(unload)) {
    setWindowTitle("Mobile number");
    Label2 = new QLabel("Type new Inmarsat Mobile Number:", this);
    Label2->setObjectName("Label2");
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    // The field holds at most nine characters.
    Text1->setMaxLength(9);
    Text1->setAccessibleName(Label2->text());
    Label2->setBuddy(Text1);
    // The filter below sees each key before the field does.
    Text1->installEventFilter(this);
    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); });
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Text1, 1, 0);
    grid->addLayout(okCancel.Row, 2, 0);
    setTabOrder(Text1, OKButton);
    setTabOrder(OKButton, CancelButton);

    AddCaption(2382, [this](const QString& t) { setWindowTitle(t); });
    AddCaption(9, [this](const QString& t) { CancelButton->setText(t); });
    AddCaption(2383, [this](const QString& t) {
        Label2->setText(t);
        Text1->setAccessibleName(t);
    });
    AddCaption(1906, [this](const QString& t) { OKButton->setText(t); });
    FinishLoad();
    // The number is filled in after FinishLoad, so the field shows the session's current number,
    // converted with QString::number.
    Text1->setText(QString::number(m_f.gSession.MobileNumber()));
    adjustSize();
    CentreOverMainWindow(*this, m_f.Windows.MainForm ? m_f.Windows.MainForm->Form() : nullptr);
}

void MobileNoChangeForm::ShowForm() {
    show();
    raise();
    activateWindow();
}

bool MobileNoChangeForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys that type nothing (moving, Tab, Enter, shortcuts) go on as usual.
        const bool types = !key->text().isEmpty() && key->text().front().isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // Typing keys and Backspace are checked against the current text. A refused key is
        // consumed by returning true, so the field never sees it.
        if ((types || key->key() == Qt::Key_Backspace) && !MobileNumberKeyPasses(Text1->text(), key->key(), key->text()))
            return true;
    }
    return CaptionedWindow::eventFilter(watched, event);
}

void MobileNoChangeForm::OKButton_Click() {
    const QString product = m_f.gProductName;
    if (!m_f.gSession.MesConnected()) {
        // Said, not swallowed: the operator would otherwise think the number was sent.
        MessageBoxRequest box;
        box.text = MlText(m_f, 2695, "Error: No transceiver commnuication");
        box.title = product;
        if (m_f.Os.Boxes) m_f.Os.Boxes->Show(box, this);
        return;
    }
    const QString number = Text1->text();
    // When the number is refused, the field is cleared so that the operator starts again.
    if (!IsValidMobileNumber(number)) {
        MessageBoxRequest box;
        box.text = MlText(m_f, 2756, "Invalid Mobile Number!");
        box.title = QStringLiteral("Mobilenumber");
        if (m_f.Os.Boxes) m_f.Os.Boxes->Show(box, this);
        Text1->clear();
        return;
    }
    // The command is queued with the number text as typed, and the session keeps the same number
    // as an integer.
    QueueCommand(m_ctx.L, QStringLiteral("se -u ") + number, true, false);
    m_f.gSession.SetMobileNumber(number.toInt());
    // A status poll is queued after the command, so the transceiver's state is read again once the
    // change is made.
    QueueStatusPoll(m_ctx.L);
    // Cancel's handler is reused only to let the instance go after sending.
    CancelButton_Click();
}

void MobileNoChangeForm::CancelButton_Click() { m_unload(); }

// Closing through the frame sends nothing and releases the instance.
void MobileNoChangeForm::closeEvent(QCloseEvent* event) {
    event->accept();
    m_unload();
}

}  // namespace tidepost
