/*
 * Checks that CountOpenForms counts top-level widgets whose object name matches the given name in
 * any letter case, hidden ones included, while a child widget of that name and a longer name such
 * as "MessageForms" are left out.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "foundation/ui/OpenForms.h"

using namespace tidepost;

namespace {

TEST(OpenForms, CountOpenFormsCountsWindowsByNameIgnoringCase) {
    auto shown = std::make_unique<QWidget>();
    shown->setObjectName("MessageForm");
    shown->show();
    auto hidden = std::make_unique<QWidget>();
    hidden->setObjectName("MessageForm");
    auto other = std::make_unique<QWidget>();
    other->setObjectName("MessageForms");
    auto child = new QWidget(other.get());  // not a window of its own
    child->setObjectName("MessageForm");

    EXPECT_EQ(CountOpenForms("messageform"), 2);
    // Deleting the hidden window takes the count from 2 to 1, so a window counts until it is
    // destroyed, not only while shown.
    hidden.reset();
    EXPECT_EQ(CountOpenForms("MESSAGEFORM"), 1);
    EXPECT_EQ(CountOpenForms("AddressCard"), 0);
}

}  // namespace
