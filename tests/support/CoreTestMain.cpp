#include <QCoreApplication>
#include <gtest/gtest.h>

#include "platform/ChildLauncher.h"

// The main of the programs that test code linked without widgets: a QCoreApplication, so they run
// with no display platform at all.
int main(int argc, char** argv) {
    // As the program does, so the children the tests start take the same road.
    tidepost::StartChildLauncher();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("tidepost");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
