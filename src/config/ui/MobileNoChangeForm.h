#pragma once
#include <functional>

#include "config/MobileNumber.h"
#include "foundation/ui/CaptionedWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tidepost {

struct ConfigUiContext;

// "Mobile number": gives the transceiver a new mobile number. Modeless; OK sends it and asks
// the transceiver's status again, Cancel sends nothing.
class MobileNoChangeForm : public CaptionedWindow {
    Q_OBJECT
public:
    MobileNoChangeForm(ConfigUiContext& ctx, std::function<void()> unload);
    void ShowForm();
    void OKButton_Click();
    void CancelButton_Click();

    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ConfigUiContext& m_ctx;
    // Lets this window's one instance go (the holder's unload).
    std::function<void()> m_unload;
};

}  // namespace tidepost
