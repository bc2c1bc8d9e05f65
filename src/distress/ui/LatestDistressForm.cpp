/*
 * Builds the read-only "Latest distress info" window in a grid: an explanation, two
 * caption-and-value rows for the latest alert and test, a second note and a default OK button. The
 * values are labels that the caller fills after construction; their captions only give them a
 * starting text. OK, and Esc through the dialog keys, both ask IDistressWindows to close it, so
 * the owner decides when the window goes. Captions are registered with the CaptionedWindow base
 * before FinishLoad, and sizing and centring come after it.
 */
#include "distress/ui/LatestDistressForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "distress/ui/DistressUiContext.h"
#include "distress/ui/IDistressWindows.h"
#include "foundation/ui/DialogKeys.h"
#include "foundation/ui/ReadableValue.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/ui/WindowPlacement.h"

namespace tidepost {

namespace {

// Texts are Latin-1 literals; the name given is the widget's object name.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

LatestDistressForm::LatestDistressForm(DistressUiContext& context)
    : CaptionedWindow(context.F, "LatestDistressForm", kFixedDialog) {
    setWindowTitle(QStringLiteral("Latest distress info"));
    auto* grid = new QGridLayout(this);
    InfoLabel = MakeLabel(this, "InfoLabel",
                          "This window displays information on the latest Distress Alert and latest Distress test.");
    InfoLabel->setWordWrap(true);
    LatestDistressLabel = MakeLabel(this, "LatestDistressLabel", "Latest Distress Alert:");
    LatestDistressField = MakeLabel(this, "LatestDistressField", "none");
    LatestDistressTestLabel = MakeLabel(this, "LatestDistressTestLabel", "Latest Distress test:");
    LatestDistressTestField = MakeLabel(this, "LatestDistressTestField", "none");
    InfoLabel2 = MakeLabel(this, "InfoLabel2",
                           "The status of the latest Distress test is the result of the last Link/PVT test performed.");
    InfoLabel2->setWordWrap(true);
    for (QLabel* field : {LatestDistressField, LatestDistressTestField}) {
        QFont bold = field->font();
        bold.setBold(true);
        field->setFont(bold);
    }
    // Each value is heard as the status it shows, labelled by its caption.
    MakeReadableValue(LatestDistressField, LatestDistressLabel);
    MakeReadableValue(LatestDistressTestField, LatestDistressTestLabel);
    OkButton = new QPushButton(QStringLiteral("Ok"), this);
    OkButton->setObjectName("OkButton");
    OkButton->setDefault(true);
    grid->addWidget(InfoLabel, 0, 0, 1, 2);
    grid->addWidget(LatestDistressLabel, 1, 0);
    grid->addWidget(LatestDistressField, 1, 1);
    grid->addWidget(LatestDistressTestLabel, 2, 0);
    grid->addWidget(LatestDistressTestField, 2, 1);
    grid->addWidget(InfoLabel2, 3, 0, 1, 2);
    grid->addWidget(OkButton, 4, 0, 1, 2, Qt::AlignHCenter);
    // Tab goes from the alert value to the test value and then to OK.
    setTabOrder(LatestDistressField, LatestDistressTestField);
    setTabOrder(LatestDistressTestField, OkButton);
    // The context is captured by reference, so it must outlive the window.
    connect(OkButton, &QPushButton::clicked, this, [&context] { context.Windows.CloseLatestDistress(); });
    // Esc closes it as OK does: it only tells.
    InstallDialogKeys(*this, [this] { OkButton->click(); });

    AddCaption(400, [this](const QString& t) { setWindowTitle(t); });
    AddCaption(2333, [this](const QString& t) { InfoLabel->setText(t); });
    AddCaption(2331, [this](const QString& t) { InfoLabel2->setText(t); });
    // Both values take the same caption as their starting text until the caller sets them.
    AddCaption(2332, [this](const QString& t) { LatestDistressField->setText(t); });
    AddCaption(403, [this](const QString& t) { LatestDistressLabel->setText(t); });
    AddCaption(2332, [this](const QString& t) { LatestDistressTestField->setText(t); });
    AddCaption(2334, [this](const QString& t) { LatestDistressTestLabel->setText(t); });
    AddCaption(2187, [this](const QString& t) { OkButton->setText(t); });
    FinishLoad();
    // The window opens with OK ready, not with a caret in a value.
    OkButton->setFocus();
    // The minimum width keeps the wrapped notes from being squeezed narrow when adjustSize fits
    // the window.
    setMinimumWidth(420);
    adjustSize();
    CentreOverMainWindow(*this, context.F.Windows.MainForm ? context.F.Windows.MainForm->Form() : nullptr);
}

}  // namespace tidepost
