// The rules of the screen check on windows made for the purpose: each fault
// is found where it is and nowhere else.
#include "ScreenFaults.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QStringList found(QWidget* window) {
    window->show();
    QStringList list;
    for (const ScreenFault& fault : FindScreenFaults(window))
        list << fault.rule + QLatin1Char(' ') + fault.control;
    window->hide();
    return list;
}

template <typename T> T* make(QWidget* parent, const char* name, const QString& text, const QRect& r) {
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    w->setText(text);
    w->setGeometry(r);
    return w;
}

// A chart that paints its labels where it is told, each in a box of its own.
class LabelChart : public QWidget {
public:
    using QWidget::QWidget;
    QList<std::pair<QRect, QString>> labels;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (const auto& [box, text] : labels)
            p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
};

QStringList details(QWidget* window, const char* rule) {
    window->show();
    QStringList list;
    for (const ScreenFault& fault : FindScreenFaults(window))
        if (fault.rule == QLatin1String(rule))
            list << fault.control + QLatin1Char(' ') + fault.detail;
    window->hide();
    return list;
}

} // namespace

TEST(ScreenFaults, AWindowWhoseControlsFitHasNone) {
    QWidget window;
    window.resize(400, 300);
    const QString text = QStringLiteral("New disease");
    const int wide = window.fontMetrics().horizontalAdvance(text) + 60;
    make<QLabel>(&window, "label", text, {10, 10, wide, 30});
    make<QPushButton>(&window, "button", text, {10, 50, wide, 30});
    make<QCheckBox>(&window, "box", text, {10, 90, wide, 30});
    make<QLineEdit>(&window, "edit", QStringLiteral("00:21:34"), {10, 130, wide, 30});
    // Two frames that share a border line.
    make<QLabel>(&window, "left", QStringLiteral("a"), {200, 10, 50, 24});
    make<QLabel>(&window, "right", QStringLiteral("b"), {248, 10, 50, 24});
    EXPECT_EQ(found(&window), QStringList());
}

TEST(ScreenFaults, EachRuleNamesItsControl) {
    QWidget window;
    window.resize(400, 300);
    make<QLabel>(&window, "cutLabel", QStringLiteral("Small intestine meridian (Si)"), {10, 10, 60, 24});
    make<QPushButton>(&window, "cutButton", QStringLiteral("New disease"), {10, 40, 40, 30});
    make<QLineEdit>(&window, "cutEdit", QStringLiteral("00:21:34"), {10, 80, 30, 24});
    make<QLabel>(&window, "outside", QStringLiteral("x"), {380, 10, 50, 24});
    make<QLabel>(&window, "under", QStringLiteral("00:22:00-00:52:30"), {10, 200, 200, 24});
    make<QLabel>(&window, "over", QStringLiteral("Name"), {100, 205, 100, 24});
    auto* table = new QTableWidget(1, 1, &window);
    table->setObjectName(QStringLiteral("table"));
    table->setGeometry(220, 100, 150, 60);
    table->setColumnWidth(0, 30);
    table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("HT3 HT7 SI3")));
    const QStringList faults = found(&window);
    // The cell is too narrow, and the grid paints its wrapped lines cut.
    for (const char* expected : {"text cutLabel", "text cutButton", "text cutEdit", "outside outside",
                                 "overlap under", "cell table", "painted table"})
        EXPECT_TRUE(faults.contains(QLatin1String(expected))) << expected << "\n"
                                                              << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(faults.size() - faults.count(QStringLiteral("painted table")), 6)
        << faults.join(QLatin1Char('\n')).toStdString();
}

TEST(ScreenFaults, ScrolledContentMayReachOutOfTheView) {
    QWidget window;
    window.resize(300, 200);
    auto* area = new QScrollArea(&window);
    area->setGeometry(0, 0, 300, 200);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    content->resize(800, 800);
    make<QLabel>(content, "far", QStringLiteral("far"), {700, 700, 60, 24});
    area->setWidget(content);
    EXPECT_EQ(found(&window), QStringList());
}

