// Icons from the desktop's icon theme, with the style's own where the theme
// has none.
#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

// The theme's icon `name`, else the standard icon `fallback` of the widget's
// style. The style's icon is made only when the theme lacks the name: making
// one looks up several theme names and loads pictures, a cost that every
// button of a window would otherwise pay while the window is built.
QIcon ThemeIcon(const QWidget* widget, const char* name, QStyle::StandardPixmap fallback);
