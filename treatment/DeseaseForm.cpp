/*
 * Runs the disease catalogue. The diseases panel lists the DESEASE names; a click moves the table
 * to the named row and shows that disease's points, about text and herbs. The dialog collects a
 * new disease, checks its name against DESEASE and its points against DesDots.INI, and inserts a
 * row. Most steps read or delete the DESEASE table's current row, so locateDesease must position
 * it before ShowDesease or the delete. fillList and the name check also move that row as a side
 * effect. The panel's dot labels, LastDotLabel and DotTimer together hold which point is marked on
 * the body pictures and how it blinks.
 */
#include "DeseaseForm.h"

#include "ClientPhoto.h"
#include "ControlClass.h"
#include "DataUnit.h"
#include "DeseasePanel.h"
#include "Dialogs.h"
#include "DiseaseDots.h"
#include "IBQuery.h"
#include "IBTable.h"
#include "IniFile.h"
#include "Paths.h"
#include "ScheduleDialogs.h"
#include "SettingsPanel.h"
#include "Shape.h"
#include "Shell.h"
#include "ULocalization.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>

// This is the one dialog instance. NewDeseaseClick opens it through RunModal, and
// ApplyDeseaseLanguage captions it only when Built() returns it.
LazyForm<TDeseaseForm> DeseaseForm;

namespace {

// The column lengths of DESEASE.
constexpr int NameLength = 100;
// This limit counts the closing '#', because SaveDesease checks it after appending that character.
constexpr int DotsLength = 50;

// Returns the panel as the shell holds it; fillList always refills this panel's list, not one
// passed in.
TDeseasePanel* panel() {
    return Shell()->Panel<TDeseasePanel>();
}

// Empty until SetDeseasePictureChooser installs a chooser; while it is empty, ChooseDeseasePicture
// opens the real file dialog.
std::function<bool(QString&)>& installedChooser() {
    static std::function<bool(QString&)> chooser;
    return chooser;
}

// Reads whichever row DESEASE is on, so callers must locate the row first.
QString field(const char* name) {
    return DataModule2->DeseaseTable->FieldByName(QLatin1String(name)).AsString();
}

// Moves DESEASE to the row whose trimmed NAME is `name`; false when none is.
bool locateDesease(const QString& name) {
    TIBTable* t = DataModule2->DeseaseTable;
    const QString wanted = name.trimmed();
    // When the direct lookup fails, the scan below compares trimmed stored names, so a name stored
    // with surrounding spaces is still found.
    if (t->LocateText(QStringLiteral("NAME"), wanted))
        return true;
    for (t->First(); !t->Eof(); t->Next())
        if (t->FieldByName(QStringLiteral("NAME")).AsString().trimmed() == wanted)
            return true;
    // On false the table is left past its last row, and every caller returns at once without
    // reading any field.
    return false;
}

// Deletes the label widgets themselves as well as the entries. LastDotLabel is reset so
// ScalePictures never re-marks a deleted label.
void freeDotLabels(TDeseasePanel* p) {
    for (const TDeseasePanel::DotLabel& d : p->DotLabels)
        delete d.label;
    p->DotLabels.clear();
    p->LastDotLabel = nullptr;
}

void fillList() {
    // Leaves DESEASE on its first row. The names come from a separate query, so reading them does
    // not move the table.
    DataModule2->DeseaseTable->First();
    QListWidget* list = panel()->DeseaseListBox;
    // The list is cleared before the read, so a query that fails on opening leaves an empty list
    // rather than the old names.
    list->clear();
    TIBQuery* q = DataModule2->IBQuery2;
    q->Close();
    q->SQL = QStringLiteral("SELECT NAME FROM DESEASE ORDER BY NAME ASC");
    // The names go into the list at once: one insertion of many rows costs
    // the list far less than a row at a time.
    QStringList names;
    try {
        q->Open();
        for (; !q->Eof(); q->Next())
            names << q->FieldByName(QStringLiteral("NAME")).AsString().trimmed();
    } catch (const std::exception&) {
        // The list ends where reading stopped.
    }
    list->addItems(names);
    q->Close();
}

QLabel* makeCaption(QWidget* parent, const char* name, const QString& text, const QRect& r) {
    auto* label = MakeControl<QLabel>(parent, name, "TLabel", text);
    label->setGeometry(r);
    return label;
}

} // namespace

