// The two pages of the bare page flip, the reference of the page benches:
// a 25 x 14 table and 120 labels, as many controls as a panel of the program.
#pragma once

#include <QLabel>
#include <QRect>
#include <QStackedWidget>
#include <QTableWidget>

// Where bare_pages has the button that flips its page.
inline constexpr QRect FlipButton(4, 4, 100, 32);
// Where its pages show, below the button.
inline constexpr QRect BarePageArea(0, FlipButton.bottom() + 4, 1020, 600 - FlipButton.bottom() - 4);

inline void AddBarePages(QStackedWidget& stack) {
    auto* table = new QTableWidget(25, 14);
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 14; ++c)
            table->setItem(r, c, new QTableWidgetItem(QString::number(r * c)));
    auto* labels = new QWidget;
    for (int i = 0; i < 120; ++i) {
        auto* l = new QLabel(QStringLiteral("Label %1").arg(i), labels);
        l->setGeometry((i % 6) * 160, (i / 6) * 28, 150, 24);
    }
    stack.addWidget(table);
    stack.addWidget(labels);
}
