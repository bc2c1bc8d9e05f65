/*
 * Creates every widget of the main form in code: a strip of transceiver state across the top, a
 * message work area with address rows, editor and view buttons, and a three-panel status bar.
 * BuildControls makes the MainFormControls holder first, and the two builders then fill it, so
 * neither may run before it. Positions are given in twips, and each builder's place helper turns
 * them into pixels using the form's twips-per-pixel ratios. Clicks on strip controls, panels and
 * view buttons go to the menu command and work area objects, which are looked up when the click
 * happens.
 */
#include "mainwindow/MainFormControls.h"
#include "mainwindow/MainFormLinkHost.h"
#include "mainwindow/ActivityLabel.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include "foundation/ui/Captions.h"
#include "foundation/Foundation.h"
#include "foundation/ui/ShownControls.h"
#include "foundation/ui/TextTabKeys.h"
#include "mainwindow/ActionsMenuCommands.h"
#include "mainwindow/FormView.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ProductPictures.h"
#include "mainwindow/SetupMenuCommands.h"

namespace tidepost {

namespace {

// A bar shows a level from 0 to 100 with no text, so its accessible name is the only thing that
// tells a screen reader which bar it is.
QProgressBar* MakeBar(QWidget* parent, const char* name, const QString& accessibleName) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setAccessibleName(accessibleName);
    return bar;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// Fields carry no caption of their own, so the accessible name is what identifies them.
QLineEdit* MakeField(QWidget* parent, const char* name, const QString& accessibleName) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setAccessibleName(accessibleName);
    return field;
}

// A place the view's own area fills later; until then an empty, named panel.
QWidget* MakeViewPlaceholder(QWidget* parent, const char* name, const QString& accessibleName) {
    // Starts hidden and gets no geometry here; the frame shape only appears once the panel is
    // shown.
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAccessibleName(accessibleName);
    panel->hide();
    return panel;
}

}  // namespace

void MainForm::BuildControls() {
    // Created first: both builders below and the status-bar loop write into it.
    m_controls = std::make_unique<MainFormControls>();
    auto* central = new QWidget(this);
    central->setObjectName("MainArea");
    setCentralWidget(central);
    BuildStatusStrip(central);
    BuildWorkArea(central);

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName("MainFormStatusBar");
    // Three panels named Panel1 to Panel3; only the middle one (i == 1) gets stretch factor 1 and
    // takes the bar's spare width, while the outer two keep their natural size.
    for (int i = 0; i < 3; ++i) {
        m_controls->StatusPanels[i] = MakeLabel(statusBar, qPrintable(QString("Panel%1").arg(i + 1)), QString());
        statusBar->addPermanentWidget(m_controls->StatusPanels[i], i == 1 ? 1 : 0);
        // i is captured by value and the handler receives the 1-based number, so clicking Panel2
        // calls StatusBarPanel_Click(2).
        WatchClicks(m_controls->StatusPanels[i], [this, i] { StatusBarPanel_Click(i + 1); });
    }
    setStatusBar(statusBar);
}

