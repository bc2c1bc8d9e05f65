#pragma once
#include <QString>

#include "foundation/ui/CaptionedWindow.h"

class QLabel;
class QPushButton;

namespace tidepost {

struct Config;

// "LES Services": the transceiver's lines about one station, read only.
class LesServicesForm : public CaptionedWindow {
    Q_OBJECT
public:
    explicit LesServicesForm(Config& c);
    void OKButton_Click();

    QLabel* ServicesText = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Config& m_c;
};

}  // namespace tidepost
