/*
 * Checks and stores the remote password, which the settings hold in hex-complement form and decode
 * for reading. A change passes four checks in order: the old password against the stored one, the
 * confirmation, the characters of the new password, and its length. Only then is it encoded and
 * written, and each outcome has its own box text.
 */
#include "remote/RemotePassword.h"

#include "foundation/CodePageText.h"
#include "foundation/ControlCharacters.h"
#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "foundation/SettingKeys.h"
#include "foundation/UsefullCodePages.h"

namespace tidepost {

namespace {

bool HasUnstorableCharacter(const Foundation& f, const QString& text) {
    if (HasControlCharacter(text)) return true;
    // A returned value means the codec has no byte for some character of the text.
    return CharacterNotInCodePage(f.Os.Codec, text).has_value();
}

// Whether the typed text is the stored password, its bytes read in any code page a run of either
// interface language may have stored them in: a change of language must not lock the operator out.
bool IsStoredRemotePassword(Foundation& f, const QString& typed) {
    // The stored value is still encoded: each code page decodes it, and any one match is enough.
    const QString stored = ReadSetting(f, kRemotePassword);
    for (const AnsiCodec& page : CodePagesOfStoredValues(f))
        if (DecodeHexComplement(page, stored) == typed) return true;
    return false;
}

}  // namespace

QString StoredRemotePassword(Foundation& f) {
    return DecodeHexComplement(f, ReadSetting(f, kRemotePassword));
}

RemotePasswordChange ChangeRemotePassword(Foundation& f, const QString& oldPassword, const QString& newPassword,
                                          const QString& confirmation) {
    // Checked first, so a wrong old password is reported as Refused even when the new one is also
    // bad.
    if (!IsStoredRemotePassword(f, oldPassword) || newPassword != confirmation) return RemotePasswordChange::Refused;
    if (HasUnstorableCharacter(f, newPassword)) return RemotePasswordChange::UnknownCharacter;
    // The empty password passes, which switches remote configuration off. Seven characters give
    // TooShort and eight are accepted.
    if (!newPassword.isEmpty() && newPassword.size() < kMinRemotePasswordLength) return RemotePasswordChange::TooShort;
    if (!StoreSetting(f, kRemotePassword, EncodeHexComplement(f, newPassword)))
        return RemotePasswordChange::NotStored;
    return RemotePasswordChange::Accepted;
}

QString RemotePasswordChangeText(const Foundation& f, RemotePasswordChange outcome) {
    switch (outcome) {
    case RemotePasswordChange::Accepted: return MlText(f, 2764, "New Remote Password Registered OK!");
    case RemotePasswordChange::Refused: return MlText(f, 2765, "Remote Password Failure!");
    case RemotePasswordChange::UnknownCharacter:
        return MlText(f, 3580,
                      "The new remote password holds a control character or a character that this PC's code page "
                      "cannot store. The password was not changed.");
    case RemotePasswordChange::TooShort:
        return MlText(f, 3581,
                      "The new remote password is too short: use at least 8 characters, or leave it empty to turn "
                      "remote configuration off. The password was not changed.");
    case RemotePasswordChange::NotStored: return {};
    }
    return {};
}

bool RemotePasswordKeyMovesOn(QChar typed) {
    const char16_t code = typed.unicode();
    // Tab (9) and Return (13) move the focus on. Backspace (8), NUL (0) and codes from 16 up stay
    // in the field.
    return code >= 1 && code <= 15 && code != 8;
}

}  // namespace tidepost
