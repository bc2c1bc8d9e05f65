#pragma once
#include <functional>

#include "foundation/ui/CaptionedWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tidepost {

struct ConfigUiContext;

// "Set Default ISP": the default e-mail service provider among those serving the current ocean.
// Modeless; each opening reads isp.dat anew; OK stores the choice, Cancel and the close box
// store nothing.
class DefaultISPForm : public CaptionedWindow {
    Q_OBJECT
public:
    DefaultISPForm(ConfigUiContext& ctx, std::function<void()> unload);
    void ShowForm();
    void OKButton_Click();
    void CancelButton_Click();

    QLabel* ISPLabel = nullptr;
    QComboBox* ISPComboBox = nullptr;
    QCheckBox* CheckSetDefaultLES = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ConfigUiContext& m_ctx;
    // Lets this window's one instance go (the holder's unload).
    std::function<void()> m_unload;
};

}  // namespace tidepost
