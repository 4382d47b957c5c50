#include "ScreenWalker.h"

#include "AboutForm.h"
#include "AlgoritmUnit.h"
#include "AnalysisPageControl.h"
#include "BodyForm.h"
#include "ClientPanel.h"
#include "CorrectForm.h"
#include "Database.h"
#include "DaySchedule.h"
#include "DelForm.h"
#include "DiagnosticPanel.h"
#include "DeseaseForm.h"
#include "FrameUnit.h"
#include "Form2.h"
#include "Form3.h"
#include "FormSelect.h"
#include "IniFile.h"
#include "LangFormMain.h"
#include "LoadFreqUnit.h"
#include "LoopbackHttpServer.h"
#include "MainUnit.h"
#include "PasswordHash.h"
#include "PasswordUnit.h"
#include "PlanPanel.h"
#include "ScheduleLabel.h"
#include "Player.h"
#include "PunctPage.h"
#include "RedactorForm.h"
#include "ReminderList.h"
#include "RidorakuPanel.h"
#include "ScreenRoom.h"
#include "ScriptedDialogs.h"
#include "SettingsPanel.h"
#include "StartUp.h"
#include "TempHome.h"
#include "TreatmentCommentUnit.h"
#include "TreatmentPanel.h"
#include "Unit4.h"
#include "UpdateForm.h"
#include "UserDataFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// One client with both addresses and two tests whose values differ, a
// disease and an appointment of today, so that every screen has something to show.
void fillDatabase(const QString& path) {
    TIBDatabase db;
    db.DatabaseName = path;
    db.Open();
    QSqlQuery q(db.Sql());
    q.exec(
        QStringLiteral("INSERT INTO CLIENTS (CODE_CLIENT, NAME, SURNAME, SEX, CITY, ADRESS, ADRESS2, TEL1) "
                       "VALUES ('Z61', 'Alexandra', 'Konstantinopolskaya', 'F', 'Novosibirsk', "
                       "'12 Long Street', '7 Second Street', '+7 383 555 0101')"));
    const int first[24] = {95,  60, 72, 115, 102, 88, 64, 70, 58, 91, 83, 77,
                           101, 66, 80, 110, 98,  85, 61, 73, 55, 94, 87, 79};
    for (int test = 1; test <= 2; ++test) {
        QStringList values;
        for (int v : first)
            values << QString::number(v + 7 * (test - 1));
        q.exec(QStringLiteral("INSERT INTO TESTS VALUES (%1, 'Z61', CURRENT_TIMESTAMP - %2, %3)")
                   .arg(test)
                   .arg(2 - test)
                   .arg(values.join(QLatin1Char(','))));
    }
    q.exec(QStringLiteral("INSERT INTO DESEASE (NAME, DOTS) VALUES ('Migraine', 'LI4 GB20 ST36')"));
    q.exec(QStringLiteral(
        "INSERT INTO REMINDER (ID, \"DAY\", BEGIN_TIME, END_TIME, TEXT) "
        "VALUES ('Z61', CURRENT_DATE, '00:22:00', '00:52:30', 'Alexandra Konstantinopolskaya')"));
}

void settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A page of the main window is visited only while `page` shows: a button or
// a page that no longer opens leaves its screen unreached.
void visitMainWindow(const QString& name, QWidget* page, const ScreenVisitor& visit) {
    settle();
    if (page && page->isVisible())
        visit(name, Form1);
}

void visitWindow(const QString& name, QWidget* window, const ScreenVisitor& visit) {
    if (!window)
        return;
    window->show();
    settle();
    // A dialog laid out by a layout is measured as the layout places it now.
    if (window->layout())
        window->layout()->activate();
    if (window->isVisible())
        visit(name, window);
    window->hide();
    settle();
}

