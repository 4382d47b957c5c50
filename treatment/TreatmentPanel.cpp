#include "TreatmentPanel.h"

#include "ControlClass.h"
#include "PanelFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTableWidget>

TTreatmentPanel::TTreatmentPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("TreatmentPanel"));
    SetControlClass(this, "TsPanel");
    LeftGrid = MakeControl<QTableWidget>(this, "LeftGrid", "TStringGrid", 7, 4);
    TestDateList = MakeControl<QListWidget>(this, "TestDateList", "TsListBox");
    TestDateList2 = MakeControl<QListWidget>(this, "TestDateList2", "TsListBox");
    LeftUp = MakeControl<QLabel>(this, "LeftUp", "TImage");
    LeftDown = MakeControl<QLabel>(this, "LeftDown", "TImage");
    RightUp = MakeControl<QLabel>(this, "RightUp", "TImage");
    RightDown = MakeControl<QLabel>(this, "RightDown", "TImage");
    DeseaseComment = MakeControl<QPlainTextEdit>(this, "DeseaseComment", "TsMemo");
    FreqList = MakeControl<QListWidget>(this, "FreqList", "TsListBox");
    sComboBoxEx1 = MakeControl<QComboBox>(this, "sComboBoxEx1", "TsComboBoxEx");
    InqScrollBox2 = MakeControl<QScrollArea>(this, "InqScrollBox2", "TsScrollBox");
    for (QWidget* w :
         std::initializer_list<QWidget*>{LeftGrid, TestDateList, TestDateList2, LeftUp, LeftDown, RightUp,
                                         RightDown, DeseaseComment, FreqList, sComboBoxEx1, InqScrollBox2})
        w->hide();
    // The panel's controls are not built yet; until they are it shows its title.
    ShowPlaceholder(this, QStringLiteral("Treatment"));
}
