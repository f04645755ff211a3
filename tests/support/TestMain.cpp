/*
 * The PrivateDataHome object lives for the whole test run.
 */
#include "tests/support/PrivateDataHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const test::PrivateDataHome dataHome;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
