// Every message box of the program goes through here, so tests can answer
// them and read what was shown; nothing in a test blocks on a dialog.
#pragma once

#include <QMessageBox>
#include <QString>

#include <exception>
#include <memory>

enum class DialogKind {
    Information, // the standard message dialog
    Warning,
    Error,
    Confirmation,
    Plain, // a plain message box; its caption may be empty
};

struct DialogRequest {
    DialogKind kind = DialogKind::Information;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
};

// A file dialog for saving. The dialog asks before it lets the user pick a
// file that exists.
struct SaveFileRequest {
    QString objectName; // the dialog's name in the window design ("SD2")
    QString caption;
    QString nameFilter;    // "Spreadsheet (*.xlsx)"
    QString defaultSuffix; // added to a name typed without one
    QString directory;     // where it opens; empty: where it was left
};

class QFileDialog;

class DialogHandler {
public:
    virtual ~DialogHandler() = default;
    virtual QMessageBox::StandardButton Answer(const DialogRequest& request) = 0;
    // The file the user picked; empty for a cancelled dialog.
    virtual QString SaveFileName(const SaveFileRequest&) { return QString(); }
};

namespace Dialogs {

// Replaces the real message boxes (nullptr restores them).
void SetHandler(DialogHandler* handler);

// Gives an error box without a caption of its own the text of the language
// key "Error". The localisation installs the lookup; without one, or when it
// finds nothing, the application's name stands.
using CaptionLookup = QString (*)(const QString& key);
void SetCaptionLookup(CaptionLookup lookup);

QMessageBox::StandardButton Show(const DialogRequest& request);
// The message box a request shows when no handler answers it, its buttons
// named in the language of the caption lookup.
std::unique_ptr<QMessageBox> MakeMessageBox(const DialogRequest& request, QWidget* parent);

// The standard message dialog with one OK button.
void ShowMessage(const QString& text, const QString& caption = QString());
QMessageBox::StandardButton MessageDlg(const QString& text, DialogKind kind,
                                       QMessageBox::StandardButtons buttons);
// A plain box; an empty caption stays empty.
QMessageBox::StandardButton MessageBox(const QString& text, const QString& caption,
                                       QMessageBox::StandardButtons buttons);
// A warning with Yes and No whose default is No. True for Yes.
bool WarningYesNo(const QString& text, const QString& caption = QString());
// The save dialog: the path of the file picked, empty when cancelled.
QString GetSaveFileName(const SaveFileRequest& request);

// Makes Qt's own file dialog `dialog` (before it is shown) name the kinds of
// its entries with Qt's translations and show their dates in the default
// locale, which the language sets; lets its side panel show its entries whole
// and its list's size, kind and date columns their texts whole; and opens it
// in the user's home when it would open in the working folder (the program's
// own), as when no folder was given. Every file dialog of the program is made
// so.
void PrepareFileDialog(QFileDialog& dialog);
// The application's error box for a failure that reached the event loop.
void ShowError(const QString& text);

// Turns a failure that reached the event loop into the one plain sentence the
// user reads (null for a failure that is not a std::exception). The program
// installs one that says database failures in plain words; without one the
// failure's own text stands.
using FailureText = QString (*)(const std::exception* failure);
void SetFailureText(FailureText describe);
// The error box for `failure`, worded by the installed FailureText.
void ShowFailure(const std::exception* failure);

} // namespace Dialogs
