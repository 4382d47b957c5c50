/*
 * Builds the questionnaire panel in a two-column grid: on the left the kind of test, the date box
 * with New, and a scroll area of question rows; on the right the information text above Accept and
 * Calculate. connectHandlers routes each button and its clickable image to the same handler,
 * passing whichever was clicked as the sender. The rows widget is not resized by its scroll area,
 * so a resize of the viewport is caught by the event filter, which calls FitInquirerWidths.
 */
#include "InquirerPanel.h"

#include "ControlClass.h"
#include "InquirerUnit.h"
#include "SettingsPanel.h"
#include "SkinStyle.h"
#include "ThemeIcon.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The theme icon, or the style's standard pixmap when the theme has none, is drawn at 20 by 20;
// its clicks arrive through OnClick, not a signal.
TClickLabel* makeImage(QWidget* parent, const char* name, const char* themeIcon,
                       QStyle::StandardPixmap fallback) {
    auto* image = MakeControl<TClickLabel>(parent, name, "TImage");
    image->setPixmap(ThemeIcon(parent, themeIcon, fallback).pixmap(20, 20));
    image->setCursor(Qt::PointingHandCursor);
    return image;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = MakeControl<QPushButton>(parent, name, "TsBitBtn");
    button->setText(text);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

TInquirerPanel::TInquirerPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("InquirerPanel"));
    SetControlClass(this, "TsPanel");

    SymptomList = MakeHeading(this, "SymptomList", QStringLiteral("  Kind of Test"));
    DiagnosticType = MakeControl<QComboBox>(this, "DiagnosticType", "TsComboBox");
    // The language gives the kinds their names.
    DiagnosticType->addItems({QStringLiteral("Diagnosis by observation"),
                              QStringLiteral("Diagnosis by hearing & smelling"),
                              QStringLiteral("Diagnosis by inquiry"), QStringLiteral("All")});
    // Set before connectHandlers runs, so building the panel starts no type change.
    DiagnosticType->setCurrentIndex(0);
    SymptomDate = MakeControl<QComboBox>(this, "SymptomDate", "TsComboBox");
    SymptomDate->setEditable(true);
    // Typed text stays in the edit line and is never added to the list of dates.
    SymptomDate->setInsertPolicy(QComboBox::NoInsert);
    SymptomDate->setMinimumWidth(180);
    MakeNewButtonImage = makeImage(this, "MakeNewButtonImage", "document-new", QStyle::SP_FileIcon);
    MakeNewButton = makeButton(this, "MakeNewButton", QStringLiteral("New"));

    InquirerBox = MakeControl<QScrollArea>(this, "InquirerBox", "TsScrollBox");
    InquirerBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows keep their own size, which FitInquirerWidths sets on each viewport resize through
    // the event filter.
    InquirerBox->setWidgetResizable(false);
    InquirerRows = new QWidget;
    InquirerRows->setObjectName(QStringLiteral("InquirerRows"));
    FillBackground(InquirerRows, Qt::white);
    InquirerBox->setWidget(InquirerRows);
    InquirerBox->viewport()->installEventFilter(this);

    Recomendations = MakeHeading(this, "Recomendations", QStringLiteral("  Information"));
    ResultMemo = MakeControl<QTextEdit>(this, "ResultMemo", "TsRichEdit");
    ResultMemo->setReadOnly(true);
    ResultMemo->setAcceptRichText(false);

    sBitBtn1Image = makeImage(this, "sBitBtn1Image", "document-save", QStyle::SP_DialogSaveButton);
    sBitBtn1 = makeButton(this, "sBitBtn1", QStringLiteral("Accept"));
    sBitBtn2Image = makeImage(this, "sBitBtn2Image", "view-list-text", QStyle::SP_FileDialogContentsView);
    sBitBtn2 = makeButton(this, "sBitBtn2", QStringLiteral("Calculate"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 10);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);

    auto* kind = new QHBoxLayout;
    kind->addWidget(SymptomList);
    kind->addWidget(DiagnosticType, 1);
    grid->addLayout(kind, 0, 0);

    auto* dates = new QHBoxLayout;
    dates->addWidget(SymptomDate, 1);
    dates->addWidget(MakeNewButtonImage);
    dates->addWidget(MakeNewButton);
    grid->addLayout(dates, 1, 0);
    // The question box spans rows 2 and 3, the information text rows 1 and 2, so the commands in
    // row 3 line up with the box's lower part.
    grid->addWidget(InquirerBox, 2, 0, 2, 1);

    grid->addWidget(Recomendations, 0, 1);
    grid->addWidget(ResultMemo, 1, 1, 2, 1);
    auto* commands = new QHBoxLayout;
    commands->addWidget(sBitBtn1Image);
    commands->addWidget(sBitBtn1, 1);
    commands->addSpacing(12);
    commands->addWidget(sBitBtn2Image);
    commands->addWidget(sBitBtn2, 1);
    grid->addLayout(commands, 3, 1);

    // The left column takes three parts of the spare width, the right two; row 2 takes all spare
    // height.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(2, 1);

    connectHandlers();
}

// Accept and its image are enabled together, which the image's click handler relies on.
void TInquirerPanel::SetClientChosen(bool chosen) {
    sBitBtn1->setEnabled(chosen);
    sBitBtn1Image->setEnabled(chosen);
}

void TInquirerPanel::connectHandlers() {
    connect(DiagnosticType, &QComboBox::currentIndexChanged, this,
            [this] { DiagnosticTypeChange(DiagnosticType); });
    // A date picked from the list, or typed by the user; the program's own changes load nothing.
    connect(SymptomDate, &QComboBox::activated, this, [this] { SymptomDateChange(SymptomDate); });
    // textEdited fires only for the user's typing, not for text the program sets.
    connect(SymptomDate->lineEdit(), &QLineEdit::textEdited, this,
            [this] { SymptomDateChange(SymptomDate); });
    connect(MakeNewButton, &QPushButton::clicked, this, [this] { MakeNewButtonClick(MakeNewButton); });
    MakeNewButtonImage->OnClick = [this] { MakeNewButtonClick(MakeNewButtonImage); };
    connect(sBitBtn1, &QPushButton::clicked, this, [this] { sBitBtn1Click(sBitBtn1); });
    // The image's click is checked against its enabled state, so a disabled Accept cannot be
    // reached through its image.
    sBitBtn1Image->OnClick = [this] {
        if (sBitBtn1Image->isEnabled())
            sBitBtn1Click(sBitBtn1Image);
    };
    connect(sBitBtn2, &QPushButton::clicked, this, [this] { sBitBtn2Click(sBitBtn2); });
    sBitBtn2Image->OnClick = [this] { sBitBtn2Click(sBitBtn2Image); };
}

// Only viewport resizes are acted on; every event is still handed on to QFrame.
bool TInquirerPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == InquirerBox->viewport() && event->type() == QEvent::Resize)
        FitInquirerWidths();
    return QFrame::eventFilter(watched, event);
}
