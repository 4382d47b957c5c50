#include "PanelFrame.h"

#include "SkinStyle.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>

namespace {

// The sheet's place in the panel: set in from the host by these margins.
constexpr QMargins SheetMargins(10, 10, 10, 8);
constexpr int SheetEdge = 1;

// Paints the sheet under a panel's own painting.
class SheetPainter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* panel = static_cast<QWidget*>(watched);
            QPainter painter(panel);
            PaintRoundedBox(&painter, panel->rect().marginsRemoved(SheetMargins), Qt::white,
                            CurrentSkinColours().quietEdge, 6);
        }
        return false;
    }
};

} // namespace

void DrawAsSheet(QFrame* panel) {
    panel->installEventFilter(new SheetPainter(panel));
    panel->setContentsMargins(SheetMargins + QMargins(SheetEdge, SheetEdge, SheetEdge, SheetEdge));
}
