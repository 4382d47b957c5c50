// The settings panel: the user's preferences (meridian names, measuring
// order, normal band, sound signal, free texts, start-up password), and the
// controls of other features that the page hosts.
#pragma once

#include "Navigation.h"
#include <QFrame>
#include <QLabel>
#include <functional>

class QCheckBox;
class QComboBox;
class TDecimalSpinEdit;
class QLineEdit;
class QListWidget;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class QToolButton;

// A caption that reacts to a click (the page's tabs and the sound signal's caption).
class TClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TSettingsPanel : public QFrame {
public:
    static constexpr PanelButton Button = PanelButton::Settings;

    explicit TSettingsPanel(QWidget* parent = nullptr);

    // Handlers of the panel's controls.
    void SaveSettingsClick(QObject* Sender = nullptr);
    void ConfirmEditKeyUp(QObject* Sender = nullptr);
    void OldPasswordEditKeyUp(QObject* Sender = nullptr);
    void RefreshOrderClick(QObject* Sender = nullptr);
    // Paints an order cell red when its number repeats; after the grid's own drawing.
    void MeridianNameGridDrawCell(QPainter* Canvas, int ACol, int ARow, const QRect& Rect);
    void sPanel11Click(QObject* Sender = nullptr);
    void sPanel12Click(QObject* Sender = nullptr);
    // The language box (defined in localization/).
    void LanguageBoxCloseUp(QObject* Sender = nullptr);
    // The editor picture beside it opens the language editor.
    void LangEditButtonClick(QObject* Sender = nullptr);
    // The disease-frequency editor (defined in FreqDesEditor.cpp).
    void DeseaseListClick(QObject* Sender = nullptr);
    void LitKeyUp(QObject* Sender = nullptr);
    void AddDeseaseImageClick(QObject* Sender = nullptr);
    void DeleteDeseaseImageClick(QObject* Sender = nullptr);
    void FreqListBoxClick(QObject* Sender = nullptr);
    void AddFreqEditKeyUp(QObject* Sender = nullptr);
    void AddFreqImageClick(QObject* Sender = nullptr);
    void DeleteFreqImageClick(QObject* Sender = nullptr);
    void LoadFreqButtonClick(QObject* Sender = nullptr);
    // Opens the measurement correction (defined in measurement/CorrectForm.cpp).
    void CalibrateBtnClick(QObject* Sender = nullptr);

    // Meridian names and the measuring order.
    QLabel* c = nullptr;
    QLabel* RefreshOrderLabel = nullptr;
    QTableWidget* MeridianNameGrid = nullptr;
    QFrame* sPanel5 = nullptr;
    QLabel* MiddleNameLable = nullptr;
    QSpinBox* MiddlePercent = nullptr;
    QLabel* sLabel20 = nullptr;
    QPushButton* RefreshOrder = nullptr;
    QToolButton* RefreshOrderImage = nullptr;
    QPushButton* SaveSettings = nullptr;
    QToolButton* SaveSettingsImage = nullptr;

    // Other: language and password.
    QLabel* OtherLabel = nullptr;
    QLabel* SelectLanguage = nullptr;
    QComboBox* LanguageBox = nullptr;
    QToolButton* Image6 = nullptr;
    QCheckBox* PasswordBox = nullptr;
    QLabel* OldPasswordLabel = nullptr;
    QLineEdit* OldPasswordEdit = nullptr;
    QLabel* OldPasswordImage1 = nullptr;
    QLabel* OldPasswordImage2 = nullptr;
    QLabel* NewPassworLabel = nullptr;
    QLineEdit* NewPasswordEdit = nullptr;
    QLabel* ConfirmLabel = nullptr;
    QLineEdit* ConfirmEdit = nullptr;
    QLabel* ConfirmImage1 = nullptr;
    QLabel* ConfirmImage2 = nullptr;
    TClickLabel* sPanel11 = nullptr;
    TClickLabel* sPanel12 = nullptr;

    // Test section.
    QLabel* TestSectionLabel = nullptr;
    QCheckBox* SoundSignalCheck = nullptr;
    TClickLabel* SoundSignal = nullptr;
    QPushButton* CalibrateBtn = nullptr;
    QToolButton* CalibrateBtnImage = nullptr;
    QLabel* WithTest = nullptr;
    QLabel* DopInfo = nullptr;
    QPlainTextEdit* TestDopInfo = nullptr;

    // Treatment section: the disease-frequency editor.
    QLabel* TreatmentPart = nullptr;
    QLabel* DeseaseListLabel = nullptr;
    QListWidget* DeseaseList = nullptr;
    QLabel* FreqListLabel = nullptr;
    QListWidget* FreqListBox = nullptr;
    QLabel* DesComment = nullptr;
    QPlainTextEdit* DesCommentMemo = nullptr;
    QLineEdit* AddDeseaseEdit = nullptr;
    QToolButton* AddDeseaseImage = nullptr;
    QToolButton* DeleteDeseaseImage = nullptr;
    TDecimalSpinEdit* AddFreqEdit = nullptr;
    QToolButton* AddFreqImage = nullptr;
    QToolButton* DeleteFreqImage = nullptr;
    QPushButton* LoadFreqButton = nullptr;
    QToolButton* LoadFreqButtonImage = nullptr;

    // The longest comment DesCommentMemo takes.
    static constexpr int DesCommentLimit = 1000;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildOrderSection();
    void buildOtherSection();
    void buildTestSection();
    void buildTreatmentSection();
    void connectHandlers();

    // Checking the old password takes a noticeable moment, so it waits
    // until the typing pauses.
    QTimer* oldPasswordPause_ = nullptr;
};
