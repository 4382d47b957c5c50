/*
 * Builds the Ryodoraku page: a tab bar (a background label, the Symptoms and Analysis tabs, a
 * hidden 3D box and the date box), a filter bar (Show, six filter toggles and All) and a scroll
 * box of point rows. A toggle's state and a tab's state are dynamic properties on their labels,
 * each always set together with the matching colour, so the look and the state agree. resizeEvent
 * keeps both bars at full width, the date box at the right and the scroll box below the bars.
 * Scrolling or resizing the viewport makes any rows that have come into view.
 */
#include "RidorakuPanel.h"

#include "ControlClass.h"
#include "Ridoraku.h"
#include "Unit4.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace {

// The background of a toggle that is on; ToggleOn reads the "toggleOn" property, not this colour.
const QColor ToggleColor(203, 243, 151);

// Geometry is passed in; the filter toggles get a placeholder and are placed by
// LayoutRyodorakuFilters on each resize.
TClickLabel* clickLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* l = MakeControl<TClickLabel>(parent, name, "TsLabel");
    l->setText(text);
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignCenter);
    l->setCursor(Qt::PointingHandCursor);
    l->setFrameShape(QFrame::Box);
    return l;
}

} // namespace

// A label never passed to SetToggle reads as off, because an unset property converts to false.
bool ToggleOn(const QLabel* toggle) {
    return toggle->property("toggleOn").toBool();
}

// QLabel paints no background unless autoFillBackground is on, so without that line the palette
// colour would not show; the colour is also kept as the "labelColor" property.
void SetLabelColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, color);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setProperty("labelColor", color);
}

void SetToggle(QLabel* toggle, bool on) {
    toggle->setProperty("toggleOn", on);
    SetLabelColor(toggle, on ? ToggleColor : QColor(Qt::white));
}

bool TabActive(const QLabel* tab) {
    return tab->property("skinSection").toString() == QLatin1String("DIALOG");
}

// Active tabs are white and bold, inactive ones grey-blue and regular.
void SetTabActive(QLabel* tab, bool active) {
    tab->setProperty("skinSection", active ? QStringLiteral("DIALOG") : QStringLiteral("BAR"));
    SetLabelColor(tab, active ? QColor(Qt::white) : QColor(0xC8, 0xD2, 0xDC));
    QFont f = tab->font();
    f.setBold(active);
    tab->setFont(f);
}

