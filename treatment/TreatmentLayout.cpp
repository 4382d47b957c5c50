// The treatment panel's layout: its pages fill the panel, the colour page's
// grids share the room right of the divider, and each page's left column fits
// the page's height.
#include "TreatmentLayout.h"

#include "ClickShape.h"
#include "DataSource.h"
#include "FreqButtonsPanel.h"
#include "FreqPage.h"
#include "PunctPage.h"
#include "Shell.h"
#include "StringGrid.h"
#include "TreatmentControls.h"
#include "TreatmentPanel.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// Where a control was placed by the page's design, kept at its first layout.
QRect designGeometry(QWidget* w) {
    if (!w->property("designGeometry").isValid())
        w->setProperty("designGeometry", w->geometry());
    return w->property("designGeometry").toRect();
}

// The colour page's grids, point cells and players share one width: as much
// of the room right of the divider as they can use, at most their design
// width, centred in that room.
void layOutColorGrids(TTreatmentPanel* p) {
    constexpr int DesignWidth = 700, LabelColumn = 40, PercentColumn = 78, CellsWidth = 100;
    const int right = p->sLabel17->x() + p->sLabel17->width();
    const int width = qBound(0, p->ColorPanel->width() - right - 24, DesignWidth);
    const int left = qMax(right + 8, right / 2 + p->ColorPanel->width() / 2 - width / 2);
    for (QFrame* w : {p->ButtonPanel, p->Panel1, p->GridsPanel, p->LabelsPanel})
        w->setGeometry(left, w->y(), width, w->height());
    // Left grid, the two cells of each left point, the two of each right
    // point, right grid; the grids give up width in their middle column.
    const int leftGrid = qMin(300, (width - CellsWidth + LabelColumn) / 2);
    const int rightGrid = leftGrid - LabelColumn;
    p->LeftGrid->resize(qMax(0, leftGrid), p->LeftGrid->height());
    p->LeftGrid->setColumnWidth(1, qMax(0, leftGrid - 2 - LabelColumn - PercentColumn));
    p->RightGrid->setGeometry(leftGrid + CellsWidth, p->RightGrid->y(), qMax(0, rightGrid),
                              p->RightGrid->height());
    p->RightGrid->setColumnWidth(0, qMax(0, rightGrid - 2 - PercentColumn));
    for (int cell = 0; cell < 48; ++cell) {
        TClickShape* shape = p->ZoneCells[cell];
        const bool leftSide = cell < 24;
        shape->move(leftGrid + (leftSide ? 4 : 54) + 22 * (cell % 2), shape->y());
    }
    p->LeftUp->move(leftGrid / 2 - 22, p->LeftUp->y());
    p->LeftDown->move(leftGrid / 2, p->LeftDown->y());
    p->RightUp->move(leftGrid + CellsWidth + rightGrid / 2 - 22, p->RightUp->y());
    p->RightDown->move(leftGrid + CellsWidth + rightGrid / 2, p->RightDown->y());
}

// A page's left column fits the page's height: its lists and grids give up
// height in proportion to their designed heights (they scroll), while lines,
// edits and buttons keep theirs. Controls on one line move together.
void fitColumn(const QWidget* page, const QList<QWidget*>& column) {
    struct Line {
        QRect design;
        QList<QWidget*> controls;
        bool flexible = false;
    };
    QList<Line> lines;
    for (QWidget* w : column) {
        const QRect design = designGeometry(w);
        if (lines.isEmpty() || lines.last().design.top() != design.top())
            lines.append(Line{design, {}, false});
        Line& line = lines.last();
        line.design = line.design.united(design);
        line.controls << w;
        line.flexible =
            line.flexible || qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<TStringGrid*>(w);
    }
    if (lines.isEmpty())
        return;
    const int top = lines.first().design.top();
    int flexible = 0;
    for (const Line& line : lines)
        flexible += line.flexible ? line.design.height() : 0;
    const int span = lines.last().design.bottom() + 1 - top;
    const int room = page->height() - 6 - top;
    const double factor =
        flexible > 0 ? std::clamp(double(room - (span - flexible)) / flexible, 0.25, 1.0) : 1.0;
    int y = top;
    int designBottom = top;
    for (const Line& line : lines) {
        y += line.design.top() - designBottom;
        const int height = line.flexible ? int(line.design.height() * factor) : line.design.height();
        for (QWidget* w : line.controls)
            w->setGeometry(w->x(), y, w->width(), line.flexible ? height : w->height());
        y += height;
        designBottom = line.design.bottom() + 1;
    }
}

