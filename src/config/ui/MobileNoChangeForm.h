#pragma once
#include "config/MobileNumber.h"
#include "foundation/ui/CaptionedWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tidepost {

struct ConfigUi;

// "Mobile number": gives the transceiver a new mobile number. Modeless; OK sends it and asks
// the transceiver's status again, Cancel sends nothing.
class MobileNoChangeForm : public CaptionedWindow {
    Q_OBJECT
public:
    explicit MobileNoChangeForm(ConfigUi& ui);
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
    ConfigUi& m_ui;
};

}  // namespace tidepost
