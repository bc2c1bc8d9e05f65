#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "foundation/Foundation.h"
#include "support/SettleWrites.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/FakeWorkArea.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormEditorWindows.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"
#include "messages/Messages.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

// The main window with its editor controls and menu items.
struct EditorWindowsGlue : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    LinkUi linkUi{link};
    MainForm form{f, linkUi};
    EditorWindows windows{f};
    QPlainTextEdit* editor = form.findChild<QPlainTextEdit*>("Editor");
    QLineEdit* subject = form.findChild<QLineEdit*>("SubjectFieldText");

    EditorWindowsGlue() {
        f.gConfiguration.DataPath = platform.DataFolder();
    }
    ~EditorWindowsGlue() override {
        windows.Keys.Form.unload();
        windows.Viewer.Form.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QAction* Item(const char* name) { return form.findChild<QAction*>(name); }
};

// The glue's view of the window, with the loading of a stored message handed to Load instead.
struct LoadsRecorded : IFunctionKeysHost {
    IFunctionKeysHost& glue;
    std::function<void(int n)> Load;
    LoadsRecorded(IFunctionKeysHost& g, std::function<void(int n)> load) : glue(g), Load(std::move(load)) {}
    QString FieldText(const QString& name) const override { return glue.FieldText(name); }
    void UpdateFMenu() override { glue.UpdateFMenu(); }
    QWidget* MainWindow() override { return glue.MainWindow(); }
    void LoadDefaultMessage(int n) override { Load(n); }
    void HotListAdd(int id, int parentId) override { glue.HotListAdd(id, parentId); }
};

TEST_F(EditorWindowsGlue, MenuItemsAndKeysReachTheDefaultMessages) {
    form.ConnectEditorWindows(windows);
    QList<int> loaded;
    ASSERT_NE(windows.Keys.Host, nullptr);
    LoadsRecorded host(*windows.Keys.Host, [&](int n) { loaded << n; });
    windows.Keys.Host = &host;
    Item("mnuF(2)")->trigger();
    int ctrlF1 = 112;
    form.Form_KeyDown(ctrlF1, 2);
    EXPECT_EQ(loaded, QList<int>{3});

    QList<int> hot;
    form.HotList.Add = [&](int id, int) { hot << id; };
    subject->setText("Crew change");
    windows.Keys.Form.get().KeyIndex = 4;
    Item("mnuFunctionKeySetup")->trigger();
    ASSERT_TRUE(windows.Keys.Form.get().isVisible());
    EXPECT_EQ(windows.Keys.Form.get().findChild<QLineEdit*>("NameBox")->text(), "Crew change");
    EXPECT_EQ(hot, QList<int>{2015});
}

// The start reads the default messages on the data disk's writer: the F-key menu shows every key
// empty until the read comes, and the names of the stored messages then.
TEST(DefaultMessagesMenu, NamesTheStoredMessagesOnceTheirReadComes) {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    f.gConfiguration.DataPath = platform.DataFolder();
    Link link{f};
    LinkUi linkUi{link};
    Messages m{f, link};
    MainForm form{f, linkUi, &m};
    EditorWindows windows{f};
    form.ConnectEditorWindows(windows);
    platform.WriteDataFile("DefaultMessages/DefaultMsg1.txt", "[Noon]\r\nbody");
    QAction* first = form.findChild<QAction*>("mnuF(0)");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), "F1 [Empty]");
    f.DefaultMessages.Load();
    test::SettleWrites(f.Writes);
    EXPECT_EQ(first->text(), "F1 [Noon]");
}

// The question a key opens runs an event loop, in which the key's release arrives; the editor then
// leaves F1 to its parents. One press must ask once, and the next press (whose event may sit at the
// same address) once more.
TEST_F(EditorWindowsGlue, OneFunctionKeyPressAsksOnce) {
    form.ConnectEditorWindows(windows);
    int asked = 0;
    ASSERT_NE(windows.Keys.Host, nullptr);
    LoadsRecorded host(*windows.Keys.Host, [&](int n) {
        EXPECT_EQ(n, 1);
        ++asked;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(editor, &release);
    });
    windows.Keys.Host = &host;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(editor, &press);
    EXPECT_EQ(asked, 1);
    QApplication::sendEvent(editor, &press);
    EXPECT_EQ(asked, 2);
}

// The viewer asks for the editor view as the Editor button's click does: through the window's
// work area, and not while the button is disabled.
TEST_F(EditorWindowsGlue, ForwardFillsTheEditorAndShowsIt) {
    test::FakeWorkArea parts;
    MainForm window{f, linkUi, nullptr, &parts};
    window.ConnectEditorWindows(windows);
    platform.WriteDataFile("Inbox/in.idx", "");
    platform.WriteDataFile("Inbox/m.in", "From the ship");
    MessageForm& viewer = windows.Viewer.Form.get();
    viewer.LoadText(platform.DataFolder() + "/Inbox", "m.in", false, false, 1);
    test::SettleWrites(f.Writes);
    viewer.ForwardButton_Click();
    EXPECT_EQ(window.findChild<QPlainTextEdit*>("Editor")->toPlainText(), "From the ship");
    EXPECT_EQ(parts.Count("EditorButton_Click"), 1);

    window.findChild<QPushButton*>("EditorButton")->setEnabled(false);
    viewer.ForwardButton_Click();
    EXPECT_EQ(parts.Count("EditorButton_Click"), 1);
    // The viewer goes before the window it reaches.
    windows.Viewer.Form.unload();
}

}  // namespace
