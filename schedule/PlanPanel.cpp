/*
 * Builds the planning panel in three columns: the client list with a search box and grid, the
 * appointment editor, and the schedule. In the schedule column, the day row box and the client row
 * box share one grid cell. The client box and the back arrow start hidden and are shown only for a
 * client's view. connectHandlers routes each signal and each image click to a member handler
 * through a wrapper that does nothing when Shell() returns null. The client grid is bound to the
 * data module's source on the first show once a data module exists. Its visible columns are
 * reapplied whenever that source's model is reset.
 */
#include "PlanPanel.h"

#include "ClientGridColumns.h"
#include "ColumnLimit.h"
#include "ControlClass.h"
#include "DataSource.h"
#include "DataUnit.h"
#include "DateText.h"
#include "ScheduleLabel.h"
#include "ScheduleTexts.h"
#include "Shell.h"
#include "SkinStyle.h"
#include "ThemeIcon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = MakeControl<QLabel>(parent, name, "TsLabel");
    // Plain text, so label captions are never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

TScheduleLabel* makeImage(QWidget* parent, const char* name, const char* themeIcon,
                          QStyle::StandardPixmap fallback) {
    auto* image = MakeControl<TScheduleLabel>(parent, name, "TImage");
    // Uses the themed icon by name, or the given style pixmap when the theme has none, at 20 by 20
    // pixels.
    image->setPixmap(ThemeIcon(parent, themeIcon, fallback).pixmap(20, 20));
    image->setCursor(Qt::PointingHandCursor);
    return image;
}

QDateEdit* makeDateEdit(QWidget* parent, const char* name) {
    auto* edit = MakeControl<QDateEdit>(parent, name, "TsDateEdit");
    edit->setDisplayFormat(DateText::DateFormat());
    edit->setCalendarPopup(true);
    edit->setMinimumDate(QDate(2008, 1, 1));
    return edit;
}

QTimeEdit* makeTimeEdit(QWidget* parent, const char* name) {
    auto* edit = MakeControl<QTimeEdit>(parent, name, "TsDateEdit");
    edit->setDisplayFormat(DateText::TimeFormat());
    return edit;
}

// A check box only the program sets: it shows whether a sound or a note is chosen.
QCheckBox* makeIndicator(QWidget* parent, const char* name, const QString& text) {
    auto* box = MakeControl<QCheckBox>(parent, name, "TsCheckBox");
    box->setText(text);
    // Mouse events pass through and focus is refused, so the user cannot toggle it.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QScrollArea* makeRowBox(QWidget* parent, const char* name, QWidget*& rows, const char* rowsName) {
    auto* box = MakeControl<QScrollArea>(parent, name, "TsScrollBox");
    // The rows widget goes back through `rows`; the scroll area owns it.
    rows = new QWidget;
    rows->setObjectName(QLatin1String(rowsName));
    box->setWidget(rows);
    // With resizing off, the host keeps the size fitRows gives it, and the vertical scroll bar
    // follows that size.
    box->setWidgetResizable(false);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return box;
}

} // namespace

TPlanPanel::TPlanPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PlanPanel"));
    SetControlClass(this, "TsPanel");
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(12, 12, 12, 12);
    h->setSpacing(16);
    h->addWidget(buildClients());
    h->addWidget(buildEditor());
    // Only the schedule column takes extra width; the other two have fixed widths.
    h->addWidget(buildSchedule(), 1);
    connectHandlers();
}

QWidget* TPlanPanel::buildClients() {
    ClientsBox = MakeControl<QFrame>(this, "ClientsBox", "TsGroupBox");
    ClientsBox->setFixedWidth(270);
    auto* v = new QVBoxLayout(ClientsBox);
    v->setContentsMargins(0, 0, 0, 0);
    ClientsList2 = MakeHeading(ClientsBox, "ClientsList2", ScheduleText("ClientsList", "List of clients"));
    v->addWidget(ClientsList2);
    auto* search = new QHBoxLayout;
    FoundEdit = MakeControl<QLineEdit>(ClientsBox, "FoundEdit", "TsEdit");
    FoundEdit->setClearButtonEnabled(true);
    FoundButton = MakeControl<QPushButton>(ClientsBox, "FoundButton", "TsButton");
    FoundButton->setIcon(ThemeIcon(this, "edit-find", QStyle::SP_FileDialogContentsView));
    search->addWidget(FoundEdit, 1);
    search->addWidget(FoundButton);
    v->addLayout(search);
    ClientsGrid = MakeControl<TDBGrid>(ClientsBox, "ClientsGrid", "TsDBGrid");
    v->addWidget(ClientsGrid, 1);
    return ClientsBox;
}

