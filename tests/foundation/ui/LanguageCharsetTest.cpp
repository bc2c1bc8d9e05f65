/*
 * Builds a form with a group box holding a check box, plus a push button, then applies the
 * language's charset. It checks that every control, nested ones included, carries the charset
 * property, that the font is untouched, that a later language overwrites the value, and that a
 * null form is accepted.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QWidget>

#include "foundation/MlStrings.h"
#include "foundation/ui/LanguageCharset.h"

using namespace tidepost;

TEST(ApplyLanguageCharset, MarksEveryControlOfTheFormAndLeavesFontsAlone) {
    QWidget form;
    auto* frame = new QGroupBox(&form);
    auto* inner = new QCheckBox(frame);
    auto* button = new QPushButton(&form);
    const QFont fontBefore = inner->font();

    MlStrings strings("/nonexistent");
    strings.SetMlLanguage(1049);
    ApplyLanguageCharset(strings, &form);
    for (QWidget* control : {static_cast<QWidget*>(frame), static_cast<QWidget*>(inner), static_cast<QWidget*>(button)})
        EXPECT_EQ(control->property(MlStrings::CharsetProperty).toInt(), 204);
    EXPECT_EQ(inner->font(), fontBefore);

    // Switching to 1033 writes 0 over the earlier 204, so the property follows the latest call.
    strings.SetMlLanguage(1033);
    ApplyLanguageCharset(strings, &form);
    EXPECT_EQ(inner->property(MlStrings::CharsetProperty).toInt(), 0);

    ApplyLanguageCharset(strings, nullptr);  // nothing to walk, no failure
}