void visitPanels(const ScreenVisitor& visit) {
    struct Panel {
        const char* name;
        QToolButton* TForm1::*button;
        PanelButton shows;
    };
    const Panel panels[] = {
        {"Clients", &TForm1::ClientsBtn, PanelButton::Clients},
        {"Test", &TForm1::TestBtn, PanelButton::Test},
        {"Graph", &TForm1::GraphBtn, PanelButton::Graph},
        {"Inquirer", &TForm1::InquirerBtn, PanelButton::Inquirer},
        {"Tables", &TForm1::TablesBtn, PanelButton::Tables},
        {"Desease", &TForm1::DeseaseBtn, PanelButton::Desease},
        {"OpenPoint", &TForm1::OpenPointBtn, PanelButton::OpenPoint},
        {"Plan", &TForm1::PlanBtn, PanelButton::Plan},
        {"Print", &TForm1::PrintBtn, PanelButton::Print},
        {"Internet", &TForm1::InternetBtn, PanelButton::Internet},
        {"Settings", &TForm1::SettingsBtn, PanelButton::Settings},
    };
    for (const Panel& panel : panels) {
        Form1->ClientsBtn->click();
        (Form1->*panel.button)->click();
        visitMainWindow(QStringLiteral("Panel.") + QLatin1String(panel.name), Form1->BuiltPanel(panel.shows),
                        visit);
    }
}

// The client's form as the practitioner fills it: a new client begun and
// the listed client edited, each left with Cancel.
void visitClientForm(const ScreenVisitor& visit) {
    Form1->ClientsBtn->click();
    auto* panel = Form1->Panel<TClientPanel>();
    panel->NewButton->click();
    visitMainWindow(QStringLiteral("Clients.New"), panel->CorrectPanel, visit);
    panel->CanselButton->click();
    panel->EditButton->click();
    visitMainWindow(QStringLiteral("Clients.Edit"), panel->CorrectPanel, visit);
    panel->CanselButton->click();
}

// A test measured: each point's value in the measurement grid, as the
// user types them without a probe; cleared again afterwards.
void visitMeasuredTest(const ScreenVisitor& visit) {
    Form1->ClientsBtn->click();
    Form1->TestBtn->click();
    auto* panel = Form1->Panel<TDiagnosticPanel>();
    QTableWidget* grid = panel->DotsGrid1;
    // The columns of each hand's values: left and right, beside each meridian's name.
    for (int column : {1, 2, 4, 5})
        for (int row = 1; row < grid->rowCount(); ++row) {
            if (!grid->item(row, column))
                grid->setItem(row, column, new QTableWidgetItem);
            grid->item(row, column)->setText(QString::number(58 + 7 * row + column));
        }
    visitMainWindow(QStringLiteral("Test.Measured"), panel, visit);
    panel->clearClick(panel->clear);
}

// Today's appointment taken into the editor, and the client's own appointments listed.
void visitAppointment(const ScreenVisitor& visit) {
    Form1->ClientsBtn->click();
    Form1->PlanBtn->click();
    auto* panel = Form1->Panel<TPlanPanel>();
    settle();
    TPlanFrame* row = nullptr;
    for (TPlanFrame* r : PlanRows(PlanList::Day))
        if (!r->isHidden())
            row = row ? row : r;
    if (!row)
        return;
    PlanRowClientClick(row);
    visitMainWindow(QStringLiteral("Plan.Appointment"), panel->SaveBtn, visit);
    PlanRowClientDblClick(row);
    visitMainWindow(QStringLiteral("Plan.ClientAppointments"), panel->ClientPlanBox, visit);
    panel->ReversClick(panel->Revers);
}

void visitRidoraku(const ScreenVisitor& visit) {
    Form1->ClientsBtn->click();
    Form1->RidorakuBtn->click();
    auto* panel = Form1->Panel<TRidorakuPanel>();
    panel->sLabel8->OnClick();
    visitMainWindow(QStringLiteral("Ridoraku.Symptoms"), panel, visit);
    panel->AnalLabelClick(nullptr);
    if (!AnalForm)
        return;
    for (int page = 0; page < AnalForm->PageControl1->PageCount(); ++page) {
        AnalForm->PageControl1->SetActivePage(page);
        visitMainWindow(QStringLiteral("Analysis.%1").arg(page + 1), AnalForm->PageControl1->Page(page),
                        visit);
    }
    panel->sLabel8->OnClick();
}