QWidget* TPlanPanel::buildEditor() {
    auto* editor = new QWidget(this);
    editor->setObjectName(QStringLiteral("PlanEditor"));
    editor->setFixedWidth(300);
    auto* v = new QVBoxLayout(editor);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    Planing = MakeHeading(editor, "Planing", ScheduleText("Planing", "Planning"));
    v->addWidget(Planing);

    NotesDate = makeLabel(editor, "NotesDate", ScheduleText("NotesDate", "Date of appointments"));
    NotesDateEdit = makeDateEdit(editor, "NotesDateEdit");
    v->addWidget(NotesDate);
    v->addWidget(NotesDateEdit);

    SetTime = makeLabel(editor, "SetTime", ScheduleText("SetTime", "Time settings"));
    v->addWidget(SetTime);
    auto* times = new QGridLayout;
    from = makeLabel(editor, "from", ScheduleText("from", "from"));
    FromTime = makeTimeEdit(editor, "FromTime");
    To = makeLabel(editor, "To", ScheduleText("to", "to"));
    ToTime = makeTimeEdit(editor, "ToTime");
    times->addWidget(from, 0, 0);
    times->addWidget(FromTime, 0, 1);
    times->addWidget(To, 1, 0);
    times->addWidget(ToTime, 1, 1);
    v->addLayout(times);

    auto* remind = new QHBoxLayout;
    Remember = MakeControl<QCheckBox>(editor, "Remember", "TsCheckBox");
    Remember->setText(ScheduleText("Remember", "Remind"));
    RememberCount = MakeControl<QSpinBox>(editor, "RememberCount", "TsSpinEdit");
    // The amount accepts 0 to 59; its unit comes from the combo box below.
    RememberCount->setRange(0, 59);
    RememberTime = MakeControl<QComboBox>(editor, "RememberTime", "TsComboBox");
    // Four units in this order, with index 0 meaning seconds.
    RememberTime->addItems({ScheduleText("sec", "sec."), ScheduleText("Minute", "min."),
                            ScheduleText("Hour", "h."), ScheduleText("Day", "days.")});
    RememberTime->setCurrentIndex(0);
    remind->addWidget(Remember);
    remind->addWidget(RememberCount);
    remind->addWidget(RememberTime, 1);
    v->addLayout(remind);

    auto* modes = new QHBoxLayout;
    Sound = makeIndicator(editor, "Sound", ScheduleText("Sound", "Sound"));
    Image11 = makeImage(editor, "Image11", "audio-x-generic", QStyle::SP_MediaVolume);
    message = makeIndicator(editor, "message", ScheduleText("Message", "Message"));
    Image12 = makeImage(editor, "Image12", "accessories-text-editor", QStyle::SP_FileDialogDetailedView);
    modes->addWidget(Sound);
    modes->addWidget(Image11);
    modes->addSpacing(16);
    modes->addWidget(message);
    modes->addWidget(Image12);
    modes->addStretch(1);
    v->addLayout(modes);

    // Four leading blanks indent the caption.
    Notes = makeLabel(editor, "Notes", QStringLiteral("    ") + ScheduleText("Comment", "Comment"));
    QPalette notes = Notes->palette();
    notes.setColor(QPalette::WindowText, QColor(0x5b, 0x68, 0x73));
    Notes->setPalette(notes);
    NotesMemo = MakeControl<QPlainTextEdit>(editor, "NotesMemo", "TsMemo");
    NotesMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LimitToColumn(NotesMemo, "REMINDER", "COMMENT");
    v->addWidget(Notes);
    v->addWidget(NotesMemo, 1);

    auto* accept = new QHBoxLayout;
    SaveBtnImage = makeImage(editor, "SaveBtnImage", "document-save", QStyle::SP_DialogSaveButton);
    SaveBtn = MakeControl<QPushButton>(editor, "SaveBtn", "TsBitBtn");
    SaveBtn->setText(ScheduleText("AcceptButton", "Accept"));
    accept->addWidget(SaveBtnImage);
    accept->addWidget(SaveBtn, 1);
    v->addLayout(accept);

    // A clickable label that runs ReminderClick.
    Reminder = MakeControl<TScheduleLabel>(editor, "Reminder", "TsLabel");
    Reminder->setTextFormat(Qt::PlainText);
    Reminder->setText(ScheduleText("Reminder", "Reminder"));
    Reminder->setCursor(Qt::PointingHandCursor);
    v->addWidget(Reminder);
    return editor;
}

