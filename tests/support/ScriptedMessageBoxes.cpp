/*
 * Answers a message box without blocking. It records the box, then runs OnShow through KeepOwner
 * when the widget hook is installed, using DefaultOwner when no owner is given. It then takes the
 * next scripted answer or, with none left, the first button's answer.
 */
#include "support/ScriptedMessageBoxes.h"

namespace tidepost::test {

MsgAnswer ScriptedMessageBoxes::Show(const MessageBoxRequest& request, QWidget* owner) {
    Shown.append(request);
    if (OnShow) {
        const auto whileShown = [this, &request] { OnShow(request); };
        if (KeepOwner)
            KeepOwner(owner ? owner : DefaultOwner, whileShown);
        else
            whileShown();
    }
    if (!m_answers.isEmpty()) {
        const std::optional<MsgAnswer> answer = m_answers.takeFirst();
        // An empty entry from AnswerNoButton takes the answer a box closed without a button gives
        // for these buttons.
        return answer ? *answer : ClosedWithoutButton(request.buttons);
    }
    // With no script left, YesNoCancel gives Yes and RetryCancel gives Retry; button sets not
    // listed fall to Ok.
    switch (request.buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
    case MsgButtons::YesYesToAllNoToAll: return MsgAnswer::Yes;
    case MsgButtons::RetryCancel: return MsgAnswer::Retry;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    default: return MsgAnswer::Ok;
    }
}

// Without widgets no dialog can have been made; "rejected" is what a dialog closed unanswered gives.
int ScriptedMessageBoxes::ShowDialog(QDialog& dialog) { return RunDialog ? RunDialog(*this, dialog) : 0; }

}  // namespace tidepost::test
