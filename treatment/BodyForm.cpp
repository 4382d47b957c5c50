/*
 * Builds a tool window that stays on top, with three hidden body pictures and four mark shapes on
 * one panel. ShowDot reads a point's entry by name from DesDotsNames.INI, shows only the picture
 * its image names, places the marks on it and starts a one-second timer. Each tick blinks the
 * marks until BlinkPointMarks reports false. A resize lays the pictures out again and replays
 * ShowDot for the remembered name, so the marks follow the scaled picture. Each time the window is
 * shown, it sets its title in the current language.
 */
#include "BodyForm.h"

#include "ControlClass.h"
#include "IniFile.h"
#include "LazyPicture.h"
#include "Paths.h"
#include "Shape.h"
#include "ULocalization.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QTimer>

LazyForm<TBodyForm> BodyForm;

namespace {

// The designed client size; layOutPictures grows or shrinks each picture by the window's
// difference from it.
constexpr int ClientWidth = 301;
constexpr int ClientHeight = 563;

} // namespace

TBodyForm::TBodyForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      ini_(
          std::make_unique<TMemIniFile>(QDir(ProgramFolder()).filePath(QStringLiteral("DesDotsNames.INI")))) {
    setObjectName(QStringLiteral("BodyForm"));
    SetControlClass(this, "TForm");
    setWindowTitle(QStringLiteral("Point"));
    setStyleSheet(QStringLiteral("background: white;"));
    resize(ClientWidth, ClientHeight);
    Panel1 = MakeControl<QFrame>(this, "Panel1", "TPanel");
    auto makePicture = [this](const char* name, BodyView view) {
        auto* label =
            MakeControl<TLazyPicture>(Panel1, name, "TImage", [view] { return BodyViewPicture(view); });
        label->setScaledContents(true);
        label->hide();
        return label;
    };
    Back = makePicture("Back", BodyView::Back);
    Front = makePicture("Front", BodyView::Front);
    Side = makePicture("Side", BodyView::Side);
    const PointMarkShapes shapes = MakePointMarkShapes(Panel1);
    DotShape = shapes.dot1;
    DotShape2 = shapes.dot2;
    CircleShape1 = shapes.ring1;
    CircleShape2 = shapes.ring2;
    DotTimer = new QTimer(this);
    DotTimer->setObjectName(QStringLiteral("DotTimer"));
    DotTimer->setInterval(1000);
    QObject::connect(DotTimer, &QTimer::timeout, this, [this] { DotTimerTimer(DotTimer); });
    layOutPictures();
}

TBodyForm::~TBodyForm() = default;

void TBodyForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    NameWindow();
}

void TBodyForm::NameWindow() {
    const QString title = LocalizedText(QStringLiteral("BodyFormCaption"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Point") : title);
}

QLabel* TBodyForm::picture(BodyView view) const {
    switch (view) {
    case BodyView::Front:
        return Front;
    case BodyView::Side:
        return Side;
    // Back for BodyView::Back and for any other value.
    default:
        return Back;
    }
}

PointMarkShapes TBodyForm::marks() const {
    return {DotShape, DotShape2, CircleShape1, CircleShape2};
}

// The pictures are anchored on all four sides: they keep their margins to
// the window's edges as it grows or shrinks.
void TBodyForm::layOutPictures() {
    Panel1->setGeometry(rect());
    // For a 401 by 663 window both extras are 100, so Back becomes 385 by 656 at (8, 4).
    const int extraWidth = width() - ClientWidth;
    const int extraHeight = height() - ClientHeight;
    Back->setGeometry(8, 4, 285 + extraWidth, 556 + extraHeight);
    Front->setGeometry(10, 4, 281 + extraWidth, 556 + extraHeight);
    Side->setGeometry(34, 4, 232 + extraWidth, 556 + extraHeight);
}

void TBodyForm::ShowDot(const QString& name) {
    // The name is kept before the empty check, so a later resize with an empty name also leaves
    // the window as it was.
    CurrentDotName = name;
    if (name.isEmpty())
        return;
    const PointEntry entry = ReadPointEntry(*ini_, name);
    QLabel* shown = picture(BodyViewOf(entry.image));
    for (QLabel* p : {Back, Front, Side})
        p->setVisible(p == shown);
    // A point the file does not know gets no marks: black marks in a corner
    // would point at a spot where it does not lie.
    if (!ini_->SectionExists(name)) {
        DotTimer->stop();
        for (TShape* s : {DotShape, DotShape2, CircleShape1, CircleShape2})
            s->hide();
        return;
    }
    PlacePointMarks(marks(), shown, entry, 3);
    // Restarts the tick count handed to BlinkPointMarks, so each shown point blinks from its
    // start.
    BodyDotTicks = 1;
    DotTimer->start();
}

void TBodyForm::DotTimerTimer(QObject*) {
    if (!BlinkPointMarks(marks(), BodyDotTicks))
        DotTimer->stop();
}

void TBodyForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOutPictures();
    // The marks are placed again on the resized picture and their blinking starts over.
    ShowDot(CurrentDotName);
}

void CloseBodyForm(TShell*) {
    // Only a form that Built returns and that is visible is closed.
    if (TBodyForm* form = BodyForm.Built(); form && form->isVisible())
        form->close();
}
