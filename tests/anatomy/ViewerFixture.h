// What the viewer's tests share: the library loaded from the build folder,
// its windows found as the program finds them, and frames grabbed from them.
#pragma once

#include "AnatomyInterface.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

// The viewer library of the build, loaded with dlopen and closed again.
class ViewerLibraryHandle {
public:
    ViewerLibraryHandle();
    ~ViewerLibraryHandle();
    bool Loaded() const { return handle_ != nullptr; }
    template <typename Fn> Fn Get(const char* name) const { return reinterpret_cast<Fn>(Symbol(name)); }
    // Destroys the library's windows, then unloads it.
    void Unload();

private:
    void* Symbol(const char* name) const;
    void* handle_ = nullptr;
};

QString ViewerLibraryFile();
// Whether the library is mapped into the process.
bool ViewerLibraryMapped();

// Top-level windows of class TDisplayForm with the caption "3D".
QList<QWidget*> ViewerWindows();
// Waits until the window's view has drawn a few frames; the grabbed frame.
QImage GrabFrame(QWidget* window, int frames = 3);
// The window's view left of the statistics panel as the screen (the X
// server) shows it, the window raised first: the screen is shared with other
// tests' windows.
QImage ViewOnScreen(QWidget* window);
// The number of pixels of `image` for which `match` holds.
int CountPixels(const QImage& image, const std::function<bool(QRgb)>& match);
bool Reddish(QRgb c);
