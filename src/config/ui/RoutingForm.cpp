/*
 * Shows and edits how the transceiver routes five classes of received traffic, which printer it
 * treats as local, and the PC's three working folders. Reply handlers fill Route10 to Route33
 * through SetRoute and set the LocalPrinter flags. The first ShowForm copies these into the
 * controls and records the folders and masks as shown. A chosen folder is claimed and written into
 * the program-wide folder at once, so Cancel and close put back the folders seen at load. OK
 * queues route commands for read or changed classes while connected, queues the printer mode,
 * writes the folders to the settings file and releases claims no longer in use.
 */
#include "config/ui/RoutingForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "config/ui/ConfigUiContext.h"
#include "config/ui/FolderChooser.h"
#include "config/Routing.h"
#include "foundation/FileDialogStart.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/IniFile.h"
#include "foundation/MlText.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/OptionGroup.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/WorkingFolderClaims.h"
#include "foundation/ui/WindowPlacement.h"
#include "link/CommandQueue.h"
#include "link/ILinkWindow.h"
#include "link/Link.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

// The row tables share their order with RouteBoxes and kRouteClasses: row 0 is mail, rows 1 to 4
// are the EGC classes.
const char* const kRowNames[5] = {"Mail", "System", "FleetNET", "Safety", "Distress"};
const int kRowCaptions[5] = {2431, 2430, 2429, 2428, 2427};
const char* const kRowTexts[5] = {"Mail", "EGC System Messages", "EGC FleetNET Messages", "EGC SafetyNET Safety",
                                  "EGC SafetyNET Urgent+Distress"};
// A column's index is also its bit in a route mask: Disk 1, Local Printer 2, Remote Printer 4.
const char* const kColumnNames[3] = {"Disk", "LocalPrinter", "RemotePrinter"};
// nameBoxes splits this on runs of two or more spaces into the three column names; if a translated
// header splits into fewer parts, the missing names come from kColumnNames.
const char* const kHeader = "Disk          Local Printer   Remote Printer";
const char* const kPathNames[3] = {"InboxPath", "OutboxPath", "EGCPath"};
const char* const kPathButtonNames[3] = {"InboxPathButton", "OutboxPathButton", "EGCPathButton"};
const int kPathButtonCaptions[3] = {1932, 2426, 1936};
const char* const kPathButtonTexts[3] = {"Inbox", "Sent Items", "EGC"};
const char* const kIniKeys[3] = {"[inbox]", "[outbox]", "[egc]"};
// Classes whose traffic must stay on the transceiver's disk: safety and distress broadcasts.
constexpr int kFirstKeptOnDisk = 3;

}  // namespace

