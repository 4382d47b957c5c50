#include "MainUnit.h"

#include "ControlClass.h"
#include "DataUnit.h"
#include "DatabaseFailure.h"
#include "DatabasePages.h"
#include "DateText.h"
#include "DeviceFunctions.h"
#include "DeviceUnit.h"
#include "Dialogs.h"
#include "DotsTable.h"
#include "EngineFileClaim.h"
#include "EngineFolders.h"
#include "FeatureHooks.h"
#include "FileRefusalText.h"
#include "IniFile.h"
#include "LanguageFile.h"
#include "PanelFrame.h"
#include "PanelRegistry.h"
#include "Paths.h"
#include "Relayout.h"
#include "ScreenCursor.h"
#include "ScreenRoom.h"
#include "Shape.h"
#include "SkinManager.h"
#include "StartUpStatus.h"
#include "StartUpStep.h"
#include "StatusNote.h"
#include "ThemeIcon.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <iostream>
#include <optional>

TForm1* Form1 = nullptr;

TShell* Shell() {
    return Form1;
}

namespace {

struct ButtonEntry {
    QToolButton* TForm1::*member;
    const char* name;
    void (TForm1::*handler)(QObject*);
    const char* caption;
    const char* hint;
    const char* themeIcon;
    QStyle::StandardPixmap fallback;
};

// From left to right, as the panels are ordered in TForm1::Panels().
const ButtonEntry Buttons[] = {
    {&TForm1::ClientsBtn, "ClientsBtn", &TForm1::ClientsBtnClick, "Clients", "The register of clients",
     "system-users", QStyle::SP_DirHomeIcon},
    {&TForm1::TestBtn, "TestBtn", &TForm1::TestBtnClick, "Measure", "Measure the current client",
     "applications-science", QStyle::SP_MediaPlay},
    {&TForm1::GraphBtn, "GraphBtn", &TForm1::GraphBtnClick, "Graphs", "The graphs of the client's tests",
     "x-office-presentation", QStyle::SP_FileDialogDetailedView},
    {&TForm1::RidorakuBtn, "RidorakuBtn", &TForm1::RidorakuBtnClick, "Ryodoraku", "The Ryodoraku analysis",
     "edit-find", QStyle::SP_FileDialogContentsView},
    {&TForm1::TreatmentBtn, "TreatmentBtn", &TForm1::TreatmentBtnClick, "Treatment", "Prepare the treatment",
     "emblem-favorite", QStyle::SP_DialogApplyButton},
    {&TForm1::InquirerBtn, "InquirerBtn", &TForm1::InquirerBtnClick, "Survey", "The client's questionnaire",
     "x-office-document", QStyle::SP_FileDialogListView},
    {&TForm1::TablesBtn, "TablesBtn", &TForm1::TablesBtnClick, "Tables", "The reference tables",
     "x-office-spreadsheet", QStyle::SP_FileIcon},
    {&TForm1::DeseaseBtn, "DeseaseBtn", &TForm1::DeseaseBtnClick, "Diseases", "The disease catalogue",
     "accessories-dictionary", QStyle::SP_DirIcon},
    {&TForm1::OpenPointBtn, "OpenPointBtn", &TForm1::OpenPointBtnClick, "Open points",
     "The points open at a date and time", "appointment-soon", QStyle::SP_BrowserReload},
    {&TForm1::PlanBtn, "PlanBtn", &TForm1::PlanBtnClick, "Schedule", "Appointments and reminders",
     "x-office-calendar", QStyle::SP_FileDialogStart},
    {&TForm1::PrintBtn, "PrintBtn", &TForm1::PrintBtnClick, "Print", "Write and print the report",
     "document-print", QStyle::SP_DialogSaveButton},
    {&TForm1::InternetBtn, "InternetBtn", &TForm1::InternetBtnClick, "Internet", "Manual, help and updates",
     "web-browser", QStyle::SP_DriveNetIcon},
    {&TForm1::SettingsBtn, "SettingsBtn", &TForm1::SettingsBtnClick, "Settings", "Your preferences",
     "preferences-system", QStyle::SP_ComputerIcon},
};

// The row of panel buttons and the status bar, the window's own furniture,
// drawn as the skin draws them: each sheet styles only its row's widgets.
const char* const ButtonRowStyle = R"(
#PanelButtonRow { background: #ffffff; border-bottom: 1px solid #d9dee3; }
#PanelButtonRow QToolButton {
    background: transparent; border: none; border-bottom: 3px solid transparent; border-radius: 0;
    color: #4a5864; padding: 4px 6px 3px 6px; font-size: 9pt;
}
#PanelButtonRow[compact="true"] QToolButton { padding: 4px 2px 3px 2px; font-size: 8pt; }
#PanelButtonRow QToolButton:hover { background: #eef5f5; color: #1f3d3c; }
#PanelButtonRow QToolButton:pressed { background: #dcebea; }
#PanelButtonRow QToolButton[current="true"] { color: #2b7a78; border-bottom: 3px solid #2b7a78; font-weight: bold; }
#PanelButtonRow QToolButton:disabled { color: #a9b3bb; }
)";

