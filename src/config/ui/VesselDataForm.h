#pragma once
#include "foundation/ui/CaptionedWindow.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tidepost {

struct ConfigUi;

// "Vessel data": six descriptive fields of the vessel. Modeless; OK stores them and updates the
// insert-vessel-name command, Cancel stores nothing. A failed write is told and the dialog stays.
class VesselDataForm : public CaptionedWindow {
    Q_OBJECT
public:
    explicit VesselDataForm(ConfigUi& ui);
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
    ConfigUi& m_ui;
};

}  // namespace tidepost
