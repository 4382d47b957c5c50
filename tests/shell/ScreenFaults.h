// What a screen check finds wrong on a window: texts wider than their
// control, a table's cell or header section, controls reaching out of their
// parent, sibling controls that lie over each other, texts a chart paints over
// each other or past their area, captions that cross the lines of the picture
// they lie on, lines of a scrolled box that must be scrolled sideways to be
// read; windows larger than their screen.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

struct ScreenFault {
    QString
        rule; // "text", "cell", "header", "painted", "picture", "sideways", "outside", "overlap" or "screen"
    QString control; // the control's object path below the window
    QString detail;  // what was measured
};

// The faults of every showing control of `window`.
QList<ScreenFault> FindScreenFaults(QWidget* window);

// A window that reaches out of its screen's available area with its frame
// (rule "screen"): part of it, its status bar or its buttons, out of reach.
QList<ScreenFault> FindOffScreenFaults(QWidget* window);

// A dialog whose title the window system must cut short: the title with the
// program's name after it does not fit beside the title bar's buttons (rule "title").
QList<ScreenFault> FindTitleFaults(QWidget* window);

// The commands of `window` that cannot be reached without scrolling it (rule
// "sight"): each showing push button, tool button and link (a label that
// takes a click, shown by the pointing hand) lies whole inside the window,
// cut by none of the controls it lies in, the window's scrolled panel area
// included. A box of rows scrolls its rows by nature; they are its own.
QList<ScreenFault> FindOutOfSightFaults(QWidget* window);

// The text inputs below `form` whose text room holds fewer than `characters`
// average characters of their font (rule "room").
QList<ScreenFault> FindNarrowInputFaults(QWidget* form, int characters);
