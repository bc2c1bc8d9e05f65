/*
 * Checks the helpers that look a text up by id in MlStrings and write it into a widget's or
 * action's caption, tool tip or window title. The fixture writes a two-row strings table into the
 * test platform's data folder and loads it. Each helper returns true only when the lookup gave a
 * text that it wrote; otherwise the control keeps what it had. Kinds() pairs a factory for each
 * captioned widget type with a reader of the property SetCaption should change, so one loop covers
 * them all.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <memory>

#include "foundation/ui/Captions.h"
#include "foundation/MlStrings.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// Id 4 has English and Russian texts, id 9 English only.
class Captions : public ::testing::Test {
protected:
    // The strings member is built from the path of the table written here, which works because
    // platform is declared, and so constructed, before strings.
    Captions()
        : strings(platform.WriteDataFile("strings.tsv",
                                         "4\t&Cancel\t\t\xD0\x9E\xD1\x82\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB0\n"
                                         "9\tCancel\t\t\n")) {
        // This runs in the constructor, so the table is read before SetUp calls ArmDiskGuard.
        strings.InitMlStrings();
    }
    test::TestPlatform platform;
    MlStrings strings;
    void SetUp() override { platform.ArmDiskGuard(); }
};

// One captioned widget type: make builds it with the caption "design", and caption reads back the
// property SetCaption should set.
struct Kind {
    const char* name;
    std::function<QWidget*()> make;
    std::function<QString(QWidget*)> caption;
};

std::vector<Kind> Kinds() {
    return {
        {"button", [] { return new QPushButton("design"); }, [](QWidget* w) { return static_cast<QPushButton*>(w)->text(); }},
        {"check box", [] { return new QCheckBox("design"); }, [](QWidget* w) { return static_cast<QCheckBox*>(w)->text(); }},
        {"option button", [] { return new QRadioButton("design"); },
         [](QWidget* w) { return static_cast<QRadioButton*>(w)->text(); }},
        {"label", [] { return new QLabel("design"); }, [](QWidget* w) { return static_cast<QLabel*>(w)->text(); }},
        {"frame", [] { return new QGroupBox("design"); }, [](QWidget* w) { return static_cast<QGroupBox*>(w)->title(); }},
        {"menu", [] { return new QMenu("design"); }, [](QWidget* w) { return static_cast<QMenu*>(w)->title(); }},
        {"window",
         [] {
             // A plain widget has no caption of its own, so its window title stands for it.
             auto* w = new QWidget;
             w->setWindowTitle("design");
             return w;
         },
         [](QWidget* w) { return w->windowTitle(); }},
    };
}

}  // namespace

TEST_F(Captions, SetTheTextOfEachKindOfControlOnlyWhenTheLookupGivesOne) {
    for (const Kind& kind : Kinds()) {
        std::unique_ptr<QWidget> control(kind.make());
        // Under language 1049, id 9 has no text and id 777 is not in the table, so both calls must
        // leave "design" in place.
        strings.SetMlLanguage(1049);
        EXPECT_FALSE(SetCaption(strings, control.get(), 9)) << kind.name;  // no Russian text
        EXPECT_EQ(kind.caption(control.get()), "design") << kind.name;
        EXPECT_FALSE(SetCaption(strings, control.get(), 777)) << kind.name;  // unknown id
        EXPECT_EQ(kind.caption(control.get()), "design") << kind.name;
        EXPECT_TRUE(SetCaption(strings, control.get(), 4)) << kind.name;
        EXPECT_EQ(kind.caption(control.get()), QString::fromUtf8("Отмена")) << kind.name;
    }
}

TEST_F(Captions, ACaptionWithoutTextInTheNewLanguageKeepsItsPreviousText) {
    QWidget form;
    auto* cancel = new QPushButton("design", &form);
    auto* tip = new QPushButton(&form);
    // English gives "Cancel" for id 9 here; after the switch id 9 is empty, so both controls keep
    // "Cancel" rather than going blank.
    auto apply = [&] {
        SetCaption(strings, cancel, 9);
        SetToolTip(strings, tip, 9);
    };
    apply();
    // The handler is what calls SetMlLanguage with the announced id and name before reapplying the
    // texts.
    QObject::connect(&strings.Notifier, &LanguageNotifier::LanguageChanged, &form, [&](int id, const QString& name) {
        strings.SetMlLanguage(id, name);
        apply();
    });
    strings.Notifier.AnnounceLanguage(1049, "Russian");
    EXPECT_EQ(strings.CurrentLanguageId, 1049);
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_EQ(tip->toolTip(), "Cancel");
}

TEST_F(Captions, WindowTitleToolTipsAndActions) {
    QWidget form;
    auto* child = new QLabel("label", &form);
    EXPECT_TRUE(SetWindowCaption(strings, child, 4));  // a window title even for an inner control
    // The stored text is written as it is, ampersand included, and the label's own text is not
    // touched.
    EXPECT_EQ(child->windowTitle(), "&Cancel");
    EXPECT_EQ(child->text(), "label");

    EXPECT_TRUE(SetToolTip(strings, child, 9));
    EXPECT_EQ(child->toolTip(), "Cancel");

    QAction action("design");
    action.setToolTip("design tip");
    // For an action SetCaption writes text() only; the tool tip keeps "design tip" until
    // SetToolTip succeeds.
    EXPECT_TRUE(SetCaption(strings, &action, 4));
    EXPECT_EQ(action.text(), "&Cancel");
    strings.SetMlLanguage(1049);
    EXPECT_FALSE(SetCaption(strings, &action, 9));
    EXPECT_FALSE(SetToolTip(strings, &action, 9));
    EXPECT_EQ(action.text(), "&Cancel");
    EXPECT_EQ(action.toolTip(), "design tip");
    EXPECT_TRUE(SetToolTip(strings, &action, 4));
    EXPECT_EQ(action.toolTip(), QString::fromUtf8("Отмена"));
}

TEST_F(Captions, ControlsWithoutACaptionAndMissingControlsAreLeftAlone) {
    QWidget form;
    auto* box = new QLineEdit("content", &form);
    // A line edit has no caption property, so SetCaption refuses it and leaves its content and
    // window title alone.
    EXPECT_FALSE(SetCaption(strings, box, 4));
    EXPECT_EQ(box->text(), "content");
    EXPECT_EQ(box->windowTitle(), QString());

    // The casts pick the widget and action overloads; each turns down null with false.
    EXPECT_FALSE(SetCaption(strings, static_cast<QWidget*>(nullptr), 4));
    EXPECT_FALSE(SetCaption(strings, static_cast<QAction*>(nullptr), 4));
    EXPECT_FALSE(SetToolTip(strings, static_cast<QWidget*>(nullptr), 4));
    EXPECT_FALSE(SetWindowCaption(strings, nullptr, 4));
}
