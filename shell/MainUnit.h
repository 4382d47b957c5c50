// The main window: the toolbar, the status bar, the panel host and the life
// cycle; the state the features share is its TShell side.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <array>

#include "Navigation.h"
#include "Shell.h"

class QFrame;
class QLabel;
class QScrollArea;
class QTimer;
class QToolButton;
class TsSkinManager;

class TForm1 : public QMainWindow, public TShell {
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Life cycle.
    void FormCreate(QObject* Sender = nullptr);
    void FormShow(QObject* Sender = nullptr);
    void FormClose(QObject* Sender = nullptr);
    void FormResize(QObject* Sender = nullptr);
    void DateTimerTimer(QObject* Sender = nullptr) override;
    // Back from maximised or minimised: width 1020, centred, height kept.
    void RestoreWindow();
    // The window's size as designed; a smaller screen gets its available
    // area and the panel area scrolls.
    static constexpr QSize DesignSize{1020, 600};
    void FitToScreen();

    // Panel buttons.
    void ClientsBtnClick(QObject* Sender = nullptr);
    void TestBtnClick(QObject* Sender = nullptr);
    void GraphBtnClick(QObject* Sender = nullptr);
    void RidorakuBtnClick(QObject* Sender = nullptr);
    void TreatmentBtnClick(QObject* Sender = nullptr);
    void InquirerBtnClick(QObject* Sender = nullptr);
    void TablesBtnClick(QObject* Sender = nullptr);
    void DeseaseBtnClick(QObject* Sender = nullptr);
    void OpenPointBtnClick(QObject* Sender = nullptr);
    void PlanBtnClick(QObject* Sender = nullptr);
    void PrintBtnClick(QObject* Sender = nullptr);
    void InternetBtnClick(QObject* Sender = nullptr);
    void SettingsBtnClick(QObject* Sender = nullptr);

    // Controls.
    QFrame* FonePanel = nullptr;
    // The panels live in PanelHost, which PanelArea scrolls when the screen is small.
    QScrollArea* PanelArea = nullptr;
    QWidget* PanelHost = nullptr;

    QToolButton* ClientsBtn = nullptr;
    QToolButton* TestBtn = nullptr;
    QToolButton* GraphBtn = nullptr;
    QToolButton* RidorakuBtn = nullptr;
    QToolButton* TreatmentBtn = nullptr;
    QToolButton* InquirerBtn = nullptr;
    QToolButton* TablesBtn = nullptr;
    QToolButton* DeseaseBtn = nullptr;
    QToolButton* OpenPointBtn = nullptr;
    QToolButton* PlanBtn = nullptr;
    QToolButton* PrintBtn = nullptr;
    QToolButton* InternetBtn = nullptr;
    QToolButton* SettingsBtn = nullptr;

    QFrame* BottomPanel = nullptr;
    QLabel* ClientLabel = nullptr;
    QLabel* MashineLabel = nullptr;
    QLabel* DateLabel = nullptr;

    TsSkinManager* sSkinManager1 = nullptr;

    QTimer* DateTimer = nullptr;

    using TShell::Panel;
    QFrame* Panel(PanelButton button) override;
    QFrame* BuiltPanel(PanelButton button) const override;
    QList<QToolButton*> PanelButtons() const override;
    QList<QFrame*> BuiltPanels() const override;
    void ShowProbeState(const QString& text) override;
    void ShowClientName(const QString& name) override;
    QMainWindow* Window() override { return this; }

    // True once FormShow has passed the password and connected the
    // database; closing writes back only then.
    bool StartUpSucceeded = false;
    // Set once the start-up has opened the database: a panel built later
    // gets its lists when it is built.
    bool PanelsStarted = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void startPanel(PanelButton button);
    void buildPanelButtons(QWidget* row);
    void buildStatusBar(QWidget* host);
    void buildTimers();

    std::array<QFrame*, 13> panels_{};
};

extern TForm1* Form1;
