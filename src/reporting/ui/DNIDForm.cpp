/*
 * The DNID list dialog. It builds one grid row per stored DNID, and each row's enable box starts
 * from the record's status. OK queues an "st -d" enable or disable command for each row whose box
 * differs from its starting state, then unloads the dialog through the forms owner. Cancel,
 * closing the window and reject only unload it. Captions, status labels and accessible names are
 * all set again through ApplyCaptions, both at construction and on a language change. Provider
 * labels are event-filtered so that a left click toggles their row's box.
 */
#include "reporting/ui/DNIDForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/ScrollingRows.h"
#include "foundation/ui/WindowOwner.h"
#include "foundation/ui/WindowPlacement.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "reporting/Reporting.h"
#include "reporting/ui/IReportingForms.h"
#include "reporting/ui/ReportingUiContext.h"

namespace tidepost {

namespace {

// These are object-name stems per grid column; each row appends "(i)". The title arrays start at
// column 1, because the number column has no title, so title index c sits in grid column c + 1.
const char* const kRowNames[DNIDForm::kColumns] = {"LabelNo",    "CheckEnabled", "LabelProvider", "LabelStatus", "LabelLES",
                                                   "LabelDNID",  "LabelMember",  "LabelSubAdr",   "LabelChannel",
                                                   "LabelRandom"};
const char* const kTitleNames[DNIDForm::kColumns - 1] = {"EnableLabel", "ProviderLabel", "StatusLabel",
                                                         "LESLabel",    "DNIDLabel",     "MemberLabel",
                                                         "SubAdrLabel", "ChannelLabel",  "RandomLabel"};
const char* const kTitles[DNIDForm::kColumns - 1] = {"Enable", "Provider", "Status", "LES",   "DNID",
                                                     "Member", "SubAdr",   "Channel", "Random"};
constexpr int kTitleIds[DNIDForm::kColumns - 1] = {2884, 2879, 318, 306, 2159, 2880, 2881, 2882, 2883};

// Transceiver text shown as it is: never markup, and without a buddy an "&" is a plain "&".
QLabel* PlainLabel(const QString& text, QWidget* parent, const QString& name) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    return label;
}

// A row's enable box: a click or Space ticks any state but ticked, which it clears. A stored
// status other than 0 or 1 shows partly checked, a state the operator cannot choose.
class EnableBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // PartiallyChecked and Unchecked both go to Checked, so the operator never reaches the partial
    // state again.
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

// Example: a stored status of 2 shows partly checked and stays unchanged unless the operator
// clicks it.
Qt::CheckState ShownState(quint8 status) {
    if (status == 1) return Qt::Checked;
    if (status == 0) return Qt::Unchecked;
    return Qt::PartiallyChecked;
}

}  // namespace

