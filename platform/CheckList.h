// A list of entries, each with a check box, drawn as one widget. A page that
// shows many short lists (a row of them per measuring point) makes and paints
// these for a fraction of what a list view with its model, selection and
// scroll bars costs. The entries look as a list view's checkable entries do:
// a click on an entry's box ticks it, Space ticks the current one.
#pragma once

#include <QFrame>
#include <QStringList>
#include <vector>

class QStyleOptionViewItem;

class TCheckList : public QFrame {
    Q_OBJECT

public:
    // Every entry is `entryHeight` pixels high, whatever the font.
    explicit TCheckList(int entryHeight, QWidget* parent = nullptr);

    // Shows `texts` as the entries, none ticked and none current.
    void SetEntries(const QStringList& texts);
    int count() const { return static_cast<int>(texts_.size()); }
    QString text(int entry) const { return texts_.at(entry); }
    Qt::CheckState checkState(int entry) const;
    void setCheckState(int entry, Qt::CheckState state);
    // Unticks every entry and leaves none current.
    void ClearChecks();
    // Where an entry is drawn, in the widget's coordinates.
    QRect EntryRect(int entry) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStyleOptionViewItem entryOption(int entry) const;
    int entryAt(const QPoint& point) const;
    bool onCheckBox(int entry, const QPoint& point) const;
    void toggle(int entry);
    void setCurrent(int entry);

    int entryHeight_;
    QStringList texts_;
    std::vector<bool> checked_;
    int current_ = -1;
    int pressed_ = -1;
};
