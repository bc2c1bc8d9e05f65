/*
 * Builds the "ENID List" window. At construction it copies the ENID store's list once, if the
 * store reports it loaded, and lays out one numbered row per entry: a tick box, the provider, the
 * ENID and the status. With no list it shows a single message row instead. A left click on a
 * provider name toggles that row's box through the event filter. OK turns the ticks into switch
 * commands with EnidSwitchCommands, queues them on the link and closes. Cancel and the close box
 * only ask the holder to let the form go, so the next opening rebuilds it from the store.
 */
#include "egc/ui/ENIDForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "egc/EgcSetup.h"
#include "egc/ui/EgcUiContext.h"
#include "egc/ui/IEgcWindows.h"
#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/ScrollingRows.h"
#include "foundation/ui/ShownControls.h"
#include "foundation/ui/WindowPlacement.h"
#include "link/CommandQueue.h"

namespace tidepost {

namespace {
// Makes object names of the form name(index): Indexed("LabelNo", 3) gives "LabelNo(3)", so each
// row's controls carry distinct names.
QString Indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }
}  // namespace

ENIDForm::ENIDForm(EgcUiContext& context)
    : CaptionedWindow(context.F, "ENIDForm", kFixedDialog), m_context(context) {
    setWindowTitle("ENID List");
    auto label = [this](const QString& name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    // The rows, under their headings, scroll when the unit keeps more ENIDs than the screen holds.
    auto* list = new QWidget;
    list->setObjectName("EnidRows");
    EnableLabel = label("EnableLabel", "Enable");
    ProviderLabel = label("ProviderLabel", "Provider");
    ENIDLabel = label("ENIDLabel", "ENID");
    StatusLabel = label("StatusLabel", "Status");
    auto* grid = new QGridLayout(list);
    grid->addWidget(EnableLabel, 0, 1);
    grid->addWidget(ProviderLabel, 0, 2);
    grid->addWidget(ENIDLabel, 0, 3);
    grid->addWidget(StatusLabel, 0, 4);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 1, 0, 1, 5);

    // The list is copied here, so later changes in the store do not reach a window already open.
    m_loaded = m_context.gENID.m_IsLoaded();
    if (m_loaded) m_enids = m_context.gENID.GetEnids();
    // With nothing loaded one row is still built to carry the message, so row 0 exists in every
    // case.
    const int rows = m_loaded ? int(m_enids.size()) : 1;
    for (int i = 0; i < rows; ++i) {
        LabelNo << label(Indexed("LabelNo", i), QString::number(i + 1) + '.');
        auto* box = new QCheckBox(this);
        box->setObjectName(Indexed("CheckEnabled", i));
        CheckEnabled << box;
        LabelProvider << label(Indexed("LabelProvider", i), QString());
        LabelENID << label(Indexed("LabelENID", i), QString());
        LabelStatus << label(Indexed("LabelStatus", i), QString());
        LabelProvider[i]->setMinimumWidth(Twips(3270));
        // Clicks on the provider name reach eventFilter, which toggles this row's box.
        LabelProvider[i]->installEventFilter(this);
        grid->addWidget(LabelNo[i], i + 2, 0);
        grid->addWidget(box, i + 2, 1);
        grid->addWidget(LabelProvider[i], i + 2, 2);
        grid->addWidget(LabelENID[i], i + 2, 3);
        grid->addWidget(LabelStatus[i], i + 2, 4);
        // Unloaded: the single row stays blank until the block below turns it into the message.
        if (!m_loaded) continue;
        const EnidEntry& entry = m_enids[i];
        // Only Enabled equal to 1 ticks the box; any other value shows unticked and as "Disabled".
        box->setChecked(entry.Enabled == 1);
        // Plain text: a label here takes no access keys, so "&" shows as it is, once.
        LabelProvider[i]->setTextFormat(Qt::PlainText);
        LabelProvider[i]->setText(entry.Provider);
        LabelENID[i]->setText(QString::number(entry.Enid));
        LabelStatus[i]->setText(entry.Enabled == 1 ? MlText(m_f, 2950, "Enabled") : MlText(m_f, 2272, "Disabled"));
    }
    if (!m_loaded) {
        LabelNo[0]->setText(MlText(m_f, 2640, "No ENID's in mobile."));
        LabelNo[0]->setMinimumWidth(Twips(5000));
        // Removed and added again so that the message spans all five columns.
        grid->removeWidget(LabelNo[0]);
        grid->addWidget(LabelNo[0], 2, 0, 1, 5);
        // The box and the other labels of the message row are hidden, leaving only the text.
        SetControlShown(CheckEnabled[0], false);
        LabelProvider[0]->hide();
        LabelENID[0]->hide();
        LabelStatus[0]->hide();
    }
    const OkCancelButtons buttons =
        AddOkCancelButtons(*this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); });
    OKButton = buttons.OKButton;
    CancelButton = buttons.CancelButton;
    // An empty stretching row after the last entry keeps the rows packed at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    m_scroll = MakeScrollingRows(list, this, "EnidScroll");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll);
    layout->addSpacing(Twips(200));
    layout->addLayout(buttons.Row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Tab runs through the boxes in row order, then OK, then Cancel.
    QWidget* previous = nullptr;
    for (QCheckBox* box : CheckEnabled) {
        if (previous) setTabOrder(previous, box);
        previous = box;
    }
    if (previous) setTabOrder(previous, OKButton);
    setTabOrder(OKButton, CancelButton);


    // Each caption number is paired with the control whose text it sets.
    AddCaption(2319, [this](const QString& t) { setWindowTitle(t); });
    AddCaption(4, [this](const QString& t) { CancelButton->setText(t); });
    AddCaption(2379, [this](const QString& t) { EnableLabel->setText(t); });
    AddCaption(2085, [this](const QString& t) { ENIDLabel->setText(t); });
    AddCaption(3, [this](const QString& t) { OKButton->setText(t); });
    AddCaption(2879, [this](const QString& t) { ProviderLabel->setText(t); });
    AddCaption(318, [this](const QString& t) { StatusLabel->setText(t); });
    FinishLoad();
    // Up to what the screen leaves for the title, the buttons and the margins.
    KeepBodyFitted(*m_scroll, *this);
}

