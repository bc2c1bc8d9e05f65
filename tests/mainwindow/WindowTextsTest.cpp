/*
 * Checks the texts and spoken names of windows. The WindowTexts fixture adds two helpers to
 * AllAreasFixture: ShownTexts gathers every text the operator reads in a window, and CutLabel
 * finds the first label too small for its text. kRussianWindows lists the windows to check in
 * Russian. Some entries return a window its holder keeps, and others return a new window with no
 * parent, which the test deletes itself. Other tests check that strings in the table exist in both
 * languages, that captions follow a language switch, and that accessible names, labels, values and
 * roles are what a screen reader should announce.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "AllAreasFixture.h"
#include "config/ui/DefaultLESForm.h"
#include "config/ui/EMailServicesForm.h"
#include "config/ui/LesEditForm.h"
#include "config/ui/LesServicesForm.h"
#include "config/ui/SetLocalTimeForm.h"
#include "config/ui/SetTimeForm.h"
#include "config/ui/VesselDataForm.h"
#include "config/ui/PasswordVerifyForm.h"
#include "config/ui/SystemInfoForm.h"
#include "distress/ui/AlarmForm.h"
#include "distress/ui/AlarmWindows.h"
#include "distress/ui/DistressGeneratorForm.h"
#include "distress/ui/DistressGeneratorWindows.h"
#include "distress/ui/DistressModeForm.h"
#include "distress/ui/LatestDistressForm.h"
#include "egc/ui/EGCForm.h"
#include "foundation/ui/WindowPlacement.h"
#include "link/ui/CommSettingsForm.h"
#include "messages/ui/AddressBookForm.h"
#include "messages/ui/AddressBookWindows.h"
#include "messages/ui/SendingForm.h"
#include "reporting/ui/DNIDPUProgramForm.h"
#include "reporting/ui/PUReportingForm.h"
#include "reporting/ui/PositionForm.h"
#include "support/Spoken.h"

namespace tidepost::test {
namespace {

struct WindowTexts : AllAreasFixture {
    // Everything of the window the operator reads: title, labels, buttons, frames, choices.
    static QStringList ShownTexts(QWidget* window) {
        // The title comes first, followed by child texts in the order findChildren returns them.
        QStringList texts{window->windowTitle()};
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // Widgets of child windows are skipped, as are widgets that would stay hidden when
            // this window shows.
            if (w->window() != window || !w->isVisibleTo(window)) continue;
            // The checks run as an else-if chain, so each widget adds at most one kind of text.
            // Widgets of other kinds, such as line edits, add nothing.
            if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
            else if (auto* frame = qobject_cast<QGroupBox*>(w)) texts << frame->title();
            else if (auto* combo = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
        }
        return texts;
    }
    // A label shows its whole text: one line as wide as it needs, or wrapped lines as high as they need.
    static QString CutLabel(QWidget* window) {
        // Uses isVisible rather than isVisibleTo, so the window must already be shown. The test
        // shows it and waits for exposure before calling this.
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->window() != window || !label->isVisible() || label->text().isEmpty()) continue;
            // A wrapped label is cut when it is shorter than the height its width needs. An
            // unwrapped label is cut when it is narrower than its size hint: for example, width 80
            // against a hint of 120 counts as cut.
            const bool cut = label->wordWrap() ? label->height() < label->heightForWidth(label->width())
                                               : label->width() < label->sizeHint().width();
            // Returns the first cut label it finds; an empty string means none was cut.
            if (cut) return label->objectName() + ": " + label->text();
        }
        return {};
    }
};

// The windows the operator met with English or cut text in Russian.
const OpenedWindow kRussianWindows[] = {
    {"EGC setup", [](AllAreasFixture& a) -> QWidget* { return &a.egcUi.EGCForms.get(); }},
    {"communication setup", [](AllAreasFixture& a) -> QWidget* { return new CommSettingsForm(a.linkUi, nullptr); }},
    {"PC time question", [](AllAreasFixture& a) -> QWidget* { return &a.cu.Setup.SetTimeForm.get(); }},
    {"system information",
     [](AllAreasFixture& a) -> QWidget* {
         // The session types are set and Update is called before the window is returned, so the
         // form is checked with the texts for these values.
         a.f.gSession.SetSolasType(1);
         a.f.gSession.SetMobileType(2);
         a.cu.Status.SystemInfoForm.get().Update();
         return &a.cu.Status.SystemInfoForm.get();
     }},
    {"send dialogue", [](AllAreasFixture& a) -> QWidget* { return new SendingForm(a.messagesUi.Context); }},
    {"urgency alarm",
     [](AllAreasFixture& a) -> QWidget* {
         // Raise(2) here and Raise(3) below both use the same holder; each case checks the window
         // that Form() returns after its own Raise.
         a.distressUi.DistressMessageForm.Raise(2);
         return a.distressUi.DistressMessageForm.Form();
     }},
    {"distress alarm",
     [](AllAreasFixture& a) -> QWidget* {
         a.distressUi.DistressMessageForm.Raise(3);
         return a.distressUi.DistressMessageForm.Form();
     }},
    {"EGC alarm",
     [](AllAreasFixture& a) -> QWidget* {
         a.distressUi.EGC_DistressMsgForm.RaiseEgcAlarm();
         return a.distressUi.EGC_DistressMsgForm.Form();
     }},
    {"position", [](AllAreasFixture& a) -> QWidget* { return &a.reportingUi.PositionForms.get(); }},
};

TEST_F(WindowTexts, TheRussianWindowsShowRussianTextsWhole) {
    // Set once, before any of the windows in the list is opened.
    f.Strings.CurrentLanguageId = 1049;
    for (const OpenedWindow& opened : kRussianWindows) {
        SCOPED_TRACE(opened.name);
        // The QPointer becomes null if the window is deleted, so the clean-up at the end of the
        // loop never touches a deleted widget.
        QPointer<QWidget> window = opened.open(*this);
        ASSERT_NE(window, nullptr);
        window->show();
        // Waiting for exposure lets geometry settle before the cut-label and width checks.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        for (const QString& text : ShownTexts(window)) EXPECT_EQ(EnglishWordIn(text), QString()) << text.toStdString();
        EXPECT_EQ(CutLabel(window), QString());
        // The window must be at least as wide as TitleBarWidth gives for its title.
        EXPECT_GE(window->width(), TitleBarWidth(window->windowTitle())) << window->windowTitle().toStdString();
        window->hide();
        // Only windows without a parent are deleted here. Windows with a parent are left to that
        // parent.
        if (window && !window->parent()) window->deleteLater();
    }
}

// The texts the windows above take from the table are there in both languages.
TEST_F(WindowTexts, TheirStringsAreInBothLanguages) {
    const int ids[] = {2299, 2300, 2301, 2302, 2298, 3860, 3861, 3862, 3863, 3864, 3865, 3866, 3867, 3868,
                       3869, 3870, 3871, 3872, 3873, 3874, 3875, 3015, 3016, 1,    2,    2904};
    // Every id must return a non-empty string in both languages.
    for (int id : ids)
        for (int language : {1033, 1049}) EXPECT_FALSE(f.Strings.GetString(id, language).isEmpty()) << id << " " << language;
}

TEST_F(WindowTexts, TheRowCaptionsOfTheFixedPositionsFollowTheLanguage) {
    EGCForm& form = egcUi.EGCForms.get();
    // The language is switched after the form exists, so the captions must change on the switch,
    // not only when the form is built.
    Announce(1049);
    QStringList rows;
    for (QLabel* row : form.RowLabels) rows << row->text();
    EXPECT_EQ(rows, (QStringList{QString::fromUtf8("Фикс. точка 1:"), QString::fromUtf8("Фикс. точка 2:"),
                                 QString::fromUtf8("Фикс. точка 3:"), QString::fromUtf8("Фикс. точка 4:"),
                                 QString::fromUtf8("Фикс. точка 5:")}));
}

TEST_F(WindowTexts, ValuesAreHeardAsValuesWithTheirCaptionsAsLabels) {
    LesEditForm& les = cu.LesEditForm.get();
    les.LoadLes("002", "Station");
    // The value field is announced by its value, while its caption becomes its label.
    EXPECT_EQ(SpokenName(les.LesNo), "002");
    EXPECT_EQ(SpokenLabel(les.LesNo), "LES Number:");

    SystemInfoForm& info = cu.Status.SystemInfoForm.get();
    f.gSession.SetSolasType(3);
    info.Update();
    EXPECT_EQ(SpokenName(info.Solas), "SOLAS");
    EXPECT_EQ(SpokenLabel(info.Solas), "SOLAS type");
    EXPECT_EQ(SpokenLabel(info.SwVersion), "Tidepost version");

    SetLocalTimeForm& time = cu.Setup.SetLocalTimeForm.get();
    // The spoken name is the field's current text, whatever that is, and its description stays
    // fixed.
    EXPECT_EQ(SpokenName(time.UtcTimeEx), time.UtcTimeEx->text());
    EXPECT_EQ(time.UtcTimeEx->accessibleDescription(), "Current UTC time");

    LesServicesForm& services = cu.LesServicesForm.get();
    services.ServicesText->setText("Telex, Fax, E-Mail");
    EXPECT_EQ(SpokenName(services.ServicesText), "Telex, Fax, E-Mail");
}

TEST_F(WindowTexts, ChoicesAreHeardByTheirCaptions) {
    EGCForm& egc = egcUi.EGCForms.get();
    // Index 3 is selected, but the spoken name is still the caption numbered 1, not the selected
    // item.
    egc.AdditionalNAVAREACombo[0]->setCurrentIndex(3);
    EXPECT_EQ(SpokenName(egc.AdditionalNAVAREACombo[0]), "Additional NAVAREA(s) / METAREA(s) 1");

    DefaultLESForm& les = cu.DefaultLESForm.get();
    // The typed text becomes the accessible value, while the name stays the caption, both for the
    // combo box and for its second accessible child.
    les.LesList[1]->setEditText("121, Station");
    EXPECT_EQ(SpokenName(les.LesList[1]), "[581] East Atlantic");
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(les.LesList[1])->child(1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(QAccessible::Name), "[581] East Atlantic") << "the edit part";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(les.LesList[1])->text(QAccessible::Value), "121, Station");

    DistressGeneratorForm& generator = distressUi.GeneratorWindows.DistressGeneratorForms.get();
    for (QComboBox* list : generator.DistressLesList) {
        // Null entries in the array are skipped.
        if (list == nullptr) continue;
        // Each list must have a name of its own rather than just repeating its current text.
        EXPECT_NE(SpokenName(list), list->currentText());
        EXPECT_FALSE(SpokenName(list).isEmpty());
    }

    DNIDPUProgramForm& program = reportingUi.DNIDPUProgramForms.get();
    // The name must contain "Interval" in any letter case, whatever hour has been typed.
    program.IntervalHour->setEditText("12");
    EXPECT_TRUE(SpokenName(program.IntervalHour).contains("Interval", Qt::CaseInsensitive))
        << SpokenName(program.IntervalHour).toStdString();
}

TEST_F(WindowTexts, AnEmptyCellOfTheReportingProgramsIsHeardAsNone) {
    PUReportingForm& form = reportingUi.PUReportingForms.get();
    // After this call, LES2 is heard as "112" and Mem2 as "none". LES1, which this call never
    // fills, is also "none", and its description still names its program.
    form.SetRow(0, 1, "112", "12345", "");
    auto* les = form.findChild<QLabel*>("LES2");
    auto* member = form.findChild<QLabel*>("Mem2");
    auto* empty = form.findChild<QLabel*>("LES1");
    EXPECT_EQ(SpokenName(les), "112");
    EXPECT_EQ(SpokenName(member), "none");
    EXPECT_EQ(SpokenName(empty), "none");
    EXPECT_TRUE(empty->accessibleDescription().contains("Program 1")) << empty->accessibleDescription().toStdString();
    // After the switch to language 1049, the word spoken for an empty cell follows the language.
    Announce(1049);
    EXPECT_EQ(SpokenName(member), QString::fromUtf8("нет"));
}

// A dialog that holds the operator until answered is announced as a dialog, not as a frame.
TEST_F(WindowTexts, ModalDialogsAreAnnouncedAsDialogs) {
    const OpenedWindow modal[] = {
        {"EGC setup", [](AllAreasFixture& a) -> QWidget* { return &a.egcUi.EGCForms.get(); }},
        {"vessel data", [](AllAreasFixture& a) -> QWidget* { return &a.cu.Setup.VesselDataForm.get(); }},
        {"PC time", [](AllAreasFixture& a) -> QWidget* { return &a.cu.Setup.SetLocalTimeForm.get(); }},
        {"config password check",
         [](AllAreasFixture& a) -> QWidget* { return &a.cu.Setup.VerifyConfigPasswordForm.get(); }},
        {"LES name", [](AllAreasFixture& a) -> QWidget* { return &a.cu.LesEditForm.get(); }},
        {"latest distress", [](AllAreasFixture& a) -> QWidget* { return &a.distressUi.LatestDistressForms.get(); }},
    };
    for (const OpenedWindow& opened : modal) {
        QWidget* window = opened.open(*this);
        // Modality is set here by the test, so the role depends only on modality and not on how
        // the window was opened.
        window->setWindowModality(Qt::ApplicationModal);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(a, nullptr) << opened.name;
        EXPECT_EQ(a->role(), QAccessible::Dialog) << opened.name;
    }
}

}  // namespace
}  // namespace tidepost::test
