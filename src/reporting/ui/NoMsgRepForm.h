#pragma once
#include <QDialog>

#include "foundation/ui/CaptionedWindow.h"

class QLabel;
class QPushButton;

namespace tidepost {

struct ReportingUiContext;

// "Message Reporting": the notice that the transceiver has no message reporting; OK closes it.
class NoMsgRepForm : public QDialog {
    Q_OBJECT
public:
    explicit NoMsgRepForm(ReportingUiContext& ctx);
    void ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language);

    QLabel* Label1 = nullptr;
    QPushButton* OKButton = nullptr;
    void OKButton_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    ReportingUiContext& m_ctx;
    CaptionList m_captions;
};

}  // namespace tidepost
