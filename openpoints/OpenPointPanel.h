// The open-points panel: the date, the 24-hour dial with its period and
// meridian labels, the method and point lists, the side buttons and the body
// pictures with the marker.
#pragma once

#include "Navigation.h"
#include "RadioGroup.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <array>
#include <functional>

class QDateEdit;
class QRadioButton;
class QTimer;
class TShape;

// A picture drawn at run time on a canvas of its own size; the mouse-down
// handler (any button) gets the position in the canvas.
class TDialCanvas : public QWidget {
public:
    explicit TDialCanvas(QWidget* parent = nullptr);
    QImage Canvas;
    std::function<void(int x, int y)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// A label whose mouse-down handler gets the label.
class TDialLabel : public QLabel {
public:
    explicit TDialLabel(QWidget* parent = nullptr);
    std::function<void(QObject*)> OnMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class TOpenPointPanel : public QFrame {
public:
    static constexpr PanelButton Button = PanelButton::OpenPoint;

    explicit TOpenPointPanel(QWidget* parent = nullptr);

    // Handlers of the panel's controls.
    void PointGroupClick(QObject* Sender = nullptr);
    // The blink of the marker on the point found.
    void OpenPointTimerTimer(QObject* Sender = nullptr);

    QTimer* OpenPointTimer;

    QFrame* Bevel45;
    QDateEdit* PointDate;
    TDialCanvas* Image5;
    // The stem and branch of the day and double hour the list belongs to.
    QLabel* CycleLabel;
    // Label2 ... Label33 by their number (entries 0 and 1 are unused).
    std::array<TDialLabel*, 34> Labels{};
    QLabel* MethodLabel;
    TRadioGroup* MethodGroup;
    QLabel* PointLabel;
    TRadioGroup* PointGroup;
    QRadioButton* left;
    QRadioButton* right;
    QFrame* ImagesPanel;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Image3;
    QLabel* Image4;
    TShape* my_shape;
    QLabel* OpenPointFoto;

    // Image1 ... Image4 by number (1..4).
    QLabel* BodyImage(int picture) const;
    // Sets the height of the pictures panel and the pictures from the panel's height.
    void AnchorPictures();
    // Places the dial's captions and stacks the captions and lists under the
    // frame by the sizes their texts need in the current font.
    void LayOutColumn();
    // The captions of the chosen double hour in a colour that reads on its sector.
    void ShowChosenPeriod(int period);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// The method names in the current language, and the column laid out anew
// for the lengths of its captions.
void ApplyOpenPointCaptions(TOpenPointPanel* panel);
