// The clients panel: the register of clients, the search, the card of the
// current client and the editing panel for a new or changed client.
#pragma once

#include "Navigation.h"
#include <QFrame>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TDBGrid;

class TClientPanel : public QFrame {
public:
    static constexpr PanelButton Button = PanelButton::Clients;

    explicit TClientPanel(QWidget* parent = nullptr);

    // Shows DataModule2's clients in ClientsList once the data module exists.
    void BindClientsList();
    // The client lists' column titles (this panel's, the schedule's, the
    // treatment pages') from the captions above the list, in their language.
    void SetListTitles();
    // The messenger box names what it asks for in the current language
    // while no messenger is chosen.
    void NameMessengerBox();
    // The eight search radio buttons in the order the search tests them.
    QList<QRadioButton*> SearchRadios() const;
    // What EnableClientCard locks while a client is entered, in its order.
    QList<QWidget*> LockedWhileEditing() const;

    // Handlers of the panel's controls.
    void NewButtonClick(QObject* Sender = nullptr);
    void EditButtonClick(QObject* Sender = nullptr);
    void AcceptButtonClick(QObject* Sender = nullptr);
    void CanselButtonClick(QObject* Sender = nullptr);
    void DeleteButtonClick(QObject* Sender = nullptr);
    void SearchButtonClick(QObject* Sender = nullptr);
    // Ctrl+S (character 19) runs the search; the key still reaches the edit.
    void SearchEditKeyPress(QObject* Sender, QChar Key);
    void ReturnImageClick(QObject* Sender = nullptr);
    void IdRadioClick(QObject* Sender);
    void MessengerEditChange(QObject* Sender = nullptr);
    void LoadButtonClick(QObject* Sender = nullptr);
    void ClearButtonClick(QObject* Sender = nullptr);

    // The list and the search.
    QLabel* ClientListLabel;
    QLabel* ID;
    QLabel* Name;
    QLabel* Surname;
    TDBGrid* ClientsList;
    QLabel* ReturnImage;
    QLineEdit* SearchEdit;
    QDateEdit* FilterBirthEdit;
    QPushButton* SearchButton;
    QRadioButton* IdRadio;
    QRadioButton* NameRadio;
    QRadioButton* SurnameRadio;
    QRadioButton* BirthRadio;
    QRadioButton* CityRadio;
    QRadioButton* AdressRadio;
    QRadioButton* PhoneRadio;
    QRadioButton* MailRadio;

    // The commands; each picture shares its button's handler.
    QPushButton* NewButton;
    QLabel* NewButtonImage;
    QPushButton* EditButton;
    QLabel* EditButtonImage;
    QPushButton* DeleteButton;
    QLabel* DeleteButtonImage;

    // The card.
    QLabel* AboutClientLabel;
    QLabel* IDLabel;
    QLabel* NameLabel;
    QLabel* SurnameLabel;
    QLabel* BirthLabel;
    QLabel* SexLabel;
    QLabel* HeightLabel;
    QLabel* WidthLabel;
    QLabel* AdressLabel;
    QLabel* Adress2Label;
    QLabel* CityLabel;
    QLabel* ZipCodeLabel;
    QLabel* CountryLabel;
    QLabel* HomePhoneLabel;
    QLabel* WorkPhoneLabel;
    QLabel* CellPhoneLabel;
    QLabel* WebPageLabel;
    QLabel* MailLabel;
    QLabel* SkypeLabel;
    QLabel* Photo;
    QLabel* CommentLabel;
    QPlainTextEdit* CommentText;

    // Separator lines between the card's groups.
    QLabel* Label1;
    QLabel* Label9;
    QLabel* Label13;
    QLabel* Label23;

    // The editing panel.
    QFrame* CorrectPanel;
    QLabel* InfoLabel;
    QPushButton* AcceptButton;
    QPushButton* CanselButton;
    QPushButton* LoadButton;
    QPushButton* ClearButton;
    QLabel* Photo2;
    QLabel* IDLabel2;
    QLineEdit* IDEdit;
    QLabel* NameLabel2;
    QLineEdit* NameEdit;
    QLabel* SurmaneLabel2;
    QLineEdit* SurNameEdit;
    QLabel* BirthLabel2;
    QDateEdit* BirthDateEdit;
    QLabel* SexLabel2;
    QComboBox* SexBox;
    QLabel* HeightLabel2;
    QLineEdit* HeightEdit;
    QLabel* WidthLabel2;
    QLineEdit* WidthEdit;
    QLabel* AdressLabel12;
    QLineEdit* AdressEdit;
    QLabel* Adress2Label2;
    QLineEdit* Adress2Edit;
    QLabel* CityLabel2;
    QLineEdit* CityEdit;
    QLabel* ZipCodeLabel2;
    QLineEdit* ZipCodeEdit;
    QLabel* CountryLabel2;
    QLineEdit* CountryEdit;
    QLabel* HomePhoneLabel2;
    QLineEdit* HomePhoneEdit;
    QLabel* WorkPhoneLabel2;
    QLineEdit* WorkPhoneEdit;
    QLabel* CellPhoneLabel2;
    QLineEdit* CellPhoneEdit;
    QLabel* WebPageLabel2;
    QLineEdit* WebPageEdit;
    QLabel* MailLabel2;
    QLineEdit* MailEdit;
    QComboBox* MessengerBox;
    QLineEdit* MessengerEdit;
    QLabel* CommentLabel2;
    QPlainTextEdit* CommentMemo;

    // What the editing panel holds: 12 a new client, 13 the client
    // EditedClientCode, 0 nothing. Kept here rather than read from PanelId,
    // which changes when the user visits another panel during the edit.
    int EditMode = 0;
    QString EditedClientCode;
    // The photo chosen with LoadButton, as read from its file.
    QByteArray ChosenPhoto;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildList();
    QWidget* buildCard();
    QFrame* buildCorrectPanel();
    void connectHandlers();
};

// The date a date edit shows when it holds no date.
QDate EmptyDate();
