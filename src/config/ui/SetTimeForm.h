#pragma once
#include <functional>

#include "foundation/ui/CaptionedWindow.h"

class QLabel;
class QPushButton;

namespace tidepost {

struct ConfigUiContext;

// "Adjust PC time ?": the first-start question whether the PC clock follows the transceiver's.
// Shown by the event timer until it is answered; closed without an answer it writes nothing.
class SetTimeForm : public CaptionedWindow {
    Q_OBJECT
public:
    SetTimeForm(ConfigUiContext& ctx, std::function<void()> unload);
    void CommandYes_Click();
    void CommandNo_Click();

    QLabel* Label2 = nullptr;
    QPushButton* CommandYes = nullptr;
    QPushButton* CommandNo = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ConfigUiContext& m_ctx;
    // Lets this window's one instance go (the holder's unload).
    std::function<void()> m_unload;
};

}  // namespace tidepost
