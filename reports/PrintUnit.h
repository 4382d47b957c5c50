// The report window: writes the report of the current client's test into
// the per-user folder, shows it and prints it without a dialog.
#pragma once

#include "LazyForm.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;
class QFrame;
class TShell;
class TWebBrowser;

class TPrintForm : public QDialog {
public:
    explicit TPrintForm(QWidget* parent = nullptr);

    // Makes the report; false when it could not be made (and was said).
    bool FormShow(QObject* Sender = nullptr);
    void PrintButton1Click(QObject* Sender = nullptr);

    QPushButton* PrintButton1;
    QFrame* sPanel1;
    // Made on the first show; null when the browser library is missing.
    TWebBrowser* PrintBrowser = nullptr;

    std::array<int, 12> SectionEnabled{};
    // 1 while a stencil is being created, selected or updated, 2 otherwise.
    int StencilWriteState = 0;
    // 1: the report carries the stencil's header and footer.
    int AcceptStencil = 0;
    // The generated recommendation check boxes of the print panel, in table order.
    QList<QCheckBox*> RecommendationChecks;
    // Where the report was printed last: the printer's name or the PDF file.
    QString LastPrintTarget;
};

// Made when first used.
extern LazyForm<TPrintForm> PrintForm;

// Writes the report page, result.js and the pictures and shows the page.
// False when a file could not be written: the user was told, and the window
// holds no report.
bool BuildReportScript(TPrintForm* Form);
// Shows the current STENCILS row on the print page.
void LoadStencil(TPrintForm* Form);
// The current stencil changed: the print panel on screen shows it, unless
// the change comes from writing one.
void FollowStencilCursor(TShell* Form);

// Enters the print panel.
void ShowPrintPanel(TShell* Form);
// Empties the list of generated recommendation check boxes; once, at start-up.
void ClearRecommendationChecks(TPrintForm* Form);
// Makes the report and shows it in the report window (modal to the program,
// without blocking); no window when the report could not be made.
void ShowReportWindow(TPrintForm* Form);