QWidget* TPlanPanel::buildSchedule() {
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("ScheduleColumn"));
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    Schedule = MakeHeading(column, "Schedule", ScheduleText("Schedule", "Schedule"));
    v->addWidget(Schedule);
    auto* top = new QHBoxLayout;
    ScheduleDate = makeDateEdit(column, "ScheduleDate");
    Revers = makeImage(column, "Revers", "go-previous", QStyle::SP_ArrowBack);
    Revers->hide();
    top->addWidget(ScheduleDate);
    top->addWidget(Revers);
    top->addStretch(1);
    v->addLayout(top);

    auto* stack = new QGridLayout;
    SheduleBox = makeRowBox(column, "SheduleBox", SheduleRows, "SheduleRows");
    ClientPlanBox = makeRowBox(column, "ClientPlanBox", ClientPlanRows, "ClientPlanRows");
    // Lives inside the client rows' host at the top 22 pixels, which BuildClientAppointments
    // leaves free.
    ClName = makeLabel(ClientPlanRows, "ClName", QString());
    FillBackground(ClName, QColor(0xc0, 0xc0, 0xc0));
    ClName->setGeometry(0, 0, 370, 22);
    ClientPlanBox->hide();
    // Both boxes fill the same cell; whichever is shown and raised covers the other.
    stack->addWidget(SheduleBox, 0, 0);
    stack->addWidget(ClientPlanBox, 0, 0);
    v->addLayout(stack, 1);
    return column;
}

void TPlanPanel::connectHandlers() {
    // Returns a function that calls `method` with `sender`, but only while Shell() returns a
    // shell.
    const auto handler = [this](void (TPlanPanel::*method)(QObject*), QObject* sender) {
        return [this, method, sender] {
            if (Shell())
                (this->*method)(sender);
        };
    };
    connect(FoundButton, &QPushButton::clicked, this, handler(&TPlanPanel::FoundButtonClick, FoundButton));
    // Enter in the search box runs the same search as the button, again with FoundButton as
    // sender.
    connect(FoundEdit, &QLineEdit::returnPressed, this, handler(&TPlanPanel::FoundButtonClick, FoundButton));
    connect(ClientsGrid, &QAbstractItemView::clicked, this,
            handler(&TPlanPanel::ClientsGridCellClick, ClientsGrid));
    // Both date edits use one handler.
    connect(NotesDateEdit, &QDateEdit::dateChanged, this,
            handler(&TPlanPanel::ScheduleDateChange, NotesDateEdit));
    connect(ScheduleDate, &QDateEdit::dateChanged, this,
            handler(&TPlanPanel::ScheduleDateChange, ScheduleDate));
    connect(Remember, &QCheckBox::clicked, this, handler(&TPlanPanel::RememberClick, Remember));
    // Fires on every index change, including changes made by code.
    connect(RememberTime, &QComboBox::currentIndexChanged, this,
            handler(&TPlanPanel::RememberTimeCloseUp, RememberTime));
    connect(SaveBtn, &QPushButton::clicked, this, handler(&TPlanPanel::SaveBtnClick, SaveBtn));
    SaveBtnImage->OnClick = handler(&TPlanPanel::SaveBtnClick, SaveBtnImage);
    Image11->OnClick = handler(&TPlanPanel::Image12Click, Image11);
    Image12->OnClick = handler(&TPlanPanel::Image11Click, Image12);
    Reminder->OnClick = handler(&TPlanPanel::ReminderClick, Reminder);
    Revers->OnClick = handler(&TPlanPanel::ReversClick, Revers);
}

void TPlanPanel::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // Runs on every show; bindClientsGrid returns at once when the grid already has a source.
    bindClientsGrid();
}

void TPlanPanel::bindClientsGrid() {
    // The early return also makes sure the modelReset connection below is made only once.
    if (!DataModule2 || ClientsGrid->DataSource())
        return;
    ClientsGrid->SetDataSource(DataModule2->ClientsDataSource);
    // A new set of rows may bring the columns anew.
    connect(DataModule2->ClientsDataSource, &QAbstractItemModel::modelReset, this,
            &TPlanPanel::showClientColumns);
    showClientColumns();
}

void TPlanPanel::showClientColumns() {
    TDataSource* source = ClientsGrid->DataSource();
    if (!source || !source->DataSet())
        return;
    const QStringList shown{QStringLiteral("CODE_CLIENT"), QStringLiteral("NAME"), QStringLiteral("SURNAME")};
    const QStringList fields = source->DataSet()->FieldNames();
    // Assumes grid column c shows field c: with fields CODE_CLIENT, PHONE, NAME, column 1 is
    // hidden and 0 and 2 are shown.
    for (int c = 0; c < fields.size(); ++c)
        ClientsGrid->setColumnHidden(c, !shown.contains(fields[c]));
    // The remaining fields are passed on for sizing the columns.
    FitClientColumns(ClientsGrid, fields);
}
