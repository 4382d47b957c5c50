// A shape that answers mouse presses: the point-colour cells and the palette
// slots of the colour page.
#pragma once

#include "Shape.h"

#include <functional>

class TClickShape : public TShape {
public:
    explicit TClickShape(QWidget* parent = nullptr);

    std::function<void(Qt::MouseButton)> OnMouseDown;
    std::function<void(Qt::MouseButton)> OnMouseUp;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
