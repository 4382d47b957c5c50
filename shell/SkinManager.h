// The program's skin: the colours of <SkinDirectory>/<SkinName>.ini drawn by
// the program's style over the whole application, so every window is drawn
// with it.
#pragma once

#include <QObject>
#include <QString>

class TsSkinManager : public QObject {
public:
    explicit TsSkinManager(QObject* parent = nullptr);

    QString SkinDirectory;
    QString SkinName;
    // Loads and applies the skin; false (and the plain look kept) when the
    // file is missing. A skin already in use is left as it is: setting it
    // again would style every widget anew.
    bool Apply();
};

// Points `skin` at the program's own skin.
void SelectProgramSkin(TsSkinManager* skin);
// The program's own skin, applied before its first window is made, so that
// each widget is styled once, when first shown.
bool ApplyProgramSkin();
