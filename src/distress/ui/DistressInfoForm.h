#pragma once
#include <QDialog>

#include "foundation/ui/CaptionedWindow.h"

class QLabel;
class QPushButton;

namespace tidepost {

struct DistressUiContext;

// "Distress Info.": the notice shown before the distress generator settings are read, saying that
// the settings send no alert. OK goes on (IDistressWindows::DistressInfoOk); Esc or the close box only let the notice
// go.
class DistressInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit DistressInfoForm(DistressUiContext& context);

    void OKButton_Click();
    void reject() override;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* OKButton = nullptr;

private:
    void ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language);
    void ApplyCaptions();

    DistressUiContext& m_context;
    CaptionList m_captions;
};

}  // namespace tidepost
