#include "editor/FlexGrid.h"
#include "editor/FolderViews.h"
#include "egc/EgcColumns.h"
#include "egc/EgcIndexLine.h"
#include "foundation/DataFileText.h"
#include "foundation/CSession.h"
#include "foundation/ErrorHandling.h"
#include "foundation/FlexRow.h"
#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/ui/ShownControls.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/UsefullFileRoutines.h"
#include "foundation/UsefullRoutines.h"
#include "messages/EgcCodes.h"
#include "messages/MessageFileNames.h"
#include "messages/MessageIndexMark.h"
#include "messages/Messages.h"
#include "platform/HeapTuning.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

constexpr int kEgcViewMode = 3;
constexpr int kEgcMenuId = 2005;
const QString kNoFile = QStringLiteral("<Unknown file name>");

QString ErrorBoxTitle(const Foundation& f, int number) {
    return MlText(f, 2673, QStringLiteral("Error '%0'")).replace(QStringLiteral("%0"), QString::number(number));
}

QString ValidPathText(const Foundation& f) {
    return MlText(f, 2672,
                  QStringLiteral("Please set a valid path for EGC's in Options->Configuration->Routing and make sure "
                                 "you have write access."));
}

std::optional<FlexRow> EgcFlexRow(QStringView line, const PriorityTexts& priorities) {
    std::optional<EgcGridRow> egc = EgcRowFromIndexLine(line, priorities);
    if (!egc) return std::nullopt;
    return FlexRow{std::move(egc->Cells), egc->Urgent ? kGridRed : kGridBlack, egc->Unread};
}

// The grid rows of an index, newest first (by disk file name, letter case ignored).
std::vector<FlexRow> RowsOfEgcIndex(const QByteArray& bytes, const AnsiCodec& codec, const PriorityTexts& priorities) {
    std::vector<FlexRow> rows;
    rows.reserve(static_cast<size_t>(bytes.count('\n') + 1));
    ForEachFileLine(bytes, [&](QByteArrayView line) {
        if (std::optional<FlexRow> row = EgcFlexRow(codec.Decode(line), priorities)) rows.push_back(std::move(*row));
    });
    SortFlexRows(rows, 0, 0, true, true);
    return rows;
}

}  // namespace

void FolderViews::EgcLoadFailed(int number, const QString& description) {
    QString text = FormatErrorText(F, 2671, QStringLiteral("(MainForm.EGCButton_Click) Error '%0': %1."), number,
                                   description) +
                   "\r\n" + GetFileErrorText(F, number, kNoFile);
    if (number == kErrPathNotFound) text += ValidPathText(F);
    QueueMessageBox(F, text, ErrorBoxTitle(F, number));
}