// Runs after captions are set, so the accessible names use the current Enable heading.
void ENIDForm::CaptionsApplied() { NameRows(); }

// Each box's accessible name joins the heading, provider and ENID: a provider "Coast" with ENID 12
// gives "Enable Coast 12".
void ENIDForm::NameRows() {
    // Without a list the only box is hidden and m_enids is empty, so there is nothing to name.
    if (!m_loaded) return;
    for (qsizetype i = 0; i < m_enids.size(); ++i)
        CheckEnabled[i]->setAccessibleName(EnableLabel->text() + ' ' + m_enids[i].Provider + ' ' +
                                           QString::number(m_enids[i].Enid));
}

void ENIDForm::LabelProvider_Click(int row) {
    // Rows outside the list are ignored.
    if (row < 0 || row >= CheckEnabled.size()) return;
    QCheckBox* box = CheckEnabled[row];
    box->setChecked(box->checkState() != Qt::Checked);
}

QStringList ENIDForm::PendingCommands() const {
    // With no list there is nothing to switch, so OK sends nothing.
    if (!m_loaded) return {};
    QList<bool> ticked;
    for (QCheckBox* box : CheckEnabled) ticked << box->isChecked();
    // The ticks follow the same row order as m_enids, which EnidSwitchCommands compares them with.
    return EnidSwitchCommands(m_enids, ticked);
}

void ENIDForm::OKButton_Click() {
    // Commands are queued in order; closing then goes through Cancel, so both buttons release the
    // window the same way.
    for (const QString& command : PendingCommands()) QueueCommand(m_context.L, command, true, false);
    CancelButton_Click();
}

void ENIDForm::CancelButton_Click() { m_context.Windows.UnloadEnidList(); }

bool ENIDForm::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release counts; every other event goes to the base class.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A watched object that is not a provider label gives -1 and falls through.
        const qsizetype row = LabelProvider.indexOf(static_cast<QLabel*>(watched));
        if (row >= 0) {
            LabelProvider_Click(int(row));
            // Consumed once the row is toggled.
            return true;
        }
    }
    return CaptionedWindow::eventFilter(watched, event);
}

void ENIDForm::closeEvent(QCloseEvent* event) {
    // The close is accepted, and the holder is asked to let the form go.
    event->accept();
    m_context.Windows.UnloadEnidList();
}

}  // namespace tidepost
