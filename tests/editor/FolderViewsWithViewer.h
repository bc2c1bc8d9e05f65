#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QString>

#include "ViewerFixture.h"
#include "editor/FolderViewsFixture.h"

namespace tidepost::test {

// An inbox line of `file` with its read field `read` ("Yes" or "No").
inline QByteArray InboxLineOf(const QString& file, const char* read) {
    return ("MSG" + file.left(8) + ":112:0:0:26-12-10 14:05: 512:4711:Direct:" + read + ":" + file).toLatin1();
}

// The folder views over an inbox folder of their own, with the real viewer behind them (on a
// fixed screen of 1024 x 768 pixels), which marks what it opens read through the indexes' owners.
struct FolderViewsWithViewer : FolderViewsFixture {
    QString inboxDir;
    MessageViewer viewer{f};
    FakeViewerHost viewerHost;

    FolderViewsWithViewer() {
        inboxDir = platform.DataFolder() + "/inbox";
        QDir().mkpath(inboxDir);
        f.gInboxDir = inboxDir;
        ReadStoreFolders();
        viewerHost.Metrics.screen = QSize(1024, 768);
        viewerHost.Metrics.workArea = QRect(0, 0, 1024, 720);
        viewerHost.Metrics.twipsPerPixel = 15;
        viewerHost.Metrics.screens = {QRect(0, 0, 1024, 768)};
        viewer.Host = &viewerHost;
        viewer.Indexes = {&m.InboxStore, &m.EgcStore};
    }
    ~FolderViewsWithViewer() override {
        viewer.Form.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace tidepost::test
