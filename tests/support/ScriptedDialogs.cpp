/*
 * Fills the two static hooks that every ScriptedMessageBoxes uses. One marks a box's owner as
 * under an open box while OnShow runs. The other shows a dialog modal, hands it to the test, then
 * closes it and returns its result.
 */
#include "support/ScriptedDialogs.h"

#include <QDialog>
#include <QPointer>

#include "platform/ui/OpenBoxes.h"
#include "support/ScriptedMessageBoxes.h"

namespace tidepost::test {

void InstallScriptedDialogs() {
    ScriptedMessageBoxes::KeepOwner = [](QWidget* owner, const std::function<void()>& whileShown) {
        // As a real box: its owner is not deleted while it is up.
        const BoxOpenOn open(owner, nullptr);
        whileShown();
    };
    ScriptedMessageBoxes::RunDialog = [](ScriptedMessageBoxes& boxes, QDialog& dialog) {
        boxes.DialogsShown.append(dialog.objectName());
        QPointer<QDialog> shown(&dialog);
        dialog.setModal(true);
        dialog.show();
        if (boxes.OnDialog) {
            const BoxOpenOn open(dialog.parentWidget(), &dialog);
            boxes.OnDialog(dialog);
        }
        // OnDialog may delete the dialog; the pointer is then null, and the answer is Rejected.
        if (!shown) return int(QDialog::Rejected);
        // Still visible means no button ended it, so it is closed as its close box would close it.
        if (shown->isVisible()) shown->close();
        return shown->result();
    };
}

}  // namespace tidepost::test
