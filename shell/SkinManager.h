// The program's skin: a style sheet <SkinDirectory>/<SkinName>.qss applied to
// the whole application, so every window is drawn with it.
#pragma once

#include <QObject>
#include <QString>

class TsSkinManager : public QObject {
public:
    explicit TsSkinManager(QObject* parent = nullptr);

    QString SkinDirectory;
    QString SkinName;
    // Loads and applies the skin; false (and the plain look kept) when the
    // file is missing or unreadable.
    bool Apply();
};