// A page's foot keeps its designed place and height where the page has the
// room. Where the page has less (a maximised window on a netbook's screen)
// the foot gives up the empty room below its controls, and then moves up,
// no nearer than a few pixels to the controls above it, whose lowest edge is
// `above`.
void fitFoot(QWidget* foot, int above, const QWidget* page) {
    const QRect design = designGeometry(foot);
    const int content = std::min(foot->childrenRect().bottom() + 3, design.height());
    const int height = std::clamp(page->height() - design.top(), content, design.height());
    const int top = std::max(std::min(design.top(), page->height() - height), std::min(above + 6, design.top()));
    foot->setGeometry(foot->x(), top, foot->width(), height);
}

} // namespace

void LayOutTreatmentFreqPage(TTreatmentPanel* p) {
    if (!p->FreqPageMade())
        return;
    LayoutFreqPage();
    p->FreqButtonsPanel->move(p->FeqTablesPanel->x(), p->FreqButtonsPanel->y());
    fitFoot(p->FreqButtonsPanel, p->FeqTablesPanel->geometry().bottom(), p->FreqPanel);
    fitColumn(p->FreqPanel,
              {p->ClientGrig, p->ClientFoundEdit, p->ClientFoundBtn, p->TestsDateBox, p->DeseaseGrid,
               p->DeseaseFoundEdit, p->DeseaseFoundBtn, p->FreqList, p->DeseaseComment});
}

void LayOutTreatmentPunctPage(TTreatmentPanel* p) {
    if (!p->PunctPageMade())
        return;
    const QRect dates = p->TestDateList2->geometry();
    p->PunctPage->setGeometry(dates.right() + 9, dates.top(),
                              qMax(0, p->PunctPanel->width() - dates.right() - 17),
                              qMax(0, p->PunctPanel->height() - dates.top() - 8));
}

void LayoutTreatmentPanel() {
    TTreatmentPanel* p = Shell()->Panel<TTreatmentPanel>();
    for (QFrame* page : {p->ColorPanel, p->FreqPanel, p->PunctPanel})
        page->setGeometry(0, 26, p->width(), qMax(0, p->height() - 26));
    // The divider leaves the grids their designed width where the window allows.
    const int colourWidth = p->ColorPanel->width();
    p->sLabel17->setGeometry(
        std::max(280, std::min(static_cast<int>(colourWidth * 0.4538232373386296), colourWidth - 732)), 4, 2,
        std::max(0, p->ColorPanel->height() - 8));
    p->TestDateBox->resize(p->sLabel17->x() - p->TestDateBox->x() - 8, p->TestDateBox->height());
    p->MeridianGrid->resize(p->TestDateBox->width(), p->MeridianGrid->height());
    for (int c = 0; c < 3; ++c)
        p->MeridianGrid->setColumnWidth(c, p->MeridianGrid->width() / 3);
    p->ClientSheetGrid->resize(p->TestDateBox->width(), p->ClientSheetGrid->height());
    layOutColorGrids(p);
    // The palette and the colour programme's player lie under the row of the custom colour.
    for (QFrame* foot : {p->ButtonPanel, p->Panel1})
        fitFoot(foot, p->ActivePanelBox->geometry().bottom(), p->ColorPanel);
    fitColumn(p->ColorPanel, {p->ClientsSheetLable, p->ClientSheetGrid, p->SheetEditor, p->SheetFind,
                              p->Label41, p->TestDateBox, p->MeridianGrid});
    const QVariant twoColorX = p->TwoColorBox->property("designX");
    p->ActivePanelBox->move(p->Panel1->x() + (twoColorX.isValid() ? twoColorX.toInt() : p->TwoColorBox->x()),
                            p->ActivePanelBox->y());
    // What the players send stands right of the check box, never over it.
    p->ColorShow->move(p->ActivePanelBox->geometry().right() + 9, p->ColorShow->y());
    p->TimerShow->move(p->ColorShow->geometry().right() + 7, p->TimerShow->y());
    const int w = (p->width() - 4) / 3;
    for (QLabel* label : {static_cast<QLabel*>(p->ColorLabel), static_cast<QLabel*>(p->FreqLabel),
                          static_cast<QLabel*>(p->PunktLabel)})
        label->resize(w - 1, label->height());
    p->FreqLabel->move(p->ColorLabel->x() + w + 2, p->FreqLabel->y());
    p->PunktLabel->move(p->FreqLabel->x() + w + 2, p->PunktLabel->y());
    p->sLabel21->move(p->ColorLabel->x() + p->ColorLabel->width(), p->sLabel21->y());
    p->sLabel22->move(p->FreqLabel->x() + p->FreqLabel->width(), p->sLabel22->y());
    LayOutTreatmentFreqPage(p);
    LayOutTreatmentPunctPage(p);
}
