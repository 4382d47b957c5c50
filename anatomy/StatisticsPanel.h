// The side panel of the viewer: the statistics table of the 24 measuring
// points (a text and a colour box each, two per meridian row) on top, and the
// legend of the organ states in its bottom part.
#pragma once

#include <QWidget>
#include <array>

class QLabel;

inline constexpr int StatisticsPanelWidth = 265;
inline constexpr int StatisticsBoxCount = 24;

class StatisticsPanel : public QWidget {
public:
    explicit StatisticsPanel(QWidget* parent);

    // Box n is 1 to 24: row (n + 1) / 2, left when n is odd.
    void SetText(int n, const QString& text);
    void SetColor(int n, const QColor& color);
    // Header, row names (MeridianOrder) and legend captions.
    void SetCaptions(const QString& meridian, const QString& left, const QString& right,
                     const std::array<QString, 12>& rows, const std::array<QString, 7>& legend);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* legendPanel_;
    QLabel* headerMeridian_;
    QLabel* headerLeft_;
    QLabel* headerRight_;
    std::array<QLabel*, 12> rowNames_{};
    std::array<QLabel*, StatisticsBoxCount> texts_{};
    std::array<QWidget*, StatisticsBoxCount> colors_{};
    std::array<QLabel*, 7> legend_{};
};

// Paints a small box in one colour.
void PaintBox(QWidget* box, const QColor& color);
