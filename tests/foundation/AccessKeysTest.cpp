/*
 * Checks the access-key helpers. WithAccessKey places a single & marker on a letter whose
 * uppercase is not yet taken, preferring word starts, and adds that letter to the taken set.
 * AccessKeyOf reads the marked letter in uppercase, while WithoutAccessKey and
 * WithLastAccessKeyOnly strip markers. A doubled && is a literal ampersand everywhere and never a
 * marker. Table cases cover Latin and Cyrillic captions.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "foundation/AccessKeys.h"

using namespace tidepost;

namespace {

TEST(AccessKeys, ACaptionGetsAFreeLetterWordStartsFirst) {
    struct Case {
        const char* caption;
        const char* taken;
        const char* expected;
    };
    // Bcc: Addresses with B taken skips the c's to reach the word start A. Cc with C taken has no
    // free letter and stays unmarked. A marker on a taken letter moves to the next free one.
    const Case cases[] = {
        {"Send", "", "&Send"},
        {"Send", "S", "S&end"},
        {"Send", "SE", "Se&nd"},
        {"To: =>", "", "&To: =>"},
        {"Bcc: Addresses", "B", "Bcc: &Addresses"},
        {"&Cancel", "", "&Cancel"},
        {"&Cancel", "C", "C&ancel"},
        {"Save && print", "S", "Save && &print"},
        {"Cc", "C", "Cc"},
        {"Исходящие", "", "&Исходящие"},
        {"Исходящие", "И", "И&сходящие"},
        {"Исходящие", "ИС", "Ис&ходящие"},
        {"Кому...", "КОМУ", "Кому..."},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        QSet<QChar> taken;
        for (QChar ch : QString::fromUtf8(c.taken)) taken.insert(ch);
        const QString result = WithAccessKey(QString::fromUtf8(c.caption), taken);
        EXPECT_EQ(result, QString::fromUtf8(c.expected)) << c.caption << " with " << c.taken << " taken";
        const QChar key = AccessKeyOf(result);
        // A null key means no marker was placed, so nothing has to be in the set.
        if (!key.isNull()) {
            EXPECT_TRUE(taken.contains(key)) << c.caption;
        }
    }
}

TEST(AccessKeys, MarkersAreReadAndRemovedLeavingPlainAmpersands) {
    EXPECT_EQ(AccessKeyOf("&File"), QChar(u'F'));
    EXPECT_EQ(AccessKeyOf("Se&nd"), QChar(u'N'));
    EXPECT_TRUE(AccessKeyOf("Save && print").isNull());
    // The doubled ampersand is skipped, so the single & before b is the marker, read as B.
    EXPECT_EQ(AccessKeyOf("A && &b"), QChar(u'B'));
    EXPECT_EQ(WithoutAccessKey("Se&nd"), "Send");
    EXPECT_EQ(WithoutAccessKey("Save && print"), "Save && print");
}

}  // namespace

namespace {

}  // namespace

namespace {

// In Russian a key is a Cyrillic letter (a Latin one cannot be typed with the Russian layout), in
// English a Latin one: a marker on a letter of the other script moves, unless the caption has no
// letter of the language's own.
TEST(AccessKeys, KeysAreTakenFromTheLanguagesOwnLetters) {
    struct Case {
        const char* caption;
        int language;
        const char* taken;
        const char* expected;
    };
    // In Russian, L&ES has no Cyrillic marker, so it moves to the first Cyrillic word start, п,
    // and with П taken to the next word's у. &EGC keeps E because that caption has no Cyrillic
    // letter.
    const Case cases[] = {
        {"&EGC...", 1049, "", "&EGC..."},
        {"&EGC...", 1049, "E", "E&GC..."},
        {"Н&астройка EGC...", 1049, "", "Н&астройка EGC..."},
        {"L&ES по умолчанию...", 1049, "", "LES &по умолчанию..."},
        {"L&ES по умолчанию...", 1049, "П", "LES по &умолчанию..."},
        {"дата и время &UTC", 1049, "", "&дата и время UTC"},
        {"&Выход", 1033, "", "&Выход"},
        {"Se&nd", 1033, "", "Se&nd"},
        {"Состояние &GPS", 1033, "", "Состояние &GPS"},
    };
    for (const Case& c : cases) {
        QSet<QChar> taken;
        for (QChar ch : QString::fromUtf8(c.taken)) taken.insert(ch);
        EXPECT_EQ(WithAccessKey(QString::fromUtf8(c.caption), taken, AccessKeyScript(c.language)),
                  QString::fromUtf8(c.expected))
            << c.caption << " in " << c.language;
    }
    EXPECT_EQ(AccessKeyScript(1049), QChar::Script_Cyrillic);
    EXPECT_EQ(AccessKeyScript(1033), QChar::Script_Latin);
}

// A caption joined from a submenu's and its item's keeps the item's key only.
TEST(AccessKeys, AJoinedCaptionKeepsItsLastKeyOnly) {
    // Earlier markers are dropped whatever their count, while a doubled && stays as text.
    const char* const cases[][2] = {
        {"&Insert -> &position", "Insert -> &position"},
        {"&Insert -> &UTC date && time", "Insert -> &UTC date && time"},
        {"Set &Preferred ocean -> [584] &West Atlantic (AOR-W)", "Set Preferred ocean -> [584] &West Atlantic (AOR-W)"},
        {"&Login -> Log&out", "Login -> Log&out"},
        {"Insert -> vessel data", "Insert -> vessel data"},
        {"Se&nd", "Se&nd"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithLastAccessKeyOnly(QString::fromUtf8(c[0])), QString::fromUtf8(c[1])) << c[0];
}

}  // namespace
