/*
 * Tests the E-Mail services dialog, which edits the provider list read from isp.dat. The Providers
 * fixture writes a two-provider file and reads it the way the start does, so every test opens the
 * dialog over a loaded f.gIspList. Edits typed into the fields reach the provider's record (read
 * with GetISPElement) only when the selection moves away or OK is pressed, and OK alone writes
 * isp.dat. Cancel and the close box restore the list as loaded. A character that the file format
 * or the code page cannot hold is refused before anything is stored.
 */
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

#include <QSet>
#include <QTest>

#include <QCoreApplication>

#include "ConfigFixture.h"
#include "foundation/AccessKeys.h"
#include "foundation/IspFile.h"
#include "platform/AnsiCodec.h"
#include "support/AssistiveActions.h"

namespace tidepost::test {
namespace {

// Each provider is one '|'-separated line. GetISPElement counts fields from 1 at the name, so
// "CC:" is field 7 and the STX text is field 10. In the file a line break is written as the text
// <CRLF>, while in memory it is "\r\n".
const QByteArray kIsp = "VERSION 100\r\n"
                        "Alpha|001|101|201|301|TO:|CC:|BCC:|SU:|STX:<CRLF>|SAC|28|;||||\r\n"
                        "Bravo|002|102|202|302|TO:|||SU:|STX:|X.25|29|,||||\r\n";

struct Providers : ConfigFixture {
    // isp.dat as the start read it.
    Providers() {
        platform.WriteDataFile("isp.dat", kIsp);
        // A clean read of this file returns false, and every test in this fixture relies on that.
        EXPECT_FALSE(ReadIspFile(f));
    }
    EMailServicesForm& Open() {
        cu.OpenEMailServices();
        return *cu.EMailServicesForm.loaded();
    }
    QByteArray Isp() { return Data("isp.dat"); }
    void Select(EMailServicesForm& form, const QString& name) {
        // The name must be present in the list, because front() of an empty findItems result is
        // undefined.
        form.ISPListBox->setCurrentItem(form.ISPListBox->findItems(name, Qt::MatchExactly).front());
    }
};

TEST_F(Providers, OpeningListsTheProvidersAndCopiesIspDat) {
    // The stale copy shows that opening the dialog overwrites newisp.dat with the current isp.dat.
    platform.WriteDataFile("newisp.dat", "stale");
    EMailServicesForm& form = Open();
    EXPECT_EQ(Data("newisp.dat"), kIsp);
    ASSERT_EQ(form.ISPListBox->count(), 2);
    EXPECT_EQ(form.ISPListBox->item(1)->text(), "Bravo");
    // The first provider is shown, its line breaks as "<CRLF>".
    EXPECT_EQ(form.ProvName->text(), "Alpha");
    EXPECT_EQ(form.StxText->text(), "STX:<CRLF>");
    // The Add button stays disabled until a new name is being entered with the addprovider tool.
    EXPECT_FALSE(form.NameAddButton->isEnabled());
    // The provider shown is the one selected in the list.
    ASSERT_EQ(form.ISPListBox->selectedItems().size(), 1);
    EXPECT_EQ(form.ISPListBox->selectedItems().front()->text(), "Alpha");
    EXPECT_EQ(form.ISPListBox->currentRow(), 0);
}

// The tool buttons have keys, and Return is Add while a new name is typed, OK otherwise.
TEST_F(Providers, ToolButtonsHaveKeysAndReturnAddsANewName) {
    EMailServicesForm& form = Open();
    // Collects the access key of each toolbar button. Every button must have a key, and no two may
    // share one.
    QSet<QChar> keys;
    for (QAction* action : form.Toolbar1->actions()) {
        auto* button = qobject_cast<QAbstractButton*>(form.Toolbar1->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        const QChar key = AccessKeyOf(button->text());
        EXPECT_FALSE(key.isNull()) << button->text().toStdString();
        EXPECT_FALSE(keys.contains(key)) << button->text().toStdString();
        keys.insert(key);
    }
    form.Toolbar1_ButtonClick("addprovider");
    form.ProvName->setText("Charlie");
    QTest::keyClick(form.ProvName, Qt::Key_Return);
    // While a new name is typed, Return goes to Add. After the add, Add is disabled and OK is the
    // default button again.
    EXPECT_TRUE(cu.EMailServicesForm.isLoaded()) << "Return added the name, it did not close the window";
    EXPECT_EQ(form.ISPListBox->findItems("Charlie", Qt::MatchExactly).size(), 1);
    EXPECT_FALSE(form.NameAddButton->isEnabled());
    EXPECT_TRUE(form.OKButton->isDefault());
}

TEST_F(Providers, OkWritesWhatASwitchStoredAndTheLineBreaks) {
    EMailServicesForm& form = Open();
    Select(form, "Alpha");
    form.CCText->setText("KOPI:");
    form.StxText->setText("A<CRLF>B");
    // Moving to Bravo is what commits Alpha's edits to its record, as the in-memory "A\r\nB"
    // shows. OK then writes both lines, with the line break written back as <CRLF>.
    Select(form, "Bravo");
    EXPECT_EQ(form.AddressTypeCombo->currentText(), "X.25");
    EXPECT_EQ(GetISPElement(f, "Alpha", 10), "A\r\nB");
    form.OKButton->click();
    EXPECT_EQ(Isp(), "VERSION 100\r\n"
                     "Alpha|001|101|201|301|TO:|KOPI:|BCC:|SU:|A<CRLF>B|SAC|28|;||||\r\n"
                     "Bravo|002|102|202|302|TO:|||SU:|STX:|X.25|29|,||||\r\n");
    EXPECT_FALSE(cu.EMailServicesForm.isLoaded());
}

// A screen reader's or switch tool's selection chooses a row without making it the current one:
// the provider selected is the one shown, and what is typed next is stored under it.
TEST_F(Providers, AProviderSelectedByAnAssistiveToolIsShownAndTakesTheEdits) {
    EMailServicesForm& form = Open();
    // The row is selected without becoming current, yet the dialog must show it and make it
    // current, so the arrow keys continue from there.
    ASSERT_TRUE(SelectRowAssistively(form.ISPListBox, 1));
    EXPECT_EQ(form.ProvName->text(), "Bravo");
    EXPECT_EQ(form.AddressTypeCombo->currentText(), "X.25");
    EXPECT_EQ(form.ISPListBox->currentRow(), 1) << "the arrows go on from the provider shown";
    form.CCText->setText("KOPI:");
    // Leaving Bravo stores the KOPI: edit under Bravo, field 7. Alpha's CC field is shown
    // unchanged.
    ASSERT_TRUE(SelectRowAssistively(form.ISPListBox, 0));
    EXPECT_EQ(form.ProvName->text(), "Alpha");
    EXPECT_EQ(form.CCText->text(), "CC:");
    EXPECT_EQ(GetISPElement(f, "Bravo", 7), "KOPI:");
    EXPECT_EQ(GetISPElement(f, "Alpha", 7), "CC:");
    form.OKButton->click();
    EXPECT_EQ(Isp(), "VERSION 100\r\n"
                     "Alpha|001|101|201|301|TO:|CC:|BCC:|SU:|STX:<CRLF>|SAC|28|;||||\r\n"
                     "Bravo|002|102|202|302|TO:|KOPI:||SU:|STX:|X.25|29|,||||\r\n");
}

TEST_F(Providers, FieldsRefuseWhatTheFileCannotHold) {
    EMailServicesForm& form = Open();
    form.ToText->setText("TO:");
    // Each insert holds a '|' or a line break and is refused whole, so every field keeps its text.
    // Delimiter and address type keep Alpha's ";" and "SAC".
    form.ToText->insert("|");
    form.DelimiterText->insert("\r\n");
    form.AddressTypeCombo->lineEdit()->insert("|");
    EXPECT_EQ(form.ToText->text(), "TO:");
    EXPECT_EQ(form.DelimiterText->text(), ";");
    EXPECT_EQ(form.AddressTypeCombo->currentText(), "SAC");
}

TEST_F(Providers, AFieldTheCodePageLacksIsRefusedByNameAndNothingIsStored) {
    // windows-1251 has no 'é'. Moving to another provider is refused with a box that names the
    // character, and Alpha stays shown and current with its record untouched.
    platform.Os.Codec = AnsiCodec("windows-1251");
    EMailServicesForm& form = Open();
    Select(form, "Alpha");
    form.CCText->setText("Copié:");
    // Choosing another provider keeps this one shown, and the list on it.
    Select(form, "Bravo");
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text,
              "The character 'é' (U+00E9) cannot be saved in the code page windows-1251. Nothing has been saved: "
              "remove or replace it, then try again.");
    EXPECT_EQ(form.ProvName->text(), "Alpha");
    EXPECT_EQ(form.CCText->text(), "Copié:");
    ASSERT_NE(form.ISPListBox->currentItem(), nullptr);
    EXPECT_EQ(form.ISPListBox->currentItem()->text(), "Alpha");
    EXPECT_EQ(GetISPElement(f, "Alpha", 7), "CC:");
    // OK neither writes nor closes.
    form.OKButton->click();
    // OK is refused as well: a second box appears, the dialog stays open, and isp.dat is
    // unchanged.
    EXPECT_EQ(platform.Boxes.Shown.size(), 2);
    EXPECT_TRUE(cu.EMailServicesForm.isLoaded());
    EXPECT_EQ(Isp(), kIsp);
    // Mended, OK writes it.
    form.CCText->setText("Копия:");
    // Once the text holds only characters of the code page, OK writes the line encoded in that
    // code page and closes the dialog.
    form.OKButton->click();
    EXPECT_FALSE(cu.EMailServicesForm.isLoaded());
    EXPECT_TRUE(Isp().contains("Alpha|001|101|201|301|TO:|\xCA\xEE\xEF\xE8\xFF:|BCC:|")) << Isp().toStdString();
}

TEST_F(Providers, AddRefusesADuplicateAndAnEmptyName) {
    EMailServicesForm& form = Open();
    form.Toolbar1_ButtonClick("addprovider");
    EXPECT_TRUE(form.NameAddButton->isEnabled());
    EXPECT_FALSE(form.WestNo->isEnabled());
    form.ProvName->setText("Bravo");
    form.NameAddButton->click();
    // A name already in the list is refused with an Info box.
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "Provider Name already exists. Please choose another name");
    EXPECT_EQ(platform.Boxes.Shown[0].title, "Info");
    // A blank name adds nothing and leaves the name field editable, still in add mode.
    form.ProvName->setText("   ");
    form.NameAddButton->click();
    EXPECT_EQ(f.gIspList.size(), 2);
    EXPECT_TRUE(form.NameAddButton->isEnabled());
    EXPECT_FALSE(form.ProvName->isReadOnly());

