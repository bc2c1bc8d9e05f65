/*
 * Builds the LES lists window: four ocean frames, each holding a station list with Edit and
 * Default buttons, in a scrolling body above a fixed OK row. Edit opens the shared LesEditForm
 * modally over this window, and each Edit that passes its first checks ends by writing that
 * ocean's list to its file through StoreNames. Default swaps in an ocean's built-in station pairs
 * and writes them with WriteDefaultLesNames. The opener fills the lists with SetLesList and
 * DisableEditButtons, and the rename dialog drops a bad station through DeleteMarkedLES. OK and
 * closing the frame both end in m_unload, but a close is refused while the rename dialog is shown.
 */
#include "config/ui/LESConfigForm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config/ui/ConfigUiContext.h"
#include "config/ui/IConfigFormOpener.h"
#include "config/ui/LesEditForm.h"
#include "config/LesNames.h"
#include "foundation/Definitions.h"
#include "foundation/ui/DialogKeys.h"
#include "foundation/FileErrorBox.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/LesLists.h"
#include "foundation/MlText.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/ui/ScrollingRows.h"
#include "foundation/ui/WindowPlacement.h"
#include "foundation/ui/cShowModal.h"
#include "foundation/ui/WindowOwner.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

// Caption ids for the four frame titles, index for index with kFrameTexts and with the ocean
// numbers used everywhere else in this class.
constexpr int kFrameIds[4] = {2338, 2342, 2341, 2340};
constexpr const char* kFrameTexts[4] = {"West Atlantic Ocean", "East Atlantic Ocean", "Pacific Ocean", "Indian Ocean"};

// Builds indexed object names: Indexed("LesList", 2) gives "LesList(2)".
QString Indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

}  // namespace

