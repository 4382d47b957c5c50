#include "Player.h"

TPlayer* Player = nullptr;

// The window's controls are not built yet; it is an empty window of its class.
TPlayer::TPlayer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Player"));
}
