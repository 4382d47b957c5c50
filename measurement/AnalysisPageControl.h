// The analysis frame's page control: its tabs wrap onto as many rows as
// they need, and each tab is drawn by the frame's tab painter. A page
// scrolls when the control is smaller than the page's design.
#pragma once

#include <QList>
#include <QStackedWidget>
#include <QWidget>
#include <functional>

class TPageControl : public QWidget {
public:
    explicit TPageControl(QWidget* parent = nullptr);

    // Adds a page with its tab caption; pages keep the order added.
    void AddPage(QWidget* page, const QString& caption);
    int PageCount() const { return int(captions_.size()); }
    QString Caption(int index) const { return captions_.value(index); }
    void SetCaption(int index, const QString& caption);
    QWidget* Page(int index) const { return pages_.value(index); }
    int ActivePageIndex() const { return stack_->currentIndex(); }
    QWidget* ActivePage() const { return pages_.value(stack_->currentIndex()); }
    void SetActivePage(int index);
    // Where a tab lies, in the control's coordinates.
    QRect TabRect(int index) const;

    // Draws one tab; the frame sets it.
    std::function<void(QPainter&, int index, const QRect& rect, bool active)> OnDrawTab;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layoutTabs();

    QStringList captions_;
    QList<QWidget*> pages_;
    QList<QRect> tabs_;
    QStackedWidget* stack_;
};