const char* const StatusBarStyle = R"(
#BottomPanel { background: #ffffff; border-top: 1px solid #d9dee3; }
#BottomPanel QLabel {
    color: #5b6873; padding: 0 10px; border-left: 1px solid #e3e7eb; border-right: 1px solid #e3e7eb;
    font-size: 9pt;
}
#DateLabel { color: #2f3b45; }
)";

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    SetControlClass(this, "TForm1");
    setWindowTitle(QStringLiteral("Tavik"));
    // A new window speaks no language until the start-up reads the chosen one.
    SetCurrentLanguage(QString());

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainClient"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FonePanel = MakeControl<QFrame>(central, "FonePanel", "TsPanel");
    auto* fone = new QVBoxLayout(FonePanel);
    fone->setContentsMargins(0, 0, 0, 0);
    fone->setSpacing(0);
    auto* buttonRow = new QFrame(FonePanel);
    buttonRow->setObjectName(QStringLiteral("PanelButtonRow"));
    buttonRow->setStyleSheet(QLatin1String(ButtonRowStyle));
    buildPanelButtons(buttonRow);
    fone->addWidget(buttonRow);
    // On a screen smaller than the design the panels scroll, so that the
    // panel buttons and the status bar stay in sight.
    PanelArea = new QScrollArea(FonePanel);
    PanelArea->setObjectName(QStringLiteral("PanelArea"));
    PanelArea->setFrameShape(QFrame::NoFrame);
    PanelArea->setWidgetResizable(true);
    PanelHost = new QWidget;
    PanelHost->setObjectName(QStringLiteral("PanelHost"));
    // One panel shows at a time, in the first cell; the second holds the
    // room every panel is given at least (FitToScreen), so that a panel
    // needing more still makes the area scroll to it.
    auto* host = new QGridLayout(PanelHost);
    host->setContentsMargins(0, 0, 0, 0);
    host->setSpacing(0);
    host->addItem(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 1);
    host->setColumnStretch(0, 1);
    host->setRowStretch(0, 1);
    PanelArea->setWidget(PanelHost);
    fone->addWidget(PanelArea, 1);

    ShowOnlyPanel(this, Panel(PanelButton::Clients));
    layout->addWidget(FonePanel, 1);
    FonePanel->installEventFilter(this);
    PanelHost->installEventFilter(this);

    BottomPanel = MakeControl<QFrame>(central, "BottomPanel", "TsPanel");
    BottomPanel->setStyleSheet(QLatin1String(StatusBarStyle));
    buildStatusBar(BottomPanel);
    layout->addWidget(BottomPanel);
    setCentralWidget(central);

    sSkinManager1 = new TsSkinManager(this);
    sSkinManager1->setObjectName(QStringLiteral("sSkinManager1"));
    buildTimers();

    resize(DesignSize);
    // Centred in the screen's available area, frame included.
    FitToScreen();
}

void TForm1::FitToScreen() {
    // The panels keep the room the design gives them, or as much of it as the
    // screen has: on a netbook's screen a maximised window shows each panel
    // whole, its commands at its foot included. What a panel needs beyond
    // that the panel area scrolls.
    const QWidget* buttonRow = FonePanel->findChild<QWidget*>(QStringLiteral("PanelButtonRow"));
    const QSize least = DesignSize.boundedTo(WindowRoom(this));
    PanelHost->setMinimumWidth(least.width());
    auto* host = static_cast<QGridLayout*>(PanelHost->layout());
    host->itemAtPosition(0, 1)->spacerItem()->changeSize(
        0, least.height() - BottomPanel->height() - buttonRow->sizeHint().height(), QSizePolicy::Fixed,
        QSizePolicy::Fixed);
    host->invalidate();
    FitWindowToScreen(this, DesignSize);
}

