// The bar charts of the analysis frame: one series of bars, each with its
// own value, label and colour, rising from an origin (the mean) or from 0,
// upright or lying, flat or with depth, with the values marked on the bars.
// The title is the chart's "title" property, so the language sets it.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

struct TBarSeries {
    struct Bar {
        double value;
        QString label;
        QColor color;
    };
    QString name;
    QList<Bar> bars;
    bool useOrigin = false;
    double origin = 0;
    bool marks = true;

    void Clear() { bars.clear(); }
    void Add(double value, const QString& label, const QColor& color) { bars.append({value, label, color}); }
};

class TAnalysisChart : public QWidget {
public:
    TAnalysisChart(QWidget* parent, const char* name, const char* seriesName, const QString& title);

    TBarSeries Series;
    bool Horizontal = false;
    bool View3D = false;
    QColor Color = Qt::white;

    QString Title() const;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* event) override;
};
