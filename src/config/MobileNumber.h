#pragma once
#include <QString>

namespace tidepost {

// An Inmarsat mobile number: exactly nine digits, the first of them 4 (400000000 to 499999999).
bool IsValidMobileNumber(const QString& text);

// Whether a key typed into the number box with `current` in it may pass: Backspace always; into
// an empty box only "4"; after that digits only.
bool MobileNumberKeyPasses(const QString& current, int key, const QString& keyText);

}  // namespace tidepost
