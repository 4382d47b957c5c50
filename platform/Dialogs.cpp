/*
 * Builds and shows message boxes and save dialogs, or hands them to an installed DialogHandler
 * instead. Requests go through Show, which fills an error's missing caption from the caption
 * lookup. Show then either asks the handler or builds a box with MakeMessageBox and runs it
 * modally over the active modal widget or window. The handler, the caption lookup and the failure
 * describer are process-wide settings that stay null until set. While they are null, the code
 * falls back to Qt's button texts, the program's name and the exception's message.
 */
#include "Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QSpacerItem>

namespace {

DialogHandler*& installedHandler() {
    // Null means real dialogs are shown; SetHandler sets it.
    static DialogHandler* handler = nullptr;
    return handler;
}

Dialogs::CaptionLookup& installedLookup() {
    // Maps keys such as "OK" or "Error" to the user's language; an empty answer keeps Qt's own
    // text.
    static Dialogs::CaptionLookup lookup = nullptr;
    return lookup;
}

QMessageBox::Icon iconFor(DialogKind kind) {
    switch (kind) {
    case DialogKind::Information:
        return QMessageBox::Information;
    case DialogKind::Warning:
        return QMessageBox::Warning;
    case DialogKind::Error:
        return QMessageBox::Critical;
    case DialogKind::Confirmation:
        return QMessageBox::Question;
    case DialogKind::Plain:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

// The window system writes a box's caption with the program's name after it
// in the bold title font, beside the title bar's icon and buttons (about 100
// pixels); a box narrower than that has its caption cut short, so a box is
// made wide enough for it.
void keepCaptionWhole(QMessageBox& box) {
    constexpr int TitleBarButtons = 100;
    QString title = box.windowTitle();
    const QString program = QApplication::applicationDisplayName();
    if (!program.isEmpty() && !title.endsWith(program))
        title += title.isEmpty() ? program : QStringLiteral(" \u2014 ") + program;
    QFont font = QApplication::font();
    font.setBold(true);
    const int wide = QFontMetrics(font).horizontalAdvance(title) + TitleBarButtons;
    // An empty spacer row spanning every column, below the box's contents, sets the box's minimum
    // width; a layout that is not a grid gets none.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(wide, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(),
                      0, 1, grid->columnCount());
}

// A box stands over the window that takes the input: a modal window just
// shown is not the active one yet, and a box under it would not be seen.
QWidget* boxParent() {
    QWidget* modal = QApplication::activeModalWidget();
    // Null when no window of the program is active; the box then stands on its own.
    return modal ? modal : QApplication::activeWindow();
}

QMessageBox::StandardButton showReal(const DialogRequest& r) {
    const std::unique_ptr<QMessageBox> box = Dialogs::MakeMessageBox(r, boxParent());
    // exec yields the standard button pressed, and the box is deleted when the pointer goes out of
    // scope.
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

} // namespace

namespace Dialogs {

std::unique_ptr<QMessageBox> MakeMessageBox(const DialogRequest& r, QWidget* parent) {
    // An empty caption becomes the program's name, except for Plain boxes, which keep what they
    // were given.
    auto box = std::make_unique<QMessageBox>(iconFor(r.kind),
                                             r.caption.isEmpty() && r.kind != DialogKind::Plain
                                                 ? QApplication::applicationDisplayName()
                                                 : r.caption,
                                             r.text, r.buttons, parent);
    // Plain text, so markup characters in a message show as typed.
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(r.defaultButton);
    keepCaptionWhole(*box);
    // The buttons speak the user's language, as the text does.
    if (CaptionLookup lookup = installedLookup()) {
        // Only these four buttons are renamed; a button the box lacks is passed over.
        const std::pair<QMessageBox::StandardButton, const char*> keys[] = {{QMessageBox::Ok, "OK"},
                                                                            {QMessageBox::Cancel, "Cancel"},
                                                                            {QMessageBox::Yes, "Yes"},
                                                                            {QMessageBox::No, "No"}};
        for (const auto& [button, key] : keys)
            if (QAbstractButton* b = box->button(button))
                if (const QString text = lookup(QLatin1String(key)); !text.isEmpty())
                    b->setText(text);
    }
    return box;
}

void SetHandler(DialogHandler* handler) {
    installedHandler() = handler;
}

void SetCaptionLookup(CaptionLookup lookup) {
    installedLookup() = lookup;
}

QMessageBox::StandardButton Show(const DialogRequest& request) {
    DialogRequest r = request;
    // This runs before the handler is asked, so a handler sees the caption a box would show;
    // without a lookup, the box falls back to the program's name.
    if (r.caption.isEmpty() && r.kind == DialogKind::Error)
        if (CaptionLookup lookup = installedLookup())
            r.caption = lookup(QStringLiteral("Error"));
    if (DialogHandler* h = installedHandler())
        return h->Answer(r);
    return showReal(r);
}

void ShowMessage(const QString& text, const QString& caption) {
    Show({DialogKind::Information, caption, text, QMessageBox::Ok, QMessageBox::Ok});
}

QMessageBox::StandardButton MessageDlg(const QString& text, DialogKind kind,
                                       QMessageBox::StandardButtons buttons) {
    QMessageBox::StandardButton def = QMessageBox::Ok;
    // The default is the first of Ok, Yes, No and Cancel that is offered: Yes|No defaults to Yes,
    // and with none of them it is Ok.
    for (auto b : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        if (buttons.testFlag(b)) {
            def = b;
            break;
        }
    return Show({kind, QString(), text, buttons, def});
}

QMessageBox::StandardButton MessageBox(const QString& text, const QString& caption,
                                       QMessageBox::StandardButtons buttons) {
    const auto def = buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::Yes;
    return Show({DialogKind::Plain, caption, text, buttons, def});
}

QString GetSaveFileName(const SaveFileRequest& request) {
    if (DialogHandler* h = installedHandler())
        return h->SaveFileName(request);
    // Parented to the active window, not to a modal one as message boxes are.
    QFileDialog dialog(QApplication::activeWindow(), request.caption, request.directory, request.nameFilter);
    dialog.setObjectName(request.objectName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    PrepareFileDialog(dialog);
    // A cancelled dialog, or one with no file chosen, gives an empty text.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool WarningYesNo(const QString& text, const QString& caption) {
    // No is the default; only Yes gives true.
    return Show({DialogKind::Warning, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No}) ==
           QMessageBox::Yes;
}

void ShowError(const QString& text) {
    Show({DialogKind::Error, QApplication::applicationDisplayName(), text, QMessageBox::Ok, QMessageBox::Ok});
}

} // namespace Dialogs

namespace {
Dialogs::FailureText installedFailureText = nullptr;
}

void Dialogs::SetFailureText(FailureText describe) {
    installedFailureText = describe;
}

void Dialogs::ShowFailure(const std::exception* failure) {
    // Without a describer, the exception's message is shown as UTF-8, and a null failure shows an
    // empty error.
    if (installedFailureText)
        ShowError(installedFailureText(failure));
    else
        ShowError(failure ? QString::fromUtf8(failure->what()) : QString());
}
