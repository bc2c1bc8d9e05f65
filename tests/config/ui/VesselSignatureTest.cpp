#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "ConfigFixture.h"
#include "foundation/IniFile.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"
#include "config/Signature.h"
#include "config/VesselData.h"
#include "config/ui/DefineSignatureForm.h"
#include "config/ui/VesselDataForm.h"
#include "foundation/AppSettings.h"
#include "platform/AnsiCodec.h"

namespace tidepost::test {
namespace {

struct VesselAndSignature : ConfigFixture {
    QString Setting(const char* key) { return platform.Settings.Get(f.gProductName, "Settings", key, "<none>"); }
    void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(VesselAndSignature, VesselDataStoredInItsOrderAndTheMenuFollows) {
    auto& form = cu.Setup.VesselDataForm.get();
    EXPECT_TRUE(form.VesselName->text().isEmpty());
    // The blanks around the name are kept: the stored value below is the text as typed.
    form.VesselName->setText(" MV Example ");
    form.VesselType->setText("Tanker");
    form.Flag->setText("NO");
    form.Destination->setText("Bergen");
    form.Cargo->setText("");
    form.Comment->setPlainText("Line one\nLine two");
    const int before = platform.Settings.SaveCount;
    form.OKButton->click();
    // One save per field, six in all, including the empty cargo.
    EXPECT_EQ(platform.Settings.SaveCount - before, 6);
    EXPECT_EQ(Setting("VesselName"), " MV Example ");
    EXPECT_EQ(Setting("VesselType"), "Tanker");
    EXPECT_EQ(Setting("VesselFlag"), "NO");
    EXPECT_EQ(Setting("VesselDestination"), "Bergen");
    EXPECT_EQ(Setting("VesselCargo"), "");
    // The comment's line break is stored as CRLF and shown again as LF when the dialog reopens.
    EXPECT_EQ(Setting("VesselComment"), "Line one\r\nLine two");
    // The section's key order is checked as well as its values: VesselName comes first and
    // VesselComment second.
    EXPECT_EQ(platform.Settings.GetSection(f.gProductName, "Settings").first().first, "VesselName");
    EXPECT_EQ(platform.Settings.GetSection(f.gProductName, "Settings").at(1).first, "VesselComment");
    // OK asks the main window to update its vessel name menu entry exactly once.
    EXPECT_EQ(main.Calls, QStringList{"UpdateMnuInsertVesselName"});
    EXPECT_FALSE(cu.Setup.VesselDataForm.isLoaded());
    Settle();

    // The next opening reads them again; Cancel after editing changes nothing.
    auto& again = cu.Setup.VesselDataForm.get();
    EXPECT_EQ(again.VesselName->text(), " MV Example ");
    EXPECT_EQ(again.Comment->toPlainText(), "Line one\nLine two");
    again.VesselName->clear();
    // Escape acts as Cancel: the dialog closes and the cleared name is not stored.
    QTest::keyClick(again.VesselName, Qt::Key_Escape);
    EXPECT_FALSE(cu.Setup.VesselDataForm.isLoaded());
    EXPECT_EQ(Setting("VesselName"), " MV Example ");
    Settle();

    // Cleared and stored: the empty name, and the menu told at once.
    auto& cleared = cu.Setup.VesselDataForm.get();
    cleared.VesselName->clear();
    cleared.OKButton_Click();
    EXPECT_EQ(Setting("VesselName"), "");
    // Storing the empty name still tells the menu, making the second call.
    EXPECT_EQ(main.Calls.size(), 2);
}

TEST_F(VesselAndSignature, AFailedVesselWriteIsToldAndTheDialogStays) {
    auto& form = cu.Setup.VesselDataForm.get();
    form.VesselName->setText("MV Example");
    // With every settings save failing, OK reports the error, stays open and keeps the typed name
    // for another try, which succeeds once saves work again.
    platform.Settings.FailSaves = true;
    form.OKButton_Click();
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "(VesselDataForm) Error: the settings store could not be written.\r\nThe "
                                             "vessel data might not have been saved.");
    EXPECT_EQ(platform.Boxes.Shown[0].title, "Error");
    EXPECT_TRUE(cu.Setup.VesselDataForm.isLoaded());
    EXPECT_EQ(form.VesselName->text(), "MV Example");
    platform.Settings.FailSaves = false;
    form.OKButton_Click();
    EXPECT_FALSE(cu.Setup.VesselDataForm.isLoaded());
    EXPECT_EQ(Setting("VesselName"), "MV Example");
}

TEST_F(VesselAndSignature, SignatureWithBlankLinesThroughTheFileAndARestart) {
    // A blank line inside and a line end at the end, both of which must survive the file.
    const QString signature = "Captain\r\n\r\nMV Example\r\n";
    auto& form = cu.Setup.DefineSignatureForm.get();
    form.SetSignatureText(signature);
    EXPECT_EQ(form.SignatureText->toPlainText(), "Captain\n\nMV Example\n");
    form.OKButton->click();
    EXPECT_FALSE(cu.Setup.DefineSignatureForm.isLoaded());
    // Because the signature itself ends with CRLF, the file holds one more CRLF before the end
    // marker: the written block is the signature followed by a line end.
    EXPECT_TRUE(Data("Tidepost.ini").contains("[Signature]\r\nCaptain\r\n\r\nMV Example\r\n\r\n[End Of Signature]\r\n"));

    // A new run reads it back unchanged.
    Foundation restarted{platform.Os};
    restarted.gConfiguration.DataPath = platform.DataFolder();
    {
        const auto start = platform.NotTheWindow();
        ReadIniFile(restarted);
    }
    // The value read back equals the original, CRLFs included.
    EXPECT_EQ(GetIniValue(restarted, "[Signature]"), signature);
    Settle();

    // Two lines, as the file holds them; then the empty signature.
    cu.Setup.DefineSignatureForm.get().SignatureText->setPlainText("Line 1\nLine 2");
    cu.Setup.DefineSignatureForm.get().OKButton_Click();
    // Without a final line end no empty line precedes the end marker.
    EXPECT_TRUE(Data("Tidepost.ini").contains("[Signature]\r\nLine 1\r\nLine 2\r\n[End Of Signature]"));
    Settle();
    cu.Setup.DefineSignatureForm.get().SetSignatureText("");
    cu.Setup.DefineSignatureForm.get().OKButton_Click();
    // The empty signature leaves one empty line between the markers and reads back empty.
    EXPECT_TRUE(Data("Tidepost.ini").contains("[Signature]\r\n\r\n[End Of Signature]"));
    EXPECT_EQ(GetIniValue(f, "[Signature]"), "");
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// OK does not wait for the disk: the signature goes to the settings file's writer and the dialog
// closes; a write the disk refuses is told once it is known, the signature kept in memory for the
// next save.
TEST_F(VesselAndSignature, AFailedSignatureWriteIsToldOnceItIsKnown) {
    // The data folder taken away under the program: the settings file cannot be written.
    ASSERT_TRUE(QDir(platform.DataFolder()).removeRecursively());
    auto& form = cu.Setup.DefineSignatureForm.get();
    form.SetSignatureText("Captain");
    form.OKButton_Click();
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    EXPECT_FALSE(cu.Setup.DefineSignatureForm.isLoaded());
    EXPECT_EQ(GetIniValue(f, "[Signature]"), "Captain");
    // SettleWrites waits until the writer has tried, and the refused write then shows as a single
    // queued error naming the save.
    SettleWrites(f.Writes);
    const QStringList told = DrainErrorQueue(f);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("(cFile.Save) Error '76': ")) << told[0].toStdString();
}

// How a store refuses a character the code page lacks: nothing saved, and why.
const char* const kEAcuteIn1251 =
    "The character 'é' (U+00E9) cannot be saved in the code page windows-1251. Nothing has been saved: remove or "
    "replace it, then try again.";

TEST_F(VesselAndSignature, ASignatureCharacterTheCodePageLacksIsRefusedByNameAndNothingIsSaved) {
    platform.Os.Codec = AnsiCodec("windows-1251");
    // The existing signature is stored first under windows-1251, so the file holds it in that code
    // page and can later be compared byte for byte.
    SetIniValue(f, "[Signature]", "Капитан", true);
    const QByteArray before = Data("Tidepost.ini");
    ASSERT_TRUE(before.contains("[Signature]\r\n\xCA\xE0\xEF\xE8\xF2\xE0\xED\r\n"));
    auto& form = cu.Setup.DefineSignatureForm.get();
    // The é has no place in windows-1251, so OK refuses the whole signature: the box names the
    // character, the dialog stays with its text, and file and memory are untouched.
    form.SetSignatureText("Капитан\r\nAmélie");
    form.OKButton_Click();
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, kEAcuteIn1251);
    EXPECT_TRUE(cu.Setup.DefineSignatureForm.isLoaded());
    EXPECT_EQ(form.SignatureText->toPlainText(), "Капитан\nAmélie");
    EXPECT_EQ(Data("Tidepost.ini"), before);
    EXPECT_EQ(GetIniValue(f, "[Signature]"), "Капитан");