TEST(ScreenFaults, AChartsLabelsMayNeitherCrossNorRunPastTheirBox) {
    QWidget window;
    window.resize(400, 300);
    auto* chart = new LabelChart(&window);
    chart->setObjectName(QStringLiteral("chart"));
    chart->setGeometry(0, 0, 400, 200);
    const int wide = chart->fontMetrics().horizontalAdvance(QStringLiteral("LU right")) + 4;
    chart->labels = {{{10, 10, wide, 20}, QStringLiteral("LU right")},
                     {{10 + wide, 10, wide, 20}, QStringLiteral("PC right")}};
    EXPECT_EQ(details(&window, "painted"), QStringList());

    struct Case {
        const char* name;
        QList<std::pair<QRect, QString>> labels;
        const char* expected;
    };
    const Case cases[] = {
        {"two labels run together",
         {{{10, 10, 200, 20}, QStringLiteral("LU right")},
          {{10 + wide / 2, 10, 200, 20}, QStringLiteral("PC right")}},
         "lies over"},
        {"a label cut by its box", {{{10, 10, wide / 2, 20}, QStringLiteral("ST right")}}, "runs past"},
        {"a label cut by the chart's edge",
         {{{400 - wide / 2, 10, 200, 20}, QStringLiteral("ST right")}},
         "runs past"},
    };
    for (const Case& c : cases) {
        chart->labels = c.labels;
        const QStringList found = details(&window, "painted");
        ASSERT_EQ(found.size(), 1) << c.name << ": " << found.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(found[0].startsWith(QStringLiteral("chart "))) << c.name;
        EXPECT_TRUE(found[0].contains(QLatin1String(c.expected))) << c.name << ": " << found[0].toStdString();
    }
}

