// The about box: the program's about texts and a link to the maker's web site.
#pragma once

#include "LazyForm.h"

#include <QDialog>
#include <array>

class QLabel;
class TClickLabel;

class TAboutForm : public QDialog {
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    QLabel* TextAbout = nullptr;
    // The maker's web address; a click opens it in the user's own browser.
    TClickLabel* spSkinStdLabel2 = nullptr;
    // spSkinStdLabel3 ... spSkinStdLabel12, one under the other.
    std::array<QLabel*, 10> AboutLines{};

    // Font, texts and caption in the current language, at every showing.
    void FormShow(QObject* Sender = nullptr);
    void spSkinStdLabel2Click(QObject* Sender = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

// Made when first used.
extern LazyForm<TAboutForm> AboutForm;
