/*
 * A one-line window that sends a typed line to the transceiver. OK checks the line first. A line
 * with control characters is refused with a message box and the window stays open. An accepted
 * line is queued on the link's command queue, and the window is then let go through the holder's
 * unload callback. Closing the window or using the dialog keys lets it go the same way.
 */
#include "config/ui/CommandForm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config/ui/ConfigUiContext.h"
#include "foundation/ui/DialogKeys.h"
#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "foundation/ui/WindowPlacement.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

CommandForm::CommandForm(ConfigUiContext& ctx, std::function<void()> unload)
    : QWidget(nullptr, kSizableWindow), m_ctx(ctx), m_unload(std::move(unload)) {
    setObjectName("CommandForm");
    setWindowTitle("Send command");
    LabelSendCommand = new QLabel("Send command", this);
    LabelSendCommand->setObjectName("LabelSendCommand");
    CommandLine = new QLineEdit(this);
    CommandLine->setObjectName("CommandLine");
    // The field gets its accessible name from the label's caption.
    CommandLine->setAccessibleName(LabelSendCommand->text());
    CommandLine->setMinimumWidth(300);
    LabelSendCommand->setBuddy(CommandLine);
    Command1 = new QPushButton("Ok", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(LabelSendCommand);
    layout->addWidget(CommandLine);
    layout->addWidget(Command1);
    setTabOrder(CommandLine, Command1);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // The dialog keys close the window through the same unload as OK and the close button.
    InstallDialogKeys(*this, [this] { m_unload(); });
}

void CommandForm::ShowForm() {
    show();
    raise();
    activateWindow();
}

void CommandForm::Command1_Click() {
    const QString text = CommandLine->text();
    switch (CheckCommandLine(text)) {
    // An empty line sends nothing, but the window still closes below.
    case CommandLineCheck::Empty: break;
    case CommandLineCheck::Refused: {
        // A pasted line break would send the parts as separate shell commands.
        Foundation& f = m_ctx.F;
        // The window stays open after the refusal so the operator can edit the line. With no
        // message-box service the refusal is silent.
        MessageBoxRequest box;
        box.text = MlText(f, 3441, "The command holds a line break or another control character and is not sent.");
        box.title = f.gProductName;
        if (f.Os.Boxes) f.Os.Boxes->Show(box, this);
        return;
    }
    case CommandLineCheck::Send: QueueCommand(m_ctx.L, CommandLineToSend(text), true, true); break;
    }
    // Only an empty or sent line reaches this unload.
    m_unload();
}

void CommandForm::closeEvent(QCloseEvent* event) {
    // The close goes ahead, and the unload then lets this one instance go.
    event->accept();
    m_unload();
}

}  // namespace tidepost
