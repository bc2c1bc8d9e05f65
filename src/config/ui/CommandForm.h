#pragma once
#include <QWidget>
#include <functional>

#include "config/CommandLine.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tidepost {

struct ConfigUiContext;

// "Send command": one line typed by a developer goes straight to the transceiver's shell, ahead
// of every command already waiting. Hidden in the Test menu; no captions of its own.
class CommandForm : public QWidget {
    Q_OBJECT
public:
    CommandForm(ConfigUiContext& ctx, std::function<void()> unload);
    void ShowForm();
    void Command1_Click();

    QLabel* LabelSendCommand = nullptr;
    QLineEdit* CommandLine = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ConfigUiContext& m_ctx;
    // Lets this window's one instance go (the holder's unload).
    std::function<void()> m_unload;
};

}  // namespace tidepost
