/*
 * Builds the developer dialog that has the transceiver simulate a numbered INFO or ERROR
 * notification, and parses the number typed for it. The constructor lays out a label, the number
 * field, OK and Cancel in a grid, with the notice spanning the bottom row. OK checks the field
 * with ParseNotificationNumber and then queues the simulation command followed by a status
 * listing.
 */
#include "link/ui/SimInfoForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "foundation/ui/OkCancelButtons.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

// The pattern admits only a sign and digits, so "12abc" or "1.5" fail before conversion; toInt
// then refuses digit strings too long for an int, and the range check keeps 40000 out while -32768
// passes.
std::optional<qint16> ParseNotificationNumber(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!whole.match(trimmed).hasMatch()) return std::nullopt;
    bool ok = false;
    const int number = trimmed.toInt(&ok);  // too many digits for an int: not ok
    if (!ok || number < -32768 || number > 32767) return std::nullopt;
    return qint16(number);
}

SimInfoForm::SimInfoForm(LinkUi& ui, QWidget* owner) : QDialog(owner), m_link(ui.L), m_f(ui.F) {
    setObjectName("SimInfoForm");
    setWindowTitle("Simulate Infos");
    Label1 = new QLabel("Simulate Info/Error:", this);
    Label1->setObjectName("Label1");
    InfonumberField = new QLineEdit(this);
    InfonumberField->setObjectName("InfonumberField");
    InfonumberField->setAccessibleName("Simulate Info/Error");
    Label1->setBuddy(InfonumberField);
    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); },
        OkCancelLook{.DialogKeys = false, .MakeRow = false});
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;
    Label2 = new QLabel("This only works on 560, and user authority level must be DEVL", this);
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);

    auto* grid = new QGridLayout(this);
    // OK sits beside the field and Cancel under OK, both in the right-hand column.
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(InfonumberField, 0, 1);
    grid->addWidget(OKButton, 0, 2);
    grid->addWidget(CancelButton, 1, 2);
    grid->addWidget(Label2, 2, 0, 1, 3);
    setTabOrder(InfonumberField, OKButton);
    setTabOrder(OKButton, CancelButton);

}

void SimInfoForm::OKButton_Click() {
    const QString text = InfonumberField->text();
    // A blank field counts as Cancel and closes the dialog instead of reporting an error.
    if (text.trimmed().isEmpty()) {
        CancelButton_Click();
        return;
    }
    const std::optional<qint16> number = ParseNotificationNumber(text);
    if (!number) {
        MessageBoxRequest request;
        request.text = "Error: not a number";
        request.title = "Error";
        // With no message-box service the refusal shows nothing, but the command is still not
        // queued.
        if (IMessageBoxes* boxes = m_f.Os.Boxes) boxes->Show(request, this);
        return;
    }
    // For 5 the queued text is "db usrrep 5 1", CR LF, "st -l"; the dialog stays open for another
    // number.
    QueueCommand(m_link, "db usrrep " + QString::number(*number) + " 1\r\nst -l", false, true);
}

void SimInfoForm::CancelButton_Click() { reject(); }

}  // namespace tidepost
