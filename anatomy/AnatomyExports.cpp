// The sixteen exported functions of the viewer library. Each one catches
// whatever it might throw: nothing but plain values crosses the boundary.
#include "AnatomyInterface.h"
#include "DisplayForm.h"
#include "ViewerLibrary.h"

#include <QApplication>

#include <cstring>

#define ANATOMY_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Statistics texts are short; a longer one is cut rather than read without end.
constexpr std::size_t MaxStatisticsText = 256;
constexpr std::size_t MaxPathText = 4096;

template <typename F> void Guarded(F&& f) {
    try {
        f();
    } catch (...) {
    }
}

// A window is drawn only when what it shows changes, so each export that
// acts on one draws it again.
template <typename F> void OnViewer(std::int32_t window, F&& f) {
    Guarded([&] {
        if (TDisplayForm* form = FindViewer(window)) {
            f(*form);
            form->Redraw();
        }
    });
}

// The exports without a window act on the newest viewer, whose context the
// host's thread last made current.
template <typename F> void OnNewest(F&& f) {
    Guarded([&] {
        if (TDisplayForm* form = NewestViewer()) {
            f(*form);
            form->Redraw();
        }
    });
}

} // namespace

ANATOMY_EXPORT std::int32_t ShowMainForm(std::int32_t bodyModel) {
    std::int32_t id = 0;
    Guarded([&] {
        // Windows need the host's application object.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        auto* form = new TDisplayForm;
        form->Scene().OrganStates[OrganBodyModelSlot] = bodyModel;
        form->ShowCentred();
        form->ReportLoadErrors();
        id = form->Id();
    });
    return id;
}

ANATOMY_EXPORT void ChangeOrgan(std::int32_t window, std::int32_t organ) {
    OnViewer(window, [&](TDisplayForm& f) {
        if (organ >= 1 && organ <= OrganCount)
            f.Scene().OrganFlags[static_cast<std::size_t>(organ)] =
                !f.Scene().OrganFlags[static_cast<std::size_t>(organ)];
    });
}

ANATOMY_EXPORT void ChangeSpine(std::int32_t window, std::int32_t vertebra) {
    OnViewer(window, [&](TDisplayForm& f) {
        if (vertebra >= 1 && vertebra <= VertebraCount)
            f.Scene().SpineFlags[static_cast<std::size_t>(vertebra)] = true;
    });
}

ANATOMY_EXPORT void ZoomIn() {
    OnNewest([](TDisplayForm& f) { f.ScaleModelView(1.1f); });
}

ANATOMY_EXPORT void ZoomOut() {
    OnNewest([](TDisplayForm& f) { f.ScaleModelView(0.9f); });
}

ANATOMY_EXPORT void Right() {
    OnNewest([](TDisplayForm& f) { f.TranslateModelView(0.05f, 0); });
}

ANATOMY_EXPORT void Left() {
    OnNewest([](TDisplayForm& f) { f.TranslateModelView(-0.05f, 0); });
}

ANATOMY_EXPORT void Up() {
    OnNewest([](TDisplayForm& f) { f.TranslateModelView(0, 0.05f); });
}

ANATOMY_EXPORT void Down() {
    OnNewest([](TDisplayForm& f) { f.TranslateModelView(0, -0.05f); });
}

ANATOMY_EXPORT void SetColor(std::int32_t window, std::int32_t state, std::int32_t organ) {
    OnViewer(window, [&](TDisplayForm& f) {
        if (organ >= 1 && organ <= OrganSlotCount)
            f.Scene().OrganStates[static_cast<std::size_t>(organ)] = state;
    });
}

ANATOMY_EXPORT void SetTip(std::int32_t window, std::int32_t bodyModel) {
    OnViewer(window, [&](TDisplayForm& f) { f.Scene().OrganStates[OrganBodyModelSlot] = bodyModel; });
}

ANATOMY_EXPORT void SetBGWhite() {
    OnNewest([](TDisplayForm& f) { f.SetClearColor(QColor::fromRgbF(1, 1, 1, 1)); });
}

ANATOMY_EXPORT void SetBGBlack() {
    OnNewest([](TDisplayForm& f) { f.SetClearColor(QColor::fromRgbF(0, 0, 0, 0)); });
}

ANATOMY_EXPORT void SetStatisticsLine(std::int32_t window, const char* text) {
    if (!text)
        return;
    OnViewer(window, [&](TDisplayForm& f) {
        f.SetNextStatisticsLine(
            QString::fromUtf8(text, static_cast<qsizetype>(::strnlen(text, MaxStatisticsText))));
    });
}

ANATOMY_EXPORT void SetStatisticsColor(std::int32_t window, std::int32_t red, std::int32_t green,
                                       std::int32_t blue) {
    OnViewer(window, [&](TDisplayForm& f) { f.SetNextStatisticsColor(red, green, blue); });
}

ANATOMY_EXPORT void SetLanguageFile(const char* path) {
    Guarded([&] {
        ViewerLibrary().LanguageFile = path ? std::string(path, strnlen(path, MaxPathText)) : std::string();
        // A language chosen while a window is open reaches it too.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = dynamic_cast<TDisplayForm*>(w))
                form->ApplyCaptions();
    });
}
