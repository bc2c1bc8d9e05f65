#include "mainwindow/MainFormLinkHost.h"

#include <QFrame>
#include <QLabel>

#include "config/ui/IConfigDialogs.h"
#include "link/ui/CommSettingsForm.h"
#include "mainwindow/AreaDialogs.h"
#include "mainwindow/IMenuWindow.h"
#include "mainwindow/IWindowViews.h"
#include "mainwindow/InfoLogView.h"
#include "mainwindow/MainFormControls.h"
#include "mainwindow/ShellWindows.h"

namespace tidepost {

namespace {

// The mobile status field's colours as 0x00BBGGRR; the normal text takes the system's button-text
// colour, whose classic code is kSystemButtonText.
constexpr int kMobileStatusBackColor = 0xF0BDA8;
constexpr int kAlarmBackColor = 0x0000FF;
constexpr int kAlarmForeColor = 0xFFFFFF;
constexpr qint64 kSystemButtonText = 0x80000012;

void PaintStatusField(QLabel* field, int backBgr, qint64 foreCode, const QColor& fore) {
    field->setProperty("BackColor", backBgr);
    field->setProperty("ForeColor", foreCode);
    // Every status reply paints the field; a style sheet set again, even unchanged, is parsed and
    // the field polished, laid out and repainted.
    const QString sheet = QString("QLabel#MobileStatusField { background-color: %1; color: %2; }")
                              .arg(FromBgr(backBgr).name(), fore.name());
    if (field->styleSheet() != sheet) field->setStyleSheet(sheet);
}

}  // namespace

void PaintMobileStatusField(QLabel& field, StatusFieldColours colours) {
    if (colours == StatusFieldColours::Alarm)
        PaintStatusField(&field, kAlarmBackColor, kAlarmForeColor, FromBgr(kAlarmForeColor));
    else
        PaintStatusField(&field, kMobileStatusBackColor, kSystemButtonText,
                         field.palette().color(QPalette::ButtonText));
}

MainFormLinkHost::MainFormLinkHost(MainFormControls& controls, const LinkHostParts& parts)
    : m_controls(controls), m_parts(parts) {}

void MainFormLinkHost::PaintMobileStatusField(StatusFieldColours colours) {
    tidepost::PaintMobileStatusField(*m_controls.MobileStatusField, colours);
}

void MainFormLinkHost::ShowTestModeNotice(const QString& caption) {
    m_controls.Infofield->setText(caption);
    m_controls.InfoBox->setVisible(true);
    m_parts.Views.MainFormSetUp();
}

void MainFormLinkHost::HideTestModeNotice() {
    m_controls.InfoBox->setVisible(false);
    m_parts.Views.MainFormSetUp();
}

// Without an info-log view in the window the entry lives in the info log file only.
void MainFormLinkHost::AddMessageGridInfoEntry(const QDateTime& oDate, quint8 InfoType, qint16 InfoNumber,
                                               const QString& InfoMessage) {
    if (InfoLogView* log = m_parts.InfoLog) log->AddMessageGridInfoEntry(oDate, InfoType, InfoNumber, InfoMessage);
}

void MainFormLinkHost::ShowDistressButtonsTestWindow() { m_parts.Menus.ShowDistressButtonsTestWindow(); }

QString MainFormLinkHost::Label11Caption() const { return m_controls.Label11->text(); }
void MainFormLinkHost::SetLabel11Caption(const QString& caption) { m_controls.Label11->setText(caption); }

bool MainFormLinkHost::IsASISFormVisible() const { return m_parts.Shell.Disclaimer.isShown(); }

void MainFormLinkHost::ShowSetTimeForm() {
    if (IConfigDialogs* config = m_parts.Dialogs.Config) config->ShowSetTimeForm();
}

void MainFormLinkHost::SetMobileStatusFieldCaption(const QString& caption) {
    m_controls.MobileStatusField->setText(caption);
}

bool MainFormLinkHost::IsCommSettingsFormVisible() const { return m_parts.CommSettings.isShown(); }

}  // namespace tidepost
