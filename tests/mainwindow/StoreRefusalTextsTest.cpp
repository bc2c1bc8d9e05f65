/*
 * Checks that each place storing operator text refuses a character the code page cannot hold. The
 * store is refused with exactly one message box in the current language, whose wording says
 * nothing was saved. Each case is a lambda that drives one form or routine of the AllAreasFixture
 * with text containing "é". The codec is switched to windows-1251, which cannot encode that
 * character. Every case then runs once in English and once in Russian.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "AllAreasFixture.h"
#include "config/ui/DefineSignatureForm.h"
#include "config/ui/EMailServicesForm.h"
#include "config/ui/LesEditForm.h"
#include "config/ui/VesselDataForm.h"
#include "foundation/IspFile.h"
#include "messages/ui/AddressBookWindows.h"
#include "messages/ui/AddressCard.h"
#include "messages/ui/AddressCardRoutines.h"
#include "platform/AnsiCodec.h"

namespace tidepost::test {
namespace {

// Every place that stores what the operator typed refuses a character the code page lacks before
// anything is written; the operator learns that nothing was saved, and why, never that something
// was not sent.
using StoreRefusalTexts = AllAreasFixture;

TEST_F(StoreRefusalTexts, EveryStoreSaysNothingWasSavedAndWhy) {
    struct Case {
        const char* what;
        std::function<void(AllAreasFixture&)> store;  // types "é" where it is stored
    };
    const Case cases[] = {
        {"vessel data",
         [](AllAreasFixture& a) {
             // The form's Cargo field takes the text and its OK handler is called directly.
             VesselDataForm& form = a.cu.Setup.VesselDataForm.get();
             form.Cargo->setText("Café");
             form.OKButton_Click();
         }},
        {"signature",
         [](AllAreasFixture& a) {
             DefineSignatureForm& form = a.cu.Setup.DefineSignatureForm.get();
             form.SignatureText->setPlainText("Amélie");
             form.OKButton_Click();
         }},
        {"LES name",
         [](AllAreasFixture& a) {
             LesEditForm& form = a.cu.LesEditForm.get();
             // An existing station entry is loaded first, so the OK press is an edit of a stored
             // entry.
             form.LoadLes("102", "Burum");
             form.LESName->setText("Bérum");
             form.OKButton->click();
         }},
        {"service provider fields",
         [](AllAreasFixture& a) {
             // A one-provider file lets the services form open with a line to edit.
             a.platform.WriteDataFile("isp.dat", "VERSION 100\r\nAlpha|001|101|201|301|TO:|CC:|||||||||\r\n");
             {
                 // The file is read inside a scope the platform marks as off the window thread,
                 // which closes before the form opens.
                 const auto start = a.platform.NotTheWindow();
                 ReadIspFile(a.f);
             }
             a.cu.OpenEMailServices();
             EMailServicesForm& form = *a.cu.EMailServicesForm.loaded();
             form.CCText->setText("Copié:");
             form.OKButton->click();
         }},
        {"service provider list",
         [](AllAreasFixture& a) {
             // Stored through the routine itself, with no form, carrying "é" in two of its fields.
             SetISPData(a.f, "Bravo", "", "", "", "", "", "", "", "Sujet:", "", "", "", "", "Préfixe", "", "");
         }},
        {"settings value", [](AllAreasFixture& a) { SetIniValue(a.f, "[working dir]", "/home/josé/", true); }},
        {"address card",
         [](AllAreasFixture& a) {
             ShowNewAddressCard(a.messagesUi.Context);
             AddressCard& card = *a.messagesUi.AddressBookForms.AddressCard.loaded();
             // A destination kind is chosen before the name and number are filled in.
             card.DestinationOptionButton(0)->click();
             card.NameTextField->setText("Amélie");
             card.NumberTextField->setText("amelie@port.example");
             card.OKButton->click();
         }},
    };
    // Set after the cases are built and before any runs, so every store meets the same code page.
    platform.Os.Codec = AnsiCodec("windows-1251");
    const std::pair<int, QString> languages[] = {
        {1033, "The character 'é' (U+00E9) cannot be saved in the code page windows-1251. Nothing has been saved: "
               "remove or replace it, then try again."},
        {1049, "Символ «é» (U+00E9) нельзя сохранить в кодовой странице windows-1251. Ничего не сохранено: "
               "удалите или замените его и повторите попытку."},
    };
    for (const auto& [language, refusal] : languages) {
        f.Strings.CurrentLanguageId = language;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (language == 1049 ? " (Russian)" : ""));
            // Cleared before each case so the count of one belongs to this case alone.
            platform.Boxes.Shown.clear();
            c.store(*this);
            ASSERT_EQ(platform.Boxes.Shown.size(), 1);
            const QString text = platform.Boxes.Shown[0].text;
            EXPECT_EQ(text.toStdString(), refusal.toStdString());
            // The refusal must not read as a failed sending, so the English and Russian stems for
            // "sent" are checked.
            EXPECT_FALSE(text.contains("sent") || text.contains("отправ")) << text.toStdString();
        }
    }
}

}  // namespace
}  // namespace tidepost::test