DNIDForm::DNIDForm(ReportingUiContext& ctx) : QDialog(nullptr, kFixedDialog), m_ctx(ctx) {
    setObjectName("DNIDForm");
    setWindowTitle("DNID List");
    auto* rows = new QWidget;
    rows->setObjectName("DnidRows");
    auto* grid = new QGridLayout(rows);
    grid->setHorizontalSpacing(Twips(180));
    for (int c = 0; c < kColumns - 1; ++c) {
        m_titles[c] = PlainLabel(kTitles[c], rows, kTitleNames[c]);
        grid->addWidget(m_titles[c], 0, c + 1);
    }
    BuildRows(grid);
    // An empty stretching row after the last one takes any spare height, so the rows stay at the
    // top.
    grid->setRowStretch(grid->rowCount(), 1);

    m_scroll = MakeScrollingRows(rows, this, "DnidScroll");

    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); },
        OkCancelLook{.OkText = QStringLiteral("&OK"), .CancelText = QStringLiteral("&Cancel"), .DialogKeys = false});
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;
    // Cancel becomes the default button while it has focus, so Enter presses it there.
    CancelButton->setAutoDefault(true);
    auto* layout = new QVBoxLayout(this);
    // The dialog takes its layout's size, so the operator cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_scroll);
    layout->addLayout(okCancel.Row);

    // Top to bottom: the boxes, then OK and Cancel.
    QWidget* previous = nullptr;
    // Only the enable boxes join the tab chain; labels are skipped.
    for (const Row& row : m_rows) {
        if (previous) setTabOrder(previous, row.Controls[1]);
        previous = row.Controls[1];
    }
    if (previous) setTabOrder(previous, OKButton);
    setTabOrder(OKButton, CancelButton);

    // Each entry pairs a text id with a setter, so construction and a language change share one
    // path.
    m_captions.append({2269, [this](const QString& t) { setWindowTitle(t); }});
    for (int c = 0; c < kColumns - 1; ++c) m_captions.append({kTitleIds[c], [this, c](const QString& t) { m_titles[c]->setText(t); }});
    m_captions.append({3, [this](const QString& t) { OKButton->setText(t); }});
    m_captions.append({4, [this](const QString& t) { CancelButton->setText(t); }});
    // This must come after BuildRows, because it sets the rows' status labels and accessible
    // names.
    ApplyCaptions();
    connect(&m_ctx.F.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
            &DNIDForm::ml_RuntimeSupport_LanguageChanged);

    // Up to what the screen leaves for the title, the buttons and the margins.
    KeepBodyFitted(*m_scroll, *this);
    adjustSize();
    CentreOverMainWindow(*this, MainWindowOf(m_ctx.F));
    if (m_rows.isEmpty()) OKButton->setFocus();
    else m_rows.first().Controls[1]->setFocus();
}

void DNIDForm::BuildRows(QGridLayout* grid) {
    QWidget* parent = grid->parentWidget();
    // If no store exists yet, this makes an empty one, which is not loaded, so the notice is
    // shown.
    const cDnid& store = DnidStore(m_ctx.R);
    if (!store.m_IsLoaded) {
        // One row whose number label carries the text; the rest of the row is not there.
        const QString text = MlText(m_ctx.F, 2633, "No DNID's in mobile.");
        m_empty = PlainLabel(text, parent, "LabelNo(0)");
        // The notice spans every column of the first row below the titles.
        grid->addWidget(m_empty, 1, 0, 1, kColumns);
        return;
    }
    const QList<DnidRecord> records = store.GetDnids();
    // Taking the smaller of the two keeps a stale count from indexing past the records.
    const int count = qMin<int>(store.m_CountDnids, static_cast<int>(records.size()));
    for (int i = 0; i < count; ++i) {
        Row row;
        row.Record = records.at(i);
        const DnidRecord& d = row.Record;
        const QString suffix = QString("(%1)").arg(i);
        auto name = [&suffix](int c) { return QString(kRowNames[c]) + suffix; };
        auto* box = new EnableBox(parent);
        box->setObjectName(name(1));
        // The starting state is kept so that ChangedRowCommands can tell which rows the operator
        // changed.
        row.ShownState = ShownState(d.Status);
        box->setCheckState(static_cast<Qt::CheckState>(row.ShownState));
        row.Controls[0] = PlainLabel(QString::number(i + 1) + ".", parent, name(0));
        row.Controls[1] = box;
        auto* provider = PlainLabel(d.Provider, parent, name(2));
        // A click on the provider toggles the row's box.
        provider->installEventFilter(this);
        row.Controls[2] = provider;
        row.Controls[3] = PlainLabel(StatusText(d.Status), parent, name(3));
        const qint64 values[] = {d.LES, d.DNID, d.Member, d.SubAdr, d.Channel, d.Random};
        for (int c = 4; c < kColumns; ++c) row.Controls[c] = PlainLabel(QString::number(values[c - 4]), parent, name(c));
        // Row i sits in grid row i + 1, because row 0 holds the titles.
        for (int c = 0; c < kColumns; ++c) grid->addWidget(row.Controls[c], i + 1, c);
        m_rows.append(row);
    }
}

// These accessors return null for an index outside the rows.
QCheckBox* DNIDForm::CheckEnabled(int i) const {
    return i >= 0 && i < m_rows.size() ? static_cast<QCheckBox*>(m_rows.at(i).Controls[1]) : nullptr;
}

