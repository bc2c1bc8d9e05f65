/*
 * Turns any text into a GoogleTest case name in a single left-to-right pass. A text made of name
 * characters only comes back as it is. Otherwise name characters are kept, other characters are
 * dropped but mark a word start, and line-end controls and word-leading minus signs are spelled
 * out.
 */
#include "support/ParamNames.h"

#include <cctype>

namespace tidepost::test {

namespace {
bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
}  // namespace

std::string CaseName(std::string_view text) {
    if (text.empty()) return "Empty";
    bool valid = true;
    for (char c : text) valid = valid && IsNameCharacter(c);
    if (valid) return std::string(text);

    std::string name;
    bool wordStart = false;   // a separator came since the last character written
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n' || c == '\t') {
            name += c == '\r' ? "Cr" : c == '\n' ? "Lf" : "Tab";
            wordStart = false;
        } else if (c == '-' && i + 1 < text.size() && IsDigit(text[i + 1]) && (name.empty() || wordStart)) {
            name += "Minus";
            wordStart = false;
        } else if (!IsNameCharacter(c)) {
            wordStart = true;
        } else {
            if (wordStart && !name.empty()) {
                // Two digits split by a separator keep a '_' between them, so "6.5" becomes "6_5"
                // rather than "65".
                if (IsDigit(c) && IsDigit(name.back())) name += '_';
            }
            name += wordStart && !name.empty() ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            wordStart = false;
        }
    }
    // A text of separators only, such as " ", writes nothing and is therefore named Empty as well.
    return name.empty() ? "Empty" : name;
}

}  // namespace tidepost::test