TForm1::~TForm1() {
    delete ProgramFont;
    SetCurrentLanguage(QString());
}

void TForm1::buildPanelButtons(QWidget* row) {
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(8, 6, 8, 6);
    h->setSpacing(2);
    for (const ButtonEntry& entry : Buttons) {
        auto* b = MakeControl<QToolButton>(row, entry.name, "TsBitBtn");
        b->setText(QString::fromUtf8(entry.caption));
        // The language files name the button by "<name>Caption"; this stays
        // where a file lacks the key.
        b->setProperty("builtInCaption", b->text());
        b->setToolTip(QString::fromUtf8(entry.hint));
        b->setIcon(ThemeIcon(this, entry.themeIcon, entry.fallback));
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumWidth(72);
        b->setAutoRaise(true);
        this->*entry.member = b;
        connect(b, &QToolButton::clicked, this,
                [this, handler = entry.handler] { (this->*handler)(nullptr); });
        h->addWidget(b);
    }
    h->addStretch(1);
}

void TForm1::buildStatusBar(QWidget* host) {
    host->setFixedHeight(24);
    ClientLabel = MakeControl<QLabel>(host, "ClientLabel", "TsLabel");
    MashineLabel = MakeControl<QLabel>(host, "MashineLabel", "TsLabel");
    DateLabel = MakeControl<QLabel>(host, "DateLabel", "TsLabel");
    for (QLabel* label : {ClientLabel, MashineLabel, DateLabel}) {
        label->setGeometry(0, 0, 340, 24);
        label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    }
    DateLabel->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
}

void TForm1::buildTimers() {
    DateTimer = MakeTimer(this, "DateTimer", 1000, true, [this] { DateTimerTimer(); });
    TestTimer = MakeTimer(this, "TestTimer", 100, false, [this] { Features().testTick(this); });
    USB_FIND = MakeTimer(this, "USB_FIND", 5000, false, [this] { DetectDevice(this); });
}

QList<QToolButton*> TForm1::PanelButtons() const {
    return {ClientsBtn, TestBtn,      GraphBtn, RidorakuBtn, TreatmentBtn, InquirerBtn, TablesBtn,
            DeseaseBtn, OpenPointBtn, PlanBtn,  PrintBtn,    InternetBtn,  SettingsBtn};
}

QList<QFrame*> TForm1::BuiltPanels() const {
    QList<QFrame*> built;
    for (QFrame* panel : panels_)
        if (panel)
            built << panel;
    return built;
}

QFrame* TForm1::BuiltPanel(PanelButton button) const {
    return panels_[static_cast<int>(button)];
}

void TForm1::ShowProbeState(const QString& text) {
    MashineLabel->setText(text);
}

void TForm1::ShowClientName(const QString& name) {
    ClientLabel->setText(name);
}

QFrame* TForm1::Panel(PanelButton button) {
    QFrame*& panel = panels_[static_cast<int>(button)];
    if (panel)
        return panel;
    const PanelEntry& entry = PanelEntryOf(button);
    panel = entry.build(PanelHost);
    DrawAsSheet(panel);
    panel->hide();
    // Captions are placed and the dial's labels sized by their fonts, so
    // the style comes first.
    panel->ensurePolished();
    static_cast<QGridLayout*>(PanelHost->layout())->addWidget(panel, 0, 0);
    if (LanguageApplied)
        RunStep([this, button] { Features().panelLanguage(this, button); });
    if (PanelsStarted)
        startPanel(button);
    return panel;
}

void TForm1::startPanel(PanelButton button) {
    if (const auto start = PanelEntryOf(button).start)
        RunStep([this, start] { start(this); });
}

namespace {

// The seed copies the last start could not write, by destination, with the
// system's reason.
QHash<QString, QString> unwrittenSeeds;

// Why the seeding could not make `file` (as `made`, spelt as the seed is);
// None when it did not try or the file is there.
FileRefusal seedNotWritten(const QString& file, QString* made) {
    for (auto copy = unwrittenSeeds.cbegin(); copy != unwrittenSeeds.cend(); ++copy)
        if (QFileInfo(copy.key())
                    .absoluteFilePath()
                    .compare(QFileInfo(file).absoluteFilePath(), Qt::CaseInsensitive) == 0 &&
            !QFileInfo::exists(copy.key())) {
            *made = copy.key();
            return WhyFolderRefused(QFileInfo(copy.key()).path(), copy.value());
        }
    return FileRefusal();
}

} // namespace