QLabel* DNIDForm::LabelNo(int i) const {
    // With no DNIDs, index 0 gives the notice label.
    if (i == 0 && m_empty) return m_empty;
    return i >= 0 && i < m_rows.size() ? static_cast<QLabel*>(m_rows.at(i).Controls[0]) : nullptr;
}

QLabel* DNIDForm::LabelProvider(int i) const {
    return i >= 0 && i < m_rows.size() ? static_cast<QLabel*>(m_rows.at(i).Controls[2]) : nullptr;
}

QLabel* DNIDForm::LabelStatus(int i) const {
    return i >= 0 && i < m_rows.size() ? static_cast<QLabel*>(m_rows.at(i).Controls[3]) : nullptr;
}

void DNIDForm::ToggleRow(int i) {
    QCheckBox* box = CheckEnabled(i);
    // This follows the same rule as EnableBox: only Checked clears.
    if (box) box->setCheckState(box->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Example: LES 101, DNID 12345, Member 1, SubAdr 0, shown Unchecked and now Checked, gives "st -d
// E101,12345,1,0". A partly checked row that was left alone sends nothing.
QStringList DNIDForm::ChangedRowCommands() const {
    QStringList commands;
    for (const Row& row : m_rows) {
        const Qt::CheckState state = static_cast<QCheckBox*>(row.Controls[1])->checkState();
        if (state == row.ShownState) continue;
        const DnidRecord& d = row.Record;
        commands << QString("st -d %1%2,%3,%4,%5")
                        .arg(state == Qt::Checked ? 'E' : 'D')
                        .arg(d.LES)
                        .arg(d.DNID)
                        .arg(d.Member)
                        .arg(d.SubAdr);
    }
    return commands;
}

void DNIDForm::OKButton_Click() {
    // Commands are queued in row order, and the dialog unloads without waiting for their replies.
    for (const QString& command : ChangedRowCommands()) QueueCommand(m_ctx.L, command, true, false);
    m_ctx.Forms.Unload(ReportingForm::DnidList);
}

void DNIDForm::CancelButton_Click() { m_ctx.Forms.Unload(ReportingForm::DnidList); }

void DNIDForm::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    // This sets the shared strings' language, then redraws this dialog's texts.
    m_ctx.F.Strings.SetMlLanguage(LanguageID, Language);
    ApplyCaptions();
}

void DNIDForm::ApplyCaptions() {
    ApplyCaptionList(m_ctx.F, m_captions);
    // Status labels follow the stored status, not the box, so they do not change until the list is
    // read again.
    for (const Row& row : m_rows) static_cast<QLabel*>(row.Controls[3])->setText(StatusText(row.Record.Status));
    ApplyLanguageCharset(m_ctx.F.Strings, this);
    UpdateAccessibleNames();
}

QString DNIDForm::StatusText(quint8 status) const {
    return status == 1 ? MlText(m_ctx.F, 2950, "Enabled") : MlText(m_ctx.F, 2272, "Disabled");
}

void DNIDForm::UpdateAccessibleNames() {
    const QString enable = m_titles[0]->text();
    for (const Row& row : m_rows) {
        const QString provider = row.Record.Provider;
        // Screen readers hear the Enable title followed by the row's provider name.
        row.Controls[1]->setAccessibleName(provider.isEmpty() ? enable : enable + ' ' + provider);
        // The values are read with their column.
        for (int c = 2; c < kColumns; ++c) row.Controls[c]->setAccessibleDescription(m_titles[c - 1]->text());
    }
}

bool DNIDForm::eventFilter(QObject* watched, QEvent* event) {
    // Only a left press on a provider label is consumed; every other event goes on to QDialog.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_rows.at(i).Controls[2] == watched) {
                ToggleRow(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DNIDForm::closeEvent(QCloseEvent* event) {
    // Closing the window takes the Cancel path, so nothing is queued.
    event->accept();
    CancelButton_Click();
}

// Escape and other reject calls unload through Cancel instead of QDialog's own hide.
void DNIDForm::reject() { CancelButton_Click(); }

}  // namespace tidepost
