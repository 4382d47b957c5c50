// The OpenGL view of the viewer window: fixed-function lighting in a
// compatibility context, a frame only when something on it changes (a drag,
// a zoom, a resize, new values, an expose), and a frame at each tick of the
// display's refresh while the user has the model turning.
#pragma once

#include <QOpenGLWidget>
#include <QTimer>

class TDisplayForm;
class QSurfaceFormat;

// The context the viewer draws in: vertex arrays and fixed-function lighting
// need a compatibility profile.
QSurfaceFormat ViewerSurfaceFormat();

class DisplayView : public QOpenGLWidget {
public:
    explicit DisplayView(TDisplayForm* form);

    // Frames follow one another while the window is shown and the model
    // turns; a model standing still is drawn once.
    void StartFrames();
    void StopFrames();
    bool Dragging() const { return dragging_; }

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Whether the window is on screen, so that what is drawn is seen.
    bool ShownOnScreen() const;

    TDisplayForm* form_;
    QTimer frames_;
    int lastMouseX_ = 0;
    bool dragging_ = false;
};