TEST(ScreenFaults, DataGridsAreReadCellByCellWithTheirHeaders) {
    QWidget window;
    window.resize(500, 300);
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels(
        {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Surname")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("Z61")));
    model.setItem(0, 1, new QStandardItem(QStringLiteral("Alexandra")));
    model.setItem(0, 2, new QStandardItem(QStringLiteral("Konstantinopolskaya")));
    model.setItem(1, 1, new QStandardItem(QStringLiteral("Mean of\n24 values")));
    auto* grid = new QTableView(&window);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(&model);
    grid->setGeometry(10, 10, 480, 200);
    grid->verticalHeader()->hide();
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int c = 0; c < 3; ++c)
        grid->setColumnWidth(c, 150);
    grid->setRowHeight(0, 30);
    grid->setRowHeight(1, 60);
    EXPECT_EQ((details(&window, "cell") + details(&window, "header") + details(&window, "painted"))
                  .join(QLatin1Char('\n'))
                  .toStdString(),
              "");

    // A surname wider than its column, two lines in a row of one, and a
    // column whose title the grid's edge cuts.
    grid->setColumnWidth(2, 60);
    grid->setRowHeight(1, 20);
    grid->resize(grid->width() - 400 + 60 + 2 * 150 - 30, grid->height());
    const QStringList cells = details(&window, "cell");
    EXPECT_EQ(cells.size(), 2) << cells.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(cells.join(QLatin1Char('\n')).contains(QLatin1String("cell (2,0)")));
    EXPECT_TRUE(cells.join(QLatin1Char('\n')).contains(QLatin1String("cell (1,1)")));
    const QStringList headers = details(&window, "header");
    ASSERT_EQ(headers.size(), 1) << headers.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(headers[0].contains(QLatin1String("Surname")));
    // The grid shortens the surname it cannot show.
    EXPECT_TRUE(details(&window, "painted").join(QLatin1Char('\n')).contains(QLatin1String("cut short")));
}

TEST(ScreenFaults, CaptionsOnADrawnTableStayBetweenItsLines) {
    QWidget window;
    window.resize(400, 300);
    QPixmap table(300, 100);
    table.fill(Qt::white);
    {
        QPainter p(&table);
        p.setPen(Qt::black);
        p.drawRect(0, 0, 299, 49);
        p.drawRect(0, 50, 299, 49);
    }
    auto* picture = make<QLabel>(&window, "picture", QString(), {10, 10, 300, 100});
    picture->setPixmap(table);
    auto* inside = make<QLabel>(picture, "inside", QStringLiteral("Mean"), {1, 1, 298, 48});
    inside->setAlignment(Qt::AlignCenter);
    EXPECT_EQ(details(&window, "picture"), QStringList());
    // A caption whose row is too low for it reaches over the line below.
    inside->setGeometry(1, 40, 298, 20);
    const QStringList found = details(&window, "picture");
    ASSERT_EQ(found.size(), 1) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(found[0].startsWith(QStringLiteral("picture/inside "))) << found[0].toStdString();
}

TEST(ScreenFaults, ALineInAScrolledBoxIsReadWithoutScrollingSideways) {
    QWidget window;
    window.resize(300, 200);
    auto* area = new QScrollArea(&window);
    area->setGeometry(0, 0, 300, 200);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    content->resize(600, 150);
    auto* line = make<QLabel>(
        content, "line", QStringLiteral("Yanglingquan, below the outer side of the knee"), {10, 10, 250, 24});
    area->setWidget(content);
    EXPECT_EQ(details(&window, "sideways").join(QLatin1Char('\n')).toStdString(), "");
    line->resize(500, 24);
    EXPECT_EQ(details(&window, "sideways").size(), 1);
}

namespace {

QStringList outOfSight(QWidget* window) {
    window->show();
    QStringList list;
    for (const ScreenFault& fault : FindOutOfSightFaults(window))
        list << fault.control;
    window->hide();
    return list;
}

} // namespace

// A command is reached without scrolling the window: one below the panel
// area's view or cut by the control it lies in is out of sight, the rows of
// a box of rows are the box's own, and a plain label is no command.
TEST(ScreenFaults, ButtonsAndLinksMustBeInSightWithoutScrollingTheWindow) {
    QWidget window;
    window.resize(400, 300);
    auto* area = new QScrollArea(&window);
    area->setObjectName(QStringLiteral("PanelArea"));
    area->setGeometry(0, 0, 400, 300);
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("PanelHost"));
    host->resize(380, 500);
    make<QPushButton>(host, "seen", QStringLiteral("Accept"), {10, 10, 100, 30});
    make<QPushButton>(host, "below", QStringLiteral("Accept"), {10, 400, 100, 30});
    make<QPushButton>(host, "halfBelow", QStringLiteral("Cancel"), {120, 285, 100, 30});
    auto* link = make<QLabel>(host, "link", QStringLiteral("Reminder"), {230, 420, 100, 20});
    link->setCursor(Qt::PointingHandCursor);
    make<QLabel>(host, "caption", QStringLiteral("Comment"), {230, 450, 100, 20});
    auto* frame = new QWidget(host);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(10, 60, 100, 40);
    make<QPushButton>(frame, "cut", QStringLiteral("Load"), {50, 5, 100, 30});
    auto* rows = new QScrollArea(host);
    rows->setObjectName(QStringLiteral("rows"));
    rows->setGeometry(120, 60, 200, 100);
    auto* rowHost = new QWidget;
    rowHost->resize(180, 300);
    make<QPushButton>(rowHost, "row", QStringLiteral("Open"), {10, 250, 100, 30});
    rows->setWidget(rowHost);
    area->setWidget(host);
    QStringList faults = outOfSight(&window);
    faults.sort();
    EXPECT_EQ(faults, QStringList({QStringLiteral("PanelArea/qt_scrollarea_viewport/PanelHost/below"),
                                   QStringLiteral("PanelArea/qt_scrollarea_viewport/PanelHost/frame/cut"),
                                   QStringLiteral("PanelArea/qt_scrollarea_viewport/PanelHost/halfBelow"),
                                   QStringLiteral("PanelArea/qt_scrollarea_viewport/PanelHost/link")}));
}

// An input is as wide as the characters asked of it, in its own font.
TEST(ScreenFaults, AnInputShowsTheCharactersAskedOfIt) {
    QWidget form;
    const int character = form.fontMetrics().averageCharWidth();
    make<QLineEdit>(&form, "wide", QString(), {10, 10, 24 * character, 26});
    make<QLineEdit>(&form, "narrow", QString(), {10, 40, 16 * character, 26});
    form.show();
    QStringList narrow;
    for (const ScreenFault& fault : FindNarrowInputFaults(&form, 20))
        narrow << fault.rule + QLatin1Char(' ') + fault.control;
    form.hide();
    EXPECT_EQ(narrow, QStringList({QStringLiteral("room narrow")}));
}