void visitTreatment(const ScreenVisitor& visit) {
    Form1->ClientsBtn->click();
    Form1->TreatmentBtn->click();
    auto* panel = Form1->Panel<TTreatmentPanel>();
    panel->ColorLabelClick(nullptr);
    visitMainWindow(QStringLiteral("Treatment.Colour"), panel->ButtonPanel, visit);
    // Without custom colours the page shows the colour programme's player instead.
    panel->ActivePanelBox->click();
    visitMainWindow(QStringLiteral("Treatment.ColourProgramme"), panel->Panel1, visit);
    panel->ActivePanelBox->click();
    panel->FreqLabelClick(nullptr);
    visitMainWindow(QStringLiteral("Treatment.Frequency"), panel->FreqPanel, visit);
    panel->PunktLabelClick(nullptr);
    visitMainWindow(QStringLiteral("Treatment.Points"), panel->PunctPanel, visit);
    // A diagnosis: the first nosological group and the first answer of each symptom group.
    TPunctPage* page = panel->PunctPage;
    for (TSymptomFrame* frame : page->SymptomFrames) {
        if (!frame)
            continue;
        if (auto* radio = frame->findChild<QRadioButton*>())
            radio->setChecked(true);
        if (auto* box = frame->findChild<QCheckBox*>())
            box->setChecked(true);
    }
    page->TreatmentCount2Click(nullptr);
    visitMainWindow(QStringLiteral("Treatment.PointsDiagnosis"), panel->PunctPanel, visit);
    panel->ColorLabelClick(nullptr);
}

// The start-up asks for the password before anything else is shown: the
// dialog is seen as it comes, then answered.
void answerStartPassword(const ScreenVisitor& visit) {
    QTimer::singleShot(0, [&visit] {
        settle();
        visit(QStringLiteral("Dialog.StartPassword"), PasswordForm);
        PasswordForm->PasswordEdit->setText(QStringLiteral("walk"));
        PasswordForm->Accept->click();
    });
}

// A question of the dialog service as the user sees it: the client's deletion, answered No.
void visitDeleteQuestion(ScriptedDialogs& dialogs, const ScreenVisitor& visit) {
    Form1->ClientsBtn->click();
    dialogs.shown.clear();
    Form1->Panel<TClientPanel>()->DeleteButtonClick();
    if (dialogs.shown.isEmpty())
        return;
    const std::unique_ptr<QMessageBox> box = Dialogs::MakeMessageBox(dialogs.shown.constLast(), Form1);
    visitWindow(QStringLiteral("Dialog.DeleteClient"), box.get(), visit);
}

// Qt's own file dialog as the client's photo opens it, in the home folder:
// seen while it shows, then closed unanswered. The dialog runs its own event
// loop, so it is seen from a timer; a dialog that never comes leaves the
// screen unreached and nothing waiting.
void visitFileDialog(const ScreenVisitor& visit) {
    Form1->ClientsBtn->click();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&poll, &visit] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        settle();
        visit(QStringLiteral("Dialog.PhotoFile"), dialog);
        dialog->reject();
    });
    poll.start(10);
    Form1->Panel<TClientPanel>()->LoadButtonClick();
}

void visitDialogs(const ScreenVisitor& visit) {
    Form1->ClientsBtn->click();
    const std::pair<const char*, QWidget*> dialogs[] = {
        {"PasswordForm", PasswordForm},
        {"DeseaseForm", DeseaseForm},
        {"AlgoritmForm", AlgoritmForm},
        {"ReminderForm", ReminderForm},
        {"Form3", Form3},
        {"Player", Player},
        {"DelForm", DelForm},
        {"TreatmentComment", TreatmentComment},
        {"Form2", Form2},
        {"LoadFreqForm", LoadFreqForm},
        {"BodyForm", BodyForm},
        {"FormSelect", FormSelect},
        {"RedactorForm", RedactorForm},
        {"CorrectForm", CorrectForm},
        {"AboutForm", AboutForm},
        {"UpdateForm", UpdateForm},
    };
    for (const auto& [name, window] : dialogs)
        visitWindow(QStringLiteral("Dialog.") + QLatin1String(name), window, visit);
    // The language editor is made and filled when the settings page opens it.
    if (!LangFormMain)
        LangFormMain = new TLangFormMain(Form1);
    FillLanguageList(LangFormMain, Form1->Panel<TSettingsPanel>()->LanguageBox->currentIndex());
    visitWindow(QStringLiteral("Dialog.LangFormMain"), LangFormMain, visit);
}

