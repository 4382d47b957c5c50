/*
 * Checks how a chosen language file relabels the main window, its panels and five dialogs, and the
 * shared message texts. The fixture builds every form and publishes it through the program's
 * global pointers. It can store a language name in Options.INI and call ApplyLanguage on the main
 * window; the dialogs are still expected to change, so the language code must reach them through
 * those globals. Markers.lang turns each key into "[key]", so each control's text shows which key
 * it read. Small language files written by the tests cover missing and empty keys, copied
 * captions, layout, re-application, font, report charset, the stored choice and database
 * filtering.
 */
#include "LanguageUnit.h"

#include "ClientPanel.h"
#include "DataUnit.h"
#include "Database.h"
#include "DelForm.h"
#include "DiagnosticPanel.h"
#include "Form3.h"
#include "GraphicPanel.h"
#include "IBTable.h"
#include "IniFile.h"
#include "MainUnit.h"
#include "MessageTexts.h"
#include "OpenPointPanel.h"
#include "PanelRegistry.h"
#include "PasswordUnit.h"
#include "PlanPanel.h"
#include "Player.h"
#include "ReminderList.h"
#include "ReportPage.h"
#include "RidorakuPanel.h"
#include "ScheduleLabel.h"
#include "ScriptedDialogs.h"
#include "SettingsPanel.h"
#include "SqlRows.h"
#include "TempHome.h"
#include "TextEncoding.h"
#include "TreatmentPanel.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpression>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>
#include <memory>

