/*
 * Carries out the hidden Debug and Test menu commands against the link and the main window. Check
 * items flip through ToggleCheckItem, which falls back on a member flag when the item is absent.
 * Transceiver commands go to the link's command queue. Simulated replies are built as status-list
 * texts with the link's echo terminator and fed straight to the link's info or error parsers.
 * SetDebugMode only switches labels it finds, so the extra labels appear only once AddDebugLabels
 * has built them.
 */
#include "mainwindow/DebugMenuCommands.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

#include "config/ui/IConfigDialogs.h"
#include "foundation/Definitions.h"
#include "foundation/Foundation.h"
#include "foundation/IFoundationDialogs.h"
#include "foundation/MenuItemNames.h"
#include "foundation/ui/WindowPlacement.h"
#include "foundation/ui/cShowModal.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "link/ui/SimInfoForm.h"
#include "mainwindow/IMenuWindow.h"
#include "mainwindow/AreaDialogs.h"
#include "messages/Messages.h"
#include "messages/ui/IMessagesDialogs.h"

namespace tidepost {

namespace {

// Control characters that frame the file entry in the hand-built INFO 80 reply below.
const QString kStx(QChar(2));
const QString kEtx(QChar(3));

// Kept as one two-line block, so the single and doubled ERROR 325 simulations send one or two
// copies of the same lines.
const QStringList kError325 = {"ERROR 325: Hardware problems. Distress button failure.",
                               "Distress button may no longer work."};

// The layout that holds `widget`, searched from `layout` down; null when none does.
QBoxLayout* LayoutHolding(QLayout* layout, QWidget* widget) {
    if (layout == nullptr) return nullptr;
    // indexOf sees only direct items, so nested layouts are searched depth first below. A holder
    // that is not a box layout ends the search with null rather than a match.
    if (layout->indexOf(widget) >= 0) return qobject_cast<QBoxLayout*>(layout);
    // itemAt(i)->layout() is null for widget and spacer items; the null check at the top turns
    // those into a miss.
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* found = LayoutHolding(layout->itemAt(i)->layout(), widget)) return found;
    return nullptr;
}

}  // namespace

DebugMenuCommands::DebugMenuCommands(LinkUi& linkUi, Messages* messages, const AreaDialogs& dialogs,
                                     IMenuWindow& window)
    : m_f(linkUi.F), m_linkUi(linkUi), m_link(linkUi.L), m_messages(messages), m_dialogs(dialogs), m_window(window) {}

DebugMenuCommands::~DebugMenuCommands() = default;

void DebugMenuCommands::AddDebugLabels(QWidget* area) {
    // The labels of the debug display that nothing else builds; hidden until it is switched on.
    QWidget* window = m_window.Form();
    // The new labels join the box row that holds "Label4". When that label or its row is missing,
    // they stay parented to `area` but in no layout.
    auto* besideQueue = window->findChild<QLabel*>("Label4");
    QBoxLayout* row = besideQueue ? LayoutHolding(area->layout(), besideQueue) : nullptr;
    const std::pair<const char*, const char*> labels[] = {{"Label5", ""}, {"Label7", ""}, {"Label14", "*"}};
    for (const auto& [name, caption] : labels) {
        // A label that already exists is left alone, so a second call adds no duplicates.
        if (window->findChild<QLabel*>(name)) continue;
        auto* label = new QLabel(caption, area);
        label->setObjectName(name);
        label->hide();
        if (row) row->addWidget(label);
    }
}

void DebugMenuCommands::SetDebugMode(bool on) {
    // The link keeps debug mode as -1 for on and 0 for off.
    m_link.Dialogue.DebugMode = on ? -1 : 0;
    if (QAction* item = m_window.MenuItem(MenuItems::OnMenu)) item->setChecked(on);
    if (QAction* item = m_window.MenuItem(MenuItems::OffMenu)) item->setChecked(!on);
    // Only labels found on the form are switched; any name with no label is skipped.
    for (const char* name : {"Label4", "Label5", "Label6", "Label7", "Label10", "Label11", "Label12", "Label14"})
        if (auto* label = m_window.Form()->findChild<QLabel*>(name)) label->setVisible(on);
    // The display is started only when switching on; switching off just hides the labels.
    if (on) m_window.StartDebugDisplay();
}

void DebugMenuCommands::OnMenu_Click() {
    SetDebugMode(true);
    m_debugMode = true;
}

