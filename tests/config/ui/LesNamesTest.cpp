/*
 * Tests the LES names dialogs: a list of stations for each of four oceans, a rename dialog opened
 * from Edit, the reload of built-in names from Default, and the Info request whose reply opens the
 * services window. Renames and reloads write les_aore.dat one station per "id|name" line, through
 * FileFieldValidator and the code page check. Writes go through the data disk's writer, and a
 * failure is reported later through the error queue. Info queues a "status -n" command. The reply
 * is accepted only while the rename dialog is open on a station that the reply contains.
 */
#include <QListWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "ConfigFixture.h"
#include "config/LesFileText.h"
#include "config/ui/FileFieldValidator.h"
#include "config/ui/LESConfigForm.h"
#include "config/ui/LesEditForm.h"
#include "config/LesNames.h"
#include "config/ui/LesServicesForm.h"
#include "foundation/LesLists.h"
#include "link/CommandQueue.h"
#include "platform/AnsiCodec.h"
#include "support/QueuedTexts.h"

namespace tidepost::test {
namespace {

TEST(LesItems, FileFieldsRefuseBarsAndControlCharacters) {
    // Empty text, commas, the literal <CRLF> and letters beyond ASCII are allowed. '|', CR, LF,
    // tab and other control characters are not.
    for (const char* ok : {"", "Burum", "Test, Name", "<CRLF>", "Ünïcode"}) EXPECT_TRUE(IsFileFieldText(ok)) << ok;
    for (const char* bad : {"a|b", "a\rb", "a\nb", "a\tb", "\x02", "\x7f"}) EXPECT_FALSE(IsFileFieldText(bad)) << bad;
    QLineEdit box;
    box.setValidator(new FileFieldValidator(&box));
    box.insert("Burum");
    // An insert with a refused character is dropped whole, so not even the "x" gets in.
    box.insert("|x");
    box.insert("\nx");
    EXPECT_EQ(box.text(), "Burum");
}

// The LES lists dialog, filled as the main window fills it: 101, 102 and 112 available.
struct LesDialogs : ConfigFixture {
    LesDialogs() {
        platform.WriteDataFile("les_aore.dat", kAore);
        ReadLesLists();
        // Drains whatever reading the lists reported, so each test starts with an empty error
        // queue.
        DrainErrorQueue(f);
        form = &cu.LESConfigForm.get();
        form->SetLesList(1, {"101, Southbury", "102, Burum", "112, Burum"});
        // The edit buttons start disabled and are enabled by selecting a row.
        form->DisableEditButtons();
    }
    // Renames the item of the row, the operator's part done by `answer` in the modal wait.
    void Rename(int row, std::function<void(LesEditForm&)> answer, int ocean = 1) {
        form->LesList[ocean]->setCurrentRow(row);
        // EditButton_Click waits for the modal rename dialog before returning, so the answer is
        // posted with a zero timer and runs inside that wait.
        QTimer::singleShot(0, [this, answer] {
            ASSERT_TRUE(cu.LesEditForm.isLoaded());
            answer(*cu.LesEditForm.loaded());
        });
        form->EditButton_Click(ocean);
    }
    QString Item(int row, int ocean = 1) const { return form->LesList[ocean]->item(row)->text(); }
    LESConfigForm* form = nullptr;
};

TEST_F(LesDialogs, RenameChangesOnlyThatStationsLine) {
    EXPECT_FALSE(form->EditButton[1]->isEnabled());
    form->LesList[1]->setCurrentRow(1);
    EXPECT_TRUE(form->EditButton[1]->isEnabled());
    Rename(1, [](LesEditForm& edit) {
        EXPECT_EQ(edit.LesNo->text(), "102");
        EXPECT_EQ(edit.LESName->text(), "Burum");
        // The name is trimmed, and only station 102's line in the file changes.
        edit.LESName->setText("  Test Name ");
        edit.OKButton->click();
    });
    EXPECT_EQ(Item(1), "102, Test Name");
    EXPECT_EQ(Data("les_aore.dat"), QByteArray(kAore).replace("102|Burum", "102|Test Name"));
    EXPECT_FALSE(cu.LesEditForm.isLoaded());
}

TEST_F(LesDialogs, RenameAnswersThatKeepTheName) {
    const struct {
        const char* what;
        std::function<void(LesEditForm&)> answer;
    } cases[] = {
        {"blank name", [](LesEditForm& e) { e.LESName->setText("   "); e.OKButton->click(); }},
        {"cancel", [](LesEditForm& e) { e.LESName->setText("Other"); e.CancelButton->click(); }},
        {"close box", [](LesEditForm& e) { e.LESName->setText("Other"); e.close(); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Rename(0, k.answer);
        EXPECT_EQ(Item(0), "101, Southbury");
        EXPECT_EQ(Data("les_aore.dat"), kAore);
    }
}

TEST_F(LesDialogs, ANameTheCodePageLacksIsRefusedByNameAndTheRenameStaysOpen) {
    platform.Os.Codec = AnsiCodec("windows-1251");
    Rename(1, [this](LesEditForm& edit) {
        edit.LESName->setText("Bérum");
        edit.OKButton->click();
        // The refused OK leaves the rename open for another try with nothing written. The name
        // that fits is then stored encoded in that code page, and no further box appears.
        EXPECT_TRUE(edit.isVisible());
        ASSERT_EQ(platform.Boxes.Shown.size(), 1);
        EXPECT_EQ(platform.Boxes.Shown[0].text,
                  "The character 'é' (U+00E9) cannot be saved in the code page windows-1251. Nothing has been saved: "
                  "remove or replace it, then try again.");
        EXPECT_EQ(Data("les_aore.dat"), kAore);
        edit.LESName->setText("Берум");
        edit.OKButton->click();
    });
    EXPECT_EQ(Item(1), "102, Берум");
    EXPECT_EQ(Data("les_aore.dat"), QByteArray(kAore).replace("102|Burum", "102|\xC1\xE5\xF0\xF3\xEC"));
    EXPECT_EQ(platform.Boxes.Shown.size(), 1);
}

TEST_F(LesDialogs, NameWithACommaIsStoredWhole) {
    Rename(2, [](LesEditForm& e) {
        e.LESName->setText("Burum, NL");
        e.OKButton->click();
    });
    // The comma stays part of the name in the file, and a later rename of another station writes
    // it back whole instead of cutting it at the comma.
    EXPECT_EQ(Data("les_aore.dat"), QByteArray(kAore).replace("112|Burum", "112|Burum, NL"));
    // Stored again by the next rename, still whole.
    Rename(0, [](LesEditForm& e) { e.OKButton->click(); });
    EXPECT_EQ(Data("les_aore.dat"), QByteArray(kAore).replace("112|Burum", "112|Burum, NL"));
}

TEST_F(LesDialogs, InvalidItemIsRemovedAfterItsBox) {
    form->SetLesList(1, {"101, Southbury", "165, Nowhere"});
    form->LesList[1]->setCurrentRow(1);
    // Station 165 is refused. Its item is removed only after the Error box is shown, and the file
    // is untouched.
    form->EditButton_Click(1);
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "Invalid LES ID");
    EXPECT_EQ(platform.Boxes.Shown[0].title, "Error");
    EXPECT_EQ(form->LesList[1]->count(), 1);
    EXPECT_EQ(Data("les_aore.dat"), kAore);
}

// The writes go to the data disk's writer: a failure is told when its outcome comes, queued.
TEST_F(LesDialogs, FailedWritesAreTold) {
    // A data folder that does not exist makes both the rename and the reload fail. SettleWrites
    // waits for the writer's outcomes, which arrive as queued errors named by method rather than
    // as boxes.
    f.gConfiguration.DataPath = platform.DataFolder() + "/gone";
    Rename(0, [](LesEditForm& e) { e.OKButton->click(); });
    platform.Boxes.Answer(MsgAnswer::Yes);
    form->DefaultButton_Click(1);
    SettleWrites(f.Writes);
    ASSERT_EQ(platform.Boxes.Shown.size(), 1) << "only the question";
    const QStringList told = DrainErrorQueue(f);
    ASSERT_EQ(told.size(), 2);
    EXPECT_TRUE(told[0].startsWith("(LESConfigForm.EditButton_Click) Error '76'")) << told[0].toStdString();
    EXPECT_TRUE(told[1].startsWith("(LESConfigForm.DefaultButton_Click) Error '76'")) << told[1].toStdString();
}

TEST_F(LesDialogs, DefaultReloadsTheBuiltInNamesAfterYes) {
    f.OceanNames = {"West Atlantic", "East Atlantic", "Pacific Ocean", "Indian Ocean", "No Ocean"};
    platform.Boxes.Answer(MsgAnswer::No);
    form->DefaultButton_Click(1);
    EXPECT_EQ(Data("les_aore.dat"), kAore);
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    // The question names the ocean from f.OceanNames by the list's index, here 1, giving "East
    // Atlantic".
    EXPECT_EQ(platform.Boxes.Shown[0].text, "Do you want to load Default LES Names for East Atlantic?\r\n\r\n"
                                            "(This will overwrite the user defined LES names)");
    EXPECT_EQ(platform.Boxes.Shown[0].buttons, MsgButtons::YesNo);

    platform.Boxes.Answer(MsgAnswer::Yes);
    form->DefaultButton_Click(1);
    EXPECT_EQ(form->LesList[1]->count(), 9);
    QByteArray builtIn;
    // After Yes the file holds exactly the built-in rows of that ocean, each written as
    // "key|value\r\n" in Latin-1.
    for (const KeyValuePair& row : GetDefaultLesList(1)) builtIn += (row.Key + "|" + row.Value + "\r\n").toLatin1();
    EXPECT_EQ(Data("les_aore.dat"), builtIn);
}

TEST_F(LesDialogs, InfoAsksOnlyForAStationOfTheCurrentOceanWhileLinked) {
    const struct {
        bool linked;
        qint16 tdm;
        bool enabled;
    } cases[] = {{true, 144, true}, {false, 144, false}, {true, 244, false}, {true, 0, false}};
    for (const auto& k : cases) {
        f.gSession.SetMesConnected(k.linked);
        f.gSession.SetTDMOrigin(k.tdm);
        LesEditForm& edit = cu.LesEditForm.get();
        edit.LoadLes("102", "Burum");
        EXPECT_EQ(edit.InfoButton->isEnabled(), k.enabled) << k.linked << " " << k.tdm;
    }
    link.Dialogue.CommandQueue.clear();
    f.gSession.SetMesConnected(true);
    f.gSession.SetTDMOrigin(144);
    cu.LesEditForm.get().InfoButton_Click();
    // Info queues the status command and shows the wait window.
    EXPECT_EQ(link.Dialogue.CommandQueue, "status -n\r\n");
    EXPECT_TRUE(window.Calls.contains("ShowWaitForm"));
}

TEST_F(LesDialogs, InfoOnAnInvalidIdRemovesTheItemAndCancels) {
    form->LesList[1]->setCurrentRow(0);
    LesEditForm& edit = cu.LesEditForm.get();
    edit.EditOcean = 1;
    // "1x1" is not a valid id. Info shows an error, removes the list's current row (3 items become
    // 2), restores the name as loaded and queues nothing.
    edit.LoadLes("1x1", "Southbury");
    edit.LESName->setText("Changed");
    edit.InfoButton_Click();
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "Error, invalid LES ID");
    EXPECT_EQ(form->LesList[1]->count(), 2);
    EXPECT_EQ(edit.ChosenName(), "Southbury");
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

// Builds a reply: the command's echo, then one block per station (101 and 102) with every value
// wrapped in STX and ETX and a blank line after it, then the prompt.
QString ServicesReply(const QString& end) {
    const QString stx(QChar(2)), etx(QChar(3));
    QString text = "status -n" + end;
    for (const char* id : {"101", "102"})
        text += "LES id " + stx + id + etx + end + "Name     : " + stx + "Station" + etx + end + "Services : " + stx +
                "Email Telex" + etx + end + end;
    return text + "can0:/$ ";
}

TEST_F(LesDialogs, ServicesOfTheEditedStationAreShownWithoutStxEtx) {
    LesEditForm& edit = cu.LesEditForm.get();
    edit.LoadLes("102", "Burum");
    edit.show();
    // Only station 102's block is shown, with STX and ETX removed and its lines joined by "\n",
    // and the wait window is closed.
    Dispatch(ServicesReply("\r\n"));
    ASSERT_TRUE(cu.LesServicesForm.isLoaded());
    EXPECT_EQ(cu.LesServicesForm.loaded()->ServicesText->text(),
              "LES id 102\nName     : Station\nServices : Email Telex");
    EXPECT_TRUE(cu.LesServicesForm.loaded()->isVisible());
    EXPECT_TRUE(window.Calls.contains("UnloadWaitForm"));
    EXPECT_EQ(cu.LesServicesForm.loaded()->windowTitle(), "LES Services");
}

TEST_F(LesDialogs, ServicesReplyIsIgnoredWithoutTheNameDialogOrTheStation) {
    Dispatch(ServicesReply("\r\n"));
    EXPECT_FALSE(cu.LesServicesForm.isLoaded());
    LesEditForm& edit = cu.LesEditForm.get();
    // Station 112 is not in the reply, so with the rename dialog open on it the reply is ignored
    // as well.
    edit.LoadLes("112", "Burum");
    edit.show();
    Dispatch(ServicesReply("\r\n"));
    EXPECT_FALSE(cu.LesServicesForm.isLoaded());
    EXPECT_FALSE(window.Calls.contains("UnloadWaitForm"));
}

TEST_F(LesDialogs, TabReachesEveryControlInReadingOrder) {
    QStringList names;
    QWidget* w = form->LesList[0];
    // Walks 13 stops of the focus chain, skipping widgets that take no focus. For each ocean the
    // order is list, Edit, Default, and OK comes last.
    for (int i = 0; i < 13; ++i) {
        names << w->objectName();
        w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus) w = w->nextInFocusChain();
    }
    EXPECT_EQ(names, (QStringList{"LesList(0)", "EditButton(0)", "DefaultButton(0)", "LesList(1)", "EditButton(1)",
                                  "DefaultButton(1)", "LesList(2)", "EditButton(2)", "DefaultButton(2)", "LesList(3)",
                                  "EditButton(3)", "DefaultButton(3)", "OKButton"}));
    for (QListWidget* list : form->LesList) EXPECT_FALSE(list->accessibleName().isEmpty());
}

}  // namespace
}  // namespace tidepost::test

namespace tidepost::test {
namespace {

TEST_F(LesDialogs, ADoubleClickOpensTheRenameOnce) {
    form->show();
    QListWidget* list = form->LesList[1];
    const QRect cell = list->visualItemRect(list->item(1));
    int opened = 0;
    // The timer fires on every pass of every event loop, including the modal wait. It answers OK
    // to each visible rename, so a second opening would be counted.
    std::function<void()> answer = [&] {
        if (!cu.LesEditForm.isLoaded() || !cu.LesEditForm.loaded()->isVisible()) return;
        ++opened;
        cu.LesEditForm.loaded()->OKButton->click();
    };
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, answer);
    timer.start(0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    // The click before the double click must not open the rename; only the double click opens it,
    // and exactly once. Edit stays enabled because the row is still selected.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    timer.stop();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(form->EditButton[1]->isEnabled());
}

}  // namespace
}  // namespace tidepost::test

namespace tidepost::test {
namespace {

}  // namespace
}  // namespace tidepost::test
