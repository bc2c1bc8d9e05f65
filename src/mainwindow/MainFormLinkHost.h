#pragma once
#include "link/IMobileStatusField.h"
#include "link/INotificationsWindow.h"
#include "link/IPollWindow.h"
#include "link/LanLink.h"

class QLabel;

namespace tidepost {

struct AreaDialogs;
class CommSettingsForm;
template <typename Form>
class FormHolder;
class IMenuWindow;
class InfoLogView;
class IWindowViews;
struct MainFormControls;
struct ShellWindows;

// The parts of the main window the link's calls reach besides its controls.
struct LinkHostParts {
    // Lays the window out again when the test-mode notice comes or goes.
    IWindowViews& Views;
    // The info-log view; null without the message area (the entry is then in the file only).
    InfoLogView* InfoLog;
    // Asks for the distress buttons test window.
    IMenuWindow& Menus;
    // The disclaimer and the link settings dialog, whether they are up.
    const ShellWindows& Shell;
    const FormHolder<CommSettingsForm>& CommSettings;
    // The configuration area's dialogs, looked up at each use.
    const AreaDialogs& Dialogs;
};

// The main window as the link's status and notification calls see it: the mobile status field
// and its colours, the test-mode notice, the info log, the poll ticker (Label11), whether the
// disclaimer or the link settings dialog is up, and the PC clock question.
class MainFormLinkHost : public IMobileStatusField,
                         public INotificationsWindow,
                         public IPollWindow,
                         public ILanLinkWindow {
public:
    MainFormLinkHost(MainFormControls& controls, const LinkHostParts& parts);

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
    MainFormControls& m_controls;
    LinkHostParts m_parts;
};

// Paints the mobile status field in its normal or alarm colours.
void PaintMobileStatusField(QLabel& field, StatusFieldColours colours);

}  // namespace tidepost
