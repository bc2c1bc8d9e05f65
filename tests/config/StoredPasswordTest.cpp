/*
 * Tests how passwords are stored: each byte of the text in the ANSI code page becomes two symbols
 * from a set of sixteen, the digits and K to P. For example "Z" is byte 0x5A and becomes "5K", so
 * K to P take the place of hex A to F. DecodeStoredPassword reverses this and refuses damaged
 * values, and StoredPasswordMatches compares a typed password with a value read from the settings,
 * logging a damaged value without its text.
 */
#include "PasswordsFixture.h"
#include "config/StoredPassword.h"
#include "foundation/UsefullCodePages.h"
#include "platform/AnsiCodec.h"

namespace tidepost::test {
namespace {

// ---- The stored form ----

TEST(StoredPasswordEncoding, KnownValuesAndTheSixteenSymbols) {
    const AnsiCodec codec("windows-1252");
    const struct {
        QString text;
        QString stored;
    } cases[] = {
        {"", ""},
        {"abc", "616263"},
        {"Z", "5K"},
        {QString(QChar(0xE9)), "O9"},  // é
        {"Key1", "4L657931"},
        {QString(QChar(0x20AC)), "80"},  // € is byte 0x80 in windows-1252
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(EncodeStoredPassword(codec, c.text), c.stored);
        EXPECT_EQ(DecodeStoredPassword(codec, c.stored), c.text);
    }
}

TEST(StoredPasswordEncoding, EveryByteRoundTripsInEveryCodePage) {
    for (const char* page : {"windows-1252", "windows-1251", "IBM866"}) {
        const AnsiCodec codec(page);
        QString all;
        // Builds a string with all 256 characters of the code page.
        for (int b = 0; b < 256; ++b) all += codec.CharOf(static_cast<unsigned char>(b));
        const std::optional<QString> stored = EncodeStoredPassword(codec, all);
        ASSERT_TRUE(stored) << page;
        // Two symbols per byte: 2 × 256 = 512.
        EXPECT_EQ(stored->size(), 512);
        for (const QChar ch : *stored) EXPECT_TRUE((ch >= '0' && ch <= '9') || (ch >= 'K' && ch <= 'P')) << page;
        EXPECT_EQ(DecodeStoredPassword(codec, *stored), all) << page;
    }
}

TEST(StoredPasswordEncoding, WhatTheEncoderCannotWrite) {
    const AnsiCodec codec("windows-1252");
    // Not in the code page: could never be typed back.
    EXPECT_FALSE(EncodeStoredPassword(codec, QString(QChar(0x0416))));
    // Damaged stored values.
    for (const char* stored : {"6", "616", "6A", "6a", "Q0", "6 ", "4L65793"}) EXPECT_FALSE(DecodeStoredPassword(codec, stored)) << stored;
}

// ---- In the settings store ----

using Passwords = StoredPasswords;

TEST_F(Passwords, ValuesStoredByEarlierRunsMatchInEitherLanguage) {
    const struct {
        const char* stored;  // as an earlier run wrote it
        QString password;
    } cases[] = {
        {"MPO0P0OOOLPM", "Пароль"},  // a Russian run: windows-1251
        {"436166O9", "Café"},        // an English run: windows-1252
        {"4L657931", "Key1"},
    };
    for (const int language : {1033, 1049}) {
        f.Strings.CurrentLanguageId = language;
        // The code page is chosen from the language id set just above, so the two lines must stay
        // in this order.
        ChooseAnsiCodePage(f);
        for (const auto& k : cases) {
            Store(kTransmitPasswordKey, k.stored);
            // The same stored values match under either language's code page.
            EXPECT_TRUE(StoredPasswordMatches(f, kTransmitPasswordKey, k.password)) << language << " " << k.stored;
            // A password with "x" appended must fail, so a match is never just a prefix.
            EXPECT_FALSE(StoredPasswordMatches(f, kTransmitPasswordKey, k.password + "x")) << language;
        }
    }
}

TEST_F(Passwords, DamagedStoredValueIsLoggedWithoutItself) {
    // Damaged because Z is outside the sixteen symbols.
    Store(kConfigPasswordKey, "4L65793Z");
    EXPECT_FALSE(StoredPasswordMatches(f, kConfigPasswordKey, "Key1"));
    EXPECT_FALSE(StoredPasswordMatches(f, kConfigPasswordKey, ""));
    const QByteArray log = Data("ErrorLog.txt");
    // One log entry per failed check, naming the key but never the stored value.
    EXPECT_EQ(log.count("Config Password"), 2);
    EXPECT_FALSE(log.contains("4L65793Z"));
}

}  // namespace
}  // namespace tidepost::test
