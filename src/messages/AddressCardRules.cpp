/*
 * Key filters and whole-field checks for the address card, kept apart from the window so they can
 * be called directly. The key functions get the typed character plus the field text and selection,
 * and return a CardKeyVerdict: pass, swallow silently, or swallow and show a numbered box. The
 * Is-Acceptable checks apply the same limits to a finished field, and CardEntryRefusal runs them
 * in a fixed order, returning the first failure as log text.
 */
#include "messages/AddressCardRules.h"

#include <utility>

#include "foundation/CodePageText.h"
#include "foundation/ControlCharacters.h"
#include "messages/AddressCodes.h"
#include "messages/AddressEntry.h"
#include "platform/AnsiCodec.h"

namespace tidepost {

namespace {

// Destination type numbers, compared against the `type` argument and AddressEntry::Type.
constexpr int kEmailType = 0;
constexpr int kTelexType = 1;
constexpr int kFaxType = 2;
constexpr int kInmcType = 3;
constexpr int kPstnType = 4;
constexpr int kSacType = 5;
constexpr int kDnidType = 6;
constexpr int kX25Type = 7;
constexpr int kSmsType = 8;

// String ids of the boxes a refused key brings up; they are returned in
// CardKeyVerdict::BoxStringId.
constexpr int kMemberBox = 2586;
constexpr int kDnidLengthBox = 2587;
constexpr int kInmcLengthBox = 2588;
constexpr int kMaxDnidLength = 5;
constexpr int kMaxInmcLength = 12;
constexpr int kMaxMember = 255;

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsBackspace(QChar c) { return c.unicode() == kBackspaceKey; }

bool AllDigits(QStringView text) {
    for (QChar c : text)
        if (!IsDigit(c)) return false;
    return true;
}

// A swallowed key with BoxStringId 0 is dropped without any box.
constexpr CardKeyVerdict kPass{true, 0};
constexpr CardKeyVerdict kSwallow{false, 0};

}  // namespace

CardKeyVerdict NameKey(QChar key) { return key == u';' || key == u'/' ? kSwallow : kPass; }

CardKeyVerdict PrefixKey(QChar key) { return IsDigit(key) || IsBackspace(key) ? kPass : kSwallow; }

CardKeyVerdict MemberKey(const QString& text, int selStart, int selLength, QChar key) {
    if (IsBackspace(key)) return kPass;
    if (!IsDigit(key)) return {false, kMemberBox};
    // The number as it will read with the key in its place: typed in front of the digits or over
    // a selection, the key does not simply go to the end.
    const int start = qBound(0, selStart, int(text.size()));
    // The selection is clamped so that start+length never runs past the text, even for a stale or
    // negative selection.
    const int length = qBound(0, selLength, int(text.size()) - start);
    const QString after = text.left(start) + key + text.mid(start + length);
    // For example, with "25" and the caret at 2, typing '6' gives 256, which is over 255, so box
    // 2586 is shown. Typing '0' in front of "5" gives "05", which reads as 5 and passes.
    const int value = after.toInt();
    return value >= 1 && value <= kMaxMember ? kPass : CardKeyVerdict{false, kMemberBox};
}

CardKeyVerdict NumberKey(int type, const QString& text, int selStart, int selLength, QChar key) {
    // E-mail, telex and special access codes take any character here; the length rules below still
    // apply.
    if (type != kEmailType && type != kTelexType && type != kSacType) {
        // A "+" is allowed only when the caret is at the very start of a fax or PSTN number.
        const bool plusAllowed = (type == kFaxType || type == kPstnType) && selStart == 0;
        const bool passes = plusAllowed ? IsDigit(key) || key == u'+' : IsDigit(key) || IsBackspace(key);
        if (!passes) return kSwallow;
    }
    if (type == kDnidType && text.size() >= kMaxDnidLength && !IsBackspace(key)) return {false, kDnidLengthBox};
    if (type == kInmcType) {
        // selStart is where the typed character will go, so positions 0 and 1 lock the "58".
        switch (selStart) {
        case 0:
        case 1: return kSwallow;  // the "58" every Inmarsat-C mobile number begins with
        case 2:
            if (key < u'0' || key > u'4') return kSwallow;  // the ocean region digit
            break;
        case 3:
            if (key != u'4' && !IsBackspace(key)) return kSwallow;  // a mobile number begins with 4
            break;
        default: break;
        }
        // Only a key that replaces a selection may be typed into a full number.
        if (text.size() >= kMaxInmcLength && selLength == 0 && !IsBackspace(key))
            return {false, kInmcLengthBox};
    }
    return kPass;
}

// Delete at position 0 or 1 would remove a character of the "58".
bool NumberDeleteKeyPasses(int type, int selStart) { return type != kInmcType || selStart > 1; }

bool IsAcceptableCardName(const QString& name) {
    return IsStorableAddressName(name) && !name.contains(u'/') && !HasControlCharacter(name);
}

bool IsAcceptableCardNumber(int type, const QString& number) {
    if (!IsStorableAddressText(number) || HasControlCharacter(number)) return false;
    switch (type) {
    case kInmcType:
    case kDnidType:
    case kX25Type:
    case kSmsType: return AllDigits(number);
    case kFaxType:
    // For example, "+4930" checks "4930" as digits, but "4+930" fails.
    case kPstnType: return AllDigits(number.startsWith(u'+') ? QStringView(number).mid(1) : QStringView(number));
    default: return true;
    }
}

bool IsAcceptableMemberNo(const QString& member) {
    if (member.isEmpty()) return true;
    if (!AllDigits(member)) return false;
    bool ok = false;
    // `ok` also catches a run of digits too long for an int, such as "99999999999", which
    // AllDigits alone would accept.
    const int value = member.toInt(&ok);
    return ok && value >= 1 && value <= kMaxMember;
}

bool IsAcceptablePrefix(const QString& prefix) { return prefix.size() == 2 && AllDigits(prefix); }

QString CardEntryRefusal(const AddressEntry& entry, const AnsiCodec& codec) {
    const QString& name = entry.Name;
    const QString& number = entry.Address;
    const QString& extra = entry.MemberOrPrefix;
    const auto quoted = [](const QString& text) { return "'" + text + "'"; };
    // A member number or prefix of any length is named by its start.
    const auto quotedStart = [](const QString& text) {
        constexpr int kShown = 8;
        // For example, "123456789" is shown as '12345678...'.
        return "'" + text.left(kShown) + (text.size() > kShown ? QStringLiteral("...'") : QStringLiteral("'"));
    };
    // A text of thousands of characters is named by its length alone.
    const auto tooLong = [](const QString& what, const QString& text, int most) {
        return what + " has " + QString::number(text.size()) + " characters, more than " + QString::number(most);
    };

    // The checks run in order and the first one that fails decides the message, so the later
    // wording can take the earlier rules as met.
    if (name.isEmpty()) return QStringLiteral("the name is empty");
    if (name.size() > kMaxCardNameLength) return tooLong(QStringLiteral("the name"), name, kMaxCardNameLength);
    if (!IsAcceptableCardName(name))
        return "the name " + quoted(name) + " holds ';', '/', ':' or a control character";
    if (number.size() > kMaxCardNumberLength)
        return tooLong(QStringLiteral("the address"), number, kMaxCardNumberLength);
    if (!IsAcceptableCardNumber(entry.Type, number)) {
        // This repeats the general checks only to choose between the two messages; it reaches here
        // only when the type-specific digit rule or the general rule failed.
        if (!IsStorableAddressText(number) || HasControlCharacter(number))
            return "the address " + quoted(number) + " holds ':' or a control character";
        return "the address " + quoted(number) + " holds characters this type of number cannot have";
    }
    if (entry.Type == kDnidType) {
        if (!IsAcceptableMemberNo(extra))
            return "the member number " + quotedStart(extra) + " is not a whole number 1..255";
    } else if (IsPrefixedNumberType(entry.Type)) {
        if (!extra.isEmpty() && !IsAcceptablePrefix(extra))
            return "the prefix " + quotedStart(extra) + " is not two digits";
    } else if (!extra.isEmpty()) {
        return "this type of entry has no member number or prefix, but " + quotedStart(extra) +
               " was given";
    }
    // Named by its number: the log, written in the same code page, could not show it either.
    const std::pair<const char*, const QString*> fields[] = {
        {"the name", &name}, {"the address", &number}, {"the member number or prefix", &extra}};
    // Name, address and then member number or prefix: the first field with a character the code
    // page lacks is reported.
    for (const auto& [what, text] : fields) {
        if (const auto lacking = CharacterNotInCodePage(codec, *text))
            return QLatin1String(what) + " holds " + lacking->Code + ", which the code page " + codec.CodePage() +
                   " lacks";
    }
    // An empty string means the entry would be stored as it stands.
    return {};
}

}  // namespace tidepost
