#pragma once
#include <QString>

#include "foundation/ui/CaptionedWindow.h"

class QLabel;
class QPushButton;

namespace tidepost {

struct ConfigUi;

// "LES Services": the transceiver's lines about one station, read only.
class LesServicesForm : public CaptionedWindow {
    Q_OBJECT
public:
    explicit LesServicesForm(ConfigUi& ui);
    void OKButton_Click();

    QLabel* ServicesText = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ConfigUi& m_ui;
};

}  // namespace tidepost
