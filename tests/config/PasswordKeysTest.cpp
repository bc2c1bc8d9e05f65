/*
 * Tests which keys the transmit password fields drop, decided from the key code and the text the
 * key types.
 */
#include <gtest/gtest.h>

#include "config/PasswordKeys.h"

namespace tidepost::test {
namespace {

// Control characters 1 and 15 are dropped and 16 is kept; editing and navigation keys, plain
// letters and keys with no text all pass.
TEST(PasswordKeys, WhichKeysTheTransmitFieldsDrop) {
    const struct {
        int key;
        QString text;
        bool dropped;
    } cases[] = {
        {Qt::Key_A, QString(QChar(1)), true},        {Qt::Key_O, QString(QChar(15)), true},
        {Qt::Key_P, QString(QChar(16)), false},      {Qt::Key_Backspace, QString(QChar(8)), false},
        {Qt::Key_Tab, QString(QChar(9)), false},     {Qt::Key_Return, QString(QChar(13)), false},
        {Qt::Key_Enter, QString(QChar(13)), false},  {Qt::Key_A, "a", false},
        {Qt::Key_Escape, QString(QChar(27)), false}, {Qt::Key_Left, "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsDiscardedPasswordKey(c.key, c.text), c.dropped) << c.key;
}

}  // namespace
}  // namespace tidepost::test
