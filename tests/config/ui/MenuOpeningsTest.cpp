/*
 * Checks that each configuration dialog the main window's menus open is refilled from the
 * arguments of its ConfigUi Show call, loses what was left in it before, and ends up visible. Each
 * test gets the form, sometimes puts stale text or state into it, then calls the Show method and
 * reads the widgets back.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ConfigFixture.h"
#include "config/ui/DefineSignatureForm.h"
#include "config/ui/PasswordVerifyForm.h"

namespace tidepost::test {
namespace {

// The configuration dialogs as the main window's menus open them (IConfigDialogs).
using MenuOpenings = ConfigFixture;

// The purpose number given to the show call is kept on the Config object so a later correct
// password runs that command, and text typed during an earlier opening must not remain.
TEST_F(MenuOpenings, PasswordCheckKeepsItsCommandAndStartsWithAnEmptyBox) {
    auto& form = cu.Setup.VerifyConfigPasswordForm.get();
    form.Password->setText("typed before");
    cu.ShowVerifyConfigPasswordForm(7);
    EXPECT_EQ(c.ConfigPasswordPurpose, 7);
    EXPECT_TRUE(form.Password->text().isEmpty());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(MenuOpenings, LesListsAreFilledAfreshWithTheirEditButtonsOff) {
    auto& form = cu.LESConfigForm.get();
    form.LesList[0]->addItem("left from before");
    for (QPushButton* edit : form.EditButton) edit->setEnabled(true);
    // There is one list per ocean index, and list 0 is given an empty list, so the stale item must
    // be cleared rather than added to.
    cu.ShowLESConfigForm({QStringList{}, QStringList{"101, Burum", "102, Eik"}, QStringList{}, QStringList{"301, Perth"}});
    EXPECT_EQ(form.LesList[0]->count(), 0);
    ASSERT_EQ(form.LesList[1]->count(), 2);
    EXPECT_EQ(form.LesList[1]->item(1)->text(), "102, Eik");
    EXPECT_EQ(form.LesList[3]->item(0)->text(), "301, Perth");
    for (QPushButton* edit : form.EditButton) EXPECT_FALSE(edit->isEnabled()) << edit->objectName().toStdString();
    EXPECT_TRUE(form.isVisible());
}

TEST_F(MenuOpenings, DefaultLesShowsEachOceansStationAlsoOneNotListed) {
    // The second current station is in its list and is selected at index 1. The fourth, "999", is
    // not in its empty list, so the combo shows it as text with no selected index (-1).
    cu.ShowDefaultLESForm({QStringList{}, QStringList{"101, Burum", "102, Eik"}, QStringList{}, QStringList{}},
                          {QString(), "102, Eik", QString(), "999"});
    auto& form = cu.DefaultLESForm.get();
    EXPECT_EQ(form.LesList[1]->count(), 2);
    EXPECT_EQ(form.LesList[1]->currentIndex(), 1);
    EXPECT_EQ(form.LesList[3]->currentText(), "999");
    EXPECT_EQ(form.LesList[3]->currentIndex(), -1);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(MenuOpenings, SignatureDialogShowsTheGivenSignatureLineByLine) {
    // The CR LF line ends passed in appear as single line breaks in the plain text box.
    cu.ShowDefineSignatureForm("Captain\r\nMV Example");
    auto& form = cu.Setup.DefineSignatureForm.get();
    EXPECT_EQ(form.SignatureText->toPlainText(), "Captain\nMV Example");
    EXPECT_TRUE(form.isVisible());
}

}  // namespace
}  // namespace tidepost::test
