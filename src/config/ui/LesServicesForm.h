#pragma once
#include <QString>
#include <functional>

#include "foundation/ui/CaptionedWindow.h"

class QLabel;
class QPushButton;

namespace tidepost {

struct ConfigUiContext;

// "LES Services": the transceiver's lines about one station, read only.
class LesServicesForm : public CaptionedWindow {
    Q_OBJECT
public:
    LesServicesForm(ConfigUiContext& ctx, std::function<void()> unload);
    void OKButton_Click();

    QLabel* ServicesText = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Lets this window's one instance go (the holder's unload).
    std::function<void()> m_unload;
};

}  // namespace tidepost
