#pragma once
#include <functional>

#include "foundation/ui/CaptionedWindow.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tidepost {

struct ConfigUiContext;

// "Set PC time": whether the PC clock follows the transceiver's at every start, with the
// transceiver's UTC time and the local time it gives, refreshed every second. Modeless; OK stores
// the choice ("Yes" also sets the clock now), Cancel stores nothing.
class SetLocalTimeForm : public CaptionedWindow {
    Q_OBJECT
public:
    SetLocalTimeForm(ConfigUiContext& ctx, std::function<void()> unload);
    void ShowForm();
    void OKButton_Click();
    void CancelButton_Click();
    // The two times again, from the transceiver's time as last read.
    void UpdateUTCAndLocalDateTimer_Timer();

    QGroupBox* ChoiceFrame = nullptr;
    QRadioButton* SetPcTimeAlways = nullptr;
    QRadioButton* SetPcTimeNever = nullptr;
    QGroupBox* UtcFrame = nullptr;
    QLabel* UtcTimeEx = nullptr;
    QGroupBox* LocalFrame = nullptr;
    QLabel* LocalTimeEx = nullptr;
    QLabel* Label1 = nullptr;
    QTimer* UpdateUTCAndLocalDateTimer = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Close();
    ConfigUiContext& m_ctx;
    // Lets this window's one instance go (the holder's unload).
    std::function<void()> m_unload;
};

}  // namespace tidepost