// Builds the dialog at fixed positions. identity (the open-folder icon) stands for "no picture
// chosen" and identity2 (the tick) for "picture chosen".
TDeseaseForm::TDeseaseForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DeseaseForm"));
    SetControlClass(this, "TForm");
    setWindowTitle(QStringLiteral("Disease"));
    setFixedSize(626, 463);
    DeseaseName = makeCaption(this, "DeseaseName", QStringLiteral("Disease name"), {16, 10, 290, 20});
    DesName = MakeControl<QLineEdit>(this, "DesName", "TsEdit");
    // Typing allows 200 characters, but CheckDeseaseName refuses anything longer than NameLength
    // (100).
    DesName->setMaxLength(200);
    DesName->setGeometry(16, 32, 290, 28);
    DeseaseDots = makeCaption(this, "DeseaseDots", QStringLiteral("Points"), {320, 10, 290, 20});
    DotsList = MakeControl<QLineEdit>(this, "DotsList", "TsEdit");
    // The stored form of the points, with its '#', is checked separately against DotsLength (50).
    DotsList->setMaxLength(100);
    DotsList->setGeometry(320, 32, 290, 28);
    DeseaseAbout = makeCaption(this, "DeseaseAbout", QStringLiteral("About the disease"), {16, 70, 594, 20});
    AboutDesease = MakeControl<QTextEdit>(this, "AboutDesease", "TRxRichEdit");
    AboutDesease->setAcceptRichText(true);
    AboutDesease->setGeometry(16, 92, 594, 140);
    DeseasePlant =
        makeCaption(this, "DeseasePlant", QStringLiteral("Herbal recommendation"), {16, 242, 500, 20});
    PlRecomendation = MakeControl<QPlainTextEdit>(this, "PlRecomendation", "TsMemo");
    PlRecomendation->setGeometry(16, 264, 500, 140);
    auto picture = [this](const char* name, QStyle::StandardPixmap icon) {
        auto* label = MakeControl<TClickLabel>(this, name, "TImage");
        label->setPixmap(style()->standardIcon(icon).pixmap(64, 64));
        label->setAlignment(Qt::AlignCenter);
        label->setCursor(Qt::PointingHandCursor);
        label->setGeometry(530, 290, 80, 80);
        return label;
    };
    identity = picture("identity", QStyle::SP_DirOpenIcon);
    identity2 = picture("identity2", QStyle::SP_DialogApplyButton);
    // Only one picture icon is visible at a time. SaveDesease reads a visible identity2 as "a
    // picture was chosen".
    identity2->hide();
    SaveDesease = MakeControl<QPushButton>(this, "SaveDesease", "TsButton", QStringLiteral("Save"));
    SaveDesease->setGeometry(384, 420, 110, 30);
    ExitDesease = MakeControl<QPushButton>(this, "ExitDesease", "TsButton", QStringLiteral("Exit"));
    ExitDesease->setGeometry(500, 420, 110, 30);

    identity->OnClick = [this] { identityClick(identity); };
    identity2->OnClick = [this] { identity2Click(identity2); };
    connect(SaveDesease, &QPushButton::clicked, this, [this] { SaveDeseaseClick(SaveDesease); });
    connect(ExitDesease, &QPushButton::clicked, this, [this] { ExitDeseaseClick(ExitDesease); });

    // The file is read once per dialog. FindDotIndex looks names up in sections "0" to DotCount-1,
    // and a missing Count key gives 0, so then no point name is accepted.
    DesDotsIni = std::make_unique<TMemIniFile>(QDir(ProgramFolder()).filePath(QStringLiteral("DesDots.INI")));
    DotCount = DesDotsIni->ReadInteger(QStringLiteral("Count"), QStringLiteral("value"), 0);
    FoundDotIndex = 0;
}

TDeseaseForm::~TDeseaseForm() = default;

// Every showing starts empty: FormShow clears the fields and the chosen picture, so a dialog
// reopened after a save does not carry the last disease.
void TDeseaseForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow(this);
}

