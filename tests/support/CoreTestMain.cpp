#include <QCoreApplication>
#include <gtest/gtest.h>

// The main of the programs that test code linked without widgets: a QCoreApplication, so they run
// with no display platform at all.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("tidepost");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