namespace {

// QAbstractButton covers push, radio, check and tool buttons. Controls with no caption get a fixed
// placeholder, so a comparison still prints a readable value.
QString caption(const QObject* control) {
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    return QStringLiteral("(no caption)");
}

// The main window and the forms made with it, in a seeded home folder whose
// languages folder also holds the test's language files.
class MainWindowLanguageTest : public testing::Test {
protected:
    void SetUp() override {
        // The home folder comes from the TempHome member, which is built before SetUp. It must be
        // seeded before the language file is copied into it.
        SeedUserData();
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAVIK_SOURCE_DIR "/tests/data/localization/Markers.lang"),
                                LanguageFilePath(QStringLiteral("Markers"))));
        // Each global is set right after its form is made, because the language step finds the
        // dialogs only through these pointers.
        window = std::make_unique<TForm1>();
        Form1 = window.get();
        // The language step writes the family and size into ProgramFont, so it must point at a
        // font before any apply.
        window->ProgramFont = new QFont;
        note = std::make_unique<TForm3>();
        Form3 = note.get();
        question = std::make_unique<TDelForm>();
        DelForm = question.get();
        alarm = std::make_unique<TPlayer>();
        Player = alarm.get();
        countdown = std::make_unique<TReminderForm>();
        ReminderForm = countdown.get();
        // With both timers stopped, the reminder form does not change between two readings of
        // everything().
        countdown->SystemTime->stop();
        countdown->TimerReminder->stop();
        password = std::make_unique<TPasswordForm>();
        PasswordForm = password.get();
    }
    // The forms are destroyed by the unique_ptr members after TearDown; clearing the globals first
    // means no pointer to a destroyed form stays published.
    void TearDown() override {
        Form1 = nullptr;
        Form3 = nullptr;
        DelForm = nullptr;
        Player = nullptr;
        ReminderForm = nullptr;
        PasswordForm = nullptr;
    }

    // choose only stores the name. apply also runs ApplyLanguage, so a test can store a choice
    // without applying it.
    void choose(const char* language) {
        TIniFile(UserDataFile(QStringLiteral("Options.INI")))
            .WriteString(QStringLiteral("language"), QStringLiteral("value"), QLatin1String(language));
    }
    void apply(const char* language) {
        choose(language);
        ApplyLanguage(window.get());
    }
    void writeLanguage(const char* name, const QString& content) {
        // An ASSERT failing here leaves this helper only; the calling test goes on.
        ASSERT_TRUE(WriteTextFile(LanguageFilePath(QLatin1String(name)), content));
    }

    // Every caption, hint, item and text the language sets, to compare runs.
    QStringList everything() const {
        QStringList all;
        // A fixed list of six root forms. Widgets outside them, and panels not yet built, are not
        // in the snapshot.
        QList<QObject*> roots = {window.get(), Form3, DelForm, Player, ReminderForm, PasswordForm};
        for (QObject* root : roots) {
            for (const QWidget* w : root->findChildren<QWidget*>()) {
                // The status bar's clock ticks between two readings; its
                // month name is what the language decides.
                static const QRegularExpression time(QStringLiteral("\\d+:\\d+:\\d+"));
                const QString shown = w->objectName() == QLatin1String("DateLabel")
                                          ? caption(w).replace(time, QStringLiteral("hh:mm:ss"))
                                          : caption(w);
                // Object name, caption and tooltip go into one entry, so a change to any of them
                // changes the list.
                all << w->objectName() + QLatin1Char('=') + shown + QLatin1Char('|') + w->toolTip();
                if (auto* label = qobject_cast<const QLabel*>(w))
                    all << QString::number(label->x());
                if (auto* combo = qobject_cast<const QComboBox*>(w))
                    for (int i = 0; i < combo->count(); ++i)
                        all << combo->itemText(i);
            }
        }
        // The pointer-to-member reads each message text from the shared TMessageTexts.
        for (const auto& [member, key, builtIn] : textMembers())
            all << MessageTexts().*member;
        // Assumes the meridian grid already has items in its first row across five columns.
        for (int column = 0; column < 5; ++column)
            all << settings()->MeridianNameGrid->item(0, column)->text();
        return all;
    }

    // One message text: the member that holds it, its key in the language file, and the English
    // text used when the key is absent. For several entries that English text is just the key.
    struct Member {
        QString TMessageTexts::*member;
        const char* key;
        const char* builtIn;
    };
    static std::vector<Member> textMembers() {
        return {
            {&TMessageTexts::TextNumMer, "NumMer", "No."},
            {&TMessageTexts::TextNameMer, "NameMer", "Name"},
            {&TMessageTexts::TextNewNameMer, "NewNameMer", "New name"},
            {&TMessageTexts::TextLeft2, "Left2", "Left"},
            {&TMessageTexts::TextRight2, "Right2", "Right"},
            {&TMessageTexts::TextTimeOut, "TimeOut", "Reminder"},
            {&TMessageTexts::TextSafeFile, "SafeFile", "Save file"},
            {&TMessageTexts::TextAddAns, "AddAns", "The answers were added to the spreadsheet file:"},
            {&TMessageTexts::TextTreatCompl, "TreatCompl", "Treatment is completed"},
            {&TMessageTexts::TextChoosFreq, "ChoosFreq", "ChoosFreq"},
            {&TMessageTexts::TextNValDate, "NValDate", "Not valid birth date"},
            {&TMessageTexts::TextIDExist, "IDExist", "IDExist"},
            {&TMessageTexts::TextID3sym, "ID3sym", "ID3sym"},
            {&TMessageTexts::TextWriteID, "WriteID", "WriteID"},
            {&TMessageTexts::TextWriteName, "WriteName", "WriteName"},
            {&TMessageTexts::TextWriteSurname, "WriteSurname", "WriteSurname"},
            {&TMessageTexts::TextWriteBirthDate, "WriteBirthDate", "WriteBirthDate"},
            {&TMessageTexts::TextWriteSex, "WriteSex", "WriteSex"},
            {&TMessageTexts::TextHeigthMustBeDigit, "HeigthMustBeDigit", "HeigthMustBeDigit"},
            {&TMessageTexts::TextHeigthMustBeLess, "HeigthMustBeLess", "HeigthMustBeLess"},
            {&TMessageTexts::TextWeightMustBeDigit, "WeightMustBeDigit", "WeightMustBeDigit"},
            {&TMessageTexts::TextWeightMustBeLess, "WeightMustBeLess", "WeightMustBeLess"},
            {&TMessageTexts::TextHomePhoneMustBeDigit, "HomePhoneMustBeDigit", "HomePhoneMustBeDigit"},
            {&TMessageTexts::TextHomePhoneMustBeLess, "HomePhoneMustBeLess", "HomePhoneMustBeLess"},
            {&TMessageTexts::TextWorkPhoneMustBeDigit, "WorkPhoneMustBeDigit", "WorkPhoneMustBeDigit"},
            {&TMessageTexts::TextWorkPhoneMustBeLess, "WorkPhoneMustBeLess", "WorkPhoneMustBeLess"},
            {&TMessageTexts::TextCellPhoneMustBeDigit, "CellPhoneMustBeDigit", "CellPhoneMustBeDigit"},
            {&TMessageTexts::TextCellPhoneMustBeLess, "CellPhoneMustBeLess", "CellPhoneMustBeLess"},
            {&TMessageTexts::TextSkypeMustBeDigit, "SkypeMustBeDigit", "SkypeMustBeDigit"},
            {&TMessageTexts::TextSkypeMustBeLess, "SkypeMustBeLess", "SkypeMustBeLess"},
            {&TMessageTexts::TextNoData, "NoData", "(no data available)"},
            {&TMessageTexts::TextTestFinished, "TestFinished", "TestFinished"},
            {&TMessageTexts::TextID, "ID", "ID :"},
            {&TMessageTexts::TextName, "Name", "Name :"},
            {&TMessageTexts::TextSurname, "Surname", "Surname :"},
            {&TMessageTexts::TextSex, "Sex", "Sex :"},
            {&TMessageTexts::TextCountry, "Country", "Country :"},
            {&TMessageTexts::TextCity, "City", "City :"},
            {&TMessageTexts::TextWorkPhone, "WorkPhone", "Work phone :"},
            {&TMessageTexts::TextCell, "Cell", "Cell phone :"},
            {&TMessageTexts::TextHomePhone, "HomePhone", "Home phone :"},
            {&TMessageTexts::TextBirthDay, "BirthDay", "Birth date :"},
            {&TMessageTexts::TextHeight, "Height", "Height :"},
            {&TMessageTexts::TextWeight, "Weight", "Weight :"},
            {&TMessageTexts::TextAddress, "Address", "Address :"},
            {&TMessageTexts::TextZip, "Zip", "Zip code :"},
            {&TMessageTexts::TextWebPage, "WebPage", "Web page :"},
            {&TMessageTexts::TextMail, "Mail", "E-Mail :"},
            {&TMessageTexts::TextStimulation, "Stimulation", "Stimulation"},
            {&TMessageTexts::TextDispersion, "Dispersion", "Dispersion"},
            {&TMessageTexts::TextAcupunctureRecipe, "AcupunctureRecipe", "Acupuncture recipe"},
            {&TMessageTexts::TextPngns, "Pngns", "Parameter nosological groups is not selected"},
            {&TMessageTexts::TextLoItem, "LoItem", "1 to 3 sessions of acupuncture at the LO points"},
            {&TMessageTexts::TextPmerPass, "PmerPass", "paired meridians and points-associates"},
            {&TMessageTexts::TextNosGroup, "NosGroup", "Nosological group"},
            {&TMessageTexts::TextSess, "Sess", "session"},
        };
    }

    // The settings panel, fetched through the same Panel<> accessor used for every panel.
    TSettingsPanel* settings() const { return window->Panel<TSettingsPanel>(); }

    // Declared first, so the temporary home is built before every form and removed only after all
    // of them.
    TempHome home;
    std::unique_ptr<TForm1> window;
    std::unique_ptr<TForm3> note;
    std::unique_ptr<TDelForm> question;
    std::unique_ptr<TPlayer> alarm;
    std::unique_ptr<TReminderForm> countdown;
    std::unique_ptr<TPasswordForm> password;
};

