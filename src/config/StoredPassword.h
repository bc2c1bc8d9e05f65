#pragma once
#include <QString>
#include <optional>

#include "foundation/SettingKeys.h"

namespace tidepost {

class AnsiCodec;
struct Foundation;

// The keys of section "Config" that hold the two passwords, encoded.
inline constexpr const char* kConfigPasswordKey = kConfigPassword.Key;
inline constexpr const char* kTransmitPasswordKey = kTransmitPassword.Key;

// A password as it is stored: each character's byte in the ANSI code page as two symbols, the
// high half first, 0-9 as "0"-"9" and 10-15 as "K"-"P". "" for the empty password; none when a
// character has no byte in the code page (it could not be read back).
std::optional<QString> EncodeStoredPassword(const AnsiCodec& codec, const QString& text);
// The password back from its stored form; none for a text the encoder cannot have written (odd
// length, a symbol outside the sixteen).
std::optional<QString> DecodeStoredPassword(const AnsiCodec& codec, const QString& stored);

// Whether `typed` is the password stored under `key` (exact, case-sensitive); nothing stored
// matches only "". The stored bytes are read in each code page a run of any interface language
// may have stored them in (CodePagesOfStoredValues), so a password keeps matching after the
// language changes. A damaged stored value matches nothing and leaves one ErrorLog line, without
// the value.
bool StoredPasswordMatches(Foundation& f, const char* key, const QString& typed);

enum class PasswordChange {
    Accepted,          // the new password is stored
    Refused,           // the old one is wrong or the confirmation differs
    UnknownCharacter,  // the new one holds a character the code page lacks: it could not be read back
    NotStored,         // accepted, but the settings store could not be written: the old one stands
};

// A change of the password under `key`: accepted when `old` is the stored password and `newText`
// equals `confirm` and can be encoded; then the new one is stored (empty: the guard is lifted).
// Whether the new one can be encoded is told only to whoever knows the old one.
PasswordChange ChangeStoredPassword(Foundation& f, const char* key, const QString& old, const QString& newText,
                                    const QString& confirm);

}  // namespace tidepost