void TForm1::FormCreate(QObject*) {
    // Without the user's folder there is nothing to work on: ProfileMissing
    // goes to the process entry, which ends the program.
    QStringList unreadableSeeds;
    QString settingsAside;
    MakerFolder = SeedUserData(&unreadableSeeds, &settingsAside, &unwrittenSeeds);
    // The database's pages are read while the window is built, not after.
    BeginDatabaseFileCheck(UserDataFile(QStringLiteral("BASE.FDB")));
    if (!settingsAside.isEmpty())
        Dialogs::MessageDlg(SettingsSetAsideText(OptionsFile(), settingsAside), DialogKind::Warning,
                            QMessageBox::Ok);
    if (!unreadableSeeds.isEmpty())
        Dialogs::MessageDlg(UnreadableSeedsText(unreadableSeeds), DialogKind::Error, QMessageBox::Ok);
    RunStep([] { LoadPoints(ResolvePath(ProgramFolder(), QStringLiteral("Dots.INI"))); });
    RunStep([this] { BindDeviceLibrary(this); });
    DeviceConnected = false;
    delete ProgramFont;
    ProgramFont = new QFont;
    Model3DFrame = nullptr;
    UpdatePageShown = false;
    VersionText = QStringLiteral("%1.%2.%3").arg(1).arg(1).arg(0);
    Features().created(this);
}

