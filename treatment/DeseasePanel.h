// The diseases panel: the catalogue's list with its search, the chosen
// disease's points, about text and herbs, and the body pictures on which a
// clicked point is marked.
#pragma once

#include "Navigation.h"
#include "PointMarks.h"

#include <QFrame>
#include <QList>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class TClickLabel;
class TMemIniFile;

class TDeseasePanel : public QFrame {
public:
    static constexpr PanelButton Button = PanelButton::Desease;

    explicit TDeseasePanel(QWidget* parent = nullptr);
    ~TDeseasePanel() override;

    // Handlers of the panel's controls.
    void NewDeseaseClick(QObject* Sender = nullptr);
    void sBitBtn6Click(QObject* Sender = nullptr);
    void DeseaseListBoxClick(QObject* Sender = nullptr);
    void sBitBtn4Click(QObject* Sender = nullptr);
    void tempLabelClick(QObject* Sender = nullptr);
    // The blink of the point marks.
    void DotTimerTimer(QObject* Sender = nullptr);

    QLabel* DeseaseList;
    QListWidget* DeseaseListBox;
    QLineEdit* FoundDesEdit;
    QPushButton* sBitBtn4;
    QPushButton* NewDesease;
    TClickLabel* Image7;
    QPushButton* sBitBtn6;
    TClickLabel* Image8;
    QFrame* sPanel3;
    QLabel* sLabel15;
    QLabel* DopInfo;
    QTextEdit* DopInfoMemo;
    QGroupBox* PlantRecomendation;
    QLabel* PlantImage;
    QPlainTextEdit* WithMemo;
    QPlainTextEdit* WithoutImageMemo;
    QLabel* back;
    QLabel* Front;
    QLabel* Side;
    TShape* DotShape;
    TShape* DotShape2;
    TShape* CircleShape1;
    TShape* CircleShape2;

    PointMarkShapes Marks() const { return {DotShape, DotShape2, CircleShape1, CircleShape2}; }
    // The disease on show: its trimmed name, the one a delete removes; its
    // point labels, each with its section of DesDots.INI; the label clicked last.
    QString ShownDesease;
    struct DotLabel {
        TClickLabel* label;
        int section;
    };
    QList<DotLabel> DotLabels;
    TClickLabel* LastDotLabel = nullptr;
    // DesDots.INI, read when the first disease shows its points.
    const TMemIniFile& PointFile();
    // Keeps the body pictures in their aspect and puts the marks back on them.
    void ScalePictures();
    // The ticks of the blinking point marks.
    int DeseaseDotTicks = 0;
    QTimer* DotTimer;
    QLabel* Picture(BodyView view) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    std::unique_ptr<TMemIniFile> pointFile_;
};
