// The body point locator: a tool window that shows where an acupuncture
// point lies, with two blinking marks on the back, front or side picture,
// read by the point's name from DesDotsNames.INI.
#pragma once

#include "LazyForm.h"
#include "PointMarks.h"

#include <QWidget>
#include <memory>

class QFrame;
class TShell;
class QLabel;
class QTimer;
class TMemIniFile;

class TBodyForm : public QWidget {
public:
    explicit TBodyForm(QWidget* parent = nullptr);
    ~TBodyForm() override;

    // Places the marks of the point `name`; an empty name leaves the window as it was.
    void ShowDot(const QString& name);
    void DotTimerTimer(QObject* Sender = nullptr);
    // The title in the current language: each time the window shows, and
    // when the language changes while it is open.
    void NameWindow();

    QFrame* Panel1;
    QLabel* Back;
    QLabel* Front;
    QLabel* Side;
    TShape* DotShape;
    TShape* DotShape2;
    TShape* CircleShape1;
    TShape* CircleShape2;
    QTimer* DotTimer;

    QString CurrentDotName;
    int BodyDotTicks = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* picture(BodyView view) const;
    PointMarkShapes marks() const;
    void layOutPictures();

    std::unique_ptr<TMemIniFile> ini_;
};

// Made when first used.
extern LazyForm<TBodyForm> BodyForm;

// Closes the body point locator when it is visible.
void CloseBodyForm(TShell* Form);