void TForm1::FormShow(QObject*) {
    StartUpSucceeded = false;
    std::optional<ScreenCursor> busy(std::in_place, Qt::BusyCursor);
    DateTimer->start();

    // Settings that cannot be read would start the program without its
    // password and with the shipped way to the database, and the first
    // change would replace the file: the start-up ends here instead.
    // A folder this user may not open keeps the database from it as well,
    // and the database's message names that folder.
    // Whatever is not a regular file is refused unopened (a named pipe
    // would hold the open for ever).
    if (const QString options = OptionsFile();
        QFileInfo::exists(options) &&
        (!QFileInfo(options).isFile() || !QFile(options).open(QIODevice::ReadOnly))) {
        if (const FileRefusal refusal = WhyFileRefused(options); !refusal.folder) {
            busy.reset();
            Dialogs::MessageBox(SettingsRefusedText(refusal, options), LocalizedText(QStringLiteral("Error")),
                                QMessageBox::Ok);
            return;
        }
    }

    // The password guards the client data: when it cannot be checked, or the
    // dialog closes without the right one, the start-up ends here.
    try {
        if (!Features().passwordPassed(this))
            return;
    } catch (const std::exception& e) {
        Dialogs::ShowFailure(&e);
        return;
    }

    DatabasePrefix = QStringLiteral("localhost:");
    RunStep([this] {
        const TIniFile options(OptionsFile());
        DatabasePrefix = options.ReadString(QStringLiteral("settings"), QStringLiteral("ConnectionPrefix"),
                                            QStringLiteral("localhost:"));
        // What the start-up says before the language is applied (the wait for
        // a server, a damaged database) is said in the user's language.
        SetCurrentLanguage(options.ReadString(QStringLiteral("language"), QStringLiteral("value"),
                                              QString::fromLatin1(FallbackLanguage)));
    });

    TDataModule2* dm = DataModule2;
    QString base;
    try {
        base = UserDataFile(QStringLiteral("BASE.FDB"));
        {
            // A server that does not answer keeps both connections waiting
            // some seconds each; the user sees what for. A route to this
            // machine where no server listens, or only one of another
            // account, costs no wait.
            std::optional<StartUpStatus> waiting;
            if (ServerMayBeAsked(DatabasePrefix))
                waiting.emplace(LocalizedText(QStringLiteral("ConnectingToServer")).arg(DatabasePrefix));
            // The note goes when a long synchronisation shows its own window.
            Features().connectDatabase(this, base, [&waiting] { waiting.reset(); });
        }
        dm->IBTransaction1->StartTransaction();
        for (auto [table, source] : dm->TablesInOpenOrder()) {
            table->Open();
            if (source)
                source->Enabled = true;
            else if (table == dm->TestsTable)
                dm->TestsDataSource->Enabled = true;
        }
        dm->IBQuery1->Open();
    } catch (const std::exception& e) {
        busy.reset();
        // A damaged file is said as such: it is kept for the user to mend.
        const QString shown = QDir::toNativeSeparators(QFileInfo(base).absoluteFilePath());
        QString text = LocalizedText(QStringLiteral("ErrorConnect"));
        const FileRefusal refusal = base.isEmpty() ? FileRefusal() : WhyFileRefused(base);
        QString made; // the seed's copy that could not be made
        using Kind = FileRefusal::Kind;
        if (const auto* elsewhere = dynamic_cast<const EDatabaseInUseElsewhere*>(&e))
            text = LocalizedText(QStringLiteral("DatabaseInUseElsewhere"))
                       .arg(QDir::toNativeSeparators(elsewhere->Path));
        else if (const auto* noFolder = dynamic_cast<const ENoOwnEngineFolder*>(&e))
            text = LocalizedText(QStringLiteral("NoEngineFolder"))
                       .arg(noFolder->Places.join(QStringLiteral(", ")));
        else if (const auto* noRoom = dynamic_cast<const ENoRoomForEngineFiles*>(&e))
            text = NoRoomForEngineFilesText(noRoom->LockFolder);
        else if (const auto* route = dynamic_cast<const ERouteRefused*>(&e))
            text = RouteRefusedText(*route);
        else if (dynamic_cast<const EDatabaseDamaged*>(&e))
            // The engine had the file open when it met the damage: not said
            // to be left untouched.
            text = LocalizedText(QStringLiteral("DatabaseDamagedWhileRead")).arg(shown);
        else if (dynamic_cast<const EDatabaseReplaced*>(&e))
            // Not said to be left untouched: the engine may have written to it.
            text = LocalizedText(QStringLiteral("DatabaseReplaced")).arg(shown);
        else if (const QString why = base.isEmpty() ? QString() : UnusableFileReason(e, base); !why.isEmpty())
            text =
                ProgramText(QStringLiteral("DatabaseUnusable"),
                            QStringLiteral("The database file %1 cannot be used as it stands: %2. It was "
                                           "left untouched. Put back a copy of it, or move it away to start "
                                           "with an empty database."))
                    .arg(shown, why);
        else if (!base.isEmpty() && (dynamic_cast<const EDatabaseUnusable*>(&e) ||
                                     IsDamagedDatabaseFile(base, QString::fromUtf8(e.what()))))
            text = LocalizedText(QStringLiteral("DatabaseDamaged")).arg(shown);
        else if (refusal.kind == Kind::ReadOnlyMode)
            text = LocalizedText(QStringLiteral("DatabaseReadOnly")).arg(shown);
        else if (refusal.KeepsTheUserOut())
            text = DatabaseRefusedText(refusal, base);
        else if (const FileRefusal notMade = seedNotWritten(base, &made); notMade.kind != Kind::None)
            text = DatabaseRefusedText(notMade, made, true);
        std::cerr << "Tavik: " << e.what() << '\n';
        Dialogs::MessageBox(text, LocalizedText(QStringLiteral("Error")), QMessageBox::Ok);
        return;
    } catch (...) {
        busy.reset();
        Dialogs::MessageBox(LocalizedText(QStringLiteral("ErrorConnect")),
                            LocalizedText(QStringLiteral("Error")), QMessageBox::Ok);
        return;
    }
    StartUpSucceeded = true;
    // A server that answered and refused, or one of another account that was
    // not used, is said once, when the window shows.
    if (const QString refusal = ServerRefusal(DatabasePrefix); !refusal.isEmpty()) {
        const QString note = ProgramText(QStringLiteral("EmbeddedEngineUsed"),
                                         QStringLiteral("Server %1 %2; working without it."))
                                 .arg(DatabasePrefix, refusal);
        std::cerr << "Tavik: " << note.toStdString() << '\n';
        QTimer::singleShot(0, this, [this, note] { ShowStatusNote(this, note); });
    }

    Features().opened(this);
    // The panels built so far get their lists now; the others get the
    // language and their lists when they are built.
    PanelsStarted = true;
    for (int i = 0; i < PanelCount; ++i)
        if (panels_[i])
            startPanel(static_cast<PanelButton>(i));
    PanelId = 1;
    Features().started(this);
    RunStep([dm] { dm->ClientsTable->First(); });
    Navigating = false;
    busy.reset();
    RunStep([this] {
        SelectProgramSkin(sSkinManager1);
        sSkinManager1->Apply();
    });
    Features().styled(this);
}