void MainForm::BuildStatusStrip(QWidget* area) {
    MainFormControls& c = *m_controls;
    const MlStrings& strings = m_foundation.Strings;
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    // Every position below is in twips; place divides each by the ratio and rounds, so with 15
    // twips per pixel (1845, 60, 900, 825) becomes (123, 4, 60, 55).
    const auto place = [tx, ty](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(qRound(left / tx), qRound(top / ty), qRound(width / tx), qRound(height / ty));
    };

    c.InHarbourButton = MakeButton(area, "InHarbourButton", "Harbour");
    // The literal given at creation is the caption until SetCaption applies the numbered entry
    // from strings; the same pattern recurs below.
    SetCaption(strings, c.InHarbourButton, 1914);
    place(c.InHarbourButton, 1845, 60, 900, 825);

    c.StatusFrame = new QGroupBox("Mobile status:", area);
    c.StatusFrame->setObjectName("StatusFrame");
    SetCaption(strings, c.StatusFrame, 1921);
    // A top of -30 twips puts the frame's upper edge slightly above the area, -2 pixels at 15
    // twips per pixel.
    place(c.StatusFrame, 2730, -30, 3525, 930);
    c.PictureBackground = MakeLabel(c.StatusFrame, "PictureBackground", QString());
    place(c.PictureBackground, 105, 240, 720, 600);
    // The four model pictures share one spot and start hidden; each pixmap is drawn at the label's
    // size, so place must run before DrawFamilyPicture.
    const auto picture = [&](const char* name, const QString& family, int width) {
        QLabel* label = MakeLabel(c.StatusFrame, name, QString());
        place(label, 120, 240, width, 600);
        label->setPixmap(DrawFamilyPicture(family, label->size()));
        label->setAccessibleName(family);
        label->hide();
        return label;
    };
    c.Picture510 = picture("Picture510", "510", 720);
    c.Picture530A = picture("Picture530A", "530A", 720);
    c.Picture560 = picture("Picture560", "560", 720);
    // The 570 picture is 15 twips wider than the other three.
    c.Picture570 = picture("Picture570", "570", 735);
    c.MobileNumberLabel = MakeLabel(c.StatusFrame, "MobileNumberLabel", "IMN:");
    SetCaption(strings, c.MobileNumberLabel, 1923);
    place(c.MobileNumberLabel, 915, 210, 2475, 255);
    m_controls->MobileStatusField = MakeLabel(c.StatusFrame, "MobileStatusField", QString());
    m_controls->MobileStatusField->setProperty("Tag", QString("0"));
    // Auto-fill makes the label paint its own background from its palette, so the field's status
    // colour can fill its whole rectangle.
    m_controls->MobileStatusField->setAutoFillBackground(true);
    PaintMobileStatusField(*m_controls->MobileStatusField, StatusFieldColours::Normal);
    place(m_controls->MobileStatusField, 900, 525, 2475, 255);

    c.Frame1 = new QFrame(area);
    c.Frame1->setObjectName("Frame1");
    place(c.Frame1, 6240, -30, 2415, 930);
    QLabel* antennaLabel = MakeLabel(c.Frame1, "Label15", "Antenna signal");
    SetCaption(strings, antennaLabel, 1918);
    SetToolTip(strings, antennaLabel, 1919);
    QLabel* gpsLabel = MakeLabel(c.Frame1, "Label16", "GPS");
    SetCaption(strings, gpsLabel, 1917);
    SetToolTip(strings, gpsLabel, 1916);
    QLabel* connectionLabel = MakeLabel(c.Frame1, "Label9", "PC connection");
    SetCaption(strings, connectionLabel, 1920);
    place(antennaLabel, 60, 165, 1380, 210);
    place(gpsLabel, 60, 420, 1380, 210);
    place(connectionLabel, 60, 660, 1380, 210);
    // Accessible names are read from the label texts after SetCaption, so each bar carries its
    // label's wording; the TCU bar has no label and gets a literal name.
    m_controls->AntenneBar = MakeBar(c.Frame1, "AntenneBar", antennaLabel->text());
    c.GPSBar = MakeBar(c.Frame1, "GPSBar", gpsLabel->text());
    m_controls->TCUConnBar = MakeBar(c.Frame1, "TCUConnBar", "TCU connection");
    m_controls->PCConnBar = MakeBar(c.Frame1, "PCConnBar", connectionLabel->text());
    place(m_controls->AntenneBar, 1455, 210, 900, 120);
    place(c.GPSBar, 1455, 465, 900, 120);
    // The TCU and PC connection bars share the third row, side by side.
    place(m_controls->TCUConnBar, 1455, 705, 480, 120);
    place(m_controls->PCConnBar, 1875, 705, 480, 120);
    // The GPS bar shows a state, not an amount: always full, its colour tells.
    c.GPSBar->setValue(100);
    // Like the GPS bar, both connection bars are full and tell their state by colour; all three
    // start red.
    m_controls->TCUConnBar->setValue(100);
    m_controls->PCConnBar->setValue(100);
    PaintBar(c.GPSBar, kRed);
    PaintBar(m_controls->PCConnBar, kRed);
    PaintBar(m_controls->TCUConnBar, kRed);

    // The engine's activity and the developer's display, right of the strip.
    m_controls->Label1 = MakeLabel(area, "Label1", "Idle");
    m_controls->Label1->setProperty("Activity", QStringLiteral("Idle"));
    // It changes with every step of the dialogue: painting its own background keeps each change
    // to its own rectangle instead of repainting the window behind it.
    m_controls->Label1->setAutoFillBackground(true);
    // Created after Label1 exists, since it is handed that label.
    m_controls->Activity = new ActivityLabel(m_foundation, m_controls->Label1, this);
    m_controls->Label4 = MakeLabel(area, "Label4", QString());
    m_controls->Label10 = MakeLabel(area, "Label10", "T1: ");
    m_controls->Label11 = MakeLabel(area, "Label11", "T2: ");
    c.Label6 = MakeLabel(area, "Label6", " , ");
    c.Label12 = MakeLabel(area, "Label12", "Progr: ");
    place(m_controls->Label1, 8760, 60, 2400, 255);
    place(m_controls->Label4, 8760, 330, 4800, 255);
    place(m_controls->Label10, 8760, 600, 1500, 255);
    place(m_controls->Label11, 10320, 600, 1500, 255);
    place(c.Label6, 11880, 600, 600, 255);
    place(c.Label12, 12540, 600, 1500, 255);
    // The five developer labels start hidden; only the activity label stays visible.
    for (QLabel* debug : {m_controls->Label4, m_controls->Label10, m_controls->Label11, c.Label6, c.Label12}) debug->hide();
    PlaceStatusStrip(true);

    // The strip's clicks run the window's own commands.
    WatchClicks(c.MobileNumberLabel, [this] {
        // Each strip click does nothing unless m_foundation.gSession.MesConnected() is true at the
        // moment of the click.
        if (m_foundation.gSession.MesConnected()) ActionsMenu().mobileNoMenu_Click();
    });
    const auto transceiverStatus = [this] {
        if (m_foundation.gSession.MesConnected()) ActionsMenu().TransceiverStatusMenu_Click();
    };
    // The status field and the antenna bar open transceiver status through one shared handler.
    WatchClicks(m_controls->MobileStatusField, transceiverStatus);
    WatchClicks(m_controls->AntenneBar, transceiverStatus);
    WatchClicks(c.GPSBar, [this] {
        if (m_foundation.gSession.MesConnected()) ActionsMenu().GPSStatusMenu_Click();
    });
    // Picture530A gets no click handler; the other three pictures open system information.
    for (QLabel* picture : {c.Picture510, c.Picture560, c.Picture570})
        WatchClicks(picture, [this] { SetupMenu().SystemInfoMenu_Click(); });
}

