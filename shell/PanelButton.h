// The thirteen panel buttons of the main window, from left to right.
#pragma once

enum class PanelButton {
    Clients,
    Test,
    Graph,
    Ridoraku,
    Treatment,
    Inquirer,
    Tables,
    Desease,
    OpenPoint,
    Plan,
    Print,
    Internet,
    Settings
};