void DebugMenuCommands::OffMenu_Click() {
    SetDebugMode(false);
    m_debugMode = false;
}

bool DebugMenuCommands::ToggleCheckItem(const QString& name, bool& state) {
    QAction* item = m_window.MenuItem(name);
    // With the item present, the new state is the inverse of its current mark, so a mark changed
    // elsewhere still flips correctly. Without the item, the stored flag is inverted instead: e.g.
    // a checked item gives false.
    state = !(item ? item->isChecked() : state);
    if (item) item->setChecked(state);
    return state;
}

void DebugMenuCommands::mnuEnableMenus_Click() { ToggleCheckItem(MenuItems::mnuEnableMenus, m_enableMenus); }
void DebugMenuCommands::mnuSimDistressGenerator_Click() {
    ToggleCheckItem(MenuItems::mnuSimDistressGenerator, m_simDistressGenerator);
}
void DebugMenuCommands::mnuSim_st_e_Click() { ToggleCheckItem(MenuItems::mnuSim_st_e, m_simStE); }
void DebugMenuCommands::mnuSimEnids_Click() { ToggleCheckItem(MenuItems::mnuSimEnids, m_simEnids); }

void DebugMenuCommands::mnuSimEgcRxError_Click() {
    const bool on = ToggleCheckItem(MenuItems::mnuSimEgcRxError, m_simEgcRxError);
    // The message area reads these flags; without it, only the mark and the member change.
    if (m_messages) m_messages->mnuSimEgcRxError = on;
}

void DebugMenuCommands::mnuSimMsgRxError_Click() {
    const bool on = ToggleCheckItem(MenuItems::mnuSimMsgRxError, m_simMsgRxError);
    if (m_messages) m_messages->mnuSimMsgRxError = on;
}

// All the single transceiver commands below share these queue flags; the distress-infos batch uses
// the opposite pair.
void DebugMenuCommands::QueueDebugCommand(const QString& text) { QueueCommand(m_link, text, false, true); }

void DebugMenuCommands::mnuChangeTo560L_Click() { QueueDebugCommand("cfg -t 1"); }
void DebugMenuCommands::mnuChangeTo560M_Click() { QueueDebugCommand("cfg -t 2"); }
void DebugMenuCommands::mnuChangeTo560D_Click() { QueueDebugCommand("cfg -t 5"); }
void DebugMenuCommands::mnuChangeTo560SSA_Click() { QueueDebugCommand("cfg -t 4"); }
void DebugMenuCommands::mnuRxEGCRoutine_Click() { QueueDebugCommand("db egc sim 200"); }
void DebugMenuCommands::mnuRxEGCSafety_Click() { QueueDebugCommand("db egc sim 400"); }
void DebugMenuCommands::mnuRxEGCUrgency_Click() { QueueDebugCommand("db egc sim 4"); }
void DebugMenuCommands::mnuRxEGCDistress_Click() { QueueDebugCommand("db egc sim 100"); }
void DebugMenuCommands::mnuSimInMsg560_Click() { QueueDebugCommand("db msghdl rx 2"); }
void DebugMenuCommands::mnuSimInDistMsg560_Click() { QueueDebugCommand("db msghdl rx 10"); }

void DebugMenuCommands::mnuSimDistressInfos_Click() {
    QStringList lines;
    // Ten lines such as "db usrrep 22 1", joined with CR LF into one queued text.
    for (int number : {22, 21, 20, 160, 161, 162, 552, 553, 733, 803})
        lines << QString("db usrrep %1 1").arg(number);
    QueueCommand(m_link, lines.join(kCrLf), true, false);
}

void DebugMenuCommands::mnuSendCommand_Click() {
    if (IConfigDialogs* config = m_dialogs.Config) config->ShowCommandForm();
}

void DebugMenuCommands::mnuLogWindow_Click() {
    if (m_f.Windows.Dialogs) m_f.Windows.Dialogs->ShowDebugLog();
}

void DebugMenuCommands::mnuGetInfo560_Click() {
    QWidget* owner = m_window.Form();
    // The QPointer guards the delete: if the form is destroyed while it is modal, data() is null,
    // and deleting null does nothing.
    QPointer<SimInfoForm> form = new SimInfoForm(m_linkUi, owner);
    // The form is sized before centring, so the centring uses its real size.
    form->adjustSize();
    CentreOverMainWindow(*form, owner);
    cShowModal().ShowModal(form, owner);
    delete form.data();
}

