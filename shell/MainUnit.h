// The main window: the hub whose members carry the state the features share.
#pragma once

#include <QDateTime>
#include <QFont>
#include <QMainWindow>
#include <QString>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;
class TDBGrid;

class TForm1 : public QMainWindow {
public:
    explicit TForm1(QWidget* parent = nullptr);

    // Shared state (see docs/ARCHITECTURE.md for who sets what).
    int PanelId = 0;
    bool Navigating = false;
    QString SavedClientCode;
    QString MakerFolder;
    QString DatabasePrefix;
    int GraphKind = 0;
    int GraphTestPicked = 0;
    int TreatmentPage = 0;
    QDateTime SelectedTestDate;
    QString CurrentLanguage;
    QFont* ProgramFont = nullptr; // the current language's program font

    // Controls the data module's scroll handlers read and fill.
    TDBGrid* DBGrid3 = nullptr;          // graphics panel: the client's tests
    QTableWidget* LeftGrid = nullptr;    // treatment panel: colour table
    QPlainTextEdit* DeseaseComment = nullptr;
    QListWidget* FreqList = nullptr;
    QListWidget* TestDateList = nullptr;
    QListWidget* TestDateList2 = nullptr;
    QLabel* LeftUp = nullptr;
    QLabel* LeftDown = nullptr;
    QLabel* RightUp = nullptr;
    QLabel* RightDown = nullptr;
};

extern TForm1* Form1;