    // Mended, it is stored.
    form.SignatureText->setPlainText("Капитан\nAmelie");
    // With the é replaced the signature is stored, its Cyrillic encoded, and no further box
    // appears.
    form.OKButton_Click();
    EXPECT_FALSE(cu.Setup.DefineSignatureForm.isLoaded());
    EXPECT_EQ(GetIniValue(f, "[Signature]"), "Капитан\r\nAmelie");
    EXPECT_TRUE(Data("Tidepost.ini").contains("\xCA\xE0\xEF\xE8\xF2\xE0\xED\r\nAmelie\r\n[End Of Signature]"));
    EXPECT_EQ(platform.Boxes.Shown.size(), 1);
}

TEST_F(VesselAndSignature, VesselDataTheCodePageLacksAreRefusedByNameAndNothingIsStored) {
    platform.Os.Codec = AnsiCodec("windows-1251");
    auto& form = cu.Setup.VesselDataForm.get();
    // The Cyrillic name alone would fit the code page; the é in the cargo makes the whole OK store
    // nothing, count no save and call no menu update.
    form.VesselName->setText("Волна");
    form.Cargo->setText("Café");
    const int before = platform.Settings.SaveCount;
    form.OKButton_Click();
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, kEAcuteIn1251);
    EXPECT_EQ(platform.Settings.SaveCount, before);
    EXPECT_TRUE(cu.Setup.VesselDataForm.isLoaded());
    EXPECT_TRUE(main.Calls.isEmpty());
    form.Cargo->setText("Кофе");
    form.OKButton_Click();
    EXPECT_FALSE(cu.Setup.VesselDataForm.isLoaded());
    EXPECT_EQ(Setting("VesselCargo"), "Кофе");
}

TEST_F(VesselAndSignature, NothingLoadedIsAFailureToo) {
    f.gIniEntries.Loaded = false;
    // Without loaded entries the signature is refused with error number 75 and the file is not
    // written.
    EXPECT_EQ(StoreSignature(f, "x").number, 75);
    EXPECT_FALSE(WriteIniFile(f));
}

}  // namespace
}  // namespace tidepost::test
