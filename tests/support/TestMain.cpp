// GoogleTest's main with a Qt application, so widgets and the SQL driver work.
#include "Application.h"

#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no window system.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return RUN_ALL_TESTS();
    TApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
