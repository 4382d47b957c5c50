// A filled shape (rectangle or ellipse) with a brush colour, used for the
// markers and colour slots of the panels.
#pragma once

#include <QColor>
#include <QWidget>

class TShape : public QWidget {
public:
    enum class Kind { Rectangle, Ellipse };
    explicit TShape(QWidget* parent = nullptr);

    Kind ShapeKind = Kind::Rectangle;
    // The outline; a ring is drawn with Filled false and a wide pen, and
    // no outline at all with a pen width of 0 or less.
    int PenWidth = 1;
    QColor PenColor = Qt::black;
    bool Filled = true;
    void SetBrushColor(const QColor& color);
    QColor BrushColor() const { return brush_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brush_ = Qt::white;
};