void FolderViews::EGCButton_Click() {
    FlexGrid* grid = EGCMSGrid;
    if (!grid) return;
    grid->SetRows(1);
    grid->SetCols(kEgcColumnCount);

    if (F.gEgcDir.isEmpty()) {
        EgcLoadFailed(kErrPathNotFound, QStringLiteral("Path not found"));
        return;
    }
    // The rows come from the EGC owner's copy of egc.idx: the window never reads the disk. Until
    // the owner has read its folder the view shows its header and says it is loading.
    IndexFolder& store = M.EgcStore;
    store.Load();
    if (!store.Loaded()) {
        ShowFolderView(kEgcViewMode);
        SetGridHeaders(F, *grid, FolderGridKind::Egc);
        const int generation = ++m_egcGeneration;
        m_egcLoadPending = true;
        ShowFolderLoading();
        m_egcWaitsForFolder = true;
        // Once the read is done, whether it failed or not.
        const auto read = [this, generation] {
            m_egcWaitsForFolder = false;
            if (generation != m_egcGeneration) return;
            if (const FileError& err = M.EgcStore.LoadFailure()) {
                m_egcLoadPending = false;
                EgcLoadFailed(err.number, err.description);
            } else {
                EGCButton_Click();
            }
        };
        store.WhenLoaded(&m_context, read, read);
        return;
    }
    const QByteArray bytes = store.Index();

    ShowFolderView(kEgcViewMode);
    SetGridHeaders(F, *grid, FolderGridKind::Egc);

    grid->SetRedraw(false);
    const int generation = ++m_egcGeneration;
    m_egcLoadPending = true;
    if (!MoreLineFeedsThan(bytes, EgcBackgroundLoadLines)) {
        FinishEgcLoad(generation, RowsOfEgcIndex(bytes, F.Os.Codec, PriorityTexts(F)));
        return;
    }
    // The worker decodes with a copy of the code page of now, and names the priorities in the
    // language of now. An older load still on its worker runs on; its rows are dropped when they
    // come. The rows are packed for the grid and their widths measured there too, in fonts of the
    // worker's own made like the grid's.
    m_egcLoaders[generation] = std::thread([this, bytes, codec = F.Os.Codec, priorities = PriorityTexts(F), generation,
                                            starting = EgcWorkerStarting, prepare = grid->RowsPreparer()] {
        if (starting) starting();
        IFlexGrid::PreparedRows prepared = prepare(RowsOfEgcIndex(bytes, codec, priorities), kEgcColumnCount);
        QMetaObject::invokeMethod(
            &m_context,
            [this, generation, prepared] {
                JoinEgcLoader(generation);
                FinishEgcLoad(generation, {}, prepared);
            },
            Qt::QueuedConnection);
    });
}

void FolderViews::JoinEgcLoader(int generation) {
    const auto loader = m_egcLoaders.find(generation);
    if (loader == m_egcLoaders.end()) return;
    if (loader->second.joinable()) loader->second.join();
    m_egcLoaders.erase(loader);
}

void FolderViews::FinishEgcLoad(int generation, std::vector<FlexRow> rows, IFlexGrid::PreparedRows prepared) {
    FlexGrid* grid = EGCMSGrid;
    if (generation != m_egcGeneration || !grid) return;
    m_egcLoadPending = false;
    if (prepared) grid->SetPreparedRows(std::move(prepared));
    else grid->SetAllRows(std::move(rows));
    // The load's temporaries and the rows replaced are gone now.
    ReturnFreedHeapSoon();
    RestoreEgcGridWidths();
    grid->SetRedraw(true);

    if (grid->Rows() > 1) grid->SetRow(1);
    grid->SetCol(0);
    EgcBox_SetAllColumnsSelected();
    SetControlAllowed(grid, true);
    if (grid->isVisible()) grid->setFocus();
    if (Host) Host->HotListAdd(kEgcMenuId, 0);
}

void FolderViews::AddEgcRow(const QString& indexLine) {
    FlexGrid* grid = EGCMSGrid;
    if (!grid) return;
    if (m_egcLoadPending) {
        EGCButton_Click();
        return;
    }
    std::optional<FlexRow> row = EgcFlexRow(indexLine, PriorityTexts(F));
    if (!row) return;
    // A load that read egc.idx after the line was written (the store still waiting for the disk)
    // shows the EGC already.
    if (grid->FindRow(0, row->Cell(0)) >= 1) return;
    const int current = grid->Row();
    if (grid->Cols() < kEgcColumnCount) grid->SetCols(kEgcColumnCount);
    grid->AddItem(1, std::move(*row));
    grid->SetRow(std::min(current + 1, grid->Rows() - 1));
    EgcBox_SetAllColumnsSelected();
}

bool FolderViews::IsEgcViewShown() const {
    const FlexGrid* grid = EGCMSGrid;
    return grid && grid->isVisibleTo(grid->window());
}