// Each widget gets an object name and a starting English text. The AddCaption setters registered
// below can then replace the text with captions for the current language.
LESConfigForm::LESConfigForm(ConfigUiContext& ctx, std::function<void()> unload)
    : CaptionedWindow(ctx.F, "LESConfigForm", kFixedDialog), m_ctx(ctx), m_unload(std::move(unload)) {
    setWindowTitle("Land Earth Stations Configuration");
    // The four lists scroll as one body on a screen too small for them; OK stays in sight below.
    auto* body = new QWidget(this);
    body->setObjectName("ListsBody");
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    // Frames in reading order: West and East Atlantic above, Pacific and Indian below.
    for (int i = 0; i < 4; ++i) {
        Frame[i] = new QGroupBox(kFrameTexts[i], body);
        Frame[i]->setObjectName(Indexed("Frame", i));
        LesList[i] = new QListWidget(Frame[i]);
        LesList[i]->setObjectName(Indexed("LesList", i));
        LesList[i]->setToolTip("DoubleClick to Edit Lesnames");
        LesList[i]->setAccessibleName(kFrameTexts[i]);
        // The list's minimum size is given in twips, so each list keeps a usable size whatever the
        // screen scaling.
        LesList[i]->setMinimumSize(Twips(3000), Twips(2000));
        EditButton[i] = new QPushButton("Edit", Frame[i]);
        EditButton[i]->setObjectName(Indexed("EditButton", i));
        DefaultButton[i] = new QPushButton("Default", Frame[i]);
        DefaultButton[i]->setObjectName(Indexed("DefaultButton", i));
        auto* box = new QVBoxLayout(Frame[i]);
        box->addWidget(LesList[i]);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(EditButton[i]);
        buttons->addWidget(DefaultButton[i]);
        box->addLayout(buttons);
        // Row i / 2 and column i % 2 put ocean 0 at (0,0), 1 at (0,1), 2 at (1,0) and 3 at (1,1).
        grid->addWidget(Frame[i], i / 2, i % 2);

        // Edit follows a chosen station, by click or keys; the list taking the focus chooses none.
        connect(LesList[i], &QListWidget::itemSelectionChanged, this,
                [this, i] { EditButton[i]->setEnabled(SelectedItem(i) != nullptr); });
        // A double click, or Enter, on a station (one signal for both: two would open it twice).
        connect(LesList[i], &QListWidget::itemActivated, this, [this, i] { EditButton_Click(i); });
        connect(EditButton[i], &QPushButton::clicked, this, [this, i] { EditButton_Click(i); });
        connect(DefaultButton[i], &QPushButton::clicked, this, [this, i] { DefaultButton_Click(i); });
    }
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(OKButton);
    m_scroll = MakeScrollingRows(body, this, "ListsScroll");
    auto* layout = new QVBoxLayout(this);
    // A fixed size constraint makes the window follow its contents, so the dialog cannot be
    // resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_scroll);
    layout->addLayout(bottom);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    InstallDialogKeys(*this, [this] { OKButton_Click(); });

    // Tab runs through list, Edit and Default of ocean 0, then the same three for oceans 1 to 3,
    // and ends on OK. That is the frames' reading order.
    QWidget* previous = nullptr;
    for (int i = 0; i < 4; ++i)
        for (QWidget* w : {static_cast<QWidget*>(LesList[i]), static_cast<QWidget*>(EditButton[i]),
                           static_cast<QWidget*>(DefaultButton[i])}) {
            if (previous) setTabOrder(previous, w);
            previous = w;
        }
    // After the loop, previous is DefaultButton[3], the last widget in the chain.
    setTabOrder(previous, OKButton);

    AddCaption(2335, [this](const QString& t) { setWindowTitle(t); });
    // The Edit and Default ids, and the list tooltip id, are shared by all four oceans, so each
    // index registers its own setter for the same id.
    for (int i = 0; i < 4; ++i) {
        AddCaption(2337, [this, i](const QString& t) { DefaultButton[i]->setText(t); });
        AddCaption(2336, [this, i](const QString& t) { EditButton[i]->setText(t); });
        // The accessible name follows the translated frame title, so a screen reader names the
        // list the way the frame shows it.
        AddCaption(kFrameIds[i], [this, i](const QString& t) {
            Frame[i]->setTitle(t);
            LesList[i]->setAccessibleName(t);
        });
        AddCaption(2339, [this, i](const QString& t) { LesList[i]->setToolTip(t); });
    }
    AddCaption(1906, [this](const QString& t) { OKButton->setText(t); });
    FinishLoad();
    // A narrower face lets the Russian captions fit the buttons.
    QFont font = EditButton[0]->font();
    font.setFamily(m_f.Strings.CurrentLanguageId == 1049 ? "Arial Narrow" : "MS Sans Serif");
    for (int i = 0; i < 4; ++i) {
        EditButton[i]->setFont(font);
        DefaultButton[i]->setFont(font);
    }
    // The scroll body is fitted before adjustSize, so the window is sized around the fitted body
    // and not around the raw grid.
    KeepBodyFitted(*m_scroll, *this);
    adjustSize();
    CentreOverMainWindow(*this, MainWindowOf(m_f));
}

// Oceans outside 0 to 3 are ignored silently, both here and in every other per-ocean method below.
void LESConfigForm::SetLesList(int ocean, const QStringList& items) {
    if (ocean < 0 || ocean > 3) return;
    LesList[ocean]->clear();
    LesList[ocean]->addItems(items);
    // No row is current after filling, so no station starts out chosen.
    LesList[ocean]->setCurrentRow(-1);
}

void LESConfigForm::DisableEditButtons() {
    // Only Edit is disabled. Each Edit button comes back through itemSelectionChanged once a
    // station in its list is chosen.
    for (QPushButton* b : EditButton) b->setEnabled(false);
}

void LESConfigForm::ShowForm() {
    show();
    raise();
    activateWindow();
}

QStringList LESConfigForm::Items(int ocean) const {
    QStringList items;
    // The texts are collected in row order, which is the order StoreNames writes them to the file.
    for (int row = 0; row < LesList[ocean]->count(); ++row) items.append(LesList[ocean]->item(row)->text());
    return items;
}

QListWidgetItem* LESConfigForm::SelectedItem(int ocean) const {
    const QList<QListWidgetItem*> selected = LesList[ocean]->selectedItems();
    // Gives the first of the selected items, or null when nothing is selected. The list taking
    // focus alone selects nothing.
    return selected.isEmpty() ? nullptr : selected.front();
}

void LESConfigForm::DeleteMarkedLES(int ocean) {
    if (ocean < 0 || ocean > 3) return;
    // takeItem removes the row and hands the item back, so it is deleted here. With no selection,
    // nothing changes.
    if (QListWidgetItem* item = SelectedItem(ocean)) delete LesList[ocean]->takeItem(LesList[ocean]->row(item));
}