void TDeseaseForm::FormShow(QObject*) {
    DesName->clear();
    DotsList->clear();
    AboutDesease->clear();
    PlRecomendation->clear();
    identity->show();
    identity2->hide();
    PictureFile.clear();
}

// A cancel, or a pick with an empty path, leaves the state unchanged; a picked file switches to
// the "chosen" icon.
void TDeseaseForm::identityClick(QObject*) {
    QString file;
    if (ChooseDeseasePicture(file)) {
        PictureFile = file;
        if (!PictureFile.isEmpty()) {
            identity2->show();
            identity->hide();
        }
    }
}

// Clicking the tick picks again. A new file replaces the old one, an empty path returns to "no
// picture", and a cancel keeps the old file.
void TDeseaseForm::identity2Click(QObject*) {
    QString file;
    if (ChooseDeseasePicture(file)) {
        PictureFile = file;
        if (PictureFile.isEmpty()) {
            identity->show();
            identity2->hide();
        }
    }
}

void TDeseaseForm::SaveDeseaseClick(QObject*) {
    ::SaveDesease(this);
}

void TDeseaseForm::ExitDeseaseClick(QObject*) {
    close();
}

bool ChooseDeseasePicture(QString& fileName) {
    // An installed chooser replaces the dialog entirely. Otherwise only existing JPEG files pass,
    // and when several are selected the first one is taken.
    if (const auto& chooser = installedChooser())
        return chooser(fileName);
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("OD1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(ProgramText(QStringLiteral("JpegFileType"), QStringLiteral("JPEG Image")) +
                         QStringLiteral(" (*.jpg *.JPG *.jpeg)"));
    Dialogs::PrepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = dialog.selectedFiles().constFirst();
    return true;
}

void SetDeseasePictureChooser(std::function<bool(QString&)> chooser) {
    installedChooser() = std::move(chooser);
}

// The list -------------------------------------------------------------------

void FillDeseaseList() {
    fillList();
}

void ShowDeseasePanel(TShell* Form) {
    TDeseasePanel* p = Form->Panel<TDeseasePanel>();
    ShowOnlyPanel(Form, p);
    p->ScalePictures();
    // PanelId 8 records this panel as the one shown. With an empty list nothing is located, and
    // the middle keeps whatever it showed before.
    Form->PanelId = 8;
    QListWidget* list = p->DeseaseListBox;
    if (list->count() == 0)
        return;
    list->setCurrentRow(0);
    if (locateDesease(list->item(0)->text()))
        ShowDesease(p);
}

void TDeseasePanel::DeseaseListBoxClick(QObject*) {
    const QListWidgetItem* item = DeseaseListBox->currentItem();
    if (item && locateDesease(item->text()))
        ShowDesease(this);
}

void TDeseasePanel::sBitBtn4Click(QObject*) {
    // This is a case-insensitive substring search in list order, and an empty search text does
    // nothing. Only the first match is selected, and selecting it does not show it, because
    // DeseaseListBoxClick answers itemClicked alone.
    const QString wanted = FoundDesEdit->text().toLower();
    if (wanted.isEmpty())
        return;
    QListWidget* list = DeseaseListBox;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().toLower().contains(wanted)) {
            list->setCurrentRow(i);
            return;
        }
}

// Showing a disease --------------------------------------------------------

void ShowDesease(TDeseasePanel* p) {
    // LastDotLabel is cleared first so that a resize does not re-mark a point of the previous
    // disease. The name kept in ShownDesease is the one DeleteDesease later removes.
    p->LastDotLabel = nullptr;
    p->ShownDesease = field("NAME").trimmed();
    BuildDotLabels(p);
    ShowDeseaseAbout(p);
    ShowDeseasePlant(p);
}

