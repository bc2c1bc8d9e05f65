#pragma once
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "editor/FlexGrid.h"
#include "editor/FolderViews.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/cErrorQueue.h"
#include "messages/OutboxFixture.h"

namespace tidepost::test {

// The main window as the folder views see it: what they asked, in `calls`.
struct RecordingFolderViewsHost : IFolderViewsHost {
    explicit RecordingFolderViewsHost(QStringList& calls) : Calls(calls) {}
    void SetMessageLogShown(int mode) override { Calls.append("MessageLogShown " + QString::number(mode)); }
    void MainFormSetUp() override {}
    void EnableEditorGUI(bool) override {}
    void HotListAdd(int id, int parent) override { Calls.append(QString("HotList %1 %2").arg(id).arg(parent)); }
    // Without LoadTextBy or ShowBy no message can be shown. LoadTextBy stands for a viewer that
    // shows a message at once (or fails at once), ShowBy for one that says later.
    bool LoadText(const QString& folder, const QString& file, bool next, bool previous, int type,
                  std::function<void(bool shown)> shown) override {
        if (ShowBy) return ShowBy(folder, file, next, previous, type, std::move(shown));
        if (!LoadTextBy) return true;
        const bool failed = LoadTextBy(folder, file, next, previous, type);
        if (!failed && shown) shown(true);
        return failed;
    }
    void ShowInfoLogGrid() override {}
    void ShowPopup(FolderGridKind, int, int) override {}
    void HandleEditorShortcutKeys(int&, int) override {}

    QStringList& Calls;
    std::function<bool(const QString& folder, const QString& file, bool next, bool previous, int type)> LoadTextBy;
    std::function<bool(const QString& folder, const QString& file, bool next, bool previous, int type,
                       std::function<void(bool shown)> shown)>
        ShowBy;
};

// The message area with a sent-items folder (OutboxFixture), an EGC folder "egc/" of the data
// folder, and the three folder grids as real widgets attached to one FolderViews.
struct FolderViewsFixture : OutboxFixture {
    FolderViews views{f, m};
    std::unique_ptr<FlexGrid> inbox = std::make_unique<FlexGrid>();
    std::unique_ptr<FlexGrid> sent = std::make_unique<FlexGrid>();
    std::unique_ptr<FlexGrid> egc = std::make_unique<FlexGrid>();
    QString egcDir;
    QStringList seamCalls;
    RecordingFolderViewsHost host{seamCalls};

    FolderViewsFixture() {
        egcDir = platform.DataFolder() + "/egc";
        QDir().mkpath(egcDir);
        f.gEgcDir = egcDir;
        ReadStoreFolders();
        views.Attach(FolderGridKind::Inbox, inbox.get());
        views.Attach(FolderGridKind::SentItems, sent.get());
        views.Attach(FolderGridKind::Egc, egc.get());
        // The sent-items loader reaches the widths and the selection through the message area.
        m.Window = &this->OutboxFixture::views;
        views.Host = &host;
    }

    // A file laid in the EGC folder as a former run left it: the folder's owner reads the folder
    // again, as at the start.
    void WriteEgc(const QString& name, const QByteArray& bytes) {
        // One file of a name in any letter case, as the folder would hold it.
        for (const QString& other : QDir(egcDir).entryList(QDir::Files))
            if (other != name && other.compare(name, Qt::CaseInsensitive) == 0) QFile::remove(egcDir + "/" + other);
        {
            QFile file(egcDir + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        ReadStoreFolders();
    }
    QByteArray ReadEgc(const QString& name) const {
        QFile file(egcDir + "/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    bool EgcExists(const QString& name) const { return QFile::exists(egcDir + "/" + name); }
    QStringList Column(const FlexGrid& grid, int col) const {
        QStringList texts;
        for (int row = 1; row < grid.Rows(); ++row) texts.append(grid.TextMatrix(row, col));
        return texts;
    }
};

// One egc.idx line as the EGC store writes it.
inline QByteArray EgcLine(const QString& file, const QString& priority = "1", const QString& read = "No",
                          const QString& service = "4", const QString& when = "2026-12-10 14:05") {
    return ("EGC.123:112:" + service + ":" + priority + ":0:" + when + ": 512:4711:0:" + read + ":" + file).toLatin1();
}

}  // namespace tidepost::test