void MainForm::BuildWorkArea(QWidget* area) {
    MainFormControls& c = *m_controls;
    const MlStrings& strings = m_foundation.Strings;
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    const auto place = [tx, ty](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(qRound(left / tx), qRound(top / ty), qRound(width / tx), qRound(height / ty));
    };

    // The test-mode notice above the header rows.
    m_controls->InfoBox = new QFrame(area);
    m_controls->InfoBox->setObjectName("InfoBox");
    m_controls->InfoBox->setFrameShape(QFrame::Box);
    // Placed at the same top as the To row, so when shown the box lies over the upper header rows.
    place(m_controls->InfoBox, 30, 975, 7755, 600);
    m_controls->Infofield = MakeLabel(m_controls->InfoBox, "Infofield", QString());
    m_controls->Infofield->setWordWrap(true);
    // The selector names Infofield, so the red text applies to this label alone.
    m_controls->Infofield->setStyleSheet("QLabel#Infofield { color: red; }");
    place(m_controls->Infofield, 15, 15, 7680, 525);
    m_controls->InfoBox->hide();

    // The pointers are taken by reference so the lambda fills the MainFormControls members
    // directly.
    const auto row = [&](QPushButton*& button, const char* buttonName, const QString& caption, int captionId,
                         int tipId, QLineEdit*& field, const char* fieldName, const QString& accessible) {
        button = MakeButton(area, buttonName, caption);
        SetCaption(strings, button, captionId);
        SetToolTip(strings, button, tipId);
        field = MakeField(area, fieldName, accessible);
    };
    row(c.ToButton, "ToButton", "To...", 1945, 1946, c.ToFieldText, "ToFieldText", "To");
    row(c.CCButton, "CCButton", "Cc...", 1943, 1944, c.CCFieldText, "CCFieldText", "Cc");
    row(c.BccButton, "BccButton", "Bcc...", 1941, 1942, c.BccFieldText, "BccFieldText", "Bcc");
    place(c.ToButton, 30, 975, 1185, 285);
    place(c.ToFieldText, 1260, 960, 8640, 300);
    place(c.CCButton, 30, 1350, 1185, 285);
    place(c.CCFieldText, 1260, 1335, 8640, 300);
    place(c.BccButton, 30, 1725, 1185, 285);
    place(c.BccFieldText, 1260, 1710, 8640, 285);
    c.SubjectLabel = MakeLabel(area, "SubjectLabel", "Subject:");
    SetCaption(strings, c.SubjectLabel, 1948);
    c.SubjectFieldText = MakeField(area, "SubjectFieldText", "Subject");
    // The buddy link makes a mnemonic in the label's caption move focus to the subject field.
    c.SubjectLabel->setBuddy(c.SubjectFieldText);
    place(c.SubjectLabel, 45, 2115, 1155, 255);
    place(c.SubjectFieldText, 1260, 2070, 8640, 300);
    c.SendButton = MakeButton(area, "SendButton", "Send");
    SetCaption(strings, c.SendButton, 1939);
    SetToolTip(strings, c.SendButton, 1400);
    place(c.SendButton, 8700, 2070, 1200, 300);

    c.Editor = new QPlainTextEdit(area);
    c.Editor->setObjectName("Editor");
    c.Editor->setAccessibleName("Message text");
    // A telex cannot carry a tab: Tab moves on, Ctrl+Tab still puts one in when wanted.
    LetTabLeaveText(c.Editor, true);
    QFont editorFont("Courier New");
    editorFont.setStyleHint(QFont::TypeWriter);
    // Falls back to the system fixed-pitch font when Courier New is not installed, keeping message
    // text in even columns.
    if (!QFontDatabase::families().contains(editorFont.family()))
        editorFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    c.Editor->setFont(editorFont);
    place(c.Editor, 1260, 2445, 6270, 1995);
    // The four grid places are created hidden and without geometry here.
    c.InboxMSGrid = MakeViewPlaceholder(area, "InboxMSGrid", "Inbox");
    c.OutboxMSGrid = MakeViewPlaceholder(area, "OutboxMSGrid", "Sent items");
    c.EGCMSGrid = MakeViewPlaceholder(area, "EGCMSGrid", "EGC");
    c.MessageGrid = MakeViewPlaceholder(area, "MessageGrid", "Info log");
    c.oWebBrowser = new FormView(strings, area);
    SetControlShown(c.oWebBrowser, false);

    c.LogFrame = new QGroupBox("Views:", area);
    c.LogFrame->setObjectName("LogFrame");
    SetCaption(strings, c.LogFrame, 1926);
    place(c.LogFrame, 30, 2460, 1185, 5145);
    // Buttons are stacked in the frame 795 twips apart and 800 high, so the Editor button at 240
    // is followed by Distress at 1035 and Inbox at 1830.
    const auto viewButton = [&](const char* name, const QString& caption, int captionId, int tipId, int top) {
        QPushButton* button = MakeButton(c.LogFrame, name, caption);
        // Return opens the view as Space does: outside a dialog a button takes Return only so.
        button->setAutoDefault(true);
        // A captionId of 0 skips SetCaption, so the Distress button keeps its literal caption
        // while still getting a tooltip.
        if (captionId) SetCaption(strings, button, captionId);
        SetToolTip(strings, button, tipId);
        place(button, 150, top, 900, 800);
        return button;
    };
    c.EditorButton = viewButton("EditorButton", "Editor", 1930, 1931, 240);
    c.DistressEditorButton = viewButton("DistressEditorButton", "Distress", 0, 1929, 1035);
    c.DistressEditorButton->setAccessibleName("Distress Editor");
    // The selector uses the object name, so the dark red bold text applies to this button only.
    c.DistressEditorButton->setStyleSheet("QPushButton#DistressEditorButton { color: #c00000; font-weight: bold; }");
    c.InboxButton = viewButton("InboxButton", "Inbox", 1932, 1933, 1830);
    c.OutboxButton = viewButton("OutboxButton", "Outbox", 1934, 1935, 2625);
    c.EGCButton = viewButton("EGCButton", "EGC", 1936, 1937, 3420);
    c.FormsButton = viewButton("FormsButton", "Forms", 1927, 1928, 4215);
    // The Forms button starts hidden.
    SetControlShown(c.FormsButton, false);

    // Each lambda calls WorkArea() when clicked, not when connected.
    connect(c.EditorButton, &QPushButton::clicked, this, [this] {
        WorkArea().EditorButton_Click();
    });
    connect(c.DistressEditorButton, &QPushButton::clicked, this, [this] {
        WorkArea().DistressEditorButton_Click();
    });
    connect(c.InboxButton, &QPushButton::clicked, this, [this] {
        WorkArea().InboxButton_Click();
    });
    connect(c.OutboxButton, &QPushButton::clicked, this, [this] {
        WorkArea().OutboxButton_Click();
    });
    connect(c.EGCButton, &QPushButton::clicked, this, [this] {
        WorkArea().EGCButton_Click();
    });
    // The Forms button goes straight to the form's own slot rather than through WorkArea.
    connect(c.FormsButton, &QPushButton::clicked, this, &MainForm::FormsButton_Click);

    // Tab order: the header rows top to bottom, the text, then the view buttons.
    QWidget* order[] = {c.ToButton,    c.ToFieldText,          c.CCButton,    c.CCFieldText,  c.BccButton,
                        c.BccFieldText, c.SubjectFieldText,     c.SendButton, c.Editor,      c.EditorButton, c.DistressEditorButton,
                        c.InboxButton, c.OutboxButton,         c.EGCButton,   c.FormsButton};
    // Each consecutive pair is chained, so 15 widgets take 14 setTabOrder calls. The subject label
    // is left out because labels take no focus, and Tab passes over the Forms button while it is
    // hidden.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

}  // namespace tidepost
