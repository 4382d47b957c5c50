// A group of radio buttons built from a list of items, with the index of the
// checked one (-1 for none), as the option groups of the panels use it.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

class TRadioGroup : public QGroupBox {
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    void SetItems(const QStringList& items);
    // New texts for the items there are, keeping which one is checked.
    void RenameItems(const QStringList& items);
    QStringList Items() const { return items_; }
    int ItemIndex() const;
    // An index outside the items checks none.
    void SetItemIndex(int index);
    // More than `rows` items stand in up to `columns` columns, filled top to bottom.
    void SetColumns(int columns, int rows);

private:
    QStringList items_;
    QButtonGroup* group_;
    int columns_ = 1;
    int rows_ = 0;
};
