// Frames of the anatomy viewer's man at its window size (709 x 455), drawn
// by whatever OpenGL the display offers (Mesa's software renderer under
// Xvfb). Run with TAVIK_PROGRAM_DIR set to the build folder; items per
// second are frames per second.
#include "AnatomyInterface.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <dlfcn.h>

namespace {

void ManFrames(benchmark::State& state) {
    void* library = dlopen(TAVIK_BUILD_DIR "/anatomy.so", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        state.SkipWithError("the viewer library is not built");
        return;
    }
    const auto show = reinterpret_cast<AnatomyShowMainFormFn>(dlsym(library, "ShowMainForm"));
    show(BodyMan);
    QWidget* view = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QLatin1String(AnatomyWindowCaption))
            view = w->findChild<QWidget*>(QStringLiteral("DisplayView"));
    if (!view) {
        state.SkipWithError("no viewer window");
        return;
    }
    // Grabbing renders one frame of the scene and reads it back.
    for (auto _ : state)
        benchmark::DoNotOptimize(view->grab());
    state.SetItemsProcessed(state.iterations());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QLatin1String(AnatomyWindowCaption))
            delete w;
    dlclose(library);
}
BENCHMARK(ManFrames)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
