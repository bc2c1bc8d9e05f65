/*
 * Builds a small red-text dialog that either asks a Yes/No question or shows a notice with OK, and
 * the DistressEditorDialogs service that puts it up. ShowInfo builds a DistressEditorInfo on the
 * stack, sets its caption and text through SetInfo, and hands it to the box service's ShowDialog.
 * It then returns whatever ButtonClicked holds: the button slots store 1 or 2 there before
 * closing. Button texts come from the multilingual strings and are reapplied whenever the language
 * changes.
 */
#include "distress/ui/DistressEditorInfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "distress/Distress.h"
#include "distress/ui/DistressUiContext.h"
#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "foundation/ui/LanguageCharset.h"
#include "messages/Messages.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

// The kind fixes the buttons for the dialog's life: a Question gets Yes and No, and a Notice gets
// OK alone and leaves CancelButton null.
DistressEditorInfo::DistressEditorInfo(DistressUiContext& context, Kind kind, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(context),
      m_kind(kind) {
    setObjectName(kind == Kind::Question ? "DistressEditorInfo1" : "DistressEditorInfo2");
    setWindowTitle("Customize caption text");
    QFont arial("Arial");
    setFont(arial);
    DistressEditorInfoText = new QLabel("Customize label text", this);
    DistressEditorInfoText->setObjectName("DistressEditorInfoText");
    DistressEditorInfoText->setWordWrap(true);
    DistressEditorInfoText->setAlignment(Qt::AlignCenter);
    DistressEditorInfoText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont big = arial;
    big.setPointSize(10);
    DistressEditorInfoText->setFont(big);
    // Red is set for both the WindowText and the Text roles, so the label is red whichever role
    // the style paints it with.
    QPalette red = DistressEditorInfoText->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    red.setColor(QPalette::Text, Qt::red);
    DistressEditorInfoText->setPalette(red);

    OKButton = new QPushButton(kind == Kind::Question ? "Yes" : "OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &DistressEditorInfo::OKButton_Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    if (kind == Kind::Question) {
        CancelButton = new QPushButton("No", this);
        CancelButton->setObjectName("CancelButton");
        connect(CancelButton, &QPushButton::clicked, this, &DistressEditorInfo::CancelButton_Click);
        buttons->addWidget(CancelButton);
    }
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DistressEditorInfoText);
    layout->addLayout(buttons);
    // With SetFixedSize the dialog follows its contents. The label wraps at 360 pixels, so a
    // longer text makes the dialog taller, not wider.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    DistressEditorInfoText->setFixedWidth(360);

    ApplyCaptions();
    connect(&m_context.F.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
            [this](int languageId, const QString& language) {
                m_context.F.Strings.SetMlLanguage(languageId, language);
                ApplyCaptions();
            });
}

void DistressEditorInfo::ApplyCaptions() {
    const auto caption = [this](QPushButton* button, int id) {
        const QString text = m_context.F.Strings.GetMlString(id);
        // An empty string keeps the text the constructor set (Yes, No or OK). The null check
        // covers CancelButton, which a Notice never creates.
        if (button && !text.isEmpty()) button->setText(text);
    };
    if (m_kind == Kind::Question) {
        caption(CancelButton, 2206);
        caption(OKButton, 2207);
    } else {
        caption(OKButton, 1906);
    }
    ApplyLanguageCharset(m_context.F.Strings, this);
}

void DistressEditorInfo::SetInfo(const QString& caption, const QString& text) {
    setWindowTitle(caption);
    DistressEditorInfoText->setText(text);
    DistressEditorInfoText->setAccessibleName(text);
    // Screen readers read the question with the window; the keyboard starts on the default button.
    setAccessibleDescription(text);
    OKButton->setFocus();
}

void DistressEditorInfo::OKButton_Click() {
    // Escape and the title bar's close go through reject() without these slots, so they leave
    // ButtonClicked at 0.
    ButtonClicked = 1;
    accept();
}

void DistressEditorInfo::CancelButton_Click() {
    ButtonClicked = 2;
    reject();
}

DistressEditorDialogs::DistressEditorDialogs(DistressUiContext& context) : m_context(context) {
    // The destructor clears this registration only if no other instance has taken the slot since.
    m_context.D.M.DistressEditorDialogs = this;
}

DistressEditorDialogs::~DistressEditorDialogs() {
    if (m_context.D.M.DistressEditorDialogs == this) m_context.D.M.DistressEditorDialogs = nullptr;
}

quint8 DistressEditorDialogs::ShowInfo(DistressEditorInfo::Kind kind, QWidget* owner, const QString& caption,
                                       const QString& text) {
    DistressEditorInfo dialog(m_context, kind, owner);
    dialog.SetInfo(caption, text);
    // The dialog is modal to the owner's window when there is one, otherwise to the whole
    // application.
    dialog.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    // Without a box service the dialog is not shown and ButtonClicked stays 0.
    if (m_context.F.Os.Boxes) m_context.F.Os.Boxes->ShowDialog(dialog);
    return dialog.ButtonClicked;
}

bool DistressEditorDialogs::AskDistressEditorQuestion(QWidget* owner, const QString& caption, const QString& text) {
    // Only Yes (1) gives true; every other outcome reads as No.
    return ShowInfo(DistressEditorInfo::Kind::Question, owner, caption, text) == 1;
}

void DistressEditorDialogs::ShowDistressEditorNotice(QWidget* owner, const QString& caption, const QString& text) {
    ShowInfo(DistressEditorInfo::Kind::Notice, owner, caption, text);
}

}  // namespace tidepost