// Fails the running test by the name of each screen of `expected` the walk
// did not reach, and of each screen it reached that `expected` does not name.
// It reports when the walk ends, also when the walk stopped early.
class ReachedScreens {
public:
    ReachedScreens(const ScreenVisitor& visit, QStringList expected)
        : expected_(std::move(expected)), visitor_([this, &visit](const QString& name, QWidget* window) {
              reached_ << name;
              visit(name, window);
          }) {}
    ReachedScreens(const ReachedScreens&) = delete;
    ReachedScreens& operator=(const ReachedScreens&) = delete;
    ~ReachedScreens() {
        for (const QString& name : expected_)
            if (!reached_.contains(name))
                ADD_FAILURE() << "The walk did not reach the screen " << name.toStdString();
        for (const QString& name : reached_)
            if (!expected_.contains(name))
                ADD_FAILURE() << "The walk reached the screen " << name.toStdString()
                              << ", which its list of screens does not name";
    }
    const ScreenVisitor& Visitor() const { return visitor_; }

private:
    QStringList expected_;
    QStringList reached_;
    ScreenVisitor visitor_;
};

// The program started in a fresh home with `language` chosen, its window
// given `size`, the start-up's password dialog seen by `visit`; closed again
// when it goes.
class StartedProgram {
public:
    StartedProgram(const QString& language, QSize size, const ScreenVisitor& visit) {
        QDir().mkpath(home_.File(QStringLiteral("Quorvane/Z6")));
        const QString database = home_.File(QStringLiteral("Quorvane/Z6/BASE.fdb"));
        const QString created = CreateProgramDatabase(database);
        if (!created.isEmpty()) {
            ADD_FAILURE() << created.toStdString();
            return;
        }
        fillDatabase(database);
        SeedUserData();
        TIniFile options(UserDataFile(QStringLiteral("Options.INI")));
        options.WriteString(QStringLiteral("language"), QStringLiteral("value"), language);
        // The pages that load from the maker's servers load from a local one.
        for (const char* key : {"WebServer", "UpdateServer"})
            options.WriteString(QStringLiteral("Internet"), QLatin1String(key), server_.Address());
        options.WriteString(QStringLiteral("password"), QStringLiteral("do"), QStringLiteral("1"));
        options.WriteString(QStringLiteral("password"), QStringLiteral("hash"),
                            MakePasswordRecord(QStringLiteral("walk")));
        // The window titles name the program as its entry names it.
        QApplication::setApplicationDisplayName(QStringLiteral("Tavik"));
        CreateForms();
        formsMade_ = true;
        answerStartPassword(visit);
        if (!ShowMainForm()) {
            ADD_FAILURE() << "The program did not start";
            return;
        }
        if (size.isEmpty()) {
            const QRect area = AvailableArea(Form1);
            const QMargins frame = WindowFrame(Form1);
            Form1->move(area.topLeft());
            Form1->resize(area.size().shrunkBy(frame));
        } else {
            Form1->resize(size);
        }
        settle();
        started_ = true;
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    ~StartedProgram() {
        if (formsMade_)
            DestroyForms();
    }
    bool Started() const { return started_; }
    ScriptedDialogs& Dialogs() { return dialogs_; }

private:
    TempHome home_;
    ScriptedDialogs dialogs_;
    LoopbackHttpServer server_;
    bool formsMade_ = false;
    bool started_ = false;
};

void walkScreens(ScriptedDialogs& dialogs, const ScreenVisitor& visit) {
    visitPanels(visit);
    visitClientForm(visit);
    visitMeasuredTest(visit);
    visitAppointment(visit);
    visitRidoraku(visit);
    visitTreatment(visit);
    visitDialogs(visit);
    visitDeleteQuestion(dialogs, visit);
    visitFileDialog(visit);
    Form1->ClientsBtn->click();
}

// Chooses `language` in the settings page's language box, as the user does.
void chooseLanguage(const QString& language) {
    Form1->ClientsBtn->click();
    Form1->SettingsBtn->click();
    QComboBox* box = Form1->Panel<TSettingsPanel>()->LanguageBox;
    const int index = box->findData(language);
    if (index < 0) {
        ADD_FAILURE() << "The language box does not list " << language.toStdString();
        return;
    }
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
    settle();
}

} // namespace

