#include "MainUnit.h"

#include "DataSource.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    DBGrid3 = new TDBGrid(this);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    LeftGrid = new QTableWidget(4, 4, this);
    LeftGrid->setObjectName(QStringLiteral("LeftGrid"));
    DeseaseComment = new QPlainTextEdit(this);
    DeseaseComment->setObjectName(QStringLiteral("DeseaseComment"));
    FreqList = new QListWidget(this);
    FreqList->setObjectName(QStringLiteral("FreqList"));
    TestDateList = new QListWidget(this);
    TestDateList->setObjectName(QStringLiteral("TestDateList"));
    TestDateList2 = new QListWidget(this);
    TestDateList2->setObjectName(QStringLiteral("TestDateList2"));
    for (QLabel** arrow : {&LeftUp, &LeftDown, &RightUp, &RightDown})
        *arrow = new QLabel(this);
    LeftUp->setObjectName(QStringLiteral("LeftUp"));
    LeftDown->setObjectName(QStringLiteral("LeftDown"));
    RightUp->setObjectName(QStringLiteral("RightUp"));
    RightDown->setObjectName(QStringLiteral("RightDown"));
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid3, LeftGrid, DeseaseComment, FreqList, TestDateList,
                                                      TestDateList2, LeftUp, LeftDown, RightUp, RightDown})
        w->hide();
}
