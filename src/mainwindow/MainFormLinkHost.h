#pragma once
#include "link/IMobileStatusField.h"
#include "link/INotificationsWindow.h"
#include "link/IPollWindow.h"
#include "link/LanLink.h"

namespace tidepost {

class MainForm;
struct MainFormControls;

// The main window as the link's status and notification calls see it: the mobile status field
// and its colours, the test-mode notice, the info log, the poll ticker (Label11), whether the
// disclaimer or the link settings dialog is up, and the PC clock question.
class MainFormLinkHost : public IMobileStatusField,
                         public INotificationsWindow,
                         public IPollWindow,
                         public ILanLinkWindow {
public:
    MainFormLinkHost(MainForm& form, MainFormControls& controls);

    // IMobileStatusField
    void PaintMobileStatusField(StatusFieldColours colours) override;
    void ShowTestModeNotice(const QString& caption) override;

    // INotificationsWindow
    void AddMessageGridInfoEntry(const QDateTime& oDate, quint8 InfoType, qint16 InfoNumber,
                                 const QString& InfoMessage) override;
    void HideTestModeNotice() override;
    void ShowDistressButtonsTestWindow() override;

    // IPollWindow
    QString Label11Caption() const override;
    void SetLabel11Caption(const QString& caption) override;
    bool IsASISFormVisible() const override;
    void ShowSetTimeForm() override;

    // ILanLinkWindow
    void SetMobileStatusFieldCaption(const QString& caption) override;
    bool IsCommSettingsFormVisible() const override;

private:
    MainForm& m_form;
    MainFormControls& m_controls;
};

}  // namespace tidepost
