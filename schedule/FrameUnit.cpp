/*
 * TPlanFrame is one schedule row: a time label, a boxed clickable caption, a close image and a
 * hidden label holding the client code. Clicks and double clicks on the caption go to the
 * planning-panel handlers, and so do clicks on the close image, each passing the row itself.
 * resizeEvent lays the parts out again whenever fitRows changes the row's width.
 */
#include "FrameUnit.h"

#include "ControlClass.h"
#include "DaySchedule.h"
#include "ScheduleLabel.h"

#include <QStyle>

namespace {

// Every row has a name of its own, counted over the whole run.
int rowNumber = 0;

} // namespace

TPlanFrame::TPlanFrame(QWidget* parent) : QFrame(parent) {
    // The counter is never reset, so names run PlanFrame0, PlanFrame1 and so on, even after rows
    // are deleted.
    setObjectName(QStringLiteral("PlanFrame%1").arg(rowNumber++));
    SetControlClass(this, "TPlanFrame");
    SetComponentOwner(this);
    resize(314, 21);
    Time = MakeControl<QLabel>(this, "Time", "TsLabel");
    Time->setTextFormat(Qt::PlainText);
    Time->setGeometry(0, 0, 113, 20);
    Bevel1 = MakeControl<QFrame>(this, "Bevel1", "TBevel");
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setGeometry(112, 0, 205, 21);
    ClientName = MakeControl<TScheduleLabel>(this, "ClientName", "TsWebLabel");
    ClientName->setTextFormat(Qt::PlainText);
    ClientName->setGeometry(114, 1, 181, 18);
    ClientName->setCursor(Qt::PointingHandCursor);
    Close = MakeControl<TScheduleLabel>(this, "Close", "TImage");
    Close->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(13, 13));
    Close->setGeometry(299, 4, 13, 13);
    Close->setCursor(Qt::PointingHandCursor);
    // Hidden, it carries the client code that the handlers read back.
    IdLabel = MakeControl<QLabel>(this, "IdLabel", "TsLabel");
    IdLabel->hide();
    ClientName->OnClick = [this] { ClientNameClick(ClientName); };
    ClientName->OnDblClick = [this] { ClientNameDblClick(ClientName); };
    Close->OnClick = [this] { CloseClick(Close); };
}

void TPlanFrame::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The time takes what its longest text needs; the caption and its frame
    // stretch with the row; the close image keeps to the right edge.
    const int time =
        qMax(113, Time->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00-00:00:00")) + 8);
    Time->resize(time, Time->height());
    // The frame starts one pixel left of the time label's edge.
    Bevel1->setGeometry(time - 1, 0, qMax(0, width() - time + 1), height());
    ClientName->setGeometry(time + 1, ClientName->y(), qMax(0, width() - time - 20), ClientName->height());
    // The 13-pixel image ends 2 pixels inside the right edge.
    Close->move(width() - 15, Close->y());
}

void TPlanFrame::ClientNameClick(QObject*) {
    PlanRowClientClick(this);
}

void TPlanFrame::ClientNameDblClick(QObject*) {
    PlanRowClientDblClick(this);
}

void TPlanFrame::CloseClick(QObject*) {
    PlanRowCloseClick(this);
}
