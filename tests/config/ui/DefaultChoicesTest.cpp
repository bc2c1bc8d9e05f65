/*
 * Drives the Default LES and Default ISP dialogs, and the functions behind them, then reads back
 * with GetIniValue what each one stored. The LES tests show four things: the four ocean combos
 * store the text of a chosen item only up to its comma, a text that matches no item is kept, OK
 * unloads the form, and Cancel or the close box store nothing. The provider tests first read
 * isp.dat as the start does. They then check StoreDefaultIsp, how the Default ISP dialog opens,
 * and how ApplyIspCcBccAvailability enables the address book's Cc and Bcc rows.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "ConfigFixture.h"
#include "config/DefaultProviderFixture.h"
#include "config/DefaultIsp.h"
#include "config/DefaultLes.h"
#include "config/ui/EMailServicesForm.h"
#include "foundation/IspFile.h"
#include "messages/ui/AddressBookForm.h"

namespace tidepost::test {
namespace {

TEST_F(ConfigFixture, DefaultLesDialogKeepsAnUnknownValueAndIgnoresTyping) {
    DefaultLESForm& form = cu.DefaultLESForm.get();
    // Empties all four lists, so the only items present are the two East ones set next.
    for (int ocean = 0; ocean < 4; ++ocean) form.SetLesList(ocean, {});
    form.SetLesList(1, {"101, Southbury", "102, Burum"});
    form.SetLesListText(0, "000");
    form.SetLesListText(1, "101, Southbury");
    form.SetLesListText(2, "299");
    form.SetLesListText(3, "");
    // Typing into the combo must not change its text, so only a listed item or a set text can be
    // stored.
    QTest::keyClicks(form.LesList[1], "xyz");
    EXPECT_EQ(form.LesList[1]->currentText(), "101, Southbury");
    form.LesList[1]->setCurrentIndex(1);
    // West and Pacific hold texts that match no item and are stored as written, and Indian is
    // stored empty. East's chosen "102, Burum" is stored as "102", the part before the comma.
    form.OKButton_Click();
    EXPECT_EQ(GetIniValue(f, "[Default LES West]"), "000");
    EXPECT_EQ(GetIniValue(f, "[Default LES East]"), "102");
    EXPECT_EQ(GetIniValue(f, "[Default LES Pacific]"), "299");
    EXPECT_EQ(GetIniValue(f, "[Default LES Indian]"), "");
    // The raw file holds the section header and its value, each on its own CRLF-ended line.
    EXPECT_TRUE(IniText(platform).contains("[Default LES East]\r\n102\r\n"));
    EXPECT_FALSE(cu.DefaultLESForm.isLoaded());
}

TEST_F(ConfigFixture, DefaultLesDialogCancelAndCloseStoreNothing) {
    // Both rounds choose "102" and then leave without OK, so the stored "101" must survive either
    // way out.
    SetIniValue(f, "[Default LES East]", "101", true);
    for (bool viaClose : {false, true}) {
        DefaultLESForm& form = cu.DefaultLESForm.get();
        form.SetLesList(1, {"101, Southbury", "102, Burum"});
        form.LesList[1]->setCurrentIndex(1);
        if (viaClose) form.close();
        else form.CancelButton->click();
        EXPECT_FALSE(cu.DefaultLESForm.isLoaded());
        EXPECT_EQ(GetIniValue(f, "[Default LES East]"), "101");
        // Runs pending deferred deletions, so the form left in this round is gone before the next
        // round opens the dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

using DefaultProvider = WithConfigWindows<DefaultProviderCore>;

TEST_F(DefaultProvider, OkStoresTheProviderAndItsLesPerOcean) {
    // Making Alpha's West field four characters tells the values apart. The ini receives "0011" as
    // written, while DefaultLes(0) reports "001".
    platform.WriteDataFile("isp.dat", QByteArray(kIsp).replace("Alpha|001|101|", "Alpha|0011|101|"));
    {
        // As the start reads it.
        const auto start = platform.NotTheWindow();
        ReadIspFile(f);
    }
    // With the box set, Alpha becomes the default ISP, its numbers become the per-ocean defaults,
    // and the main form is set up exactly once.
    StoreDefaultIsp(c, "Alpha", true);
    EXPECT_EQ(GetIniValue(f, "[Default ISP]"), "Alpha");
    EXPECT_EQ(GetIniValue(f, "[Default LES West]"), "0011");
    EXPECT_EQ(f.gConfiguration.DefaultLes(0), "001");
    EXPECT_EQ(f.gConfiguration.DefaultLes(3), "301");
    EXPECT_EQ(f.gConfiguration.DefaultISPLes(1), "101");
    EXPECT_EQ(main.Calls, QStringList{"MainFormSetUp"});

    // Without the check box, or for a provider not in isp.dat, the default LESs stay.
    StoreDefaultIsp(c, "Charlie", false);
    EXPECT_EQ(GetIniValue(f, "[Default LES West]"), "0011");
    // A provider missing from isp.dat leaves the default LESs alone, but its own per-ocean LES
    // values read back empty.
    StoreDefaultIsp(c, "Nobody", true);
    EXPECT_EQ(f.gConfiguration.DefaultLes(1), "101");
    EXPECT_EQ(f.gConfiguration.DefaultISPLes(1), "");
}

TEST_F(DefaultProvider, DialogOpensOnTheDefaultAndTypingChangesNothing) {
    SetIniValue(f, "[Default ISP]", "Bravo", true);
    DefaultISPForm& form = cu.DefaultISPForm.get();
    EXPECT_EQ(form.ISPComboBox->currentText(), "Bravo");
    EXPECT_TRUE(form.CheckSetDefaultLES->isChecked());
    // The combo takes no typed text. Only choosing an item, as on the next line, changes it.
    QTest::keyClicks(form.ISPComboBox, "Alpha");
    EXPECT_EQ(form.ISPComboBox->currentText(), "Bravo");
    form.ISPComboBox->setCurrentIndex(form.ISPComboBox->findText("Charlie"));
    form.CheckSetDefaultLES->setChecked(false);
    form.OKButton->click();
    EXPECT_EQ(GetIniValue(f, "[Default ISP]"), "Charlie");
    EXPECT_FALSE(cu.DefaultISPForm.isLoaded());
}

TEST_F(DefaultProvider, CcAndBccRowsFollowTheDefaultsPrefixes) {
    AddressBookForm& book = ui.AddressBookForms.AddressBookForm.get();
    // For each default provider, the table gives the calls the main form must get (Bcc first, then
    // Cc) and which address book rows end up enabled. CC goes with List3 and Bcc with List4.
    const struct {
        const char* provider;
        QStringList calls;
        bool cc, bcc;
    } cases[] = {
        {"Alpha", {"Bcc 1", "Cc 1"}, true, true},
        {"Bravo", {"Bcc 1", "Cc 0"}, false, true},
        {"Charlie", {"Bcc 0", "Cc 1"}, true, false},
        {"Nobody", {"Bcc 0", "Cc 0"}, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.provider);
        main.Calls.clear();
        SetIniValue(f, "[Default ISP]", k.provider, false);
        ApplyIspCcBccAvailability(c);
        EXPECT_EQ(main.Calls, k.calls);
        EXPECT_EQ(book.CCButton->isEnabled(), k.cc);
        EXPECT_EQ(book.List3->isEnabled(), k.cc);
        EXPECT_EQ(book.BccButton->isEnabled(), k.bcc);
        EXPECT_EQ(book.List4->isEnabled(), k.bcc);
    }
    // No default: neither row, and the address book stays as it is.
    main.Calls.clear();
    SetIniValue(f, "[Default ISP]", "", false);
    ApplyIspCcBccAvailability(c);
    // With no default at all, the calls come in the other order, Cc first.
    EXPECT_EQ(main.Calls, (QStringList{"Cc 0", "Bcc 0"}));
    EXPECT_FALSE(book.CCButton->isEnabled());
    EXPECT_FALSE(book.BccButton->isEnabled());
}

}  // namespace
}  // namespace tidepost::test

namespace tidepost::test {
namespace {

// Enter in a one-line field is OK in each dialog.
TEST_F(ConfigFixture, EnterIsOk) {
    DefaultLESForm& les = cu.DefaultLESForm.get();
    les.SetLesListText(2, "210, Sentosa");
    // Return in the Indian combo's line edit acts as OK. The Pacific text typed just before is
    // stored as "210", cut at the comma.
    QTest::keyClick(les.LesList[3]->lineEdit(), Qt::Key_Return);
    EXPECT_FALSE(cu.DefaultLESForm.isLoaded());
    EXPECT_EQ(GetIniValue(f, "[Default LES Pacific]"), "210");

    // A one-provider isp.dat, read as the start reads it, gives the E-Mail services dialog a
    // provider to edit. Keypad Enter in the SMS SAC field then closes the dialog and writes the
    // changed West number.
    platform.WriteDataFile("isp.dat", "VERSION 100\r\nAlpha|001|101|201|301|TO:|CC:|BCC:|SU:|STX:|SAC|28|;||||\r\n");
    {
        const auto start = platform.NotTheWindow();
        ReadIspFile(f);
    }
    EMailServicesForm& isp = cu.EMailServicesForm.get();
    isp.WestNo->setText("009");
    QTest::keyClick(isp.SmsSACText, Qt::Key_Enter);
    EXPECT_FALSE(cu.EMailServicesForm.isLoaded());
    EXPECT_TRUE(Data("isp.dat").contains("Alpha|009|"));
}

}  // namespace
}  // namespace tidepost::test
