#pragma once
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <optional>

#include "editor/MessageViewer.h"
#include "messages/IndexFolder.h"
#include "foundation/Foundation.h"
#include "support/FakeMainForm.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"

namespace tidepost::test {

// The main window as the viewer sees it: an editor text, a text size and a screen of the test's
// choosing, and a count of what the viewer asked.
struct FakeViewerHost : IMessageViewerHost {
    void GetNextMessage(int type) override { Steps << QString("next %1").arg(type); }
    void GetPrevMessage(int type) override { Steps << QString("previous %1").arg(type); }
    QString EditorText() const override { return Editor; }
    void SetEditorText(const QString& text) override { Editor = text; }
    void ShowEditorView() override { ++EditorViews; }
    void PrintText(QWidget*, const QString& text, int) override { Printed << text; }
    int FontSize() const override { return Size; }
    void mnuMsgTextSizeDec_Click() override { ++Decreases; }
    void mnuMsgTextSizeInc_Click() override { ++Increases; }
    ScreenMetrics Screen(const QWidget*) const override { return Metrics; }

    QStringList Steps;
    QString Editor;
    int EditorViews = 0;
    QStringList Printed;
    int Size = 0;  // the viewer's default
    int Decreases = 0;
    int Increases = 0;
    ScreenMetrics Metrics;
};

// The viewer over a data folder with inbox, sent-items and EGC folders, on a fixed screen of
// 1024 x 768 pixels at 15 twips a pixel whose work area leaves 48 pixels for a panel below.
struct ViewerFixture : ::testing::Test {
    TestPlatform platform;
    Foundation f{platform.Os};
    // The owners of the inbox and the EGC folder, which the read marks go through.
    MessageFileCounters counters;
    IndexFolder inboxIndex{f, counters, StoreFolderRules::Inbox([this] { return f.gInboxDir; })};
    IndexFolder egcIndex{f, counters, StoreFolderRules::Egc([this] { return f.gEgcDir; })};
    MessageViewer viewer{f};
    FakeMainForm mainForm;
    FakeViewerHost host;
    ScreenMetrics& screen = host.Metrics;

    ViewerFixture() {
        f.gConfiguration.DataPath = platform.DataFolder();
        f.gInboxDir = platform.DataFolder() + "/Inbox";
        f.gOutboxDir = platform.DataFolder() + "/Sent items";
        f.gEgcDir = platform.DataFolder() + "/Egc";
        f.gDraftsDir = platform.DataFolder() + "/Drafts";
        f.Windows.MainForm = &mainForm;
        screen.screen = QSize(1024, 768);
        screen.workArea = QRect(0, 0, 1024, 720);
        screen.twipsPerPixel = 15;
        screen.screens = {QRect(0, 0, 1024, 768)};
        viewer.Host = &host;
        viewer.Indexes = {&inboxIndex, &egcIndex};
    }
    // Every fixture built on this one has done its start (the data folder laid out, the stores'
    // first reads handed to their owners): from here on the window thread never touches the data
    // folder. A fixture that has a SetUp of its own calls this one at its end.
    void SetUp() override { platform.ArmDiskGuard(); }
    ~ViewerFixture() override {
        viewer.Form.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    MessageForm& Form() { return viewer.Form.get(); }
    // Opens a message as the views do and lets its read come back, as the event loop would:
    // whether it was shown.
    bool Open(const QString& folder, const QString& file, long type, bool next = false, bool previous = false) {
        std::optional<bool> shown;
        EXPECT_FALSE(Form().LoadText(folder, file, next, previous, type, [&shown](bool s) { shown = s; }));
        SettleWrites(f.Writes);
        EXPECT_TRUE(shown.has_value()) << "the read came back";
        return shown.value_or(false);
    }
    QString Folder(const char* name) const { return platform.DataFolder() + "/" + name; }
};

}  // namespace tidepost::test
