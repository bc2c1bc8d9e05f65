#pragma once
#include <QDialog>

#include "foundation/ui/CaptionedWindow.h"

class QLabel;
class QPushButton;

namespace tidepost {

struct DistressUi;

// "Distress Info.": the notice shown before the distress generator settings are read, saying that
// the settings send no alert. OK goes on (DistressGeneratorWindows::InfoOk); Esc or the close box only let the notice
// go.
class DistressInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit DistressInfoForm(DistressUi& ui);

    void OKButton_Click();
    void reject() override;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* OKButton = nullptr;

private:
    void ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language);
    void ApplyCaptions();

    DistressUi& m_ui;
    CaptionList m_captions;
};

}  // namespace tidepost