RoutingForm::RoutingForm(ConfigUiContext& ctx, std::function<void()> unload)
    : CaptionedWindow(ctx.F, "RoutingForm", kFixedDialog), m_ctx(ctx), m_unload(std::move(unload)) {
    setWindowTitle("Routing");
    auto* routes = new QGroupBox(this);
    auto* grid = new QGridLayout(routes);
    auto* header = new QLabel(kHeader, routes);
    header->setObjectName("ColumnHeader");
    grid->addWidget(header, 0, 1, 1, 3);
    // Kept so the caption and naming lambdas below can still reach each row's label after the
    // constructor returns.
    std::array<QLabel*, 5> rowLabels{};
    for (int row = 0; row < 5; ++row) {
        rowLabels[row] = new QLabel(kRowTexts[row], routes);
        grid->addWidget(rowLabels[row], row + 1, 0);
        for (int col = 0; col < 3; ++col) {
            auto* box = new QCheckBox(routes);
            box->setObjectName(QString(kRowNames[row]) + kColumnNames[col]);
            grid->addWidget(box, row + 1, col + 1, Qt::AlignHCenter);
            RouteBoxes[row][col] = box;
        }
    }
    // The disk copy of safety and distress broadcasts cannot be switched off.
    for (int row = kFirstKeptOnDisk; row < 5; ++row) {
        QCheckBox* disk = RouteBoxes[row][0];
        // Unchecking is undone at once, so a checked disk box in rows 3 and 4 stays checked;
        // OKButton_Click also sets bit 1 in those rows' masks.
        connect(disk, &QCheckBox::toggled, this, [disk](bool checked) {
            if (!checked) disk->setChecked(true);
        });
    }
    auto* printerLabel = new QLabel("Local Printer Setting:", this);
    OptionPC = new QRadioButton("PC", this);
    OptionPC->setObjectName("OptionPC");
    OptionModem = new QRadioButton("Modem", this);
    OptionModem->setObjectName("OptionModem");
    OptionOFF = new QRadioButton("OFF", this);
    OptionOFF->setObjectName("OptionOFF");
    // Choosing OFF greys out the Local Printer column and PC or Modem enables it; only the button
    // being turned on acts, so each change runs once.
    for (QRadioButton* option : {OptionPC, OptionModem, OptionOFF})
        connect(option, &QRadioButton::toggled, this, [this, option](bool on) {
            if (on) EnableLocalPrinterColumn(option != OptionOFF);
        });
    MakeOptionGroup({OptionPC, OptionModem, OptionOFF});
    auto* options = new QHBoxLayout;
    options->addWidget(printerLabel);
    options->addWidget(OptionPC);
    options->addWidget(OptionModem);
    options->addWidget(OptionOFF);
    options->addStretch();

    auto* folders = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        PathBoxes[i] = new QLineEdit(this);
        PathBoxes[i]->setObjectName(kPathNames[i]);
        PathBoxes[i]->setReadOnly(true);
        PathBoxes[i]->setMinimumWidth(Twips(4800));
        PathBoxes[i]->setStyleSheet("QLineEdit { background: palette(window); }");
        PathButtons[i] = new QPushButton(kPathButtonTexts[i], this);
        PathButtons[i]->setObjectName(kPathButtonNames[i]);
        PathBoxes[i]->setAccessibleName(kPathButtonTexts[i]);
        folders->addWidget(PathBoxes[i], i, 0);
        folders->addWidget(PathButtons[i], i, 1);
        connect(PathButtons[i], &QPushButton::clicked, this, [this, i] { FolderButton_Click(i); });
    }
    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); });
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(routes);
    layout->addLayout(options);
    layout->addLayout(folders);
    layout->addLayout(okCancel.Row);

    // Chains the tab order row by row through the grid, then the printer options, each folder box
    // followed by its button, then OK and Cancel.
    QWidget* previous = nullptr;
    auto chain = [&previous](QWidget* w) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    };
    for (auto& row : RouteBoxes)
        for (QCheckBox* box : row) chain(box);
    chain(OptionPC);
    chain(OptionModem);
    chain(OptionOFF);
    for (int i = 0; i < 3; ++i) {
        chain(PathBoxes[i]);
        chain(PathButtons[i]);
    }
    chain(OKButton);
    chain(CancelButton);


    // Each box is named after its row and its column, as a screen reader reads the grid.
    auto nameBoxes = [this, rowLabels, header] {
        // The lambda holds copies of the rowLabels and header pointers because it runs again on
        // each language change, after these locals are gone. Example: the default header splits
        // into three names, so RouteBoxes[1][1] is named "EGC System Messages: Local Printer".
        const QStringList columns = header->text().split(QRegularExpression(" {2,}"), Qt::SkipEmptyParts);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                RouteBoxes[row][col]->setAccessibleName(rowLabels[row]->text() + ": " +
                                                        columns.value(col, kColumnNames[col]));
    };
    AddCaption(321, [this](const QString& t) { setWindowTitle(t); });
    AddCaption(2432, [header](const QString& t) { header->setText(t); });
    for (int row = 0; row < 5; ++row)
        AddCaption(kRowCaptions[row], [label = rowLabels[row]](const QString& t) { label->setText(t); });
    AddCaption(2425, [printerLabel, this](const QString& t) {
        printerLabel->setText(t);
        for (QRadioButton* option : {OptionPC, OptionModem, OptionOFF})
            option->setAccessibleDescription(t);
    });
    AddCaption(2424, [this](const QString& t) { OptionPC->setText(t); });
    AddCaption(2423, [this](const QString& t) { OptionModem->setText(t); });
    AddCaption(2422, [this](const QString& t) { OptionOFF->setText(t); });
    for (int i = 0; i < 3; ++i)
        AddCaption(kPathButtonCaptions[i], [this, i](const QString& t) {
            PathButtons[i]->setText(t);
            PathBoxes[i]->setAccessibleName(t);
        });
    AddCaption(1906, [this](const QString& t) { OKButton->setText(t); });
    AddCaption(9, [this](const QString& t) { CancelButton->setText(t); });
    // Runs last, after the row and column texts of the language are in place.
    AddCaption(321, [nameBoxes](const QString&) { nameBoxes(); });
    nameBoxes();
    FinishLoad();
}