const QStringList& WalkedScreens() {
    static const QStringList screens = {
        QStringLiteral("Dialog.StartPassword"),
        QStringLiteral("Panel.Clients"),
        QStringLiteral("Panel.Test"),
        QStringLiteral("Panel.Graph"),
        QStringLiteral("Panel.Inquirer"),
        QStringLiteral("Panel.Tables"),
        QStringLiteral("Panel.Desease"),
        QStringLiteral("Panel.OpenPoint"),
        QStringLiteral("Panel.Plan"),
        QStringLiteral("Panel.Print"),
        QStringLiteral("Panel.Internet"),
        QStringLiteral("Panel.Settings"),
        QStringLiteral("Clients.New"),
        QStringLiteral("Clients.Edit"),
        QStringLiteral("Test.Measured"),
        QStringLiteral("Plan.Appointment"),
        QStringLiteral("Plan.ClientAppointments"),
        QStringLiteral("Ridoraku.Symptoms"),
        // The analysis frame's eight pages: the musculoskeletal system,
        // metabolism, the mind, the autonomic nervous system, the outer and
        // inner meridians, excess and deficiency, the ratios and the day's clock.
        QStringLiteral("Analysis.1"),
        QStringLiteral("Analysis.2"),
        QStringLiteral("Analysis.3"),
        QStringLiteral("Analysis.4"),
        QStringLiteral("Analysis.5"),
        QStringLiteral("Analysis.6"),
        QStringLiteral("Analysis.7"),
        QStringLiteral("Analysis.8"),
        QStringLiteral("Treatment.Colour"),
        QStringLiteral("Treatment.ColourProgramme"),
        QStringLiteral("Treatment.Frequency"),
        QStringLiteral("Treatment.Points"),
        QStringLiteral("Treatment.PointsDiagnosis"),
        QStringLiteral("Dialog.PasswordForm"),
        QStringLiteral("Dialog.DeseaseForm"),
        QStringLiteral("Dialog.AlgoritmForm"),
        QStringLiteral("Dialog.ReminderForm"),
        QStringLiteral("Dialog.Form3"),
        QStringLiteral("Dialog.Player"),
        QStringLiteral("Dialog.DelForm"),
        QStringLiteral("Dialog.TreatmentComment"),
        QStringLiteral("Dialog.Form2"),
        QStringLiteral("Dialog.LoadFreqForm"),
        QStringLiteral("Dialog.BodyForm"),
        QStringLiteral("Dialog.FormSelect"),
        QStringLiteral("Dialog.RedactorForm"),
        QStringLiteral("Dialog.CorrectForm"),
        QStringLiteral("Dialog.AboutForm"),
        QStringLiteral("Dialog.UpdateForm"),
        QStringLiteral("Dialog.LangFormMain"),
        QStringLiteral("Dialog.DeleteClient"),
        QStringLiteral("Dialog.PhotoFile"),
    };
    return screens;
}

void VisitScreens(const QString& language, QSize size, const ScreenVisitor& callerVisit) {
    const ReachedScreens reached(callerVisit, WalkedScreens());
    const ScreenVisitor& visit = reached.Visitor();
    StartedProgram program(language, size, visit);
    ASSERT_TRUE(program.Started());
    walkScreens(program.Dialogs(), visit);
}

void VisitScreensAfterSwitch(const QString& first, const QString& then, QSize size,
                             const ScreenVisitor& callerVisit) {
    QStringList expected = WalkedScreens();
    expected.removeAll(QStringLiteral("Dialog.StartPassword"));
    expected << QStringLiteral("Switched.Settings") << QStringLiteral("Switched.BodyForm")
             << QStringLiteral("Switched.UpdateForm");
    const ReachedScreens reached(callerVisit, expected);
    const ScreenVisitor& visit = reached.Visitor();
    const ScreenVisitor unseen = [](const QString&, QWidget*) {};
    StartedProgram program(first, size, unseen);
    ASSERT_TRUE(program.Started());
    walkScreens(program.Dialogs(), unseen);
    // The point locator and the proxy settings stay open beside the main
    // window while the language changes.
    QWidget* const open[] = {BodyForm, UpdateForm};
    for (QWidget* window : open)
        window->show();
    settle();
    chooseLanguage(then);
    visitMainWindow(QStringLiteral("Switched.Settings"), Form1->BuiltPanel(PanelButton::Settings), visit);
    for (QWidget* window : open) {
        if (window->isVisible())
            visit(QStringLiteral("Switched.") + window->objectName(), window);
        window->hide();
    }
    settle();
    walkScreens(program.Dialogs(), visit);
}

void SaveScreenshot(const QString& name, QWidget* window) {
    const QByteArray folder = qgetenv("TAVIK_SCREENSHOT_DIR");
    if (folder.isEmpty() || !window)
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    window->grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name + QStringLiteral(".png")));
}
