/*
 * Drives the language dialog through whole program starts and through the menu, against a test
 * platform whose settings store survives between runs. ProgramRun wraps one Foundation and its UI,
 * replacing the modal show with a hook so a test can act while the dialog would block. It also
 * records each language announcement and the language in which the main window was built. Tests
 * write the MultiLang keys with Store, start a run, then read back the stored keys, the message
 * boxes shown and the main form's exit clicks.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "foundation/Foundation.h"
#include "foundation/ui/FoundationUi.h"
#include "foundation/ui/LanguageSelect.h"
#include "foundation/StartProcedure.h"
#include "platform/BackgroundWriter.h"
#include "platform/ui/QtMessageBoxes.h"
#include "support/FakeMainForm.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

const QString kApp = "tidepost";
const QString kNone = "<none>";

// One LanguageChanged signal as received: the id and the name it carried.
struct Announcement {
    int id;
    QString name;
    bool operator==(const Announcement&) const = default;
};

// One program run on a settings store that outlives it, so a test can start the program twice.
struct ProgramRun {
    // The listener object is the connection's context, so the lambda stops being called once this
    // run, and with it the listener, is destroyed.
    explicit ProgramRun(Platform& os) : f(os) {
        QObject::connect(&f.Strings.Notifier, &LanguageNotifier::LanguageChanged, &listener,
                         [this](int id, const QString& name) { Announced.append({id, name}); });
        // Replaces the blocking show: counts the shows, checks that the dialog is modal, and runs
        // the test's WhileModal, which must close the dialog itself.
        ui.LanguageSelect.ShowModal = [this](LanguageSelect& d) {
            ++ModalShows;
            EXPECT_TRUE(d.isModal());
            if (WhileModal) WhileModal(d);
        };
    }
    // Main, remembering the language in which the main window was built.
    void Start() {
        // The callback passed to Main runs when the main window is built, so MainFormLanguage
        // stays empty if Main never reaches that point.
        Main(f, [this] { MainFormLanguage = f.Strings.CurrentLanguageId; });
    }

    Foundation f;
    FoundationUi ui{f};
    QObject listener;  // an open window that follows the language
    QList<Announcement> Announced;
    int ModalShows = 0;
    std::function<void(LanguageSelect&)> WhileModal;
    std::optional<int> MainFormLanguage;
};

class LanguageSelectTest : public ::testing::Test {
protected:
    // The run goes first and deferred deletions are flushed while the platform still exists, so
    // windows queued with deleteLater are destroyed before the settings and boxes they may use.
    ~LanguageSelectTest() override {
        run.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Writes the three keys the start reads, in the order id, name, ShowDialog, all as strings.
    void Store(const QString& id, const QString& name, const QString& show) {
        platform.Settings.Save(kApp, "MultiLang", "LangId", id);
        platform.Settings.Save(kApp, "MultiLang", "LangName", name);
        platform.Settings.Save(kApp, "MultiLang", "ShowDialog", show);
    }
    QString Stored(const QString& key) { return platform.Settings.Get(kApp, "MultiLang", key, kNone); }
    Foundation& f() { return run->f; }
    FoundationUi& ui() { return run->ui; }
    // The old run is destroyed before the new one is built, so two Foundations never share the
    // platform; the settings store keeps what the old run saved.
    void NewRun() {
        run.reset();
        run = std::make_unique<ProgramRun>(platform.Os);
    }

    test::TestPlatform platform;
    // Built with the fixture, before SetUp runs, so each test starts with one run already in
    // place.
    std::unique_ptr<ProgramRun> run = std::make_unique<ProgramRun>(platform.Os);
    void SetUp() override { platform.ArmDiskGuard(); }
};

// Both helpers look up children by object name and return null if the dialog has none by that
// name.
QListWidget* List(LanguageSelect& d) { return d.findChild<QListWidget*>("LanguageList"); }
QPushButton* Button(LanguageSelect& d, const char* name) { return d.findChild<QPushButton*>(name); }

// Selects the row whose Qt::UserRole data equals the id; if no row matches, the selection is left
// as it was.
void Choose(LanguageSelect& d, int id) {
    QListWidget* list = List(d);
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == id) list->setCurrentRow(i);
}

// Ids of the selected rows, read from their Qt::UserRole data, in the order the list reports them.
QList<int> SelectedIds(LanguageSelect& d) {
    QList<int> ids;
    for (QListWidgetItem* item : List(d)->selectedItems()) ids.append(item->data(Qt::UserRole).toInt());
    return ids;
}

TEST_F(LanguageSelectTest, FirstStartAsksInEnglishAndOkOnRussianSwitchesAndStoresTheChoice) {
    // Runs in place of the modal wait, after the stored language has been applied but before the
    // main window exists.
    run->WhileModal = [&](LanguageSelect& d) {
        EXPECT_EQ(f().Strings.CurrentLanguageId, 1033);
        EXPECT_TRUE(d.IsStartup());
        EXPECT_EQ(d.windowTitle(), "Select Language");
        QListWidget* list = List(d);
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), GetNativeLanguageName(1033));
        EXPECT_EQ(list->item(1)->text(), GetNativeLanguageName(1049));
        EXPECT_EQ(SelectedIds(d), QList<int>{1033});
        // Nothing is stored while the dialog is open.
        EXPECT_EQ(Stored("LangId"), kNone);
        Choose(d, 1049);
        Button(d, "OKButton")->click();
    };
    run->Start();

    EXPECT_EQ(run->ModalShows, 1);
    // The stored language was announced first (English, nothing stored), then the choice.
    EXPECT_EQ(run->Announced, (QList<Announcement>{{1033, ""}, {1049, "Russian"}}));
    EXPECT_EQ(f().Strings.CurrentLanguageId, 1049);
    // The main window is built only after the choice, so in the chosen language.
    EXPECT_EQ(run->MainFormLanguage, 1049);
    // After OK at start-up the dialog is unloaded, and ShowDialog is stored as "0" so the next
    // start does not ask.
    EXPECT_FALSE(ui().LanguageSelect.isLoaded());
    EXPECT_EQ(Stored("LangId"), "1049");
    EXPECT_EQ(Stored("LangName"), "Russian");
    EXPECT_EQ(Stored("ShowDialog"), "0");
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(LanguageSelectTest, NextStartAppliesTheStoredLanguageWithoutShowingTheDialog) {
    Store("1049", "Russian", "0");
    // Applying a stored language must write nothing, so the save count is compared before and
    // after.
    const int savesBefore = platform.Settings.SaveCount;
    run->Start();

    EXPECT_EQ(run->ModalShows, 0);
    EXPECT_EQ(run->Announced, (QList<Announcement>{{1049, "Russian"}}));
    EXPECT_EQ(run->MainFormLanguage, 1049);
    // Loaded and hidden, in the stored language, for the whole run.
    ASSERT_TRUE(ui().LanguageSelect.isLoaded());
    LanguageSelect& d = *ui().LanguageSelect.get();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(SelectedIds(d), QList<int>{1049});
    EXPECT_EQ(List(d)->property(MlStrings::CharsetProperty).toInt(), 204);
    EXPECT_EQ(platform.Settings.SaveCount, savesBefore);

    // The program's shutdown unloads it, which stores the same choice again.
    ui().LanguageSelect.unload();
    EXPECT_EQ(Stored("LangId"), "1049");
    EXPECT_EQ(Stored("LangName"), "Russian");
    EXPECT_EQ(Stored("ShowDialog"), "0");
}

TEST_F(LanguageSelectTest, CancelAtTheFirstStartKeepsEnglishAndAsksAgainAtTheNextStart) {
    // Each way of cancelling: the button, Esc in the dialog, in the list, on the OK button,
    // and the window's close box.
    const struct {
        const char* name;
        std::function<void(LanguageSelect&)> cancel;
    } ways[] = {
        {"Cancel button", [](LanguageSelect& d) { Button(d, "CancelButton")->click(); }},
        {"Esc in the dialog", [](LanguageSelect& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"Esc in the list", [](LanguageSelect& d) { QTest::keyClick(List(d), Qt::Key_Escape); }},
        {"Esc on OK", [](LanguageSelect& d) { QTest::keyClick(Button(d, "OKButton"), Qt::Key_Escape); }},
        {"close box", [](LanguageSelect& d) { d.close(); }},
    };
    // Each way begins from an empty settings store and a fresh run, so it sees a true first start.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        platform.Settings.DeleteApplication(kApp);
        NewRun();
        run->WhileModal = [&](LanguageSelect& d) {
            d.show();  // as the modal show does, so that keys reach it
            Choose(d, 1049);
            way.cancel(d);
        };
        run->Start();
        EXPECT_EQ(run->ModalShows, 1);
        EXPECT_FALSE(ui().LanguageSelect.isLoaded());
        EXPECT_EQ(run->MainFormLanguage, 1033);
        // A cancel stores the English id and name with ShowDialog "-1"; the second run below
        // proves that "-1" makes the next start ask again.
        EXPECT_EQ(Stored("LangId"), "1033");
        EXPECT_EQ(Stored("LangName"), GetLanguageName(1033));
        EXPECT_EQ(Stored("ShowDialog"), "-1");

        NewRun();
        run->WhileModal = [](LanguageSelect& d) { Button(d, "CancelButton")->click(); };
        run->Start();
        EXPECT_EQ(run->ModalShows, 1);
    }
}

TEST_F(LanguageSelectTest, OkWithNothingSelectedOnlyUnloads) {
    const struct {
        bool startup;
        const char* storedShow;
    } cases[] = {{true, "-1"}, {false, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startup ? "start-up" : "menu");
        Store("1033", "English (United States)", c.storedShow);
        NewRun();
        // A fake main window that counts exit clicks, proving that OK on nothing never closes the
        // program.
        test::FakeMainForm mainForm;
        f().Windows.MainForm = &mainForm;
        auto clickOkOnNothing = [](LanguageSelect& d) {
            List(d)->clearSelection();
            Button(d, "OKButton")->click();
        };
        if (c.startup) {
            run->WhileModal = clickOkOnNothing;
            run->Start();
            EXPECT_EQ(run->ModalShows, 1);
        } else {
            // Passing false opens the dialog as from the menu, without any modal wait.
            ui().LanguageSelect.ShowDialog(false);
            clickOkOnNothing(*ui().LanguageSelect.get());
        }
        EXPECT_FALSE(ui().LanguageSelect.isLoaded());
        EXPECT_EQ(Stored("ShowDialog"), c.storedShow);
        EXPECT_EQ(Stored("LangId"), "1033");
        EXPECT_EQ(mainForm.ExitClicks, 0);
        EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    }
}

TEST_F(LanguageSelectTest, StoredLanguageThatIsNotOfferedStartsInEnglish) {
    // The announcement carries what was stored; every handler maps it to English alike.
    const struct {
        const char* id;
        const char* name;
        int announcedId;
    } cases[] = {{"1036", "French", 1036}, {"0", "", 0}, {"Russian", "Russian", 1033}, {"", "", 1033}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Store(c.id, c.name, "0");
        NewRun();
        run->Start();
        EXPECT_EQ(run->ModalShows, 0);
        EXPECT_EQ(run->Announced, (QList<Announcement>{{c.announcedId, c.name}}));
        EXPECT_EQ(run->MainFormLanguage, 1033);
        EXPECT_EQ(SelectedIds(*ui().LanguageSelect.get()), QList<int>{1033});
        ui().LanguageSelect.unload();
        EXPECT_EQ(Stored("LangId"), "1033");
    }
}

TEST_F(LanguageSelectTest, StoredShowDialogDecidesWhetherTheStartAsks) {
    const struct {
        const char* stored;
        bool asks;
    } cases[] = {{"-1", true}, {"0", false}, {"1", true}, {"True", true}, {"false", false}, {"x", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Store("1033", "English (United States)", c.stored);
        NewRun();
        run->WhileModal = [](LanguageSelect& d) { Button(d, "CancelButton")->click(); };
        run->Start();
        EXPECT_EQ(run->ModalShows, c.asks ? 1 : 0);
    }
}

TEST_F(LanguageSelectTest, FromTheMenuOkAsksForARestartAndClosesWithoutTheExitQuestion) {
    Store("1033", "English (United States)", "0");
    run->Start();
    test::FakeMainForm mainForm;
    f().Windows.MainForm = &mainForm;
    // Counted after the start so that the menu choice can be shown to add no announcement.
    const int announcedAtStart = run->Announced.size();

    ui().LanguageSelect.ShowDialog(false);
    LanguageSelect* d = ui().LanguageSelect.get();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_FALSE(d->IsStartup());

    // Runs when the dialog clicks the main window's exit, so it checks the state at that moment:
    // the restart box already shown and the exit question turned off.
    mainForm.OnExit = [&] {
        // The restart message comes first; the exit asks nothing.
        EXPECT_EQ(platform.Boxes.Shown.size(), 1);
        EXPECT_TRUE(f().Windows.ExitWithoutQuestion);
        // Closing the program unloads every window, this dialog included.
        ui().LanguageSelect.unload();
    };
    Choose(*d, 1049);
    Button(*d, "OKButton")->click();

    EXPECT_EQ(mainForm.ExitClicks, 1);
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    const MessageBoxRequest& box = platform.Boxes.Shown.first();
    // The choice is taken before the box is shown, so the box speaks the chosen language.
    EXPECT_EQ(box.text, QString::fromUtf8("Для смены языка Tidepost необходимо закрыть. Запустите программу снова вручную."));
    EXPECT_EQ(box.title, QString::fromUtf8("Перезапуск Tidepost"));
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    // No announcement: the running program keeps its texts.
    EXPECT_EQ(run->Announced.size(), announcedAtStart);
    EXPECT_FALSE(ui().LanguageSelect.isLoaded());
    EXPECT_EQ(Stored("LangId"), "1049");
    EXPECT_EQ(Stored("LangName"), "Russian");
    EXPECT_EQ(Stored("ShowDialog"), "0");

    // The next start applies it without asking.
    NewRun();
    run->Start();
    EXPECT_EQ(run->ModalShows, 0);
    EXPECT_EQ(run->MainFormLanguage, 1049);
}

TEST_F(LanguageSelectTest, FromTheMenuAChoiceTheStoreCannotKeepIsToldAndTheProgramRunsOn) {
    Store("1033", "English (United States)", "0");
    run->Start();
    test::FakeMainForm mainForm;
    f().Windows.MainForm = &mainForm;
    ui().LanguageSelect.ShowDialog(false);
    LanguageSelect* d = ui().LanguageSelect.get();
    ASSERT_NE(d, nullptr);
    // Every Save now fails, so OK reports an error box named after OKButton_Click and leaves the
    // language, the stored keys and the dialog as they were.
    platform.Settings.FailSaves = true;
    Choose(*d, 1049);
    Button(*d, "OKButton")->click();
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_TRUE(platform.Boxes.Shown[0].text.startsWith("(LanguageSelect.OKButton_Click) Error '75': "))
        << platform.Boxes.Shown[0].text.toStdString();
    EXPECT_EQ(mainForm.ExitClicks, 0);
    EXPECT_FALSE(f().Windows.ExitWithoutQuestion);
    EXPECT_TRUE(ui().LanguageSelect.isLoaded());
    EXPECT_EQ(f().Strings.CurrentLanguageId, 1033);
    EXPECT_EQ(Stored("LangId"), "1033");

    // Mended, the same OK keeps the choice and closes the program for the restart.
    platform.Settings.FailSaves = false;
    mainForm.OnExit = [&] { ui().LanguageSelect.unload(); };
    Button(*d, "OKButton")->click();
    EXPECT_EQ(mainForm.ExitClicks, 1);
    EXPECT_EQ(Stored("LangId"), "1049");
}

// The dialog's Cancel pressed (by a screen reader) while its restart message waits: the dialog
// must not be deleted under its own box; it goes once the box has returned.
TEST_F(LanguageSelectTest, CancelPressedWhileTheRestartMessageWaits) {
    Store("1033", "English (United States)", "0");
    run->Start();
    test::FakeMainForm mainForm;
    f().Windows.MainForm = &mainForm;
    // Real message boxes run their own modal loop, inside which the polling timer below can fire
    // while the box waits.
    QtMessageBoxes realBoxes;
    platform.Os.Boxes = &realBoxes;
    ui().LanguageSelect.ShowDialog(false);
    QPointer<LanguageSelect> d = ui().LanguageSelect.get();
    ASSERT_FALSE(d.isNull());
    bool pressed = false;
    QTimer poll;
    poll.setInterval(5);
    // Presses Cancel only once, only while a QMessageBox is the active modal widget, and only if
    // the dialog still exists; the QPointer turns null when the dialog is deleted.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (pressed || !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) || !d) return;
        pressed = true;
        Button(*d, "CancelButton")->click();
    });
    poll.start();
    Choose(*d, 1049);
    Button(*d, "OKButton")->click();
    poll.stop();
    // The fake boxes are put back before realBoxes goes out of scope at the end of the test.
    platform.Os.Boxes = &platform.Boxes;
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(ui().LanguageSelect.isLoaded());
    // The dialog is gone only after deferred deletes are flushed, showing it was queued rather
    // than deleted under its own box.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(Stored("LangId"), "1049");
}

TEST_F(LanguageSelectTest, FromTheMenuCancelChangesNothing) {
    Store("1049", "Russian", "0");
    run->Start();
    test::FakeMainForm mainForm;
    f().Windows.MainForm = &mainForm;
    const QList<Announcement> announcedAtStart = run->Announced;

    ui().LanguageSelect.ShowDialog(false);
    Choose(*ui().LanguageSelect.get(), 1033);
    Button(*ui().LanguageSelect.get(), "CancelButton")->click();

    EXPECT_FALSE(ui().LanguageSelect.isLoaded());
    EXPECT_EQ(f().Strings.CurrentLanguageId, 1049);
    EXPECT_EQ(run->Announced, announcedAtStart);
    EXPECT_EQ(mainForm.ExitClicks, 0);
    EXPECT_FALSE(f().Windows.ExitWithoutQuestion);
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    EXPECT_EQ(Stored("LangId"), "1049");
    EXPECT_EQ(Stored("ShowDialog"), "0");
}

// Showing it again reuses the same loaded dialog but refills the list: the hidden choice of 1049
// is dropped and the current language, 1033, is selected.
TEST_F(LanguageSelectTest, ASecondMenuShowRefillsTheListAndShowsItAgain) {
    Store("1033", "English (United States)", "0");
    run->Start();
    ui().LanguageSelect.ShowDialog(false);
    LanguageSelect* d = ui().LanguageSelect.get();
    Choose(*d, 1049);
    d->hide();
    ui().LanguageSelect.ShowDialog(false);
    EXPECT_EQ(ui().LanguageSelect.get(), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(List(*d)->count(), 2);
    EXPECT_EQ(SelectedIds(*d), QList<int>{1033});
}

TEST_F(LanguageSelectTest, RealModalShowEndsWithOk) {
    // With no hook, the real QDialog::exec runs, and the two zero-delay timers below fire in order
    // inside its event loop.
    ui().LanguageSelect.ShowModal = nullptr;  // QDialog::exec, as in the program
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        LanguageSelect* d = ui().LanguageSelect.get();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isVisible());
        Choose(*d, 1049);
        Button(*d, "OKButton")->click();
    });
    // Ends the modal loop should OK fail to, so that a fault cannot hang the test.
    QTimer::singleShot(0, [&] {
        if (LanguageSelect* d = ui().LanguageSelect.get(); d && d->isVisible()) {
            stillOpen = true;
            d->hide();
        }
    });
    run->Start();
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(run->MainFormLanguage, 1049);
    EXPECT_EQ(Stored("LangId"), "1049");
    EXPECT_EQ(Stored("ShowDialog"), "0");
}

TEST_F(LanguageSelectTest, CentredOnTheScreenAtStartAndOverTheMainWindowFromTheMenu) {
    // Start-up and a minimised main window both centre on the primary screen; from the menu the
    // dialog centres on the main window's frame.
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    QWidget mainWindow;
    mainWindow.setGeometry(40, 30, 500, 400);
    const QPoint mainCentre = mainWindow.frameGeometry().center();
    const struct {
        const char* name;
        bool startup;
        bool minimised;
        QPoint centre;
    } cases[] = {
        {"start-up", true, false, screenCentre},
        {"menu", false, false, mainCentre},
        {"menu, main window minimised", false, true, screenCentre},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store("1033", "English (United States)", "0");
        NewRun();
        test::FakeMainForm mainForm;
        mainForm.Window = &mainWindow;
        mainWindow.setWindowState(c.minimised ? Qt::WindowMinimized : Qt::WindowNoState);
        f().Windows.MainForm = &mainForm;
        ui().LanguageSelect.ShowDialog(c.startup);
        const QPoint centre = ui().LanguageSelect.get()->frameGeometry().center();
        // Within the few pixels a window frame adds once the dialog is shown.
        EXPECT_LE((centre - c.centre).manhattanLength(), 8) << centre.x() << "," << centre.y();
        ui().LanguageSelect.unload();
    }
}

}  // namespace

// The data folder does not wait for the user: a first start prepares it before asking for a
// language, in the language stored from the last run (its files handed to their writers, which
// land them while the dialog waits).
TEST_F(LanguageSelectTest, DataFolderIsPreparedBeforeTheDialogWaits) {
    // Language 1049 is stored with ShowDialog "-1", so the start asks while the foundation loads
    // in that stored language.
    Store("1049", "Russian", "-1");
    NewRun();
    bool settingsFileThere = false;
    int languageDuringLoad = 0;
    run->WhileModal = [&](LanguageSelect& d) {
        // Handed to the writer before the dialog waits: what it has on its way lands meanwhile.
        f().Writes.WaitForAll();
        settingsFileThere = QFile::exists(platform.ProgramFolder() + "/Tidepost.ini") &&
                            QFile::exists(platform.ProgramFolder() + "/isp.dat");
        languageDuringLoad = f().Strings.CurrentLanguageId;
        // Cancels by calling the click handler directly, with no button press.
        d.CancelButton_Click();
    };
    run->Start();
    EXPECT_TRUE(settingsFileThere);
    EXPECT_EQ(languageDuringLoad, 1049);
    EXPECT_TRUE(f().FoundationLoaded);
}