void BuildDotLabels(TDeseasePanel* p) {
    freeDotLabels(p);
    const QString dots = field("DOTS").trimmed();
    // A DOTS value of '#' alone is a disease stored with no points; its previous labels are
    // already gone.
    if (dots == QLatin1String("#"))
        return;
    // The labels line up in sPanel3, starting 5 px right of the caption's left edge, each one 5 px
    // after the previous. ShowDotOnBody later tells them apart by this x position.
    int left = p->sLabel15->x() + 5;
    for (const auto& [name, section] : ParseStoredDots(dots)) {
        auto* label = new TClickLabel(name, p->sPanel3);
        label->setObjectName(QStringLiteral("DotLabel%1").arg(p->DotLabels.size()));
        QFont font(QStringLiteral("Arial"), 8);
        font.setBold(true);
        label->setFont(font);
        // The colour is the "color" key of the point's section in the point file, 0 when that key
        // is missing.
        const QColor colour =
            WindowsColor(p->PointFile().ReadInteger(QString::number(section), QStringLiteral("color"), 0));
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
        label->setCursor(Qt::PointingHandCursor);
        label->adjustSize();
        label->move(left, 30);
        label->show();
        label->OnClick = [p, label] { p->tempLabelClick(label); };
        left += label->width() + 5;
        p->DotLabels.append({label, section});
    }
}

void ShowDeseaseAbout(TDeseasePanel* p) {
    // The about text is stored as Qt rich text.
    p->DopInfoMemo->setHtml(field("ABOUT"));
}

void ShowDeseasePlant(TDeseasePanel* p) {
    const QByteArray picture = DataModule2->DeseaseTable->FieldByName(QStringLiteral("PLANT_PIC")).AsBytes();
    const QString plant = field("PLANT");
    // An empty PLANT_PIC and one that will not decode both take the else branch. Decoding is asked
    // for the image box's current size.
    const QPixmap decoded = HasPhoto(picture) ? DecodePhoto(picture, p->PlantImage->size()) : QPixmap();
    if (!decoded.isNull()) {
        p->PlantImage->setPixmap(decoded);
        p->PlantImage->show();
        p->WithMemo->show();
        p->WithoutImageMemo->hide();
        p->WithMemo->setPlainText(plant);
    } else {
        // A picture that cannot be decoded is shown as none: the herbs keep the box's whole width.
        p->PlantImage->clear();
        p->PlantImage->hide();
        p->WithMemo->hide();
        p->WithoutImageMemo->show();
        p->WithoutImageMemo->setPlainText(plant);
    }
}

// Marking a point ----------------------------------------------------------

void TDeseasePanel::tempLabelClick(QObject* Sender) {
    auto* label = dynamic_cast<TClickLabel*>(Sender);
    // Only click labels are accepted; any other sender is ignored.
    if (!label)
        return;
    // Remembered so ScalePictures can put the marks back after a resize.
    LastDotLabel = label;
    ShowDotOnBody(this, label);
}

void ShowDotOnBody(TDeseasePanel* p, TClickLabel* Label) {
    // The section is found by comparing x positions. BuildDotLabels gives each label its own x, so
    // this identifies the clicked label; without a match nothing is marked.
    int section = -1;
    for (const TDeseasePanel::DotLabel& d : p->DotLabels)
        if (d.label->x() == Label->x())
            section = d.section;
    if (section < 0)
        return;
    const TMemIniFile& points = p->PointFile();
    // A section missing from the point file gives a default PointEntry, and that entry's image
    // still chooses the view through BodyViewOf.
    const PointEntry entry = points.SectionExists(QString::number(section))
                                 ? ReadPointEntry(points, QString::number(section))
                                 : PointEntry{};
    const BodyView view = BodyViewOf(entry.image);
    QLabel* picture = p->Picture(view);
    // Only the picture of the point's view stays visible.
    for (QLabel* q : {p->back, p->Front, p->Side})
        q->setVisible(q == picture);
    // The last argument is 2 for a picture at least 500 px high and 3 for a lower one; a 680 px
    // picture, for example, gets 2.
    PlacePointMarks(p->Marks(), picture, entry, picture->height() >= 500 ? 2 : 3);
    // Blinking restarts from tick 1 each time a point is shown. DotTimerTimer advances it until
    // BlinkPointMarks returns false.
    p->DeseaseDotTicks = 1;
    p->DotTimer->start();
}

void TDeseasePanel::DotTimerTimer(QObject*) {
    TDeseasePanel* const p = this;
    if (!BlinkPointMarks(p->Marks(), p->DeseaseDotTicks))
        DotTimer->stop();
}

void ScaleDotPictures() {
    // Does nothing before the shell or the panel exists, so the panel is never built just to be
    // scaled.
    if (Shell())
        if (auto* p = Shell()->Built<TDeseasePanel>(PanelButton::Desease))
            p->ScalePictures();
}

