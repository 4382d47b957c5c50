// The message and caption texts of the current language that the features
// put into their message boxes, grids and reports; ApplyLanguage sets them.
#pragma once

#include <QString>

struct TMessageTexts {
    QString TextTimeOut = QStringLiteral("Reminder");
    QString TextSafeFile = QStringLiteral("Save file");
    QString TextAddAns = QStringLiteral("Add ans");
    QString TextNumMer, TextNameMer, TextNewNameMer, TextLeft2, TextRight2;
    QString TextTreatCompl, TextChoosFreq, TextNValDate;
    QString TextIDExist, TextID3sym, TextWriteID, TextWriteName, TextWriteSurname;
    QString TextWriteBirthDate, TextWriteSex, TextHeigthMustBeDigit, TextHeigthMustBeLess;
    QString TextWeightMustBeDigit, TextWeightMustBeLess, TextHomePhoneMustBeDigit;
    QString TextHomePhoneMustBeLess, TextWorkPhoneMustBeDigit, TextWorkPhoneMustBeLess;
    QString TextCellPhoneMustBeDigit, TextCellPhoneMustBeLess, TextSkypeMustBeDigit;
    QString TextSkypeMustBeLess, TextNoData, TextTestFinished;
    // The client card's captions, each ending in " :", and the treatment texts.
    QString TextID, TextName, TextSurname, TextSex, TextCountry, TextCity, TextWorkPhone;
    QString TextCell, TextHomePhone, TextBirthDay, TextHeight, TextWeight, TextAddress;
    QString TextZip, TextWebPage, TextMail, TextStimulation, TextDispersion;
    QString TextAcupunctureRecipe, TextPngns, TextLoItem, TextPmerPass, TextNosGroup, TextSess;
};

// The texts of the language applied last; the built-in ones before any.
TMessageTexts& MessageTexts();