void LESConfigForm::StoreNames(int ocean) {
    // Writes the whole current list of the ocean. A failed write shows the file-error box with the
    // ocean's LES file path.
    if (const FileError err = SaveLesNames(m_f, ocean, Items(ocean)))
        ShowFileErrorBox(m_f, "LESConfigForm.EditButton_Click", err, LesFilePath(m_f, ocean));
}

void LESConfigForm::EditButton_Click(int ocean) {
    if (ocean < 0 || ocean > 3) return;
    // A second rename is refused while one is already open, so one dialog is never loaded twice.
    if (m_ctx.Forms.LesEditDialog().isShown()) return;
    QListWidgetItem* item = SelectedItem(ocean);
    if (item) {
        const QString text = item->text();
        const qint64 number = LeadingNumber(text);
        // Out-of-range values are refused before the int cast, so, for example, 40000 is rejected
        // instead of being narrowed. A leading 0 or no number at all also fails here.
        if (number <= 0 || number > 32767 || !IsValidLesId(int(number))) {
            MessageBoxRequest box;
            box.text = MlText(m_f, 2652, "Invalid LES ID");
            box.title = MlText(m_f, 2544, "Error");
            box.icon = MsgIcon::Critical;
            if (m_f.Os.Boxes) m_f.Os.Boxes->Show(box, this);
            // The bad station is dropped from the list, and the StoreNames call below writes the
            // shortened list.
            DeleteMarkedLES(ocean);
        } else {
            tidepost::LesEditForm& edit = m_ctx.Forms.LesEditDialog().get();
            edit.EditOcean = quint8(ocean);
            // The dialog gets the id part and the name part of the row text and keeps the name for
            // a later Cancel.
            edit.LoadLes(LesItemId(text), LesItemName(text));
            cShowModal().ShowModal(&edit, this);
            // The dialog may have gone with the program meanwhile.
            if (tidepost::LesEditForm* shown = m_ctx.Forms.LesEditDialog().loaded()) {
                const QString name = shown->ChosenName();
                if (!name.isEmpty() && SelectedItem(ocean) == item) item->setText(LesItemText(LesItemId(text), name));
                // The dialog is unloaded after each rename, so the next Edit gets a freshly loaded
                // one.
                m_ctx.Forms.LesEditDialog().unload();
            }
        }
    }
    // This runs even when nothing was selected, in which case it rewrites the list unchanged.
    StoreNames(ocean);
}

void LESConfigForm::DefaultButton_Click(int ocean) {
    if (ocean < 0 || ocean > 3) return;
    MessageBoxRequest box;
    box.text = FormatMlString(MlText(m_f, 2649, "Do you want to load Default LES Names for %0?"),
                              {m_f.OceanNames.value(ocean)}) +
               "\r\n\r\n" + MlText(m_f, 2650, "(This will overwrite the user defined LES names)");
    box.title = MlText(m_f, 2651, "Load Default LES names");
    box.buttons = MsgButtons::YesNo;
    box.icon = MsgIcon::Question;
    // With no message-box service there is no Yes, so nothing is replaced.
    if (!m_f.Os.Boxes || m_f.Os.Boxes->Show(box, this) != MsgAnswer::Yes) return;
    QStringList items;
    // Each default pair becomes a row through LesItemText, the same form that renamed rows take.
    for (const KeyValuePair& row : GetDefaultLesList(ocean)) items.append(LesItemText(row.Key, row.Value));
    SetLesList(ocean, items);
    // Clearing the list leaves no selection, so Edit is turned off to match.
    EditButton[ocean]->setEnabled(false);
    // The defaults go to the file from the built-in table, not through StoreNames.
    WriteDefaultLesNames(m_f, ocean);
}

// OK does no saving of its own, because every change was already written when it was made.
void LESConfigForm::OKButton_Click() { m_unload(); }

void LESConfigForm::closeEvent(QCloseEvent* event) {
    // Not while a rename is open over it: that one ends first.
    if (m_ctx.Forms.LesEditDialog().isShown()) {
        // An ignored close keeps this window up under the still-open rename dialog.
        event->ignore();
        return;
    }
    event->accept();
    m_unload();
}

}  // namespace tidepost
