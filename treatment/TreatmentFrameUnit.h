// One test-date row of the colour or the frequency page: the test's date and
// an icon that tells whether its treatment has a comment.
#pragma once

#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QString>

class QScrollArea;
class TClickLabel;

class TTreatmentFrame : public QFrame {
public:
    explicit TTreatmentFrame(QWidget* parent = nullptr);

    TClickLabel* Date;
    TClickLabel* NoComment;
    TClickLabel* Comment;

    // The row's place in its list, counted from 0.
    int Tag = 0;
    // The test this row lists; its treatment and comment are stored under it.
    QString ClientCode;
    QString TestCode;
    QDateTime TestDate;
    // Called with the row when its date is clicked.
    void (*SelectHandler)(TTreatmentFrame*) = nullptr;

    // Shows the comment icon when `hasComment`, else the no-comment icon.
    void ShowCommentState(bool hasComment);

    void SelectFrame(QObject* Sender = nullptr);
    void DeselectFrame(QObject* Sender = nullptr);
    void DateClick(QObject* Sender = nullptr);
    void NoCommentClick(QObject* Sender = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// Loads the font of the rows' dates, plain and bold, ahead of the first row.
// It is a design font few systems have: the first text drawn in it looks for
// it and for the font that stands in, some milliseconds that the treatment
// panel's first visit need not spend.
void LoadTreatmentDateFonts();

// Shows the rows of `list` that lie in the view of `box`; the others stay
// hidden. Making a row is cheap, polishing and first showing it under the
// program's skin is not: a row is shown when it comes into sight, so that
// entering a page waits for no row out of view.
void ShowRowsInView(const QScrollArea* box, const QList<TTreatmentFrame*>& list);
// From now on, scrolling `box` or giving it more room shows the rows of
// `list` that come into sight.
void FollowRowsInView(QScrollArea* box, const QList<TTreatmentFrame*>& list);
