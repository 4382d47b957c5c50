// A label that answers clicks and double clicks: the schedule's images and row captions.
#pragma once

#include <QLabel>
#include <functional>

class TScheduleLabel : public QLabel {
public:
    using QLabel::QLabel;

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The release that ends a double click is no click of its own.
    bool afterDoubleClick_ = false;
};
