/*
 * Takes the desktop theme's icon when it has the name, else the widget style's standard icon.
 */
#include "ThemeIcon.h"

#include <QWidget>

QIcon ThemeIcon(const QWidget* widget, const char* name, QStyle::StandardPixmap fallback) {
    const QString themeName = QString::fromLatin1(name);
    if (QIcon::hasThemeIcon(themeName))
        return QIcon::fromTheme(themeName);
    return widget->style()->standardIcon(fallback);
}
