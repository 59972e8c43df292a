// GoogleTest inside the Qt application the platform needs.
#include <plmr_testing/kernel.h>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return plmr::testing::runWithApplication(argc, argv, [] { return RUN_ALL_TESTS(); });
}