struct Row {
    const QObject* control;
    const char* text; // what the marker file makes of it
};

} // namespace

// Markers.lang gives every key the text "[key]": a row that reads the wrong
// key, sets the wrong control or drops its blanks or suffix shows here.
TEST_F(MainWindowLanguageTest, EveryRowSetsItsControlFromItsKey) {
    // Blanks and suffixes around a marker, such as "   [SortOfGraphics]", "[ID] :" and "[Address]2
    // :", are the program's own padding kept around the text the file supplies.
    apply("Markers");
    const TClientPanel* c = window->Panel<TClientPanel>();
    const TDiagnosticPanel* d = window->Panel<TDiagnosticPanel>();
    const TGraphicPanel* g = window->Panel<TGraphicPanel>();
    const TRidorakuPanel* r = window->Panel<TRidorakuPanel>();
    const TOpenPointPanel* o = window->Panel<TOpenPointPanel>();
    const TPlanPanel* p = window->Panel<TPlanPanel>();
    const TSettingsPanel* s = settings();
    // Several controls read one key: IdRadio and ID both give "[ID]", and AboutClientLabel and
    // InfoLabel both give "[AboutClient]".
    const Row rows[] = {
        {c->ClientListLabel, "[ClientsList]"},
        {c->ID, "[ID]"},
        {c->Name, "[Name]"},
        {c->Surname, "[Surname]"},
        {c->NewButton, "[NewButton]"},
        {c->EditButton, "[EditButton]"},
        {c->DeleteButton, "[DeleteButton]"},
        {c->IdRadio, "[ID]"},
        {c->NameRadio, "[Name]"},
        {c->SurnameRadio, "[Surname]"},
        {c->BirthRadio, "[BirthDay]"},
        {c->CityRadio, "[City]"},
        {c->AdressRadio, "[Address]"},
        {c->PhoneRadio, "[Pnone]"},
        {c->MailRadio, "[Mail]"},
        {c->AboutClientLabel, "[AboutClient]"},
        {c->InfoLabel, "[AboutClient]"},
        {c->IDLabel2, "[ID] :"},
        {c->NameLabel2, "[Name] :"},
        {c->SurmaneLabel2, "[Surname] :"},
        {c->BirthLabel2, "[BirthDay] :"},
        {c->SexLabel2, "[Sex] :"},
        {c->HeightLabel2, "[Height] :"},
        {c->WidthLabel2, "[Weight] :"},
        {c->Adress2Label2, "[Address]2 :"},
        {c->AdressLabel12, "[Address] :"},
        {c->CityLabel2, "[City] :"},
        {c->ZipCodeLabel2, "[Zip] :"},
        {c->CountryLabel2, "[Country] :"},
        {c->HomePhoneLabel2, "[HomePhone] :"},
        {c->WorkPhoneLabel2, "[WorkPhone] :"},
        {c->CellPhoneLabel2, "[Cell] :"},
        {c->WebPageLabel2, "[WebPage] :"},
        {c->MailLabel2, "[Mail] :"},
        {c->AcceptButton, "[AcceptButton]"},
        {c->LoadButton, "[LoadButton]"},
        {c->ClearButton, "[ClearButton]"},
        {c->CanselButton, "[CanselButton]"},
        {c->CommentLabel2, "[Comment] :"},
        {c->CommentLabel, "[Comment] :"},
        {d->AutoNext, "[AutoNext]"},
        {d->WaitingLabel, "[WaitingTime]"},
        {d->NextToGraph, "[NextToGraph]"},
        {d->next, "[Next]"},
        {d->previous, "[Previous]"},
        {d->clear, "[ClearButton]"},
        {g->TestDate, "[TestDate]"},
        {g->SortOfGraphics, "   [SortOfGraphics]"},
        {g->RLabel, "[Right]"},
        {g->LLabel, "[Left]"},
        {g->DeleteDiag, "[DeleteButton]"},
        {r->cb3D, "[Method3D]"},
        {r->AnalLabel, "  [AnalysisFormCaption]"},
        {r->sLabel8, "  [Riodoraku]"},
        {r->ShowSymptoms, "[Show]"},
        {r->LeftOrgan, "[Left2]"},
        {r->RightOrgan, "[Right2]"},
        {r->InOrgan, "[In]"},
        {r->YanOrgan, "[Yang]"},
        {r->HightCond, "[HightCond]"},
        {r->LawCond, "[LawCond]"},
        {r->AllCond, "[AllCond]"},
        {o->MethodLabel, "[Method]"},
        {o->PointLabel, "[Dots]"},
        {o->left, "[Left]"},
        {o->right, "[Right]"},
        {p->ClientsList2, "[ClientsList]"},
        {p->Planing, "  [Planing]"},
        {p->Reminder, "[Reminder]"},
        {p->NotesDate, "[NotesDate]"},
        {p->Schedule, "[Schedule]"},
        {p->SetTime, "[SetTime]"},
        {p->from, "[from]"},
        {p->To, "[to]"},
        {p->Remember, "[Remember]"},
        {p->Sound, "[Sound]"},
        {p->message, "[Message]"},
        {p->Notes, "    [Comment]"},
        {p->SaveBtn, "[AcceptButton]"},
        {s->RefreshOrderLabel, "[Order]"},
        {s->RefreshOrder, "[DefaultOrder]"},
        {s->OtherLabel, "  [Other]"},
        {s->SelectLanguage, " [SelectLanguage]"},
        {s->c, " [c]"},
        {s->MiddleNameLable, " [MiddleName]"},
        {s->PasswordBox, " [FixPassword]"},
        {s->OldPasswordLabel, " [OldPassword]"},
        {s->NewPassworLabel, " [NewPassword]"},
        {s->ConfirmLabel, " [ConfirmPassword]"},
        {s->SaveSettings, " [Save]"},
        {s->TestSectionLabel, " [TestSection]"},
        {s->DopInfo, "[DopInfo]"},
        {s->SoundSignal, "[SoundSignal]"},
        {s->TreatmentPart, " [TreatmentPart]"},
        {s->DeseaseListLabel, "[DeseaseList]"}, // a copy of the diseases panel's list caption
        {s->FreqListLabel, "[FreqList]"},
        {s->DesComment, "[Comment] :"}, // a copy of CommentLabel2
        {s->WithTest, "[Testing]"},
        {DelForm->no, "[No]"},
        {DelForm->yes, "[Yes]"},
        {DelForm->sLabel1, "[DeleteClient]"},
        {Form3->Cansel, "[Cansel]"},
        {Form3->OK, "[OK]"},
        {PasswordForm->Accept, "[Accept]"},
        {Player->Stop, "[Stop]"},
        {ReminderForm->Schedule, "[CountdownReminders]"},
        {ReminderForm->Name, "[Name2]"},
        {ReminderForm->Begin, "[Begin]"},
        {ReminderForm->End, "[End]"},
        {ReminderForm->Hour, "[Hour2]"},
        {ReminderForm->Message, "[Message]"},
        {ReminderForm->Sound, "[Sound2]"},
        {ReminderForm->CloseButton, "[Close]"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(caption(row.control), QString::fromUtf8(row.text))
            << row.control->objectName().toStdString();

    // Combo items are checked one by one, because caption() does not read item texts.
    EXPECT_EQ(c->SexBox->itemText(0), QStringLiteral("[Male]"));
    EXPECT_EQ(c->SexBox->itemText(1), QStringLiteral("[Female]"));
    const char* units[] = {"[sec]", "[Minute]", "[Hour]", "[Day]"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(p->RememberTime->itemText(i), QLatin1String(units[i]));

    // Each panel button's tooltip key is its object name plus "Hint"; for example, ClientsBtn
    // reads "ClientsBtnHint".
    for (QToolButton* button : window->PanelButtons())
        EXPECT_EQ(button->toolTip(), QLatin1Char('[') + button->objectName() + QStringLiteral("Hint]"));

    // The expected text keeps any " :" ending of the English text: TextID ("ID :") should become
    // "[ID] :", while TextNumMer ("No.") becomes just "[NumMer]".
    for (const auto& [member, key, builtIn] : textMembers()) {
        const QString english = QString::fromUtf8(builtIn);
        const QString expected = QLatin1Char('[') + QLatin1String(key) + QLatin1Char(']') +
                                 (english.endsWith(QStringLiteral(" :")) ? QStringLiteral(" :") : QString());
        EXPECT_EQ(MessageTexts().*member, expected) << key;
    }
    // The grid's column titles come from the first five message texts in the list.
    const char* titles[] = {"[NumMer]", "[NameMer]", "[NewNameMer]", "[Left2]", "[Right2]"};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(s->MeridianNameGrid->item(0, column)->text(), QLatin1String(titles[column]));
}

TEST_F(MainWindowLanguageTest, MissingKeysGiveEachRowItsOwnBuiltInText) {
    // The file has its sections but no keys, so every text falls back to its built-in English.
    writeLanguage("Bare", QStringLiteral("[settings]\nname=Bare\n[language]\n"));
    apply("Bare");
    // Each control keeps its own built-in text, even where similar controls differ in case or
    // wording.
    const Row rows[] = {
        {Form3->Cansel, "Cansel"},                         // the misspelling is the program's own
        {window->Panel<TClientPanel>()->NewButton, "new"}, // "New" elsewhere, "new" here
        {window->Panel<TClientPanel>()->Adress2Label2, "Address2 :"},
        {window->Panel<TGraphicPanel>()->SortOfGraphics, "   Sort of graphics"},
        {window->Panel<TGraphicPanel>()->DeleteDiag, "delete"}, // the clients panel's "delete"
        {settings()->WithTest, "Testingn"},
        {settings()->DeseaseListLabel, "List of diseases"},
        {DelForm->sLabel1, "Do you really want to delete this client"},
        {ReminderForm->Schedule, "Countdown reminders"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(caption(row.control), QString::fromUtf8(row.text))
            << row.control->objectName().toStdString();
    for (const auto& [member, key, builtIn] : textMembers())
        EXPECT_EQ(MessageTexts().*member, QString::fromUtf8(builtIn)) << key;
    // With no Hint key, a tooltip stays empty rather than taking an English text.
    EXPECT_EQ(window->ClientsBtn->toolTip(), QString());
}

TEST_F(MainWindowLanguageTest, AnEmptyTextEmptiesAMainWindowCaptionWhileADialogFallsBackToEnglish) {
    // An empty value is different from a missing key: the test expects the empty text itself on
    // the main window and in the message texts.
    writeLanguage("Blank", QStringLiteral("[language]\nSortOfGraphics=\nCansel=\nNValDate=\n"));
    apply("Blank");
    // The three-blank padding stays around the empty text.
    EXPECT_EQ(window->Panel<TGraphicPanel>()->SortOfGraphics->text(), QStringLiteral("   "));
    EXPECT_EQ(Form3->Cansel->text(), QString());
    EXPECT_EQ(MessageTexts().TextNValDate, QString());
    // LocalizedText still returns the English text for a key the file leaves empty.
    EXPECT_EQ(LocalizedText(QStringLiteral("SortOfGraphics")), QStringLiteral("Sort of graphics"));
}

TEST_F(MainWindowLanguageTest, CopiesFollowTheirSourcesThroughChains) {
    // Controls of the treatment panel that copy a copy: Label45 copies
    // ClientsSheetLable, which copies the clients panel's list caption;
    // sRadioButton4 copies Label47, which copies the diseases list caption.
    auto* label45 = new QLabel(window->Panel<TTreatmentPanel>());
    label45->setObjectName(QStringLiteral("Label45"));
    auto* radio4 = new QRadioButton(window->Panel<TTreatmentPanel>());
    radio4->setObjectName(QStringLiteral("sRadioButton4"));
    auto* color = new QLabel(window->Panel<TTreatmentPanel>());
    color->setObjectName(QStringLiteral("Color_FreqLabel"));
    apply("Markers");
    EXPECT_EQ(label45->text(), QStringLiteral("[ClientsList]"));
    EXPECT_EQ(radio4->text(), QStringLiteral("[DeseaseList]"));
    EXPECT_EQ(color->text(), QStringLiteral("[Frequency]"));
}

TEST_F(MainWindowLanguageTest, LabelsArePlacedAfterTheirCaptions) {
    // The Bare file is rewritten on each pass, but only the "Bare" pass reads it. Its long
    // WaitingTime text tests the layout with a wide caption.
    for (const char* language : {"Markers", "Bare"}) {
        writeLanguage("Bare", QStringLiteral("[language]\nWaitingTime=a much longer waiting time caption\n"));
        apply(language);
        const TDiagnosticPanel* d = window->Panel<TDiagnosticPanel>();
        // Expected layout: the waiting label ends 5 pixels left of TimeEdit and is at least as
        // wide as its text needs; the right button starts 10 pixels after the left button ends.
        EXPECT_EQ(d->WaitingLabel->x() + d->WaitingLabel->width(), d->TimeEdit->x() - 5) << language;
        EXPECT_GE(d->WaitingLabel->width(), d->WaitingLabel->sizeHint().width()) << language;
        const TOpenPointPanel* o = window->Panel<TOpenPointPanel>();
        EXPECT_EQ(o->right->x(), o->left->x() + o->left->width() + 10) << language;
    }
}

TEST_F(MainWindowLanguageTest, SwitchingToCyrillicAndBackEqualsAFreshStart) {
    // Every panel is built first, so the snapshot covers them all and no panel is left out of the
    // comparison.
    for (int i = 0; i < PanelCount; ++i)
        window->Panel(static_cast<PanelButton>(i));
    apply("English");
    const QStringList fresh = everything();
    EXPECT_EQ(CurrentLanguage(), QStringLiteral("English"));

    writeLanguage("Russian",
                  QStringLiteral("[settings]\nname=Russian\n[language]\nClientsList=Список клиентов\n"
                                 "SortOfGraphics=Вид графика\nWaitingTime=время ожидания перед "
                                 "следующей точкой\nID=Код\n"));
    apply("Russian");
    EXPECT_EQ(CurrentLanguage(), QStringLiteral("Russian"));
    EXPECT_EQ(window->Panel<TClientPanel>()->ClientListLabel->text(), QStringLiteral("Список клиентов"));
    // A translated message text gets the same " :" ending as its English text.
    EXPECT_EQ(MessageTexts().TextID, QStringLiteral("Код :"));
    EXPECT_NE(everything(), fresh);

    apply("English");
    // English after Russian must restore every caption, tooltip, item, position and message text.
    // A second identical apply must change nothing.
    EXPECT_EQ(everything(), fresh);
    apply("English"); // twice is once
    EXPECT_EQ(everything(), fresh);
}

TEST_F(MainWindowLanguageTest, APanelBuiltAfterTheLanguageWasAppliedSpeaksIt) {
    writeLanguage("Russian",
                  QStringLiteral("[settings]\nname=Russian\n[Font]\nName=Marker Face\nSize=12\n[language]\n"
                                 "SortOfGraphics=Вид графика\nDeseaseList=Список болезней\nPlaning=План\n"
                                 "Method=Метод\nNumMer=Номер\nColorLabel=Цвет\nKindAll=Все\n"
                                 "TestDate=Дата теста\nRight=Справа\nSymptomBox=Симптомы\n"));
    apply("Russian");
    // After apply only one panel exists. The other panels are built afterwards and must still take
    // the file's texts and font.
    ASSERT_EQ(window->BuiltPanels().size(), 1);
    for (int i = 0; i < PanelCount; ++i)
        window->Panel(static_cast<PanelButton>(i));
    EXPECT_EQ(window->Panel<TGraphicPanel>()->SortOfGraphics->text(), QStringLiteral("   Вид графика"));
    EXPECT_EQ(window->Panel<TGraphicPanel>()->font().family(), QStringLiteral("Marker Face"));
    const QStringList builtLater = everything();
    // Applying the language to every panel again changes nothing.
    apply("Russian");
    EXPECT_EQ(everything(), builtLater);
}

TEST_F(MainWindowLanguageTest, TheLanguageFontAndTheReportCharset) {
    apply("Markers");
    // The font comes from the language file, as the Russian file's [Font] section shows in the
    // test above.
    EXPECT_EQ(window->ProgramFont->family(), QStringLiteral("Marker Face"));
    EXPECT_EQ(window->ProgramFont->pointSize(), 12);
    EXPECT_EQ(window->font().family(), QStringLiteral("Marker Face"));
    EXPECT_EQ(DelForm->font().family(), QStringLiteral("Marker Face"));
    // The report is written in UTF-8, whatever code page the language file names.
    const QStringList page = ReportPage().split(u'\n');
    ASSERT_GT(page.size(), 2);
    EXPECT_EQ(page[2], QStringLiteral("<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">"));
    EXPECT_EQ(page[0], QStringLiteral("<html>"));
    EXPECT_TRUE(ReportPage().contains(QStringLiteral("src=\"result.js\"")));
}

TEST_F(MainWindowLanguageTest, TheStoredLanguageBecomesCurrent) {
    // With no Options.INI there is no stored choice, and English is expected to become current.
    QFile::remove(UserDataFile(QStringLiteral("Options.INI")));
    ApplyLanguage(window.get());
    EXPECT_EQ(CurrentLanguage(), QStringLiteral("English"));
    // Applying a language marks the treatment panel's texts as stale.
    EXPECT_TRUE(window->Panel<TTreatmentPanel>()->TreatmentTextsStale);
    apply("Markers");
    EXPECT_EQ(CurrentLanguage(), QStringLiteral("Markers"));
    // A stored name that leads out of the languages folder reads English.lang.
    writeLanguage("Markers", QStringLiteral("[language]\nClientsList=inside\n"));
    WriteFile(UserDataFile(QStringLiteral("languages")) + QStringLiteral("/../Outside.lang"),
              QByteArray("[language]\nClientsList=outside\n"));
    // The stored name climbs out of the languages folder. The expected caption is the English
    // built-in, neither "inside" nor "outside", so the file outside is never read.
    apply("../Outside");
    EXPECT_EQ(window->Panel<TClientPanel>()->ClientListLabel->text(), QStringLiteral("List of clients"));
}

TEST_F(MainWindowLanguageTest, TheLanguageBoxStoresAndAppliesItsChoice) {
    ScriptedDialogs dialogs;
    choose("English");
    QComboBox* box = settings()->LanguageBox;
    box->clear();
    // With an empty box, Options.INI keeps "English" and no language is made current, not even the
    // stored one.
    window->Panel<TSettingsPanel>()->LanguageBoxCloseUp(
        box); // nothing to choose: nothing stored, nothing applied
    EXPECT_EQ(TIniFile(UserDataFile(QStringLiteral("Options.INI")))
                  .ReadString(QStringLiteral("language"), QStringLiteral("value"), QString()),
              QStringLiteral("English"));
    EXPECT_TRUE(CurrentLanguage().isEmpty());

    box->addItems({QStringLiteral("English"), QStringLiteral("Markers")});
    box->setCurrentIndex(1);
    // Emitting activated follows the path a user's choice takes: it stores the name and then
    // applies it.
    Q_EMIT box->activated(1);
    EXPECT_EQ(TIniFile(UserDataFile(QStringLiteral("Options.INI")))
                  .ReadString(QStringLiteral("language"), QStringLiteral("value"), QString()),
              QStringLiteral("Markers"));
    EXPECT_EQ(CurrentLanguage(), QStringLiteral("Markers"));
    EXPECT_EQ(window->Panel<TClientPanel>()->ClientListLabel->text(), QStringLiteral("[ClientsList]"));
}

// The recommendations and templates show the rows whose LANGUAGE begins with
// the language's name in any case; the name is bound, so a quote or a
// wildcard in it is only a character.
TEST_F(MainWindowLanguageTest, RecommendationsAndTemplatesFollowTheLanguage) {
    TDataModule2 module;
    DataModule2 = &module;
    // BASE.fdb in the seeded home is opened and a transaction is started before the inserts.
    ConnectDatabase(window.get(), module.IBDatabase1, QString(), UserDataFile(QStringLiteral("BASE.fdb")));
    module.IBTransaction1->StartTransaction();
    const char* languages[] = {"English", "ENGLISH-uk", "Russian", "Eng", "O'Brien", "O'Brien 2", "Oxford"};
    // Each row's NAME equals its LANGUAGE, so the names shown reveal which language values
    // matched.
    for (const char* language : languages) {
        SqlRows(module.IBDatabase1->Sql(),
                QStringLiteral("INSERT INTO RECOMENDATION (NAME, LANGUAGE) VALUES (?, ?)"),
                {QLatin1String(language), QLatin1String(language)});
        SqlRows(module.IBDatabase1->Sql(),
                QStringLiteral("INSERT INTO STENCILS (NAME, PRIORITY, LANGUAGE, QUEUE) VALUES (?, 1, ?, '')"),
                {QLatin1String(language), QLatin1String(language)});
    }
    module.RecomendationTable->Open();
    module.StencilTable->Open();
    const auto shown = [](TIBTable* table) {
        QStringList names;
        for (table->First(); !table->Eof(); table->Next())
            names << table->FieldByName(QStringLiteral("NAME")).AsString();
        // The sort compares code units, so "ENGLISH-uk" comes before "English" ('N' is less than
        // 'n').
        names.sort();
        return names;
    };
    const struct {
        const char* language;
        QStringList rows;
    } cases[] = {
        {"English", {QStringLiteral("ENGLISH-uk"), QStringLiteral("English")}},
        {"O'Brien", {QStringLiteral("O'Brien"), QStringLiteral("O'Brien 2")}},
        {"O%", {}},
    };
    for (const auto& c : cases) {
        apply(c.language);
        EXPECT_EQ(shown(module.RecomendationTable), c.rows) << c.language;
        EXPECT_EQ(shown(module.StencilTable), c.rows) << c.language;
    }
    // The module is a local variable, so the global must be cleared before it is destroyed at the
    // end of the test.
    DataModule2 = nullptr;
}
