#include "distress/ui/DistressModeForm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "distress/Distress.h"
#include "distress/ui/DistressUiContext.h"
#include "foundation/ui/Captions.h"
#include "foundation/ui/DialogKeys.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/MlText.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/WindowPlacement.h"
#include "foundation/ui/cShowModal.h"

namespace tidepost {

DistressModeForm::DistressModeForm(DistressUiContext& context)
    : QDialog(nullptr, kFixedDialog), m_test(context.D.Test), m_f(context.F) {
    Foundation& f = m_f;
    setObjectName("DistressModeForm");
    setWindowTitle(QStringLiteral("Distress Test Mode"));
    auto* layout = new QVBoxLayout(this);
    DistressHeader = new QLabel(this);
    DistressHeader->setObjectName("DistressHeader");
    QFont header = DistressHeader->font();
    header.setBold(true);
    header.setPointSizeF(header.pointSizeF() * 1.6);
    DistressHeader->setFont(header);
    DistressHeader->setAlignment(Qt::AlignCenter);
    DistressHeader->setStyleSheet(QStringLiteral("color: #c00000;"));
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName("StatusLabel");
    StatusLabel->setAlignment(Qt::AlignCenter);
    StatusLabel->setWordWrap(true);
    StatusLabel->setMinimumWidth(360);
    StatusLabel->setMinimumHeight(StatusLabel->fontMetrics().lineSpacing() * 3);
    // The status takes the focus while Cancel cannot: the window opens with its text read out and
    // the keyboard in it.
    StatusLabel->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    StatusLabel->setFocusPolicy(Qt::StrongFocus);
    CancelButton = new QPushButton(this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setAutoDefault(false);
    connect(CancelButton, &QPushButton::clicked, this, [this] { m_test.CancelButton_Click(); });
    // Return presses Cancel once the focus is on it, as Space does; not being the default button,
    // it is not pressed by a Return on the status.
    InstallDialogKeys(*this);
    layout->addWidget(DistressHeader);
    layout->addWidget(StatusLabel);
    layout->addWidget(CancelButton, 0, Qt::AlignHCenter);

    ApplyCaptions();
    ApplyLanguageCharset(f.Strings, this);
    DistressHeader->setText(MlText(f, 100, "DISTRESS TEST MODE").toUpper());
    SetCaption(f.Strings, CancelButton, 103);
    if (CancelButton->text().isEmpty()) CancelButton->setText(QStringLiteral("Cancel Distress test mode"));
    // The status text is what a screen reader should read for the window.
    setAccessibleDescription(StatusLabel->text());
    ShowTestModeStatus(kTestIdle);
    adjustSize();
    CentreOverMainWindow(*this, f.Windows.MainForm ? f.Windows.MainForm->Form() : nullptr);
    connect(&f.Strings.Notifier, &LanguageNotifier::LanguageChanged, this, [this](int id, const QString& language) {
        m_f.Strings.SetMlLanguage(id, language);
        ApplyCaptions();
        ShowTestModeStatus(m_state);
        ApplyLanguageCharset(m_f.Strings, this);
    });
}

void DistressModeForm::ApplyCaptions() {
    const MlStrings& s = m_f.Strings;
    SetWindowCaption(s, this, 2256);
    SetCaption(s, CancelButton, 2257);
    SetCaption(s, StatusLabel, 3037);
}

void DistressModeForm::ShowTestModeStatus(qint32 state) {
    m_state = state;
    switch (state) {
    case kTestIdle: StatusLabel->setText(MlText(m_f, 3037, "Distress buttons test not running")); break;
    case kTestInitiating: StatusLabel->setText(MlText(m_f, 3040, "Initiating the Distress buttons test")); break;
    case kTestUnderTest:
        StatusLabel->setText(MlText(m_f, 3039, "Distress buttons are under test.") + "\r\n" +
                             MlText(m_f, 3042, "Cancel the test mode if a real Distress Alert needs to be sent."));
        break;
    case kTestCancelling: StatusLabel->setText(MlText(m_f, 3038, "Cancelling the Distress buttons test")); break;
    default: break;
    }
    const bool couldCancel = CancelButton->isEnabled();
    CancelButton->setEnabled(state == kTestUnderTest);
    // Once the test runs, the keyboard is on the one thing the operator may want: Cancel. Given
    // as the window's own focus, whether or not the window has the keyboard now: the window
    // manager activates it a moment after it shows, and a box or an alarm may be over it.
    if (!couldCancel && CancelButton->isEnabled() && focusWidget() != CancelButton)
        CancelButton->setFocus(Qt::OtherFocusReason);
    setAccessibleDescription(StatusLabel->text());
}

void DistressModeForm::HideForGood() {
    m_hiding = true;
    hide();
    m_hiding = false;
}

void DistressModeForm::reject() { CloseRequested(); }

void DistressModeForm::CloseRequested() {
    if (m_test.CloseRequested()) HideForGood();
}

void DistressModeForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    (CancelButton->isEnabled() ? static_cast<QWidget*>(CancelButton) : StatusLabel)->setFocus(Qt::OtherFocusReason);
}

void DistressModeForm::closeEvent(QCloseEvent* event) {
    if (m_hiding) {
        event->accept();
        return;
    }
    // The window is hidden by the close request itself when it may go.
    event->ignore();
    CloseRequested();
}

DistressModeFormHolder::DistressModeFormHolder(DistressUiContext& context)
    : m_test(context.D.Test), m_form([&context] { return new DistressModeForm(context); }) {
    m_test.SetWindow(this);
}

DistressModeFormHolder::~DistressModeFormHolder() {
    if (m_test.Window() == this) m_test.SetWindow(nullptr);
}

bool DistressModeFormHolder::IsVisible() const {
    const DistressModeForm* form = m_form.loaded();
    return form != nullptr && form->isVisible();
}

void DistressModeFormHolder::ShowTestModeStatus(qint32 state) {
    if (DistressModeForm* form = m_form.loaded()) form->ShowTestModeStatus(state);
}

void DistressModeFormHolder::HideForGood() {
    if (DistressModeForm* form = m_form.loaded()) form->HideForGood();
}

void DistressModeFormHolder::ShowModal(qint32 state, QWidget* owner) {
    DistressModeForm& form = m_form.get();
    form.ShowTestModeStatus(state);
    cShowModal().ShowModal(&form, owner);
}

}  // namespace tidepost
