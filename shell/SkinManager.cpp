#include "SkinManager.h"

#include "Paths.h"

#include <QApplication>
#include <QFile>

TsSkinManager::TsSkinManager(QObject* parent) : QObject(parent) {}

bool TsSkinManager::Apply() {
    QFile file(ResolvePath(SkinDirectory, SkinName + QStringLiteral(".qss")));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString sheet = QString::fromUtf8(file.readAll());
    if (qApp->styleSheet() != sheet)
        qApp->setStyleSheet(sheet);
    return true;
}

void SelectProgramSkin(TsSkinManager* skin) {
    skin->SkinDirectory = ProgramFolder() + QStringLiteral("TavikSkins");
    skin->SkinName = QStringLiteral("tavik2");
}

bool ApplyProgramSkin() {
    TsSkinManager skin;
    SelectProgramSkin(&skin);
    return skin.Apply();
}