// Deleting -----------------------------------------------------------------

void TDeseasePanel::sBitBtn6Click(QObject*) {
    DeleteDesease(this);
}

void DeleteDesease(TDeseasePanel* p) {
    const QString shown = p->ShownDesease;
    if (p->DeseaseListBox->count() == 0 || shown.isEmpty())
        return;
    // The disease shown is the one deleted, and only after the user said yes to its name.
    if (!Dialogs::WarningYesNo(LocalizedText(QStringLiteral("DeleteDeseaseQuestion")).arg(shown)))
        return;
    // When the name is no longer in DESEASE, nothing is deleted and the panel is left as it was.
    if (!locateDesease(shown))
        return;
    DataModule2->DeseaseTable->Delete();
    p->ShownDesease.clear();
    p->DopInfoMemo->clear();
    p->WithMemo->clear();
    p->WithoutImageMemo->clear();
    p->PlantImage->clear();
    freeDotLabels(p);
    // The middle of the panel stays blank after the refill until the user clicks another disease.
    p->DeseaseListBox->clear();
    DataModule2->DeseaseTable->First();
    fillList();
}

// Adding -------------------------------------------------------------------

void TDeseasePanel::NewDeseaseClick(QObject*) {
    RunModal(DeseaseForm);
}

bool CheckDeseaseName(TDeseaseForm* Form) {
    // The emptiness and duplicate tests use the trimmed name, but the length test counts the text
    // as typed, spaces included. For example, 98 letters plus 3 spaces make 101 characters and are
    // refused.
    const QString name = Form->DesName->text().trimmed();
    if (name.isEmpty()) {
        Dialogs::ShowMessage(LocalizedText(QStringLiteral("DeseaseMustHaveName")));
        return false;
    }
    if (Form->DesName->text().size() > NameLength) {
        Dialogs::ShowMessage(LocalizedText(QStringLiteral("DeseaseNameTooLong")).arg(NameLength));
        return false;
    }
    TIBTable* t = DataModule2->DeseaseTable;
    // The scan leaves DESEASE on the duplicate row or past its last row. SaveDesease inserts a new
    // row regardless, so it does not rely on this position.
    for (t->First(); !t->Eof(); t->Next())
        if (t->FieldByName(QStringLiteral("NAME")).AsString().trimmed() == name) {
            Dialogs::ShowMessage(LocalizedText(QStringLiteral("DeseaseAlreadyExists")));
            Form->DesName->clear();
            return false;
        }
    return true;
}

bool FindDotIndex(TDeseaseForm* Form, const QString& Name) {
    // Point codes are typed "BL23", "bl23" or "Bl23" alike.
    for (int i = 0; i < Form->DotCount; ++i)
        if (Form->DesDotsIni->ReadString(QString::number(i), QStringLiteral("name"), QString())
                .compare(Name, Qt::CaseInsensitive) == 0) {
            Form->FoundDotIndex = i;
            return true;
        }
    return false;
}

bool ParseDeseaseDots(TDeseaseForm* Form) {
    // ParseDotsList calls this for each typed name. It returns -1 to reject the name; otherwise it
    // returns the section number and rewrites the name in place.
    const auto find = [Form](QString& name) {
        if (!FindDotIndex(Form, name))
            return -1;
        // Stored as the point file spells it, so a point reads alike in every disease.
        name = Form->DesDotsIni->ReadString(QString::number(Form->FoundDotIndex), QStringLiteral("name"),
                                            QString());
        return Form->FoundDotIndex;
    };
    switch (ParseDotsList(Form->DotsList->text(), find, Form->DotsString)) {
    case DotsListResult::Accepted:
        return true;
    // An empty points list is refused without any message.
    case DotsListResult::Empty:
        return false;
    // This failure is reported with a built-in text, unlike the other failures, which use
    // localized ones.
    case DotsListResult::NoLeadingLetter:
        Dialogs::ShowMessage(QStringLiteral("incorrect dots name"));
        return false;
    default:
        Dialogs::ShowMessage(LocalizedText(QStringLiteral("IncorrectDotsName")));
        return false;
    }
}

