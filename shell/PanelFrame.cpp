#include "PanelFrame.h"

#include "SkinStyle.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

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

void ShowPlaceholder(QFrame* panel, const QString& title) {
    auto* label = new QLabel(title, panel);
    label->setObjectName(QStringLiteral("PanelPlaceholder"));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(20);
    font.setWeight(QFont::Light);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x9a, 0xa6, 0xb0));
    label->setPalette(palette);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(label);
}
