/*
 * Builds the read-only "LES Services" window: a selectable text label and an OK button, both of
 * which end in m_unload. The text starts as a caption and is kept once it has been filled.
 */
#include "config/ui/LesServicesForm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/ui/ConfigUiContext.h"
#include "config/ui/LesEditForm.h"
#include "foundation/ui/DialogKeys.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/ui/WindowPlacement.h"

namespace tidepost {

LesServicesForm::LesServicesForm(ConfigUiContext& ctx, std::function<void()> unload)
    : CaptionedWindow(ctx.F, "LesServicesForm", kFixedDialog), m_unload(std::move(unload)) {
    setWindowTitle("LES Services");
    ServicesText = new QLabel("Services", this);
    ServicesText->setObjectName("ServicesText");
    ServicesText->setTextFormat(Qt::PlainText);
    // The text can be selected by mouse and by keyboard, and StrongFocus lets Tab reach it. This
    // lets the operator copy the lines.
    ServicesText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ServicesText->setFocusPolicy(Qt::StrongFocus);
    ServicesText->setMinimumWidth(Twips(4500));
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ServicesText);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    layout->addLayout(buttons);
    // The tab order runs from the text to OK.
    setTabOrder(ServicesText, OKButton);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    InstallDialogKeys(*this, [this] { OKButton_Click(); });
    AddCaption(2347, [this](const QString& t) { setWindowTitle(t); });
    AddCaption(1906, [this](const QString& t) { OKButton->setText(t); });
    // Once the label's "filled" property is true, a caption reload leaves the station's lines in
    // place instead of swapping the placeholder back in.
    AddCaption(2348, [this](const QString& t) {
        if (ServicesText->property("filled").toBool()) return;
        ServicesText->setText(t);
    });
    FinishLoad();
    adjustSize();
    CentreOverMainWindow(*this, m_f.Windows.MainForm ? m_f.Windows.MainForm->Form() : nullptr);
}

// OK just lets the instance go, because there is nothing to save.
void LesServicesForm::OKButton_Click() { m_unload(); }

// Closing through the frame releases the instance just as OK does.
void LesServicesForm::closeEvent(QCloseEvent* event) {
    event->accept();
    m_unload();
}

}  // namespace tidepost