void DebugMenuCommands::mnuRepairEgcLog_Click() {
    // The repair hook may be unset; then the command does nothing.
    if (m_link.Dispatch.CEGC.RepairEgcLog) m_link.Dispatch.CEGC.RepairEgcLog();
}

void DebugMenuCommands::mnuTestRxError_Click() {
    if (IMessagesDialogs* messages = m_dialogs.Messages) messages->ShowRxErrorTest();
}

// A status-list reply as the transceiver would send it, handed to the notification parser
// without the transceiver.
void DebugMenuCommands::SimulateInfos(const QStringList& lines, bool infos, bool errors) {
    // With terminator T, the lines {"INFO 22: ..."} give ": st-l" T "INFO 22: ..." T ":": a
    // header, one line per entry, then the closing prompt.
    const QString& et = m_link.Dialogue.EchoTerminator;
    QString text = ": st-l";
    for (const QString& line : lines) text += et + line;
    text += et + ":";
    // Each flag chooses a parser; the combined 111/105/325/103 simulation sends the same text to
    // both.
    if (infos && m_link.Dispatch.CheckInfos) m_link.Dispatch.CheckInfos(text);
    if (errors && m_link.Dispatch.CheckErrors) m_link.Dispatch.CheckErrors(text);
}

void DebugMenuCommands::mnuSimInfo21_Click() {
    SimulateInfos({"INFO 21: Distress Acknowledgement received"}, true, false);
}
void DebugMenuCommands::mnuSimInfo22_Click() { SimulateInfos({"INFO 22: Sending Distress Alert"}, true, false); }
void DebugMenuCommands::mnuSimInfo105_Click() { SimulateInfos({"ERROR 105: Remote Printer not OK"}, false, true); }
void DebugMenuCommands::mnuSimInfo111_Click() { SimulateInfos({"INFO 111: Update position"}, true, false); }
void DebugMenuCommands::mnuSimInfo193_Click() { SimulateInfos({"INFO 193: Time to enter new position"}, true, false); }

void DebugMenuCommands::mnuSimInfo116_Click() {
    SimulateInfos({"INFO 116: WARNING Test software. Inmarsat-C education version.",
                   "Distress alert and distress message functionalities",
                   "are disabled. Distress alert is simulated i.e.", "nothing is transmitted. Distress priority message",
                   "transmission is not possible."},
                  true, false);
}

void DebugMenuCommands::mnuSimInfo325_Click() { SimulateInfos(kError325, false, true); }
// List concatenation repeats the two ERROR 325 lines, so four lines are sent.
void DebugMenuCommands::mnuSimInfo325Double_Click() { SimulateInfos(kError325 + kError325, false, true); }
void DebugMenuCommands::mnuSimInfo450_Click() { SimulateInfos({"INFO 450: No built-in GPS avaliable."}, true, false); }

void DebugMenuCommands::mnuSimInfo473_Click() {
    SimulateInfos({"INFO 473: Received Distress call has been acknowledged."}, true, false);
}

void DebugMenuCommands::mnuSimInfo553_Click() {
    SimulateInfos({"INFO 553: Distress message has been received."}, true, false);
}

void DebugMenuCommands::mnuSimInfo111_105_325_103_Click() {
    SimulateInfos(QStringList{"INFO 111: Update position", "ERROR 105: Remote Printer not OK"} + kError325 +
                      QStringList{"ERROR 103: Printer is off-line"},
                  true, true);
}

void DebugMenuCommands::mnuSimInfo80_811_393_221_Click() {
    const QString& et = m_link.Dialogue.EchoTerminator;
    // This reply is built by hand rather than through SimulateInfos. Its header is "st -l" with a
    // space, and it holds empty lines, a LES file line framed by kStx and kEtx, and a two-line
    // INFO 811. Only the info parser receives it.
    const QString text = ": st -l" + et + et + "INFO   80: Transmission failed." + et + et + et +
                         "LES 21 Destination " + kStx + "29       File OUT.021" + kEtx + et +
                         "INFO  811: Message from Land Station: Call rejected:" + et +
                         "You are not allowed to use the system." + et + "INFO 393: TXLOG Updated" + et +
                         "INFO 221: Synchronization successful" + et + ":";
    if (m_link.Dispatch.CheckInfos) m_link.Dispatch.CheckInfos(text);
}

}  // namespace tidepost
