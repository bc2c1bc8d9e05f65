/*
 * Builds the notice dialog shown before the distress generator's settings: two wrapped lines of
 * text and a default OK button in a fixed-size column. Each caption id is paired with the setter
 * of the text it replaces, so ApplyCaptions can rerun the whole table whenever the language
 * changes. OK hands on to IDistressWindows::DistressInfoOk, while Esc and the close box go through
 * reject to CloseDistressInfo. The window itself never decides what follows.
 */
#include "distress/ui/DistressInfoForm.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "distress/ui/DistressUiContext.h"
#include "distress/ui/IDistressWindows.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/WindowPlacement.h"

namespace tidepost {

DistressInfoForm::DistressInfoForm(DistressUiContext& context) : QDialog(nullptr, kFixedDialog), m_context(context) {
    Foundation& f = context.F;
    setObjectName("DistressInfoForm");
    setWindowTitle(QStringLiteral("Distress Info."));
    Label1 = new QLabel(QStringLiteral("This does not send a Distress Alert, it only sets the distress message."), this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel(
        QStringLiteral("In case of an emergency, use the dedicated alarm panel to send a Distress Alert."), this);
    Label2->setObjectName("Label2");
    for (QLabel* label : {Label1, Label2}) {
        label->setWordWrap(true);
        label->setMinimumWidth(360);
    }
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });

    // Kept as a member rather than applied once, so the language handler can reapply every
    // caption.
    m_captions = {
        {2248, [this](const QString& t) { setWindowTitle(t); }},
        {2250, [this](const QString& t) { Label1->setText(t); }},
        {2249, [this](const QString& t) { Label2->setText(t); }},
        {1906, [this](const QString& t) { OKButton->setText(t); }},
    };
    ApplyCaptions();
    connect(&f.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
            &DistressInfoForm::ml_RuntimeSupport_LanguageChanged);
    // Sized after the captions so the box fits the translated text, and centred only once that
    // size is known.
    adjustSize();
    CentreOverMainWindow(*this, f.Windows.MainForm ? f.Windows.MainForm->Form() : nullptr);
    OKButton->setFocus();
}

void DistressInfoForm::OKButton_Click() { m_context.Windows.DistressInfoOk(); }

void DistressInfoForm::reject() {
    // The dialog finishes its own reject before the holder is told to let it go.
    QDialog::reject();
    m_context.Windows.CloseDistressInfo();
}

void DistressInfoForm::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    m_context.F.Strings.SetMlLanguage(LanguageID, Language);
    ApplyCaptions();
}

void DistressInfoForm::ApplyCaptions() {
    ApplyCaptionList(m_context.F, m_captions);
    ApplyLanguageCharset(m_context.F.Strings, this);
}

}  // namespace tidepost
