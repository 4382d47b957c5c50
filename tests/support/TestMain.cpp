// GoogleTest's main with a Qt application, so widgets and the SQL driver work.
#include "Application.h"

#include <cstring>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

namespace {

// Mesa's GL driver keeps caches referenced from its own globals and is
// unloaded when the display closes, before the leak check at exit; the
// checker would then take those caches for leaks. Keeping the driver that
// the tests loaded until the process ends leaves its references in place.
void KeepGraphicsDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            const size_t length = name ? std::strlen(name) : 0;
            if (length > 7 && std::strcmp(name + length - 7, "_dri.so") == 0)
                dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// After every case: a case may close the last window that used GL.
class GraphicsDriverKeeper : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { KeepGraphicsDriverLoaded(); }
};

} // namespace
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no window system, nor the browser's GL set-up,
    // whose driver the leak check would see at exit. (InitGoogleTest takes
    // its flags out of argv, so the flag is asked of it.)
    if (GTEST_FLAG_GET(list_tests))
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
#if defined(__SANITIZE_ADDRESS__)
    testing::UnitTest::GetInstance()->listeners().Append(new GraphicsDriverKeeper);
#endif
    return RUN_ALL_TESTS();
}
