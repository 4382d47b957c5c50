#include "DisplayView.h"

#include "DisplayForm.h"
#include "GlSceneSink.h"
#include "ViewerLibrary.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QScreen>
#include <QSurfaceFormat>
#include <QWindow>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

QSurfaceFormat ViewerSurfaceFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    // No multisampling: every frame would be drawn four times over and
    // resolved, and the first frame of a new window waits for it.
    format.setDepthBufferSize(24);
    return format;
}

DisplayView::DisplayView(TDisplayForm* form) : QOpenGLWidget(form), form_(form) {
    setObjectName(QStringLiteral("DisplayView"));
    setFormat(ViewerSurfaceFormat());
    setFocusPolicy(Qt::NoFocus);
    frames_.setTimerType(Qt::PreciseTimer);
    connect(&frames_, &QTimer::timeout, this, [this] {
        // A paused turn changes nothing on screen: no frame until something does.
        if (ViewerLibrary().RotationStep == 0) {
            frames_.stop();
            return;
        }
        update();
    });
}

void DisplayView::StartFrames() {
    update();
    if (ViewerLibrary().RotationStep == 0)
        return;
    // One frame per refresh of the display while the model turns, never a
    // busy loop.
    const qreal rate = screen() ? screen()->refreshRate() : 60;
    frames_.start(std::max(1, static_cast<int>(1000 / std::clamp<qreal>(rate, 1, 240))));
}

void DisplayView::StopFrames() {
    frames_.stop();
}

bool DisplayView::ShownOnScreen() const {
    const QWindow* shown = window()->windowHandle();
    return shown && shown->isExposed();
}

void DisplayView::initializeGL() {
    if (!context() || !context()->isValid())
        return;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glColor3f(1, 1, 1);
}

void DisplayView::paintGL() {
    if (!context() || !context()->isValid())
        return;
    const qreal ratio = devicePixelRatioF();
    const int w = std::max(1, static_cast<int>(width() * ratio));
    const int h = std::max(1, static_cast<int>(height() * ratio));
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(40, static_cast<double>(w) / h, 3, 13);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(form_->ModelView().constData());

    const QColor clear = form_->ClearColor();
    // A frame drawn while the window is being shown never reaches the
    // screen: the window's first exposure draws the view again, by then with
    // what the host set right after showing it. Until then a clear view is
    // enough, and the window is on screen sooner.
    if (!ShownOnScreen()) {
        glClearColor(clear.redF(), clear.greenF(), clear.blueF(), 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        update();
        return;
    }
    // The frame stays opaque: the window composes the view with its alpha,
    // which would darken the translucent torso and show through a black
    // background.
    glClearColor(clear.redF(), clear.greenF(), clear.blueF(), 1);
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

    ViewerLibraryState& library = ViewerLibrary();
    GlSceneSink sink(form_->NamedMeshes(), form_->SpineMeshes());
    DrawBodyScene(sink, form_->Scene(), library.RotationAngle);

    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    library.RotationAngle += library.RotationStep;
    if (library.RotationAngle >= 360)
        library.RotationAngle = 0;
}

void DisplayView::resizeEvent(QResizeEvent* event) {
    QOpenGLWidget::resizeEvent(event);
    form_->ResetModelView();
    update();
}

void DisplayView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    lastMouseX_ = static_cast<int>(event->position().x());
    dragging_ = true;
}

void DisplayView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_)
        return;
    const int x = static_cast<int>(event->position().x());
    form_->RotateModelView(static_cast<float>(lastMouseX_ - x), 1, 0, 1);
    lastMouseX_ = x;
    update();
}

void DisplayView::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}
