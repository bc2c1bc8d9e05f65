/*
 * Tests the multilingual string table. It covers how FormatMlString fills %n placeholders, how
 * SetMlLanguage chooses a language, and the fixed lists of offered languages, names and charsets.
 * It also covers lookups in a small tab-separated table written to a real file, MlText's fallback
 * to the call site's English, loading the table only once, and the LanguageNotifier passing an
 * announcement to every connected listener. MlStrings objects built on "/nonexistent" serve the
 * tests that never read a table.
 */
#include <gtest/gtest.h>

#include "foundation/Foundation.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// A small table in a real file: id 4 in all three languages, id 9 in English only.
class MlStringsFile : public ::testing::Test {
protected:
    // Writes the table as strings.tsv into the test platform's data folder and returns its path.
    QString WriteTable(const QByteArray& text) { return platform.WriteDataFile("strings.tsv", text); }
    // Each row holds an id, then the texts for 1033, 1036 and 1049, separated by tabs. Id 9 has
    // empty second and third columns, so only its English text exists.
    QString SmallTable() {
        return WriteTable("4\t&Cancel\tAnnuler\t\xD0\x9E\xD1\x82\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB0\n"
                          "9\tCancel\t\t\n");
    }
    test::TestPlatform platform;
};

}  // namespace

TEST(FormatMlString, FillsPlaceholdersInIndexOrder) {
    // Values are named v0 to v10. Filling "%10" as v1 followed by "0" also reads "v10", so this
    // case alone cannot tell the two readings apart.
    QVariantList eleven;
    for (int i = 0; i <= 10; ++i) eleven << QString("v%1").arg(i);
    struct Case {
        const char* name;
        QString text;
        QVariantList values;
        QString expected;
    } const cases[] = {
        {"error pattern", "(MainForm.Load) Error '%0': %1.", {53, "File not found"},
         "(MainForm.Load) Error '53': File not found."},
        {"every occurrence", "%0 and %0 again", {7}, "7 and 7 again"},
        {"%10 is reached by the step for %1 first", "[%10] [%1]", eleven, "[v10] [v1]"},
        {"a value for %0 holding %1 is filled in turn", "<%0>", {"a%1b", "X"}, "<aXb>"},
        {"a placeholder without a value stays", "%0 then %1", {"only"}, "only then %1"},
        {"no values", "100% sure %0", {}, "100% sure %0"},
        {"no escape for a per-cent sign", "%%0", {5}, "%5"},
        {"a value is not scanned again by its own step", "%0|%0", {"%0"}, "%0|%0"},
        {"negative number", "%0", {-12}, "-12"},
        {"large whole number", "%0", {qint64(9876543210)}, "9876543210"},
        {"fraction in plain decimal", "%0", {2.5}, "2.5"},
        {"large real without exponent", "%0", {1e20}, "100000000000000000000"},
        {"placeholders compare exactly", "%O is not %0", {"x"}, "%O is not x"},
    };
    // Placeholders are filled one index at a time from 0 up. As the cases show, a value inserted
    // for %0 that holds "%1" is filled by the later step, but a step never rescans the text it has
    // just inserted.
    for (const Case& c : cases) EXPECT_EQ(FormatMlString(c.text, c.values), c.expected) << c.name;
}

TEST(FormatMlString, ElevenValuesTurnPercentTenIntoValueOneAndADigit) {
    QVariantList values;
    // Value i is i*100, so value 1 prints as "100" and value 10 as "1000".
    for (int i = 0; i <= 10; ++i) values << i * 100;
    EXPECT_EQ(FormatMlString("%10", values), "1000");  // value 1 ("100") followed by "0"
}

TEST(SetMlLanguage, SelectsAnOfferedLanguageOrEnglish) {
    struct Case {
        int start;
        int id;
        const char* name;
        int expected;
    } const cases[] = {
        {1033, 1049, "", 1049},        {1033, 1036, "French", 1033}, {1049, 1036, "French", 1033},
        {1049, 1033, "English", 1033}, {1049, 0, "", 1033},          {1049, 2052, "Chinese", 1033},
        {1049, 1049, "Russian", 1049}, {1033, -1, "", 1033},
    };
    // Each case starts from a fresh MlStrings at the given id. Any id other than 1033 or 1049 ends
    // at 1033 whatever the start; for example, 1049 with 1036 and "French" gives 1033. The name
    // passed along does not decide the result.
    for (const Case& c : cases) {
        MlStrings strings("/nonexistent");
        strings.CurrentLanguageId = c.start;
        strings.SetMlLanguage(c.id, c.name);
        EXPECT_EQ(strings.CurrentLanguageId, c.expected) << c.start << " -> " << c.id;
    }
}

