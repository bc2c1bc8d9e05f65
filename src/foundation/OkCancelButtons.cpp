/*
 * Creates OK and Cancel buttons as children of the window, puts them in a right-aligned row, and
 * wires clicks and the dialog keys to the given handlers. The row has no parent until the caller
 * adds it to the dialog's layout.
 */
#include "foundation/OkCancelButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "foundation/DialogKeys.h"

namespace tidepost {

OkCancelButtons AddOkCancelButtons(QWidget& window, const std::function<void()>& ok,
                                   const std::function<void()>& cancel, bool okIsDefault) {
    OkCancelButtons b;
    b.OKButton = new QPushButton(QStringLiteral("OK"), &window);
    b.OKButton->setObjectName(QStringLiteral("OKButton"));
    b.OKButton->setDefault(okIsDefault);
    b.CancelButton = new QPushButton(QStringLiteral("Cancel"), &window);
    b.CancelButton->setObjectName(QStringLiteral("CancelButton"));
    b.Row = new QHBoxLayout;
    b.Row->addStretch();
    b.Row->addWidget(b.OKButton);
    b.Row->addWidget(b.CancelButton);
    // With the window as context, these connections end when the window is destroyed; the lambdas
    // hold their own copies of the handlers.
    QObject::connect(b.OKButton, &QPushButton::clicked, &window, [ok] { ok(); });
    QObject::connect(b.CancelButton, &QPushButton::clicked, &window, [cancel] { cancel(); });
    // Esc runs the same cancel handler as the button.
    InstallDialogKeys(window, cancel);
    return b;
}

}  // namespace tidepost
