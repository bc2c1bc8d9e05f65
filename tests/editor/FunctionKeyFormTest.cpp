/*
 * Tests the function-key setup form of DefaultMessageKeys and the main window's function-key
 * handling. A fake host supplies the editor fields from a map and records menu updates, loaded
 * messages and hot-list entries. Open sets KeyIndex before ShowForm, and the tests drive the
 * form's named children FKeyList, NameBox, OKButton and ClearButton. Messages are stored through
 * cDefaultMessage, and writes are handed over without waiting, so File settles them before reading
 * a key's file. The destructor unloads the form and runs deferred deletions before the Foundation
 * goes.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "editor/DefaultMessageKeys.h"
#include "foundation/Foundation.h"
#include "messages/cDefaultMessage.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"

namespace tidepost::test {
namespace {

// The main window as the keys see it: the editor's fields from a table, the rest recorded.
struct FakeFunctionKeysHost : IFunctionKeysHost {
    // FieldText looks names up here; a missing name yields an empty string.
    QMap<QString, QString> fields{{"Editor", "Body line 1\nBody line 2"},
                                  {"SubjectFieldText", "Noon position"},
                                  {"ToFieldText", "Owner;"},
                                  {"CCFieldText", ""},
                                  {"BccFieldText", "Office;"}};
    int menuUpdates = 0;
    QList<int> loaded;
    QList<int> hot;

    QString FieldText(const QString& name) const override { return fields.value(name); }
    void UpdateFMenu() override { ++menuUpdates; }
    QWidget* MainWindow() override { return nullptr; }
    void LoadDefaultMessage(int n) override { loaded << n; }
    void HotListAdd(int id, int) override { hot << id; }
};

struct FunctionKeyFormTest : ::testing::Test {
    TestPlatform platform;
    Foundation f{platform.Os};
    DefaultMessageKeys keys{f};
    FakeFunctionKeysHost host;
    // These are references into the host, so a test can change a field or read the count before or
    // after Open.
    QMap<QString, QString>& fields = host.fields;
    int& menuUpdates = host.menuUpdates;

    FunctionKeyFormTest() {
        f.gConfiguration.DataPath = platform.DataFolder();
        keys.Host = &host;
    }
    ~FunctionKeyFormTest() override {
        keys.Form.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    FunctionKeyForm& Open(int keyIndex = 0) {
        FunctionKeyForm& form = keys.Form.get();
        // KeyIndex must be set before ShowForm. Opened on key 4, the list shows index 4.
        form.KeyIndex = static_cast<std::int16_t>(keyIndex);
        form.ShowForm();
        return form;
    }
    template <typename T>
    T* Child(const char* name) { return keys.Form.get().findChild<T*>(name); }
    void Store(int n, const QString& name) {
        cDefaultMessage m(f);
        m.Init(static_cast<std::int16_t>(n));
        ASSERT_TRUE(m.CreateMessage(name, "old body", "", "", "", ""));
    }
    // Key n's file once the writes handed over have landed.
    QByteArray File(int n) {
        SettleWrites(f.Writes);
        return platform.ReadDataFile(QString("DefaultMessages/DefaultMsg%1.txt").arg(n));
    }
};

TEST_F(FunctionKeyFormTest, ListShowsEveryKeyAndSelectKeyDisablesTheButtons) {
    Store(2, "Noon report");
    Open();
    auto* list = Child<QComboBox>("FKeyList");
    // The list has nine entries: "Select a key" then F1 to F8, with free keys shown as "[Empty]".
    ASSERT_EQ(list->count(), 9);
    EXPECT_EQ(list->itemText(0), "Select a key");
    EXPECT_EQ(list->itemText(1), "F1 [Empty]");
    EXPECT_EQ(list->itemText(2), "F2 [Noon report]");
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_FALSE(Child<QPushButton>("OKButton")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>("ClearButton")->isEnabled());

    list->setCurrentIndex(2);
    EXPECT_EQ(Child<QLineEdit>("NameBox")->text(), "Noon report");
    EXPECT_TRUE(Child<QPushButton>("OKButton")->isEnabled());
    // Going back to "Select a key" empties the name and disables the buttons again.
    list->setCurrentIndex(0);
    EXPECT_EQ(Child<QLineEdit>("NameBox")->text(), "");
    EXPECT_FALSE(Child<QPushButton>("ClearButton")->isEnabled());
}

TEST_F(FunctionKeyFormTest, OpenedOnAKeyWithoutMessageOffersTheSubject) {
    Open(4);
    EXPECT_EQ(Child<QComboBox>("FKeyList")->currentIndex(), 4);
    // Key 4 has no stored message, so the name offered is the editor's subject.
    EXPECT_EQ(Child<QLineEdit>("NameBox")->text(), "Noon position");
}

TEST_F(FunctionKeyFormTest, SavedMessageIsTheStoredFileOfTheEditorFields) {
    Open(3);
    Child<QLineEdit>("NameBox")->setText("Noon");
    Child<QPushButton>("OKButton")->click();
    // Every line ends in CRLF, including the body's own "\n", and the header fields come from the
    // host's map.
    EXPECT_EQ(File(3), QByteArray("<Message>\r\n<Version>2</Version>\r\n<Header>\r\n<Name>Noon</Name>\r\n"
                                  "<To>Owner;</To>\r\n<Cc></Cc>\r\n<Bcc>Office;</Bcc>\r\n"
                                  "<Subject>Noon position</Subject>\r\n</Header>\r\n"
                                  "<BodyText>Body line 1\r\nBody line 2</BodyText>\r\n</Message>"));
    EXPECT_FALSE(keys.Form.isLoaded());
    // After a save the form unloads and the function-key menu has been updated at least once.
    EXPECT_GE(menuUpdates, 1);
}

TEST_F(FunctionKeyFormTest, NamesThatAreRefusedOrAccepted) {
    struct Case {
        const char* name;
        bool refused;
        const char* stored;
    };
    // Only the exact "Empty" is refused; "EMPTY" is kept as typed. An empty name is stored as
    // "Default message 6".
    const Case cases[] = {{"Empty", true, ""}, {"EMPTY", false, "EMPTY"}, {"", false, "Default message 6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file makes key 6 free at the start of each case.
        QFile::remove(platform.DataFolder() + "/DefaultMessages/DefaultMsg6.txt");
        platform.Boxes.Shown.clear();
        Open(6);
        Child<QLineEdit>("NameBox")->setText(c.name);
        Child<QPushButton>("OKButton")->click();
        EXPECT_EQ(keys.Form.isLoaded(), c.refused);
        if (c.refused) {
            ASSERT_EQ(platform.Boxes.Shown.size(), 1);
            EXPECT_EQ(platform.Boxes.Shown[0].text, "Illegal name, 'Empty'. Please change the name.");
            EXPECT_EQ(platform.Boxes.Shown[0].title, "Error");
            EXPECT_TRUE(File(6).isEmpty());
            // A refused name leaves the form loaded, so Cancel closes it before the next case.
            keys.Form.get().CancelButton_Click();
        } else {
            cDefaultMessage m(f);
            ASSERT_TRUE(m.LoadMessage(6));
            EXPECT_EQ(m.GetName(), c.stored);
        }
        // This deletes the closed form's widgets before the next Open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FunctionKeyFormTest, OverwriteAnsweredNoKeepsTheOldMessageAndCloses) {
    Store(2, "Old");
    const QByteArray before = File(2);
    Open(2);
    // The queued "No" answers the overwrite question, since key 2 already holds a message.
    platform.Boxes.Answer(MsgAnswer::No);
    Child<QPushButton>("OKButton")->click();
    EXPECT_EQ(platform.Boxes.Shown.last().title, "Overwrite?");
    EXPECT_EQ(File(2), before);
    EXPECT_FALSE(keys.Form.isLoaded());
}

// The OK does not wait for the disk: the key holds the message at once, and a write the disk
// refuses is told by a queued box when its outcome comes.
TEST_F(FunctionKeyFormTest, AFailedWriteIsToldWhenItsOutcomeComes) {
    // A file named DefaultMessages stands where the folder belongs, so the write cannot succeed.
    platform.WriteDataFile("DefaultMessages", "a file where the folder belongs");
    Open(1);
    Child<QPushButton>("OKButton")->click();
    EXPECT_FALSE(keys.Form.isLoaded());
    cDefaultMessage stored(f);
    // The key holds the message before the write settles, even though the write will fail.
    EXPECT_TRUE(stored.LoadMessage(1));
    EXPECT_EQ(stored.GetName(), "Noon position");
    SettleWrites(f.Writes);
    // No box is shown directly. The failure goes to the error queue as one entry with the
    // CreateMessage prefix.
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    const QStringList told = DrainErrorQueue(f);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("(cDefaultMessage.CreateMessage) Error '76'")) << told[0].toStdString();
}

TEST_F(FunctionKeyFormTest, ClearingKeys) {
    Open(5);
    platform.Boxes.Answer(MsgAnswer::Yes);
    Child<QPushButton>("ClearButton")->click();
    ASSERT_EQ(platform.Boxes.Shown.size(), 2);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "Clear message linked with key F5?");
    // Clearing a key that has no file still asks first, then shows the delete error and leaves the
    // form open on key 5.
    EXPECT_EQ(platform.Boxes.Shown[1].text, "Error, file could not be deleted");
    EXPECT_TRUE(keys.Form.isLoaded());
    EXPECT_EQ(Child<QComboBox>("FKeyList")->currentIndex(), 5);

    Store(5, "Five");
    // The list is rebuilt so key 5 shows its new message before it is selected again.
    keys.Form.get().UpdateDefaultMessageList();
    Child<QComboBox>("FKeyList")->setCurrentIndex(5);
    platform.Boxes.Answer(MsgAnswer::Yes);
    Child<QPushButton>("ClearButton")->click();
    EXPECT_TRUE(File(5).isEmpty());
    // Clearing a stored key empties its file and closes the form.
    EXPECT_FALSE(keys.Form.isLoaded());
}

TEST_F(FunctionKeyFormTest, FunctionKeyInTheListSelectsThatKey) {
    Store(3, "Third");
    Open();
    auto* list = Child<QComboBox>("FKeyList");
    QTest::keyClick(list, Qt::Key_F3);
    EXPECT_EQ(list->currentIndex(), 3);
    EXPECT_EQ(Child<QLineEdit>("NameBox")->text(), "Third");
    // F5 typed in the name box does not change the list's key; only the list reacts to function
    // keys.
    QTest::keyClick(Child<QLineEdit>("NameBox"), Qt::Key_F5);
    EXPECT_EQ(list->currentIndex(), 3);
}

TEST_F(FunctionKeyFormTest, NameBoxTakesTwentyTypedCharacters) {
    fields["SubjectFieldText"] = "A subject longer than twenty characters";
    Open(7);
    auto* name = Child<QLineEdit>("NameBox");
    // A longer subject is offered whole; the twenty-character limit applies only to typing.
    EXPECT_EQ(name->text(), "A subject longer than twenty characters");
    name->clear();
    QTest::keyClicks(name, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(name->text(), "abcdefghijklmnopqrst");
}

TEST_F(FunctionKeyFormTest, FunctionKeysOfTheMainWindow) {
    struct Case {
        int key;
        int shift;
    };
    for (const Case c : {Case{112, 0}, Case{119, 0}, Case{112, 2}, Case{113, 1}, Case{114, 4}, Case{120, 0}}) {
        int key = c.key;
        keys.HandleFunctionKey(key, c.shift);
    }
    // Of the six cases, only the unshifted 112 and 119 load messages, namely 1 and 8.
    EXPECT_EQ(host.loaded, (QList<int>{1, 8}));

    keys.mnuFunctionKeySetup_Click();
    EXPECT_TRUE(keys.Form.get().isVisible());
    // Opening the setup from the menu shows the form and adds hot-list id 2015 once.
    EXPECT_EQ(host.hot, QList<int>{2015});
}

}  // namespace
}  // namespace tidepost::test
