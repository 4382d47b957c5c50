// The rules of the screen check on windows made for the purpose: each fault
// is found where it is and nowhere else.
#include "ScreenFaults.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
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
    for (const char* expected : {"text cutLabel", "text cutButton", "text cutEdit", "outside outside",
                                 "overlap under", "cell table"})
        EXPECT_TRUE(faults.contains(QLatin1String(expected))) << expected << "\n"
                                                              << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(faults.size(), 6) << faults.join(QLatin1Char('\n')).toStdString();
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
