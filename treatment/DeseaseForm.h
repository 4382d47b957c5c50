// The disease catalogue: the dialog that adds a disease, and the diseases
// panel's operations (list, search, showing, deleting, marking a point).
// DESEASE holds per disease its NAME, its points in DOTS ("name&section&"
// per point of DesDots.INI, then "#"), the about text ABOUT (Qt rich text),
// the herbs PLANT and the herb's picture PLANT_PIC (JPEG bytes).
#pragma once

#include "LazyForm.h"
#include "PointMarks.h"

#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class TClickLabel;
class TDeseasePanel;
class TShell;
class TMemIniFile;

class TDeseaseForm : public QDialog {
public:
    explicit TDeseaseForm(QWidget* parent = nullptr);
    ~TDeseaseForm() override;

    void FormShow(QObject* Sender = nullptr);
    void identityClick(QObject* Sender = nullptr);
    void identity2Click(QObject* Sender = nullptr);
    void SaveDeseaseClick(QObject* Sender = nullptr);
    void ExitDeseaseClick(QObject* Sender = nullptr);

    QLabel* DeseaseName;
    QLineEdit* DesName;
    QLabel* DeseaseDots;
    QLineEdit* DotsList;
    QLabel* DeseaseAbout;
    QTextEdit* AboutDesease;
    QLabel* DeseasePlant;
    QPlainTextEdit* PlRecomendation;
    TClickLabel* identity;
    TClickLabel* identity2;
    QPushButton* SaveDesease;
    QPushButton* ExitDesease;

    std::unique_ptr<TMemIniFile> DesDotsIni;
    int DotCount = 0;
    int FoundDotIndex = 0;
    QString DotsString;
    QString PictureFile;

protected:
    void showEvent(QShowEvent* event) override;
};

// The dialog that adds a disease, made when it is first opened ("New disease");
// the diseases panel lists, shows and marks without it.
extern LazyForm<TDeseaseForm> DeseaseForm;

// Refills the diseases panel's list from DESEASE, by name. The panel holds
// what it shows: it neither needs nor makes the dialog.
void FillDeseaseList();
// Keeps the body pictures of the diseases panel, when built, in their aspect
// and puts the marks back on them.
void ScaleDotPictures();
// Enters the diseases panel and shows its first disease.
void ShowDeseasePanel(TShell* Form);

// The panel's steps, each on the current DESEASE row or the panel's state.
void ShowDesease(TDeseasePanel* Panel);
void DeleteDesease(TDeseasePanel* Panel);
void BuildDotLabels(TDeseasePanel* Panel);
void ShowDotOnBody(TDeseasePanel* Panel, TClickLabel* Label);
void ShowDeseaseAbout(TDeseasePanel* Panel);
void ShowDeseasePlant(TDeseasePanel* Panel);

// The dialog's steps.
bool CheckDeseaseName(TDeseaseForm* Form);
bool ParseDeseaseDots(TDeseaseForm* Form);
bool FindDotIndex(TDeseaseForm* Form, const QString& Name);
void SaveDesease(TDeseaseForm* Form);

// The picture dialog (JPEG files); tests answer it. True when a file was
// picked, whose path is then in `fileName`.
bool ChooseDeseasePicture(QString& fileName);
void SetDeseasePictureChooser(std::function<bool(QString& fileName)> chooser);

// The captions of the diseases panel and the dialog in the current language.
void ApplyDeseaseLanguage(TShell* Form);
