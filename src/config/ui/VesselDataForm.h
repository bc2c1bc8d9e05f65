#pragma once
#include <functional>

#include "foundation/ui/CaptionedWindow.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tidepost {

struct ConfigUiContext;

// "Vessel data": six descriptive fields of the vessel. Modeless; OK stores them and updates the
// insert-vessel-name command, Cancel stores nothing. A failed write is told and the dialog stays.
class VesselDataForm : public CaptionedWindow {
    Q_OBJECT
public:
    VesselDataForm(ConfigUiContext& ctx, std::function<void()> unload);
    void ShowForm();
    void OKButton_Click();
    void CancelButton_Click();

    QLabel* LabelDescription = nullptr;
    QLineEdit* VesselName = nullptr;
    QLineEdit* VesselType = nullptr;
    QLineEdit* Flag = nullptr;
    QLineEdit* Destination = nullptr;
    QLineEdit* Cargo = nullptr;
    QPlainTextEdit* Comment = nullptr;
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