TRidorakuPanel::TRidorakuPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("RidorakuPanel"));
    SetControlClass(this, "TsPanel");

    sLabel11 = MakeControl<QLabel>(this, "sLabel11", "TsLabel");
    sLabel11->setGeometry(0, 2, 1000, 32);
    SetLabelColor(sLabel11, QColor(0xC8, 0xD2, 0xDC));
    sLabel8 = clickLabel(this, "sLabel8", QStringLiteral("  Symptoms"), QRect(4, 4, 92, 28));
    AnalLabel = clickLabel(this, "AnalLabel", QStringLiteral("  Analysis"), QRect(100, 4, 98, 28));
    cb3D = MakeControl<QCheckBox>(this, "cb3D", "TsCheckBox");
    cb3D->setText(QStringLiteral("3D"));
    cb3D->move(202, 8);
    cb3D->hide();
    RidorakuDate = MakeControl<QComboBox>(this, "RidorakuDate", "TsComboBox");
    RidorakuDate->setEditable(false);
    // Only the size is set here; resizeEvent places the box at the right edge.
    RidorakuDate->resize(185, 26);

    sLabel180 = MakeControl<QLabel>(this, "sLabel180", "TsLabel");
    sLabel180->setGeometry(0, 32, 1000, 32);
    SetLabelColor(sLabel180, QColor(0xE4, 0xE8, 0xEC));
    ShowSymptoms = clickLabel(this, "ShowSymptoms", QStringLiteral("Show"), QRect(4, 34, 100, 26));
    SetLabelColor(ShowSymptoms, QColor(212, 212, 212));
    LeftOrgan = clickLabel(this, "LeftOrgan", QStringLiteral("Left"), QRect(0, 34, 100, 26));
    RightOrgan = clickLabel(this, "RightOrgan", QStringLiteral("Right"), QRect(0, 34, 100, 26));
    InOrgan = clickLabel(this, "InOrgan", QStringLiteral("Yin"), QRect(0, 34, 100, 26));
    YanOrgan = clickLabel(this, "YanOrgan", QStringLiteral("Yang"), QRect(0, 34, 100, 26));
    HightCond = clickLabel(this, "HightCond", QStringLiteral("High"), QRect(0, 34, 100, 26));
    LawCond = clickLabel(this, "LawCond", QStringLiteral("Low"), QRect(0, 34, 100, 26));
    AllCond = clickLabel(this, "AllCond", QStringLiteral("All"), QRect(0, 34, 100, 26));
    // All seven toggles start on, which gives the filter codes 2, 2, 2, so the first build keeps
    // every point.
    for (TClickLabel* t : AllToggles())
        SetToggle(t, true);

    RidorakuBox = MakeControl<QScrollArea>(this, "RidorakuBox", "TsScrollBox");
    RidorakuBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RidorakuBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // RidorakuRows is sized by hand: resizeEvent sets its width and the row build sets its height.
    RidorakuBox->setWidgetResizable(false);
    RidorakuRows = new QWidget;
    RidorakuRows->setObjectName(QStringLiteral("RidorakuRows"));
    RidorakuRows->setMinimumWidth(1000);
    RidorakuBox->setWidget(RidorakuRows);
    RidorakuBox->hide();
    // Rows that come into view are made at once.
    connect(RidorakuBox->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { MakeRyodorakuRowsInView(this); });
    // Viewport resizes come to eventFilter, where a taller view can bring more rows into sight.
    RidorakuBox->viewport()->installEventFilter(this);
    SetTabActive(sLabel8, true);
    SetTabActive(AnalLabel, false);

    for (TClickLabel* t : FilterToggles())
        t->OnClick = [t] { LeftOrganClick(t); };
    AllCond->OnClick = [] { AllCondClick(); };
    ShowSymptoms->OnClick = [] { ShowSymptomsClick(); };
    sLabel8->OnClick = [] { sLabel8Click(); };
    AnalLabel->OnClick = [this] { AnalLabelClick(nullptr); };
    connect(cb3D, &QCheckBox::clicked, this, [] { cb3DClick(); });
    // activated is emitted only on a user's choice, so filling or setting the box in code does not
    // rebuild the rows.
    connect(RidorakuDate, &QComboBox::activated, this, [](int) { RidorakuDateChange(); });
}

QList<TClickLabel*> TRidorakuPanel::FilterToggles() const {
    return {LeftOrgan, RightOrgan, InOrgan, YanOrgan, HightCond, LawCond};
}

QList<TClickLabel*> TRidorakuPanel::AllToggles() const {
    // The same six toggles in the same order, with AllCond appended last.
    return FilterToggles() << AllCond;
}

void TRidorakuPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    sLabel11->resize(width(), sLabel11->height());
    sLabel180->resize(width(), sLabel180->height());
    RidorakuDate->move(width() - RidorakuDate->width() - 6, 5);
    // The box starts at y 64, below the two 32-pixel bars. Example: a 1200×800 page gives (4, 64,
    // 1196, 736).
    RidorakuBox->setGeometry(4, 64, width() - 4, height() - 64);
    // The height is left as the last build set it; the width is at least 1000, or the viewport
    // width when that is wider.
    RidorakuRows->resize(qMax(1000, RidorakuBox->viewport()->width()), RidorakuRows->height());
    LayoutRyodorakuFilters(this);
    // The analysis frame is refitted only while it is a child of this page.
    if (AnalForm && AnalForm->parentWidget() == this)
        AnalForm->setGeometry(AnalysisFrameArea(this));
}

bool TRidorakuPanel::eventFilter(QObject* watched, QEvent* event) {
    // The event is still passed on to the base class, so the viewport handles its own resize as
    // usual.
    if (watched == RidorakuBox->viewport() && event->type() == QEvent::Resize)
        MakeRyodorakuRowsInView(this);
    return QFrame::eventFilter(watched, event);
}

QRect AnalysisFrameArea(const TRidorakuPanel* page) {
    // sLabel11 spans y 2 to 33, so top is 34 and the area also covers the filter bar. The height
    // is clamped at 0 on a short page.
    const int top = page->sLabel11->geometry().bottom() + 1;
    return QRect(0, top, page->width(), qMax(0, page->height() - top));
}
