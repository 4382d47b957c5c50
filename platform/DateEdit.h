// A date edit that can hold no date, as the client card needs for a birth
// date not given yet: the lowest date stands for "no date" and shows as an
// empty field.
#pragma once

#include <QDateEdit>

class TDateEdit : public QDateEdit {
public:
    explicit TDateEdit(QWidget* parent = nullptr);

    // The date that stands for "no date".
    static QDate NoDate();
    bool IsEmpty() const { return date() == NoDate(); }

protected:
    // A digit typed into the empty field, at its start or over a selection
    // that begins there (Home, Ctrl+A, Shift+End) starts a new date, so the
    // digits (with or without separators) fill the day, month and year in
    // the order the field shows them.
    void keyPressEvent(QKeyEvent* event) override;
    // The calendar opens on the date shown, or on today when there is none,
    // and is shown whole.
    void mousePressEvent(QMouseEvent* event) override;
    // An empty field is passed by Tab like any other field.
    bool focusNextPrevChild(bool next) override;
    // A field the user has emptied holds no date.
    void focusOutEvent(QFocusEvent* event) override;

private:
    void openCalendarOnShownDate();

    // The last digit typed filled its section and the next one was entered.
    bool movedOnByTyping_ = false;
};