    // " bravo " is trimmed and accepted, so the duplicate check tells "bravo" apart from "Bravo".
    // The name then becomes read-only and the number fields are unlocked.
    form.ProvName->setText(" bravo ");
    form.NameAddButton->click();
    EXPECT_EQ(form.ISPListBox->count(), 3);
    EXPECT_EQ(form.ISPListBox->currentItem()->text(), "bravo");
    EXPECT_EQ(form.ProvName->text(), "bravo");
    EXPECT_TRUE(form.ProvName->isReadOnly());
    EXPECT_TRUE(form.WestNo->isEnabled());
    form.WestNo->setText("004");
    form.OKButton->click();
    // The new provider is written with only its West number; all other fields are empty.
    EXPECT_TRUE(Isp().endsWith("bravo|004|||||||||||||||\r\n")) << Isp().toStdString();
}

TEST_F(Providers, CancelAndCloseRestoreTheListAsLoaded) {
    for (bool viaClose : {false, true}) {
        SCOPED_TRACE(viaClose);
        EMailServicesForm& form = Open();
        const QList<IspRecord> loaded = f.gIspList;
        Select(form, "Alpha");
        form.WestNo->setText("099");
        platform.Boxes.Answer(MsgAnswer::Yes);
        // Answering Yes to loaddefault replaces the list with 13 built-in providers. The loop then
        // shows that both ways out still restore the loaded list and leave the file alone.
        form.Toolbar1_ButtonClick("loaddefault");
        EXPECT_EQ(f.gIspList.size(), 13);
        if (viaClose) form.close();
        else form.CancelButton->click();
        EXPECT_EQ(f.gIspList, loaded);
        EXPECT_EQ(Isp(), kIsp);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Providers, DeleteRemovesTheEntryWithTheProvider) {
    EMailServicesForm& form = Open();
    Select(form, "Bravo");
    // Answering No keeps the provider. Answering Yes removes it from the list and from f.gIspList,
    // where GetISPData then returns -1, and the remaining Alpha is shown.
    platform.Boxes.Answer(MsgAnswer::No);
    form.Toolbar1_ButtonClick("deleteprovider");
    EXPECT_EQ(form.ISPListBox->count(), 2);
    platform.Boxes.Answer(MsgAnswer::Yes);
    form.Toolbar1_ButtonClick("deleteprovider");
    EXPECT_EQ(platform.Boxes.Shown.back().text, "Do you want to delete the Service Provider: Bravo?");
    EXPECT_EQ(form.ISPListBox->count(), 1);
    EXPECT_EQ(GetISPData(f, "Bravo"), -1);
    EXPECT_EQ(form.ProvName->text(), "Alpha");
}

// The start asked about an isp.dat of an old version and the operator kept it: the dialog asks
// nothing again, and its OK writes nothing over the file.
TEST_F(Providers, OldFileKeptAtTheStartIsNeverOverwritten) {
    const QByteArray old = "VERSION 099\r\nMine|001||||TO:||||||||||\r\n";
    platform.WriteDataFile("isp.dat", old);
    // Answering Cancel at the start keeps the old-version file. The dialog's OK then only shows a
    // box saying it was not saved.
    platform.Boxes.Answer(MsgAnswer::Cancel);
    {
        // As the start reads it.
        const auto start = platform.NotTheWindow();
        ReadIspFile(f);
    }
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EMailServicesForm& form = Open();
    form.OKButton->click();
    EXPECT_EQ(Isp(), old);
    ASSERT_EQ(platform.Boxes.Shown.size(), 2);
    EXPECT_TRUE(platform.Boxes.Shown[1].text.contains("not saved"));
}

// A list the start could not read is read again, on the data disk's writer, when the dialog opens:
// that opening saves nothing, the next one shows the providers and saves them.
TEST_F(Providers, AListTheStartCouldNotReadIsReadAgainForTheNextOpening) {
    // What the start's read leaves when the disk refuses the file.
    f.gIspList = {IspRecord{}};
    // Sets up the state an unreadable file leaves: one empty record and an Unreadable outcome.
    f.Isp.Took(IspFile::Found::Unreadable, QString(), false);

    EMailServicesForm& first = Open();
    // The first opening shows no providers, and its OK saves nothing. That OK also re-reads the
    // file, so the second opening lists both providers and can save an edit.
    EXPECT_EQ(first.ISPListBox->count(), 0);
    first.OKButton->click();
    ASSERT_FALSE(platform.Boxes.Shown.isEmpty());
    EXPECT_TRUE(platform.Boxes.Shown.last().text.contains("not saved"));
    EXPECT_EQ(Isp(), kIsp) << "settles the read too";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EMailServicesForm& second = Open();
    ASSERT_EQ(second.ISPListBox->count(), 2);
    Select(second, "Alpha");
    second.CCText->setText("KOPI:");
    second.OKButton->click();
    EXPECT_TRUE(Isp().contains("Alpha|001|101|201|301|TO:|KOPI:|"));
}

TEST_F(Providers, OkAppliesTheDefaultProvidersLes) {
    SetIniValue(f, "[Default ISP]", "Bravo", true);
    EMailServicesForm& form = Open();
    Select(form, "Bravo");
    form.PacificNo->setText("210");
    form.OKButton->click();
    // The default provider's LES values are applied on OK. Index 2 is Pacific, the third of the
    // four ocean fields.
    EXPECT_EQ(f.gConfiguration.DefaultISPLes(2), "210");
}

TEST_F(Providers, TabFollowsTheToolbarTheListAndTheFieldsInFileOrder) {
    EMailServicesForm& form = Open();
    QStringList names;
    QWidget* w = form.Toolbar1->widgetForAction(form.Toolbar1->actions().front());
    // Follows the focus chain for 23 stops, skipping widgets that take no focus, are disabled or
    // have no name. The last stop returning to the first button shows that the chain closes.
    for (int i = 0; i < 23; ++i) {
        names << w->objectName();
        do w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus || !w->isEnabled() || w->objectName().isEmpty());
    }
    EXPECT_EQ(names, (QStringList{"addproviderButton", "deleteproviderButton", "loaddefaultButton", "ISPListBox",
                                  "ProvName", "WestNo", "EastNo", "PacificNo", "IndianNo", "ToText", "CCText",
                                  "BccText", "SubjectText", "StxText", "AddressTypeCombo", "AddressText",
                                  "DelimiterText", "SmsPreText", "SmsPostText", "SmsSACText", "OKButton",
                                  "CancelButton", "addproviderButton"}));
    // Every named line edit must also have an accessible name for screen readers.
    for (QLineEdit* edit : form.findChildren<QLineEdit*>()) {
        if (edit->objectName().isEmpty()) continue;
        EXPECT_FALSE(edit->accessibleName().isEmpty()) << edit->objectName().toStdString();
    }
}

}  // namespace
}  // namespace tidepost::test
