#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "editor/MessageEditor.h"
#include "foundation/AppSettings.h"
#include "foundation/HotList.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/cErrorQueue.h"
#include "mainwindow/ElectronicFormsMenu.h"
#include "mainwindow/FormView.h"
#include "mainwindow/MainFormEditor.h"
#include "mainwindow/StartUpFixture.h"
#include "mainwindow/cMainForm.h"
#include "remote/FormsServer.h"
#include "link/ui/LinkUi.h"
#include "support/HungFolder.h"
#include "support/SettleWrites.h"
#include "support/WindowThreadDiskUse.h"

namespace tidepost {
namespace {

struct ElectronicForms : StartUp {
    QTemporaryDir runtime;
    FormsServer server{f, messages};

    ElectronicForms() {
        server.RuntimeFolder = runtime.path();
        // Never the privileged default port in a test.
        SaveAppSetting(f, f.gProductName, "ElectronicForms", "LocalPort", "0");
    }
    // The window goes before the server it points to.
    ~ElectronicForms() override { form.reset(); }
    // The window starts; the forms folder's read is handed to the data disk's writer.
    void Begin() {
        WriteSettings({{"[AS IS Accepted?]", "YES"}, {"[HOST Interface]", "COM"}});
        f.FoundationLoaded = false;
        form = std::make_unique<MainForm>(f, linkUi, &messages);
        form->ElectronicForms().Server = &server;
        form->LeaveEventLoop = [] {};
        form->Form_Load({"tidepost"});
        form->show();
    }
    // The same, and the menu lists the forms once their read came.
    void Start() {
        Begin();
        test::SettleWrites(f.Writes);
    }
    int Reads() const { return form->ElectronicForms().Forms().ReadsHanded(); }
    // The link's ten-second poll and the dialogue engine's next tick: what reached the transceiver.
    QByteArray PollSent() {
        link.Dialogue.CommandQueue.clear();
        link.Dialogue.DialogueState = 0;
        platform.Serial.Writes.clear();
        form->Timer2_Timer();
        platform.Clock.AdvanceMs(60);
        form->Timer1_Timer();
        return platform.Serial.Written();
    }
    void WriteForm(const QString& name, const QByteArray& text) { platform.WriteDataFile("html/" + name, text); }
    QAction* Item(int i) { return Find<QAction>(QStringLiteral("mnuForm(%1)").arg(i).toUtf8().constData()); }
    QList<std::pair<QString, QString>> Listed() {
        QList<std::pair<QString, QString>> items;
        for (int i = 0; i < 64; ++i)
            if (Item(i)->isVisible()) items.append({Item(i)->text(), Item(i)->data().toString()});
        return items;
    }
    QStringList QueuedTexts() {
        QStringList texts;
        cErrorQueue& queue = ErrorQueue(f);
        while (queue.Count() > 0) texts.append(queue.Dequeue().toString());
        return texts;
    }
    QAction* Menu() { return Find<QMenu>("mnuForms")->menuAction(); }
};

using Items = QList<std::pair<QString, QString>>;

TEST_F(ElectronicForms, OnlyNonEmptyHtmFilesAreListedUnderTheirTitles) {
    WriteForm("order.htm", "<html><head><TITLE>Catch order</Title></head></html>");
    WriteForm("notes.txt", "<title>Notes</title>");
    WriteForm("empty.htm", "");
    WriteForm("REPORT.HTM", "<title>Report</title>");
    WriteForm("page.html", "<title>Page</title>");
    WriteForm("untitled.htm", "<title></title>");
    WriteForm("no title.htm", "plain");
    WriteForm("tricky.htm", "<title>\t Fish &amp; chips\x01\r\n</title>");
    Start();
    EXPECT_EQ(Listed(), (Items{{"no title", "no title.htm"}, {"Catch order", "order.htm"},
                               {"Fish && chips", "tricky.htm"}, {"untitled", "untitled.htm"}}));
    EXPECT_TRUE(Menu()->isVisible());
    EXPECT_TRUE(Menu()->isEnabled());
    EXPECT_TRUE(server.IsListening()) << "forms exist: the server starts with the program";
    form->CloseWithoutQuestion();
    EXPECT_FALSE(server.IsListening());
    EXPECT_TRUE(server.RedirectFile().isEmpty());
}

TEST_F(ElectronicForms, NoFolderHidesTheMenuAndStartsNoServer) {
    Start();
    EXPECT_EQ(form->ElectronicForms().Update(), 0);
    EXPECT_FALSE(Menu()->isVisible());
    EXPECT_FALSE(server.IsListening());
}

TEST_F(ElectronicForms, AFolderWithoutFormsHidesTheMenu) {
    WriteForm("notes.txt", "x");
    Start();
    EXPECT_EQ(form->ElectronicForms().Update(), 0);
    EXPECT_FALSE(Menu()->isVisible());
    EXPECT_FALSE(Menu()->isEnabled());
    EXPECT_FALSE(server.IsListening());
}

TEST_F(ElectronicForms, AShorterScanHidesTheItemsBeyondIt) {
    for (int i = 0; i < 20; ++i) WriteForm(QString("f%1.htm").arg(i, 2, 10, QChar('0')), "x");
    Start();
    EXPECT_EQ(Listed().size(), 20);
    for (int i = 5; i < 20; ++i) QFile::remove(platform.DataFolder() + QString("/html/f%1.htm").arg(i, 2, 10, QChar('0')));
    // The menu update lists what was read, and has the changed folder read again.
    EXPECT_EQ(form->ElectronicForms().Update(), 20);
    test::SettleWrites(f.Writes);
    EXPECT_EQ(form->ElectronicForms().Update(), 5);
    EXPECT_EQ(Listed().size(), 5);
    for (int i = 5; i < 64; ++i) {
        EXPECT_FALSE(Item(i)->isVisible()) << i;
        EXPECT_EQ(Item(i)->data().toString(), "") << i;
    }
}

TEST_F(ElectronicForms, SixtyFiveFormsListSixtyFourAndSaySo) {
    for (int i = 0; i < 65; ++i) WriteForm(QString("f%1.htm").arg(i, 2, 10, QChar('0')), "x");
    Start();
    QueuedTexts();
    EXPECT_EQ(form->ElectronicForms().Update(), 64);
    EXPECT_EQ(Listed().size(), 64);
    EXPECT_EQ(Listed().last().second, "f63.htm");
    EXPECT_EQ(QueuedTexts(), QStringList{"Not all electronic forms could be shown in the menu. Only 64 forms can be "
                                         "shown. Please delete unused forms from '" +
                                         platform.DataFolder() + "/html'"});
}

// The menu update lists the forms as last read and never looks at the disk: the folder is read
// again on the writer when the folder setting names another, when its watch saw a change (a form
// put there by hand), and when the program wrote there (a packet's form); the menu lists the new
// read once it came.
TEST_F(ElectronicForms, TheMenuUpdateListsTheFormsAsReadAndReadsChangesOnTheWriter) {
    WriteForm("a.htm", "<title>A</title>");
    platform.WriteDataFile("other/c.htm", "<title>C</title>");
    Start();
    test::WindowThreadDiskUse used(platform.DataFolder());
    const struct Step {
        const char* what;
        std::function<void()> change;
        bool readAgain;
        Items before, after;
    } steps[] = {
        {"nothing changed", [] {}, false, {{"A", "a.htm"}}, {{"A", "a.htm"}}},
        {"a form put there by hand", [&] { WriteForm("b.htm", "<title>B</title>"); }, true, {{"A", "a.htm"}},
         {{"A", "a.htm"}, {"B", "b.htm"}}},
        {"another folder setting",
         [&] { SaveAppSetting(f, f.gProductName, "ElectronicForms", "Dir", "other"); }, true,
         {{"A", "a.htm"}, {"B", "b.htm"}}, {{"C", "c.htm"}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int reads = Reads();
        step.change();
        form->UpdateMenu(false);
        form->UpdateMenu(true);
        EXPECT_EQ(Listed(), step.before) << "until the read comes the menu lists what it had";
        EXPECT_EQ(Reads(), reads + (step.readAgain ? 1 : 0));
        test::SettleWrites(f.Writes);
        EXPECT_EQ(Listed(), step.after);
    }
    // A packet that saved a form has the folder read again, whatever the watch says.
    const int reads = Reads();
    form->ElectronicForms().FolderWritten();
    EXPECT_EQ(Reads(), reads + 1);
    test::SettleWrites(f.Writes);
    EXPECT_EQ(used.Uses(), QStringList());
}

// A forms folder that does not answer holds its read on the writer, never the window: the menu
// updates, the link's polls and the dialogue go on, a second read waits behind the first, and the
// menu lists the forms once the folder answers.
TEST_F(ElectronicForms, AHungFormsFolderHoldsOnlyTheWriter) {
    WriteForm("a.htm", "<title>A</title>");
    Start();
    WriteForm("b.htm", "<title>B</title>");
    const int reads = Reads();
    {
        test::HungFolder hung(platform.DataFolder());
        form->UpdateMenu(false);
        ASSERT_TRUE(hung.WaitUntilHolding());
        for (int i = 0; i < 3; ++i) {
            form->UpdateMenu(false);
            form->ElectronicForms().Update();
            EXPECT_TRUE(PollSent().startsWith("st -l")) << "the link's poll goes out";
        }
        EXPECT_EQ(Listed(), (Items{{"A", "a.htm"}}));
        form->ElectronicForms().FolderWritten();
        EXPECT_EQ(Reads(), reads + 1) << "a read asked for meanwhile waits behind the held one";
        EXPECT_EQ(hung.OnWindowThread(), QStringList());
        hung.Answer();
    }
    test::SettleWrites(f.Writes);
    EXPECT_EQ(Reads(), reads + 2);
    EXPECT_EQ(Listed(), (Items{{"A", "a.htm"}, {"B", "b.htm"}}));
}

// The server answers the forms from the menu's own copy of the folder: a form is served at once
// while the data disk's writer waits on a folder that does not answer, a form written since is
// served as written, and the window that goes takes its copy from the server.
TEST_F(ElectronicForms, TheServerAnswersTheFormsFromTheMenusCopy) {
    WriteForm("a.htm", "<title>A</title>first");
    Start();
    ASSERT_TRUE(server.IsListening());
    const auto request = [&](const QByteArray& target) {
        return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(server.BoundPort()) +
               "\r\nCookie: TidepostForms=" + server.Cookie() + "\r\n\r\n";
    };
    std::optional<LoopbackHttpServer::Response> waited;
    {
        test::HungFolder hung(platform.DataFolder());
        server.Answer(request("/forms/b.htm"), [&](const LoopbackHttpServer::Response& r) { waited = r; });
        ASSERT_TRUE(hung.WaitUntilHolding());
        bool later = false;
        const LoopbackHttpServer::Response now =
            server.Answer(request("/a.htm"), [&](const LoopbackHttpServer::Response&) { later = true; });
        EXPECT_EQ(now.Body, "<title>A</title>first");
        EXPECT_FALSE(later);
        EXPECT_EQ(hung.OnWindowThread(), QStringList());
        hung.Answer();
    }
    test::SettleWrites(f.Writes);
    ASSERT_TRUE(waited.has_value());
    EXPECT_TRUE(waited->Body.startsWith("404: File ")) << waited->Body.constData();

    WriteForm("a.htm", "<title>A</title>second");
    form->ElectronicForms().FolderWritten();
    test::SettleWrites(f.Writes);
    EXPECT_EQ(server.Answer(request("/a.htm")).Body, "<title>A</title>second");
    EXPECT_NE(server.Folder, nullptr);
    form.reset();
    EXPECT_EQ(server.Folder, nullptr);
}

// Until the first read comes the menu offers nothing and no server listens; the hot list's form
// entries, found by their file name in the menu, wait for it and keep their places, and an end
// before it writes them back as they were.
TEST_F(ElectronicForms, TheStartListsTheFormsOnceTheirReadCame) {
    WriteForm("a.htm", "<title>A</title>");
    const QByteArray hotList =
        "<?xml version='1.0'?>\r\n<HotList>\r\n    <Version>2</Version>\r\n"
        "    <Item>\r\n        <MenuId>a.htm</MenuId>\r\n        <ParentMenuId>0</ParentMenuId>\r\n        <Hits>3</Hits>\r\n    </Item>\r\n"
        "    <Item>\r\n        <MenuId>1990</MenuId>\r\n        <ParentMenuId>1989</ParentMenuId>\r\n        <Hits>1</Hits>\r\n    </Item>\r\n"
        "</HotList>\r\n";
    const auto ids = [&] {
        QList<int> out;
        for (const HotListItem& item : form->HotLists().List()->GetItems()) out.append(item.MenuId);
        return out;
    };
    platform.WriteDataFile("Hotlist.xml", hotList);
    Begin();
    EXPECT_FALSE(Menu()->isVisible());
    EXPECT_FALSE(server.IsListening());
    EXPECT_EQ(ids(), QList<int>{1990});
    test::SettleWrites(f.Writes);
    EXPECT_EQ(Listed(), (Items{{"A", "a.htm"}}));
    EXPECT_TRUE(Menu()->isVisible());
    EXPECT_TRUE(server.IsListening());
    EXPECT_EQ(ids(), (QList<int>{0, 1990}));

    // A run that ends before the forms were read leaves their entries in the file.
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform.WriteDataFile("Hotlist.xml", hotList);
    Begin();
    form->CloseWithoutQuestion();
    test::SettleWrites(f.Writes);
    EXPECT_EQ(platform.ReadDataFile("Hotlist.xml"), hotList);
}

TEST_F(ElectronicForms, ChoosingAFormShowsItsViewAndOpensTheBrowser) {
    WriteForm("a.htm", "<title>A</title>");
    WriteForm("b c.htm", "<title>Catch & order</title>");
    Start();
    Item(1)->trigger();
    EXPECT_EQ(form->MessageLogShown, 5);
    FormView* view = form->ElectronicForms().View();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->FormTitle()->text(), "Catch & order");
    EXPECT_EQ(view->FormAddress()->text(), server.Origin() + "/b%20c.htm");
    EXPECT_TRUE(view->FormAddress()->isReadOnly());
    EXPECT_EQ(view->FormAddress()->accessibleName(), "Address");
    EXPECT_FALSE(view->NoBrowserLine()->isVisible());
    ASSERT_EQ(platform.Browser.Opened.size(), 1);
    EXPECT_EQ(platform.Browser.Opened[0], server.BrowserAddress("b c.htm"));
    EXPECT_EQ(GetIniValue(f, "[LastForm]"), "1");
    const QList<HotListItem> hot = form->HotLists().List()->GetItems();
    EXPECT_TRUE(std::any_of(hot.begin(), hot.end(), [](const HotListItem& h) { return h.Caption.contains("Catch"); }));

    // No browser: the view says so, and a box gives the address to open by hand (also for a
    // second try that fails); the button tries again.
    QueuedTexts();
    platform.Browser.Starts = false;
    Item(0)->trigger();
    // The desktop tells later that no browser started; until then the view does not say so.
    EXPECT_FALSE(view->NoBrowserLine()->isVisible());
    EXPECT_EQ(QueuedTexts(), QStringList());
    EXPECT_EQ(platform.Browser.TellFailures(), 1);
    EXPECT_TRUE(view->NoBrowserLine()->isVisible());
    const QString told = "No web browser could be started for the electronic form. Open this address in a web "
                         "browser:\r\n" + server.Origin() + "/a.htm";
    EXPECT_EQ(QueuedTexts(), QStringList{told});
    view->OpenButton()->click();
    EXPECT_EQ(platform.Browser.TellFailures(), 1);
    EXPECT_EQ(QueuedTexts(), QStringList{told});
    platform.Browser.Starts = true;
    view->OpenButton()->click();
    EXPECT_FALSE(view->NoBrowserLine()->isVisible());
    EXPECT_EQ(QueuedTexts(), QStringList());
    EXPECT_EQ(platform.Browser.Opened.size(), 4);

    // A failure told after the operator went on to another form leaves that form's view alone.
    platform.Browser.Starts = false;
    Item(0)->trigger();
    platform.Browser.Starts = true;
    Item(1)->trigger();
    EXPECT_EQ(platform.Browser.TellFailures(), 1);
    EXPECT_EQ(view->FormTitle()->text(), "Catch & order");
    EXPECT_FALSE(view->NoBrowserLine()->isVisible());
    EXPECT_EQ(QueuedTexts(), QStringList{told});
    Item(0)->trigger();

    // The Forms button opens the last one.
    form->FormsButton_Click();
    EXPECT_EQ(platform.Browser.Opened.last(), server.BrowserAddress("a.htm"));

    form->CloseWithoutQuestion();
    EXPECT_TRUE(platform.ReadDataFile("Tidepost.ini").contains("[LastForm]\r\n0\r\n"));
}

TEST_F(ElectronicForms, TheViewsHeadingIsTheMenuTextWithoutItsAccessKey) {
    WriteForm("arrival.htm", "<title>Arrival & Departure</title>");
    Start();
    ASSERT_EQ(Item(0)->text(), "Arrival && Departure");
    // The menu gives each item an access key.
    Item(0)->setText("&Arrival && Departure");
    Item(0)->trigger();
    FormView* view = form->ElectronicForms().View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->FormTitle()->text(), "Arrival & Departure");
    EXPECT_EQ(view->FormTitle()->accessibleName(), "Arrival & Departure");
}

TEST_F(ElectronicForms, TheFormViewPutsBackTheHeaderTheDistressEditorSaved) {
    WriteForm("a.htm", "<title>A</title>");
    Start();
    MessageEditor* editor = form->EditorGlue()->Editor();
    ASSERT_NE(editor, nullptr);
    Find<QLineEdit>("ToFieldText")->setText("SEARCH & RESCUE;");
    Find<QLineEdit>("SubjectFieldText")->setText("");
    editor->SavedToText = "Office;";
    editor->SavedSubjectText = "Catch";
    f.gSession.SetMessagePriority(1);
    form->ElectronicForms().PrepareBrowserView();
    EXPECT_EQ(Find<QLineEdit>("ToFieldText")->text(), "Office;");
    EXPECT_EQ(Find<QLineEdit>("SubjectFieldText")->text(), "Catch");
    EXPECT_TRUE(editor->SavedToText.isEmpty());
    EXPECT_TRUE(editor->SavedSubjectText.isEmpty());
    EXPECT_EQ(f.gSession.MessagePriority(), 0);
    EXPECT_FALSE(Find<QLineEdit>("SubjectFieldText")->isEnabled());
    EXPECT_EQ(form->MessageLogShown, 5);
}

TEST_F(ElectronicForms, AServerThatCannotListenLeavesTheAddressEmpty) {
    WriteForm("a.htm", "<title>A</title>");
    Start();
    server.ShutDown();
    QTcpServer other;
    ASSERT_TRUE(other.listen(QHostAddress::LocalHost, 0));
    SaveAppSetting(f, f.gProductName, "ElectronicForms", "LocalPort", QString::number(other.serverPort()));
    QueuedTexts();
    Item(0)->trigger();
    EXPECT_FALSE(server.IsListening());
    EXPECT_EQ(QueuedTexts().size(), 1);
    EXPECT_TRUE(form->ElectronicForms().View()->NoBrowserLine()->isVisible());
    EXPECT_TRUE(platform.Browser.Opened.isEmpty());
}

}  // namespace
}  // namespace tidepost
