#include "SkinManager.h"

#include "Paths.h"

#include <QApplication>
#include <QFile>

TsSkinManager::TsSkinManager(QObject* parent) : QObject(parent) {}

bool TsSkinManager::Apply() {
    QFile file(ResolvePath(SkinDirectory, SkinName + QStringLiteral(".qss")));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    qApp->setStyleSheet(QString::fromUtf8(file.readAll()));
    return true;
}
