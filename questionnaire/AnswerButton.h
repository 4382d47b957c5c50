// An answer of the questionnaire: a radio button whose text wraps onto
// further lines instead of being cut at the button's right edge.
#pragma once

#include <QRadioButton>

class TAnswerButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Every line of the text answers a click, not only the first.
    bool hitButton(const QPoint& pos) const override;

private:
    QRect textRoom(const QRect& button) const;
};