// Each row whose kRouteClasses entry equals routeClass takes the mask and is marked as read; an
// unknown class changes nothing.
void RoutingForm::SetRoute(int routeClass, int mask) {
    for (size_t row = 0; row < kRouteClasses.size(); ++row) {
        if (kRouteClasses[row] != routeClass) continue;
        Route(static_cast<int>(row)) = mask;
        m_read[row] = true;
    }
}

// Returns a reference so SetRoute writes and LoadControls reads the same member; any row above 3
// maps to Route33.
int& RoutingForm::Route(int row) {
    switch (row) {
    case 0: return Route10;
    case 1: return Route30;
    case 2: return Route31;
    case 3: return Route32;
    default: return Route33;
    }
}

// Returns the program-wide folder itself, so assigning through it changes the folder the rest of
// the program uses right away.
QString& RoutingForm::SharedFolder(int folder) {
    switch (folder) {
    case 0: return m_f.gInboxDir;
    case 1: return m_f.gOutboxDir;
    default: return m_f.gEgcDir;
    }
}

void RoutingForm::ShowForm() {
    // Controls are filled only on the first showing; later calls just bring the dialog forward and
    // keep what the operator has changed.
    if (!m_loaded) LoadControls();
    show();
    raise();
    activateWindow();
}

// m_foldersAtLoad records the folders for RestoreFolders. Each route box is checked from its bit:
// a mask of 5 checks Disk and Remote Printer and leaves Local Printer clear.
void RoutingForm::LoadControls() {
    m_loaded = true;
    for (int i = 0; i < 3; ++i) {
        m_foldersAtLoad[i] = SharedFolder(i);
        PathBoxes[i]->setText(SharedFolder(i));
    }
    OptionPC->setEnabled(LocalPrinterPC);
    OptionModem->setEnabled(LocalPrinterModem);
    OptionOFF->setEnabled(LocalPrinterOFF);
    // Checked in PC, Modem, OFF order; the toggled handler above then sets whether the Local
    // Printer column is enabled.
    if (LocalPrinterPCValue) OptionPC->setChecked(true);
    if (LocalPrinterModemValue) OptionModem->setChecked(true);
    if (LocalPrinterOFFValue) OptionOFF->setChecked(true);
    for (int row = 0; row < 5; ++row) {
        const int mask = Route(row);
        for (int col = 0; col < 3; ++col) RouteBoxes[row][col]->setChecked((mask & (1 << col)) != 0);
        // Read from the boxes after they are set, so it equals what Mask returns if the operator
        // changes nothing.
        m_shownMasks[row] = Mask(row);
    }
    adjustSize();
    CentreOverMainWindow(*this, m_f.Windows.MainForm ? m_f.Windows.MainForm->Form() : nullptr);
}

// Rebuilds a row's mask from its boxes: Disk and Local Printer checked give 1 | 2 = 3.
int RoutingForm::Mask(int row) const {
    int mask = 0;
    for (int col = 0; col < 3; ++col)
        if (RouteBoxes[row][col]->isChecked()) mask |= 1 << col;
    return mask;
}

void RoutingForm::EnableLocalPrinterColumn(bool enable) {
    for (auto& row : RouteBoxes) row[1]->setEnabled(enable);
}

void RoutingForm::FolderButton_Click(int folder) {
    // The low-disk warning watches the EGC folder's drive: a new choice may warrant a new warning.
    if (folder == 2) m_ctx.L.Polls.LowDiskWarningShown = false;
    // The chooser opens once its folder was found answering, off the window thread.
    m_f.DialogStarts.Ask(DropLastChar(PathBoxes[folder]->text()), this, [this, folder](const DialogStart& start) {
        TakeFolder(folder, BrowseForFolder(m_f.Os.Files, this, MlText(m_f, 4131, "Select A Directory"), start.Folder,
                                           start.Note));
    });
}

