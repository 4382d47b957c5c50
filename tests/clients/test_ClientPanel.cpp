// The clients panel of the started program as a practitioner works it: the
// search box driven by keys after every kind of start, and the editing
// panel's inputs with room for what is typed, in every language and window.
#include "ClientPanel.h"
#include "DataUnit.h"
#include "Database.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "MainUnit.h"
#include "ScreenWalker.h"
#include "SqlRows.h"
#include "StartUp.h"
#include "StartedProgram.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Shows every message box as the program does, each closed by the user's
// Return once it has the input: the start-up's notices are real windows.
class BoxesClosedByReturn : public DialogHandler {
public:
    BoxesClosedByReturn() { Dialogs::SetHandler(this); }
    ~BoxesClosedByReturn() override { Dialogs::SetHandler(nullptr); }

    QMessageBox::StandardButton Answer(const DialogRequest& request) override {
        texts << request.text;
        QWidget* modal = QApplication::activeModalWidget();
        const std::unique_ptr<QMessageBox> box =
            Dialogs::MakeMessageBox(request, modal ? modal : QApplication::activeWindow());
        QMessageBox* shown = box.get();
        QTimer::singleShot(0, shown, [shown] {
            shown->activateWindow();
            if (QTest::qWaitForWindowActive(shown))
                QTest::keyClick(shown->windowHandle(), Qt::Key_Return);
            else
                shown->reject();
        });
        return static_cast<QMessageBox::StandardButton>(box->exec());
    }

    QStringList texts;
};

// A fresh home with Anna Tamm (Z61) and Boris Kask (Z62) in BASE.fdb.
void makeRegister(const TempHome& home) {
    const QString base = UserDatabasePath(home);
    ASSERT_EQ(CreateProgramDatabase(base), QString());
    TIBDatabase db;
    db.DatabaseName = base;
    db.Open();
    SqlRows(db.Sql(), QStringLiteral("INSERT INTO CLIENTS (CODE_CLIENT, NAME, SURNAME, SEX) VALUES "
                                     "('Z61', 'Anna', 'Tamm', '1')"));
    SqlRows(db.Sql(), QStringLiteral("INSERT INTO CLIENTS (CODE_CLIENT, NAME, SURNAME, SEX) VALUES "
                                     "('Z62', 'Boris', 'Kask', '0')"));
}

// The notices a start may show before the main window, each made here.
struct NoticeCase {
    const char* name;
    std::function<void(const TempHome&)> make;
    qsizetype notices;
};

// Types `text` as keys into the window that has the input.
void typeKeys(QWidget* window, const QString& text) {
    for (const QChar c : text)
        QTest::keyClick(window->windowHandle(), c.toLatin1());
}

class SearchAfterStart : public testing::TestWithParam<NoticeCase> {};

} // namespace

