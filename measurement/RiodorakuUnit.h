// One row of the Ryodoraku page: a measuring point with its value against
// the mean, its conduction class, its hours, its organ text and its two
// symptom check lists.
#pragma once

#include <QFrame>

class QLabel;
class TCheckList;
class QPlainTextEdit;

// The height of an entry of a row's symptom lists.
inline constexpr int SymptomItemHeight = 16;

class TRiodoracuFrame : public QFrame {
public:
    // Each row gets a name of its own for the whole run: RiodoracuFrame0, 1 ...
    explicit TRiodoracuFrame(QWidget* parent = nullptr);

    QLabel* sLabel4;
    QLabel* sLabel3;
    QLabel* sLabel2;
    QLabel* sLabel1;
    TCheckList* SeccondBox;
    QLabel* PointValue;
    QLabel* PointName;
    QLabel* Percentage;
    TCheckList* OtherBox3;
    TCheckList* OtherBox2;
    TCheckList* OtherBox1;
    QPlainTextEdit* OrganList;
    QLabel* MeridianName;
    QLabel* MeridianLabel;
    QLabel* Image1;
    QLabel* FirstSymptoms;
    TCheckList* FirstBox;
    QLabel* Conduct;
    QLabel* Active;
    // The side of the body the point lies on, in the language's words.
    QLabel* Side;

    void FrameResize();

    // The height of a row whose two symptom lists are `listHeight` high: the
    // header above, and the class line, the titles of the lists and the lower
    // lists around them.
    static int HeightWithLists(int listHeight);

    // Gives a label a background colour (and a text colour).
    static void Paint(QLabel* label, const QColor& background, const QColor& text = Qt::black);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