void RoutingForm::TakeFolder(int folder, const QString& chosen) {
    if (chosen.isEmpty()) return;
    // The settings file keeps one line per value: a name with a line break would come back as
    // another folder at the next start.
    if (chosen.contains(QLatin1Char('\n')) || chosen.contains(QLatin1Char('\r'))) {
        MessageBoxRequest box;
        box.text = MlText(m_f, 3421, "A folder whose name holds a line break cannot be used. Please choose another folder.");
        box.title = windowTitle();
        box.icon = MsgIcon::Warning;
        if (m_f.Os.Boxes) m_f.Os.Boxes->Show(box, this);
        return;
    }
    const QString path = AddBackslash(chosen);
    // A folder another copy uses is not routed to: the two would remove and rename each other's
    // files. Its claim is made on the data disk's writer, and waited for a short while at most.
    m_f.FolderClaims.Ask(path, this, [this, folder, path](const FolderClaim& claim) {
        // A refused claim shows the reason from FolderClaims and leaves both the box and the
        // folder unchanged.
        if (!claim.Granted()) {
            MessageBoxRequest box;
            box.text = m_f.FolderClaims.Refusal(claim);
            box.title = windowTitle();
            box.icon = MsgIcon::Warning;
            if (m_f.Os.Boxes) m_f.Os.Boxes->Show(box, this);
            return;
        }
        PathBoxes[folder]->setText(path);
        // The program-wide folder changes here, before OK; RestoreFolders undoes this on Cancel or
        // close.
        SharedFolder(folder) = path;
    });
}

void RoutingForm::OKButton_Click() {
    Link& link = m_ctx.L;
    // Route commands go out only with a live session; the printer command and the settings-file
    // writes below happen either way.
    if (m_f.gSession.MesConnected()) {
        if (link.Windows.Window) link.Windows.Window->ShowPleaseWait(QString());
        for (int row = 0; row < 5; ++row) {
            int mask = Mask(row);
            // A class never read and left alone is not written: 0 would stop the transceiver
            // storing that traffic.
            if (!m_read[row] && mask == m_shownMasks[row]) continue;
            // Rows 3 and 4 always carry the disk bit: a mask of 4 is sent as 5.
            if (row >= kFirstKeptOnDisk) mask |= 1;
            QueueCommand(link, "ro " + QString::number(kRouteClasses[row]) + "  " + QString::number(mask), true,
                         false);
        }
    }
    // At most one mode is sent: PC as PRINTER=NO, Modem as PRINTER=YES, OFF as PRINTER=OFF; with
    // none checked, no printer command is queued.
    if (OptionPC->isChecked()) QueueCommand(link, "se -z PRINTER=NO", true, false);
    else if (OptionModem->isChecked()) QueueCommand(link, "se -z PRINTER=YES", true, false);
    else if (OptionOFF->isChecked()) QueueCommand(link, "se -z PRINTER=OFF", true, false);
    // The three folders are written EGC first and sent items last, then WriteIniFile saves the
    // file.
    SetIniValue(m_f, kIniKeys[2], m_f.gEgcDir, false);
    SetIniValue(m_f, kIniKeys[0], m_f.gInboxDir, false);
    SetIniValue(m_f, kIniKeys[1], m_f.gOutboxDir, true);
    WriteIniFile(m_f);
    if (link.Windows.Window && link.Windows.Window->IsPleaseWaitVisible()) link.Windows.Window->HidePleaseWait();
    // The folders routed away from are free for other copies once their writes are done.
    m_f.FolderClaims.LetGoOfUnused();
    m_unload();
}

void RoutingForm::RestoreFolders() {
    // Before the first showing m_foldersAtLoad is empty, and copying it back would blank the
    // program's folders.
    if (!m_loaded) return;
    for (int i = 0; i < 3; ++i) SharedFolder(i) = m_foldersAtLoad[i];
    // The folders chosen meanwhile were claimed; kept until now, those at load are in use again.
    m_f.FolderClaims.LetGoOfUnused();
}

void RoutingForm::CancelButton_Click() {
    // A folder chosen but not confirmed is not kept: the next start reads the stored one.
    RestoreFolders();
    m_unload();
}

void RoutingForm::closeEvent(QCloseEvent* event) {
    event->accept();
    RestoreFolders();
    m_unload();
}

}  // namespace tidepost