void FolderViews::EGCDelete_Click() {
    FlexGrid* grid = EGCMSGrid;
    if (!grid) return;
    grid->SetRedraw(false);
    if (grid->Rows() > 1) {
        // Names, not row numbers: an EGC may arrive and push the rows down while a question is open.
        QStringList names;
        for (int row = grid->SelBottom(); row >= std::max(grid->SelTop(), 1); --row)
            names.append(grid->TextMatrix(row, 0));
        bool ask = true;
        for (const QString& name : names) {
            const int row = grid->FindRow(0, name);
            if (row < 1) continue;
            grid->SetRow(row);
            EgcBox_SetAllColumnsSelected();
            const int answer = DeleteSelectedEgcs(ask);
            if (answer == kAnswerNoToAll) break;
            if (answer == kAnswerYesToAll) ask = false;
        }
    }
    grid->SetRedraw(true);
}

int FolderViews::DeleteSelectedEgcs(bool bAsk) {
    FlexGrid* grid = EGCMSGrid;
    if (!grid || grid->Rows() < 2) return 0;
    const int row = grid->Row(), col = grid->Col();
    const QString file = grid->TextMatrix(row, 0);

    int answer = bAsk ? AskDelete(F.gEgcDir, file) : kAnswerYesToAll;
    if (answer == kAnswerNoToAll) return answer;
    if (answer == kAnswerYes || answer == kAnswerYesToAll) {
        // Its line leaves the owner's copy at once, then egc.idx and then its file on the owner's
        // writer: the row goes now, and comes back only if the line could not go.
        M.EgcStore.Remove(file, &m_context, [this](const StoreFolder::Removal& outcome) {
            if (outcome.Line) {
                if (IsEgcViewShown()) EGCButton_Click();
                return;
            }
            if (const FileError& err = outcome.File)
                QueueMessageBox(F,
                                FormatErrorText(F, 2677, QStringLiteral("(MainForm.EGCDelete_Click) Error '%0': %1."),
                                                err.number, err.description) +
                                    "\r\n" + GetFileErrorText(F, err.number, kNoFile) + ValidPathText(F),
                                ErrorBoxTitle(F, err.number));
        });
        // The row that shows the file, wherever a newly arrived EGC has moved it.
        const int shown = grid->FindRow(0, file);
        if (shown >= 1) grid->RemoveItem(shown);
    }
    grid->SetCol(std::min(col, grid->Cols() - 1));
    grid->SetRow(std::min(row, grid->Rows() - 1));
    EgcBox_SetAllColumnsSelected();
    return answer;
}

void FolderViews::EGCMarkUnread_Click() {
    FlexGrid* grid = EGCMSGrid;
    if (!grid || grid->Rows() < 2) return;
    const int top = std::max(grid->SelTop(), 1), bottom = grid->SelBottom();
    for (int row = bottom; row >= top; --row) {
        grid->SetRow(row);
        grid->SetFillStyle(0);
        grid->SetCellFontBold(true);
        EgcBox_SetAllColumnsSelected();
        MarkEgcUnread();
    }
}

void FolderViews::MarkEgcUnread() {
    FlexGrid* grid = EGCMSGrid;
    if (!grid) return;
    const int row = grid->Row();
    const QString file = grid->TextMatrix(row, 0);
    if (row >= 1 && M.EgcStore.HasFile(file)) {
        M.EgcStore.Mark(ReadMark::Unread, file, &m_context, [this](const FileError& err) {
                            if (err) {
                                const QString index = M.EgcStore.Path();
                                F.StoreFailures.Failed(
                                    F, index, M.EgcStore.MarkWriter(), err, index, {},
                                    [](const Foundation& f, const FileError& e, const QString&, const QStringList&) {
                                        QString text =
                                            FormatErrorText(
                                                f, 2678, QStringLiteral("(MainForm.EGCMarkUnread_Click) Error '%0': %1."),
                                                e.number, e.description) +
                                            "\r\n" + GetFileErrorText(f, e.number, kNoFile);
                                        if (e.number == kErrPathNotFound) text += "\r\n" + ValidPathText(f);
                                        return text;
                                    });
                                // The row shows the mark as the index keeps it.
                                if (IsEgcViewShown()) EGCButton_Click();
                            }
                        });
    }
    grid->SetRow(row);
    EgcBox_SetAllColumnsSelected();
}

}  // namespace tidepost
