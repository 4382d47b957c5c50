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
    // The embedded browser's engine: without its sandbox (the tests run as
    // root) and without any network of its own (updates, safe browsing).
    // Every address but the loopback goes to a proxy that is not there, so a
    // page of a real server is never looked up or fetched.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu --disable-background-networking "
                                              "--disable-component-update --proxy-server=127.0.0.1:9");
    TApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
