// Presetting and showing the send dialogue, and letting it go however it closes.
#include "messages/ui/SendDialogueWindow.h"

#include <QCheckBox>
#include <QRadioButton>
#include <array>

#include "foundation/AppSettings.h"
#include "foundation/Definitions.h"
#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "foundation/SettingKeys.h"
#include "foundation/ui/WindowOwner.h"
#include "messages/IMessageEditor.h"
#include "messages/Messages.h"
#include "messages/SendDialogue.h"
#include "messages/ui/IMessagesUiWindows.h"
#include "messages/ui/MessagesUiContext.h"
#include "messages/ui/SendingForm.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

// Counts as no recipient only when all three address fields are empty. True is returned even when
// no message box service exists to show the warning, so the send stops either way.
bool TellNoRecipient(Messages& m) {
    Foundation& f = m.F;
    const std::array<QString, 3> fields = AddressFields(m);
    if (!fields[0].isEmpty() || !fields[1].isEmpty() || !fields[2].isEmpty()) return false;
    if (f.Os.Boxes) {
        MessageBoxRequest box;
        box.text = MlText(f, 2823, "You have to select minimum one destination address!");
        box.title = f.gProductName;
        box.icon = MsgIcon::Information;
        f.Os.Boxes->Show(box, MainWindowOf(f));
    }
    return true;
}

void ShowSendingForm(MessagesUiContext& c) {
    Messages& m = c.M;
    Foundation& f = m.F;
    // Returns before the form is loaded, so no dialogue is made for a message with no recipient.
    if (TellNoRecipient(m)) return;
    SendingForm& form = c.Windows.SendingWindow().get();
    form.TextInEditorOption->setChecked(true);
    form.FileFromDiskOption->setChecked(false);
    form.PrintCheck->setChecked(false);
    // Each later write replaces this one: first the ConfirmationRequest setting, which defaults to
    // "1", and then the stored last choice below.
    if (form.ConfirmationCheckTag == QStringLiteral("Checked")) form.ConfirmationCheck->setChecked(true);
    else if (form.ConfirmationCheckTag == QStringLiteral("UnChecked")) form.ConfirmationCheck->setChecked(false);
    const QString config = QStringLiteral("Config");
    form.ConfirmationCheck->setChecked(
        GetAppSetting(f, f.gProductName, config, QStringLiteral("ConfirmationRequest"), QStringLiteral("1")) ==
        QStringLiteral("1"));
    form.PrintCheck->setChecked(GetAppSetting(f, f.gProductName, config, QStringLiteral("PrintMessage"), QString()) ==
                                QStringLiteral("1"));
    form.FillLesLabels();

    // The operator's last choice of confirmation stands over the preset, once per showing, so a
    // click in the open dialogue is not undone.
    const QString last = ReadSetting(f, kMsgConfirmation).trimmed();
    // Only a number equal to zero unticks the box: "0" or "0.0" leave it unticked, while an empty
    // or non-numeric value such as "yes" ticks it.
    bool numeric = false;
    const double value = last.toDouble(&numeric);
    form.ConfirmationCheck->setChecked(!(numeric && value == 0));
    const bool distress = f.gSession.MessagePriority() == kDistressPriority;
    // Distress priority forces confirmation on and locks the box so it cannot be unticked.
    if (distress) form.ConfirmationCheck->setChecked(true);
    form.ConfirmationCheck->setEnabled(!distress);

    // Shown non-modally, so the main window stays usable while the dialogue is open.
    form.show();
    form.raise();
    form.activateWindow();
}

}  // namespace tidepost
