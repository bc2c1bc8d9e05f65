/*
 * A hand-run test window for the receive-error counters. Each of its two connected buttons goes
 * through Run, which passes the checkbox and the input text to RunRxErrorTest. That function
 * changes one counter entry, then reads back the kind's list and that number's count. Run writes
 * those three results back into the window, so the input field may be replaced by the number
 * actually used.
 */
#include "messages/ui/TestForm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "messages/RxErrorCounters.h"
#include "messages/ui/MessagesUiContext.h"
#include "foundation/ui/WindowPlacement.h"

namespace tidepost {

RxErrorTestView RunRxErrorTest(Foundation& f, bool msgError, const QString& input, bool add) {
    // Checked means the message kind, unchecked the EGC kind; every later call uses the same kind.
    const quint8 kind = msgError ? kRxErrorKindMessage : kRxErrorKindEgc;
    bool ok = false;
    const int value = input.trimmed().toInt(&ok);
    // A number the counters cannot hold is treated like no number at all.
    const qint16 number = ok && value >= -32768 && value <= 32767 ? static_cast<qint16>(value) : 100;
    if (add) IncRxErrorCount(f, kind, number);
    else RemoveRxErrorCount(f, kind, number);
    RxErrorTestView view;
    // The input is kept exactly as typed, untrimmed, only when it was used as is: " 42 " stays "
    // 42 ", while "70000" becomes "100".
    view.Input = ok && number == value ? input : QStringLiteral("100");
    view.Output = ReadRxErrorList(f, kind);
    // The count is read after the add or remove, so it already shows this click's change.
    view.Count = QString::number(GetRxErrorCount(f, kind, number));
    return view;
}

TestForm::TestForm(MessagesUiContext& context, QWidget* parent)
    : QWidget(parent, kSizableWindow),
      m_f(context.F),
      m_msgEgcChoice(new QCheckBox("Msg error", this)),
      m_inputField(new QLineEdit(this)),
      m_addError(new QPushButton("Add error", this)),
      m_delError(new QPushButton("Del error", this)),
      m_outputField(new QLineEdit(this)),
      m_countLabel(new QLabel(this)),
      m_command3(new QPushButton("Command3", this)) {
    setObjectName("TestForm");
    setWindowTitle("Test Rx error");
    m_msgEgcChoice->setObjectName("MsgEgcChoice");
    m_inputField->setObjectName("InputField");
    m_addError->setObjectName("AddError");
    m_delError->setObjectName("DelError");
    m_outputField->setObjectName("OutputField");
    m_countLabel->setObjectName("CountLabel");
    m_command3->setObjectName("Command3");
    m_inputField->setAccessibleName("Input");
    m_outputField->setAccessibleName("Output");
    m_countLabel->setAccessibleName("Count");

    // The checkbox takes a whole row without a label; the three value rows carry their own labels.
    auto* fields = new QFormLayout;
    fields->addRow(m_msgEgcChoice);
    fields->addRow("Input", m_inputField);
    fields->addRow("Output", m_outputField);
    fields->addRow("Count", m_countLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_addError);
    buttons->addWidget(m_delError);
    buttons->addWidget(m_command3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // Only Add and Del are connected; both go through Run and differ only in its flag.
    connect(m_addError, &QPushButton::clicked, this, &TestForm::AddError_Click);
    connect(m_delError, &QPushButton::clicked, this, &TestForm::DelError_Click);
}

void TestForm::AddError_Click() { Run(true); }

void TestForm::DelError_Click() { Run(false); }

void TestForm::Run(bool add) {
    const RxErrorTestView view = RunRxErrorTest(m_f, m_msgEgcChoice->isChecked(), m_inputField->text(), add);
    m_inputField->setText(view.Input);
    m_outputField->setText(view.Output);
    m_countLabel->setText(view.Count);
}

}  // namespace tidepost
