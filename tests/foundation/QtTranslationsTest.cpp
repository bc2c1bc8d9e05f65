#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "foundation/Foundation.h"
#include "foundation/LanguageLocale.h"
#include "foundation/MlStrings.h"
#include "foundation/QtTranslations.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// A text of Qt's own file dialog, as Qt shows it in the current language.
QString QtOpenText() { return QCoreApplication::translate("QFileDialog", "Open"); }

// Qt's own dialogs speak the program's language: the language current when they start following
// it, and each one announced (the start's, the language dialog's, which sets the id first).
TEST(QtTranslations, QtsOwnTextsFollowTheProgramsLanguage) {
    MlStrings strings;
    strings.SetMlLanguage(1049, "Russian");
    {
        QtTranslations texts;
        ASSERT_EQ(QtOpenText(), "Open");
        texts.FollowLanguageOf(strings);
        EXPECT_EQ(QtOpenText(), "Открыть");
        strings.CurrentLanguageId = 1033;
        strings.Notifier.AnnounceLanguage(1033, "English");
        EXPECT_EQ(QtOpenText(), "Open");
        strings.CurrentLanguageId = 1049;
        strings.Notifier.AnnounceLanguage(1049, "Russian");
        EXPECT_EQ(QtOpenText(), "Открыть");
        // Every window following the change asks again: nothing changes.
        EXPECT_TRUE(texts.Follow(1049));
        EXPECT_EQ(QtOpenText(), "Открыть");
    }
    // Gone with their owner, and deaf to later announcements.
    EXPECT_EQ(QtOpenText(), "Open");
    strings.Notifier.AnnounceLanguage(1049, "Russian");
    EXPECT_EQ(QtOpenText(), "Open");
}

TEST(QtTranslations, WithoutTheTranslationsQtsTextsStayEnglish) {
    QTemporaryDir empty;
    QtTranslations texts;
    texts.Folder = empty.path();
    EXPECT_FALSE(texts.Follow(1049));
    EXPECT_EQ(QtOpenText(), "Open");
    EXPECT_TRUE(texts.Follow(1033));
}

// Months written in words follow the program's language, whatever the system's locale.
TEST(QtTranslations, DatesInWordsFollowTheProgramsLanguage) {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    EXPECT_EQ(DateTimeInWords(f, "12", 12, "2026", "10", "22"), "12. December 2026 10:22");
    f.Strings.SetMlLanguage(1049, "Russian");
    EXPECT_EQ(DateTimeInWords(f, "12", 12, "2026", "10", "22"), "12 декабря 2026 10:22");
    EXPECT_EQ(LanguageLocale(1049).language(), QLocale::Russian);
    EXPECT_EQ(LanguageLocale(1033).language(), QLocale::English);
}

}  // namespace