TEST_P(SearchAfterStart, ReturnSearchesAndEditEditsTheClientFound) {
    TempHome home;
    makeRegister(home);
    GetParam().make(home);
    BoxesClosedByReturn boxes;
    CreateForms();
    ASSERT_TRUE(ShowMainForm());
    EXPECT_EQ(boxes.texts.size(), GetParam().notices) << boxes.texts.join(QLatin1Char('\n')).toStdString();
    TClientPanel* p = Form1->Panel<TClientPanel>();
    // The main window has the input as the start ends, whatever was shown before it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    QTest::mouseClick(p->SurnameRadio, Qt::LeftButton);
    QTest::mouseClick(p->SearchEdit, Qt::LeftButton);
    typeKeys(Form1, QStringLiteral("kask"));
    QTest::keyClick(Form1->windowHandle(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(DataModule2->ClientsTable->RecordCount(), 1);
    EXPECT_EQ(p->IDLabel->text().section(QLatin1Char(' '), -1), QStringLiteral("Z62"));
    p->EditButtonClick();
    EXPECT_EQ(p->NameEdit->text(), QStringLiteral("Boris"));
    p->CanselButtonClick();
    Form1->close();
    DestroyForms();
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SearchAfterStart,
    testing::Values(
        NoticeCase{"Plain", [](const TempHome&) {}, 0},
        NoticeCase{"SharedBaseDamaged",
                   [](const TempHome& home) {
                       QDir().mkpath(home.File(QStringLiteral("Quorvane/Uniform Base")));
                       QFile shared(home.File(QStringLiteral("Quorvane/Uniform Base/Uniform.fdb")));
                       ASSERT_TRUE(shared.open(QIODevice::WriteOnly));
                       shared.write(QByteArray(64 * 1024, '\x5a'));
                   },
                   1},
        // Another person under Anna's code in the shared base: Anna moves
        // to a new code, and the user is told.
        NoticeCase{"ClientMovedToANewCode",
                   [](const TempHome& home) {
                       const QString shared = home.File(QStringLiteral("Quorvane/Uniform Base/Uniform.fdb"));
                       QDir().mkpath(home.File(QStringLiteral("Quorvane/Uniform Base")));
                       ASSERT_EQ(CreateDatabaseFromScript(shared, SharedBaseScript()), QString());
                       TIBDatabase db;
                       db.DatabaseName = shared;
                       db.Open();
                       SqlRows(db.Sql(),
                               QStringLiteral("INSERT INTO TABLE1 (CODE_CLIENT, NAME, SURNAME, SEX, "
                                              "BIRTHDAY, DATECREATE) VALUES ('Z61', 'Olga', 'Sild', "
                                              "'1', DATE '1950-01-01', DATE '2020-01-01')"));
                       // Boris is the same person in both.
                       SqlRows(db.Sql(),
                               QStringLiteral("INSERT INTO TABLE1 (CODE_CLIENT, NAME, SURNAME, SEX) "
                                              "VALUES ('Z62', 'Boris', 'Kask', '0')"));
                   },
                   1}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct RoomCase {
    const char* name;
    const char* language;
    QSize window;
};

class EditingPanelRoom : public testing::TestWithParam<RoomCase> {};

} // namespace

// The new client's form in the window as the user has it: every input is
// wide enough for a few words, whatever length its caption has in the
// language, and every caption shows whole.
TEST_P(EditingPanelRoom, EveryInputHasRoomAndEveryCaptionShowsWhole) {
    const RoomCase c = GetParam();
    TempHome home;
    makeRegister(home);
    TIniFile(home.File(QStringLiteral("Quorvane/Z6/Options.INI")))
        .WriteString(QStringLiteral("language"), QStringLiteral("value"), QLatin1String(c.language));
    ScriptedDialogs dialogs;
    CreateForms();
    ASSERT_TRUE(ShowMainForm());
    Form1->resize(c.window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    TClientPanel* p = Form1->Panel<TClientPanel>();
    p->NewButtonClick();
    QApplication::processEvents();
    ASSERT_EQ(p->SexBox->itemText(0), QLatin1String(c.language) == QLatin1String("Russian")
                                          ? QStringLiteral("Мужской")
                                          : QStringLiteral("Male"))
        << "the form speaks the language";

    const int least = p->NameEdit->fontMetrics().averageCharWidth() * 16;
    const QList<QWidget*> inputs{
        p->NameEdit,      p->SurNameEdit,   p->BirthDateEdit, p->SexBox,     p->HeightEdit,  p->WidthEdit,
        p->MessengerEdit, p->CountryEdit,   p->CityEdit,      p->AdressEdit, p->Adress2Edit, p->ZipCodeEdit,
        p->HomePhoneEdit, p->WorkPhoneEdit, p->CellPhoneEdit, p->MailEdit,   p->WebPageEdit};
    const QRect panel = p->CorrectPanel->rect();
    for (QWidget* input : inputs) {
        EXPECT_GE(input->width(), least) << input->objectName().toStdString();
        const QRect at(input->mapTo(p->CorrectPanel, QPoint(0, 0)), input->size());
        EXPECT_TRUE(panel.contains(at)) << input->objectName().toStdString() << " lies outside the form";
    }
    const QList<QLabel*> captions{
        p->NameLabel2,      p->SurmaneLabel2,   p->BirthLabel2,   p->SexLabel2,
        p->HeightLabel2,    p->WidthLabel2,     p->CountryLabel2, p->CityLabel2,
        p->AdressLabel12,   p->Adress2Label2,   p->ZipCodeLabel2, p->HomePhoneLabel2,
        p->WorkPhoneLabel2, p->CellPhoneLabel2, p->MailLabel2,    p->WebPageLabel2};
    for (QLabel* caption : captions) {
        const QRect needed = caption->fontMetrics().boundingRect(
            QRect(0, 0, caption->contentsRect().width(), 1000), Qt::TextWordWrap, caption->text());
        EXPECT_LE(needed.width(), caption->contentsRect().width()) << caption->text().toStdString();
        EXPECT_LE(needed.height(), caption->contentsRect().height()) << caption->text().toStdString();
    }
    SaveScreenshot(QStringLiteral("EditingPanel-") + QLatin1String(c.name), Form1);
    p->CanselButtonClick();
    Form1->close();
    DestroyForms();
}

INSTANTIATE_TEST_SUITE_P(Windows, EditingPanelRoom,
                         testing::Values(RoomCase{"EnglishDefault", "English", QSize(1020, 600)},
                                         RoomCase{"RussianDefault", "Russian", QSize(1020, 600)},
                                         RoomCase{"EnglishLarger", "English", QSize(1280, 800)},
                                         RoomCase{"RussianLarger", "Russian", QSize(1280, 800)}),
                         [](const auto& info) { return std::string(info.param.name); });
