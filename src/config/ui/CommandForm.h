#pragma once
#include <QWidget>

#include "config/CommandLine.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tidepost {

struct ConfigUi;

// "Send command": one line typed by a developer goes straight to the transceiver's shell, ahead
// of every command already waiting. Hidden in the Test menu; no captions of its own.
class CommandForm : public QWidget {
    Q_OBJECT
public:
    explicit CommandForm(ConfigUi& ui);
    void ShowForm();
    void Command1_Click();

    QLabel* LabelSendCommand = nullptr;
    QLineEdit* CommandLine = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ConfigUi& m_ui;
};

}  // namespace tidepost
