// A picture label whose pixmap is drawn the first time the label shows. The
// program draws its body and hand pictures itself; drawing every one of them
// while the windows were built cost tens of milliseconds of each start-up,
// and a session shows few of them.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <functional>

class TLazyPicture : public QLabel {
public:
    using Drawing = std::function<QPixmap()>;
    TLazyPicture(Drawing draw, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Drawing draw_;
};
