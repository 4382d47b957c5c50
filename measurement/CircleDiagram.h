// The circle diagram of a test: for each side a disc of rings (below the
// corridor, in the corridor under and over the mean, above the corridor),
// twelve spokes, the profile of the side's twelve values and the meridian
// labels. The layout is a pure function of the values and the size.
#pragma once

#include "MeanCorridor.h"

#include <QColor>
#include <QLine>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <functional>

struct CircleDiagramLayout {
    struct Disc {
        QRect rect;
        QColor color;
    };
    QList<Disc> discs;     // in drawing order; later discs cover earlier ones
    QList<QLine> spokes;   // 12 of the left circle, then 12 of the right
    QPolygon profiles[2];  // left, right; 12 corners in storage order
    QPoint labels[24];     // top-left corner of each label, in TTestValues order
    int scale[2] = {0, 0}; // m of each side: its largest value (at least 0) plus 5
};

// Design frame 691 x 390, scaled to `size`; every coordinate truncated last.
CircleDiagramLayout LayoutCircleDiagram(const TTestValues& values, const MeanCorridor& mc, QSize size);

// Draws the layout with the labels (24 texts in TTestValues order).
void PaintCircleDiagram(QPainter& p, const CircleDiagramLayout& layout, const QStringList& labels);

// A plain surface whose painting is handed to a function.
class TPaintBox : public QWidget {
public:
    explicit TPaintBox(QWidget* parent = nullptr) : QWidget(parent) {}
    std::function<void(QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};