void SaveDesease(TDeseaseForm* Form) {
    // The checks run in order: name, points, length, then picture. Any failure returns before the
    // table is touched, so a refused save inserts nothing.
    if (!CheckDeseaseName(Form) || !ParseDeseaseDots(Form))
        return;
    // Example: a DotsString of "BL23&5&ST36&12&" has 15 characters, or 16 with the '#', which fits
    // the limit of 50.
    const QString dots = Form->DotsString + u'#';
    if (dots.size() > DotsLength) {
        Dialogs::ShowMessage(LocalizedText(QStringLiteral("DeseaseDotsTooLong")).arg(DotsLength));
        return;
    }
    QVariant picture;
    // A picture is stored only while the "chosen" icon is shown; otherwise PLANT_PIC is left
    // unset.
    if (Form->identity2->isVisibleTo(Form)) {
        if (!QFileInfo::exists(Form->PictureFile)) {
            // If the chosen file no longer exists, the bytes "0" are stored instead of failing the
            // save.
            picture = QByteArray("0");
        } else {
            QByteArray bytes;
            // Only a picture that decodes is stored: the panel could not show any other.
            if (ReadPhotoFile(Form->PictureFile, bytes) != PhotoFileProblem::None ||
                DecodePhoto(bytes, QSize(160, 160)).isNull()) {
                Dialogs::ShowMessage(LocalizedText(QStringLiteral("DeseasePictureUnreadable")));
                return;
            }
            picture = bytes;
        }
    }
    TIBTable* t = DataModule2->DeseaseTable;
    t->Insert();
    try {
        t->FieldByName(QStringLiteral("NAME")).SetAsString(Form->DesName->text());
        t->FieldByName(QStringLiteral("DOTS")).SetAsString(dots);
        // Empty about and herb texts leave their columns unset, because toHtml of an empty
        // document is not itself an empty string.
        if (!Form->AboutDesease->toPlainText().isEmpty())
            t->FieldByName(QStringLiteral("ABOUT")).SetAsString(Form->AboutDesease->toHtml());
        if (!Form->PlRecomendation->toPlainText().isEmpty())
            t->FieldByName(QStringLiteral("PLANT")).SetAsString(Form->PlRecomendation->toPlainText());
        if (picture.isValid())
            t->FieldByName(QStringLiteral("PLANT_PIC")).SetAsBytes(picture.toByteArray());
        t->Post();
    } catch (...) {
        // A row the database refused is not left pending.
        t->Cancel();
        throw;
    }
    // The table is reread after the post, and the list is rebuilt so that the new name appears in
    // order.
    t->Refresh();
    Dialogs::ShowMessage(LocalizedText(QStringLiteral("DeseaseAdded")));
    FillDeseaseList();
}

// Captions -----------------------------------------------------------------

void ApplyDeseaseLanguage(TShell* Form) {
    TDeseasePanel* p = Form->Built<TDeseasePanel>(PanelButton::Desease);
    TDeseaseForm* form = DeseaseForm.Built();
    // Either part may not exist yet. Only the built ones are captioned, and neither is created
    // here.
    if (!p && !form)
        return;
    // One reading of the language file for all the captions.
    Localization language(LanguageFilePath(CurrentLanguage()));
    const auto text = [&language](const char* key, const char* builtIn) {
        const QString found = language.Text(QLatin1String(key));
        // A key missing from the language file keeps the built-in English caption.
        return found.isEmpty() ? QString::fromUtf8(builtIn) : found;
    };
    if (p) {
        // The leading space matches the constructor's captions for these two labels.
        p->DeseaseList->setText(u' ' + text("DeseaseList", "List of diseases"));
        p->sBitBtn4->setText(text("FindDesease", "Find"));
        p->NewDesease->setText(text("NewDesease", "New disease"));
        p->sBitBtn6->setText(text("DeleteDesease", "Delete"));
        p->sLabel15->setText(text("Dots", "Points"));
        p->DopInfo->setText(u' ' + text("DopInfo", "Additional information"));
        p->PlantRecomendation->setTitle(text("PlantRecomendation", "Recommendation: herbs"));
    }
    if (form) {
        language.Apply(form);
        form->setWindowTitle(text("DeseaseCaption", "Disease"));
    }
}