TEST(Languages, OfferedListNamesAndCharsets) {
    EXPECT_EQ(GetSupportedLanguages(), (QList<int>{1033, 1049}));

    // Ids without an entry in the fixed list, including 0 and -1, all give the same fallback text.
    const std::pair<int, const char*> names[] = {{1033, "English (United States)"}, {1036, "French"},
                                                 {1049, "Russian"}, {0, "Invalid Language Index"},
                                                 {1031, "Invalid Language Index"}, {-1, "Invalid Language Index"}};
    for (const auto& [id, name] : names) EXPECT_EQ(GetLanguageName(id), name) << id;

    MlStrings strings("/nonexistent");
    EXPECT_EQ(strings.CurrentLanguageId, 1033);
    // A fresh MlStrings starts at 1033, whose charset is 0.
    EXPECT_EQ(strings.GetLanguageCharset(), 0);
    strings.SetMlLanguage(1049);
    EXPECT_EQ(strings.GetLanguageCharset(), 204);
    strings.CurrentLanguageId = 1036;  // not reachable through SetMlLanguage, but its set is 0
    EXPECT_EQ(strings.GetLanguageCharset(), 0);
}

TEST(Languages, NativeNamesAreWrittenInTheirOwnLanguage) {
    EXPECT_EQ(GetNativeLanguageName(1049), QString::fromUtf8("русский"));
    EXPECT_EQ(GetNativeLanguageName(1036), QString::fromUtf8("français"));
    EXPECT_TRUE(GetNativeLanguageName(1033).contains("English"));
    EXPECT_EQ(GetNativeLanguageName(0), QString());
}

TEST_F(MlStringsFile, LooksUpInTheCurrentLanguage) {
    // With the default language 1033 the first text column is used, with its ampersand kept.
    MlStrings strings(SmallTable());
    ASSERT_TRUE(strings.InitMlStrings());
    EXPECT_EQ(strings.GetMlString(4), "&Cancel");
    strings.SetMlLanguage(1049);
    EXPECT_EQ(strings.GetMlString(4), QString::fromUtf8("Отмена"));
    EXPECT_EQ(strings.GetMlString(9), QString());  // no Russian text: the caller keeps its own
    EXPECT_EQ(strings.GetMlString(1234), QString());
    // GetString reads the column of the given language without changing the current one.
    EXPECT_EQ(strings.GetString(4, 1036), "Annuler");
}

// The program's texts: the table's where it has one in the current language, the English of the
// call site where it has none; the raw lookup gives "" there, for captions that keep their own.
TEST_F(MlStringsFile, MlTextGivesTheEnglishOnlyWhereTheTableHasNothing) {
    // Gives the language and id to ask for, the expected MlText result, and the expected raw
    // GetMlString result.
    struct Case {
        int language;
        int id;
        const char* text;
        const char* lookup;
    };
    const Case cases[] = {
        {1033, 4, "&Cancel", "&Cancel"},
        {1049, 4, "Отмена", "Отмена"},
        {1033, 999999, "Not in the table", ""},
        {1049, 999999, "Not in the table", ""},
    };
    // f.Strings uses the table the test platform provides. The cases expect its id 4 to match
    // SmallTable's and id 999999 to be absent.
    Foundation f{platform.Os};
    for (const Case& c : cases) {
        f.Strings.SetMlLanguage(c.language);
        EXPECT_EQ(MlText(f, c.id, "Not in the table"), QString::fromUtf8(c.text)) << c.language << " " << c.id;
        EXPECT_EQ(f.Strings.GetMlString(c.id), QString::fromUtf8(c.lookup)) << c.language << " " << c.id;
    }
}

TEST_F(MlStringsFile, InitLoadsOnceAndALookupBeforeInitLoadsTheTable) {
    // Both objects read the same file. "early" loads it on its first lookup, and "strings" loads
    // it through InitMlStrings. The rewrite afterwards reaches neither, because neither one loads
    // a second time.
    const QString path = SmallTable();
    MlStrings early(path);
    EXPECT_EQ(early.GetMlString(4), "&Cancel");  // first lookup creates the table

    MlStrings strings(path);
    ASSERT_TRUE(strings.InitMlStrings());
    WriteTable("4\tChanged\t\t\n");
    EXPECT_TRUE(strings.InitMlStrings());
    EXPECT_EQ(strings.GetMlString(4), "&Cancel");
    EXPECT_EQ(early.GetMlString(4), "&Cancel");
}

TEST_F(MlStringsFile, AnUnreadableTableGivesEmptyTexts) {
    // With a missing file, InitMlStrings reports false and lookups give an empty string.
    MlStrings strings(platform.DataFolder() + "/missing.tsv");
    EXPECT_FALSE(strings.InitMlStrings());
    EXPECT_EQ(strings.GetMlString(4), QString());
}

TEST(LanguageNotifier, DeliversTheAnnouncementToEveryListener) {
    MlStrings strings("/nonexistent");
    // Two listeners on one signal: one records the announcement and the other applies it. A single
    // AnnounceLanguage therefore both records and switches the language.
    QList<std::pair<int, QString>> heard;
    QObject::connect(&strings.Notifier, &LanguageNotifier::LanguageChanged,
                     [&](int id, const QString& name) { heard.append({id, name}); });
    QObject::connect(&strings.Notifier, &LanguageNotifier::LanguageChanged,
                     [&](int id, const QString& name) { strings.SetMlLanguage(id, name); });
    strings.Notifier.AnnounceLanguage(1049, "Russian");
    EXPECT_EQ(heard, (QList<std::pair<int, QString>>{{1049, "Russian"}}));
    EXPECT_EQ(strings.CurrentLanguageId, 1049);
}
