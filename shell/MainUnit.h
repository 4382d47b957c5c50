// The main window: the hub whose members carry the state the features share,
// its panels with their buttons, its timers and its life cycle.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <QString>
#include <array>

#include "Navigation.h"

class QFrame;
class QLabel;
class QTimer;
class QToolButton;
class TAnalForm;
class TsSkinManager;

class TForm1 : public QMainWindow {
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Life cycle.
    void FormCreate(QObject* Sender = nullptr);
    void FormShow(QObject* Sender = nullptr);
    void FormClose(QObject* Sender = nullptr);
    void FormResize(QObject* Sender = nullptr);
    void DateTimerTimer(QObject* Sender = nullptr);
    // Back from maximised or minimised: width 1020, centred, height kept.
    void RestoreWindow();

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

    // Timer handlers; each feature defines its own in its folder.
    void PointDiagnosticTimerTimer(QObject* Sender = nullptr);
    void TimerAutoNextTimer(QObject* Sender = nullptr);
    void TestTimerTimer(QObject* Sender = nullptr);
    void USB_FINDTimer(QObject* Sender = nullptr);
    void Ttt(QObject* Sender = nullptr);
    void TimerZoneTimer(QObject* Sender = nullptr);
    void TaskTimerTimer(QObject* Sender = nullptr);
    void SendColorTimerTimer(QObject* Sender = nullptr);
    void FreqTaskTimerTimer(QObject* Sender = nullptr);
    void DotTimerTimer(QObject* Sender = nullptr);
    void OpenPointTimerTimer(QObject* Sender = nullptr);
    void DeseaseTimerTimer(QObject* Sender = nullptr);

    // Controls.
    QFrame* FonePanel = nullptr;

    // The panel of class T (which names its button), built the first time
    // it is asked for.
    template <typename T> T* Panel() { return static_cast<T*>(Panel(T::Button)); }
    // The panel of `button`, built when it is not yet.
    QFrame* Panel(PanelButton button);
    // The panel of `button` when it is built, else null.
    QFrame* BuiltPanel(PanelButton button) const;
    template <typename T> T* Built(PanelButton button) const { return static_cast<T*>(BuiltPanel(button)); }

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
    QTimer* PointDiagnosticTimer = nullptr;
    QTimer* TimerAutoNext = nullptr;
    QTimer* TestTimer = nullptr;
    QTimer* USB_FIND = nullptr;
    QTimer* PlanTimer = nullptr;
    QTimer* TimerZone = nullptr;
    QTimer* TaskTimer = nullptr;
    QTimer* SendColorTimer = nullptr;
    QTimer* FreqTaskTimer = nullptr;
    QTimer* DotTimer = nullptr;
    QTimer* OpenPointTimer = nullptr;
    QTimer* DeseaseTimer = nullptr;

    // The thirteen panel buttons from left to right, and the panels built so
    // far in the same order.
    QList<QToolButton*> PanelButtons() const;
    QList<QFrame*> BuiltPanels() const;

    // Shared state.
    TAnalForm* Model3DFrame = nullptr;
    QString SavedClientCode;
    bool UpdatePageShown = false;
    QString DatabasePrefix;
    int PanelId = 0;
    bool Navigating = false;
    QFont* ProgramFont = nullptr;
    QString PhotoPath;
    int BlinkTicks = 0;
    // The CODE_TEST of the test in use on every page (the one stored last, or
    // the one the user picked since); 0 before any.
    int SelectedTestCode = 0;
    // The stored start-up password's salted hash record, never the clear text.
    QString CurrentPassword;
    QString VersionText;
    QString MakerFolder;

    // True once FormShow has passed the password and connected the
    // database; closing writes back only then.
    bool StartUpSucceeded = false;
    // Set once a language was applied: a panel built later gets its captions
    // when it is built.
    bool LanguageApplied = false;
    // Set once the start-up has opened the database: a panel built later
    // gets its lists when it is built.
    bool PanelsStarted = false;

protected:
    void closeEvent(QCloseEvent* event) override;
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

// Makes the four separator labels of the clients panel opaque.
void ClientLabelsOpaque(TForm1* Form);

// Shows `panel` and hides every other panel; the enter functions use it.
void ShowOnlyPanel(TForm1* Form, QFrame* panel);
