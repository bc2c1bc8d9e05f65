#pragma once
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "editor/FlexGrid.h"
#include "editor/FolderViews.h"
#include "messages/IMessagesWindow.h"
#include "foundation/Foundation.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "platform/Platform.h"
#include "platform/QtSettingsStore.h"

namespace tidepost::bench {

// The folder views over an inbox and a sent-items folder of a temporary data folder, with real
// grids attached; the benchmarks write the indexes they need.
struct FolderViewsWorld {
    QTemporaryDir data;
    QtSettingsStore settings{data.path() + "/config"};
    Platform os;
    std::unique_ptr<Foundation> f;
    std::unique_ptr<Link> link;
    std::unique_ptr<Messages> m;
    std::unique_ptr<FolderViews> views;
    FlexGrid inbox, sent;

    FolderViewsWorld() {
        os.Settings = &settings;
        f = std::make_unique<Foundation>(os);
        // As the program's start reads it, before any window is built.
        f->Strings.InitMlStrings();
        f->gConfiguration.DataPath = data.path();
        f->gInboxDir = data.path() + "/inbox";
        f->gOutboxDir = data.path() + "/sent items/";
        QDir().mkpath(f->gInboxDir);
        QDir().mkpath(f->gOutboxDir);
        link = std::make_unique<Link>(*f);
        m = std::make_unique<Messages>(*f, *link);
        views = std::make_unique<FolderViews>(*f, *m);
        views->Attach(FolderGridKind::Inbox, &inbox);
        views->Attach(FolderGridKind::SentItems, &sent);
    }
};

// The main window as the message area sees it, with the sent-items view on screen.
class SentItemsShownWindow : public IMessagesWindow {
public:
    explicit SentItemsShownWindow(FolderViews& views) : m_views(views) {}
    int MessageLogShown() const override { return 2; }
    void InboxMSGrid_AddRow(const QStringList&, int) override {}
    void InBox_SetAllColumnsSelected() override {}
    void ChangeViewEditor() override {}
    void OutboxButton_Click() override { m_views.OutboxButton_Click(); }
    void OutBox_SetAllColumnsSelected() override { m_views.OutBox_SetAllColumnsSelected(); }
    void RestoreSentItemsGridWidths() override { m_views.RestoreSentItemsGridWidths(); }
    void UpdateElectronicFormsMenu() override {}
    bool ChangeSentItemsRows(const std::vector<SentItemsRowChange>& changes) override {
        return m_views.ChangeSentItemsRows(changes);
    }
    bool AddSentItemsRow(const FlexRow& row) override { return m_views.AddSentItemsRow(row); }

private:
    FolderViews& m_views;
};

}  // namespace tidepost::bench
