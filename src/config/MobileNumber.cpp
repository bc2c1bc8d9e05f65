/*
 * Validates mobile numbers as nine digits starting with 4, and filters keys so that a box can only
 * be typed toward that form.
 */
#include "config/MobileNumber.h"

namespace tidepost {

bool IsValidMobileNumber(const QString& text) {
    if (text.size() != 9 || text.front() != QLatin1Char('4')) return false;
    for (const QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    return true;
}

bool MobileNumberKeyPasses(const QString& current, int key, const QString& keyText) {
    if (key == Qt::Key_Backspace) return true;
    // Only the first character is limited to 4.
    if (current.isEmpty()) return keyText == QLatin1String("4");
    return keyText.size() == 1 && keyText.front() >= QLatin1Char('0') && keyText.front() <= QLatin1Char('9');
}

}  // namespace tidepost
