#include "tests/support/PrivateDataHome.h"

#include <QApplication>
#include <gtest/gtest.h>

// GUI tests run without a display unless the caller chose a platform.
int main(int argc, char** argv)
{
    const test::PrivateDataHome dataHome;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