void TForm1::FormClose(QObject*) {
    // After a failed start nothing was loaded, so nothing is written back.
    if (StartUpSucceeded) {
        StartUpSucceeded = false;
        Features().closing(this);
        RunStep([] {
            TDataModule2* dm = DataModule2;
            if (!dm->IBDatabase1->Connected())
                return;
            // Commit first: disconnecting an open transaction would roll it back.
            dm->IBTransaction1->Commit();
            dm->IBDatabase1->Close();
        });
    }
    DateTimer->stop();
    Features().closed(this);
    if (TestTimer->isActive()) {
        TestTimer->stop();
        RunStep(ReleaseDevice);
    }
    delete ProgramFont;
    ProgramFont = nullptr;
}

void TForm1::DateTimerTimer(QObject*) {
    const QDateTime now = QDateTime::currentDateTime();
    DateLabel->setText(DateText::FormatTime(now.time()) + QStringLiteral("  ") +
                       DateText::FormatDate(now.date()));
}

void TForm1::FormResize(QObject*) {
    const int w = FonePanel->width();
    const int h = BottomPanel->height();
    ClientLabel->resize(w / 3, h);
    MashineLabel->resize(w / 3, h);
    DateLabel->resize(w / 3 + w % 3 + 4, h);
    MashineLabel->move(ClientLabel->x() + ClientLabel->width() - 2, ClientLabel->y());
    DateLabel->move(MashineLabel->x() + MashineLabel->width() - 2, ClientLabel->y());
    const QFrame* openPoints = BuiltPanel(PanelButton::OpenPoint);
    for (RelayoutStep step : RelayoutSteps(PanelId, openPoints && !openPoints->isHidden()))
        Features().relayout(this, step);
}

void TForm1::RestoreWindow() {
    const QRect s = screen()->geometry();
    resize(DesignSize.width(), height());
    move((s.width() - width()) / 2, (s.height() - height()) / 2);
    FitToScreen();
    FormResize();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!Features().closeConfirmed(this)) {
        event->ignore();
        return;
    }
    FormClose(this);
    event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // The panel host follows the window after the window's own resize event,
    // so the layout is run when the host has its new size.
    if ((watched == FonePanel || watched == PanelHost) && event->type() == QEvent::Resize)
        FormResize(this);
    return QMainWindow::eventFilter(watched, event);
}

bool TForm1::event(QEvent* event) {
    const bool done = QMainWindow::event(event);
    // Shown, moved to another screen or framed by the window system: the room may have changed.
    if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal ||
        event->type() == QEvent::Move)
        FitToScreen();
    return done;
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const Qt::WindowStates special = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // The window system finishes its own restore first; the rule comes after it.
    if ((change->oldState() & (Qt::WindowMaximized | Qt::WindowMinimized)) && !(windowState() & special))
        QTimer::singleShot(0, this, [this] { RestoreWindow(); });
}

void ShowOnlyPanel(TShell* Form, QFrame* panel) {
    const QList<QToolButton*> buttons = Form->PanelButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        QFrame* built = Form->BuiltPanel(static_cast<PanelButton>(i));
        if (built && built != panel)
            built->hide();
    }
    const bool anew = panel->isHidden();
    panel->show();
    // A panel shown anew starts at its top, where its title and first rows
    // are, not where the panel before it was scrolled to.
    if (anew)
        for (QWidget* w = panel->parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
                area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
                break;
            }
    // The button of the panel on screen is marked, so the user sees where he is.
    // Only a button whose mark changes is polished again: polishing under the
    // row's style sheet is dear, and a switch changes two buttons at most.
    for (int i = 0; i < buttons.size(); ++i) {
        const bool current = Form->BuiltPanel(static_cast<PanelButton>(i)) == panel;
        if (buttons[i]->property("current") == QVariant(current))
            continue;
        buttons[i]->setProperty("current", current);
        buttons[i]->style()->unpolish(buttons[i]);
        buttons[i]->style()->polish(buttons[i]);
    }
}
