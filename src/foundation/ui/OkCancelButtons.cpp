/*
 * Creates OK and Cancel as children of the window, optionally in a right-aligned row, and wires
 * their clicks and, when asked, the dialog keys to the given handlers.
 */
#include "foundation/ui/OkCancelButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "foundation/ui/DialogKeys.h"

namespace tidepost {

OkCancelButtons AddOkCancelButtons(QWidget& window, const std::function<void()>& ok,
                                   const std::function<void()>& cancel, const OkCancelLook& look) {
    OkCancelButtons b;
    b.OKButton = new QPushButton(look.OkText, &window);
    b.OKButton->setObjectName(QStringLiteral("OKButton"));
    b.OKButton->setDefault(look.OkIsDefault);
    b.CancelButton = new QPushButton(look.CancelText, &window);
    b.CancelButton->setObjectName(QStringLiteral("CancelButton"));
    if (look.MakeRow) {
        b.Row = new QHBoxLayout;
        b.Row->addStretch();
        b.Row->addWidget(b.OKButton);
        b.Row->addWidget(b.CancelButton);
    }
    // The handlers are copied into the lambdas, so the caller's function objects need not outlive
    // this call.
    QObject::connect(b.OKButton, &QPushButton::clicked, &window, [ok] { ok(); });
    QObject::connect(b.CancelButton, &QPushButton::clicked, &window, [cancel] { cancel(); });
    if (look.DialogKeys) InstallDialogKeys(window, cancel);
    return b;
}

}  // namespace tidepost
