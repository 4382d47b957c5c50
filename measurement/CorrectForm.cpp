/*
 * Keeps a correction for measured values, either a percentage or a fixed number of points, in a
 * tool dialog whose settings persist in the options file's correct section. On or off is not a
 * separate field: it is the enabled state of the correction controls. The CAL button toggles that
 * state, and LoadCalibration and SaveCalibration map it to and from the stored mode 0, 1 or 2. The
 * constructor loads the stored values, each show reloads them, each close saves them, and
 * CorrectValue reads the live controls.
 */
#include "CorrectForm.h"

#include "ControlClass.h"
#include "IniFile.h"
#include "Shell.h"
#include "ULocalization.h"
#include "UserDataFolder.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

LazyForm<TCorrectForm> CorrectForm;

namespace {

const QString Section = QStringLiteral("correct");

// A stored number that is not one counts as no correction.
int storedNumber(const TMemIniFile& options, const char* key) {
    bool ok = false;
    // Example: a stored " 7 " gives 7, while "abc" or an empty value gives 0.
    const int n = options.ReadString(Section, QLatin1String(key), QStringLiteral("0")).trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

TCorrectForm::TCorrectForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CorrectForm"));
    SetControlClass(this, "TCorrectForm");
    setWindowTitle(QStringLiteral("Correct"));
    setWindowFlag(Qt::Tool);
    setFixedSize(285, 83);

    CalBut = MakeControl<QPushButton>(this, "CalBut", "TsButton", QStringLiteral("CAL"));
    CalBut->setGeometry(8, 8, 60, 26);
    RadioButCal1 =
        MakeControl<QRadioButton>(this, "RadioButCal1", "TsRadioButton", QStringLiteral("percent_"));
    RadioButCal1->setGeometry(78, 8, 92, 24);
    RadioButCal2 = MakeControl<QRadioButton>(this, "RadioButCal2", "TsRadioButton", QStringLiteral("punct_"));
    RadioButCal2->setGeometry(78, 46, 92, 24);
    RadioButCal2->setChecked(true);
    Label1 = MakeControl<QLabel>(this, "Label1", "TsLabel", QStringLiteral("+"));
    Label1->setGeometry(172, 10, 10, 20);
    Label2 = MakeControl<QLabel>(this, "Label2", "TsLabel", QStringLiteral("+"));
    Label2->setGeometry(172, 48, 10, 20);
    EditCal1 = MakeControl<QSpinBox>(this, "EditCal1", "TsSpinEdit");
    EditCal1->setRange(0, 100);
    EditCal1->setGeometry(184, 8, 70, 26);
    EditCal2 = MakeControl<QSpinBox>(this, "EditCal2", "TsSpinEdit");
    EditCal2->setRange(-100, 100);
    EditCal2->setGeometry(184, 46, 70, 26);
    Label3 = MakeControl<QLabel>(this, "Label3", "TsLabel", QStringLiteral("%"));
    Label3->setGeometry(258, 10, 20, 20);
    // Starts off; LoadCalibration turns the controls on only for a stored mode of 1 or 2.
    setCorrectionControlsEnabled(false);
    connect(CalBut, &QPushButton::clicked, this, [this] { CalButClick(CalBut); });

    // The stored correction holds from the start, not only once the window was opened.
    try {
        LoadCalibration();
    } catch (const std::exception&) {
        // Without a per-user folder there is nothing stored: the correction stays off.
    }
}

void TCorrectForm::setCorrectionControlsEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButCal1, RadioButCal2, Label1, Label2, Label3,
                                                      EditCal1, EditCal2})
        w->setEnabled(on);
}

bool TCorrectForm::IsCorrectionOn() const {
    // isEnabledTo(this) ignores whether the dialog itself is enabled or shown, so the state reads
    // the same while the dialog is closed.
    return RadioButCal1->isEnabledTo(const_cast<TCorrectForm*>(this));
}

void TCorrectForm::CalButClick(QObject*) {
    setCorrectionControlsEnabled(!IsCorrectionOn());
}

void TCorrectForm::LoadCalibration() {
    const TMemIniFile options(OptionsFile());
    // setValue clamps to each spin box's range, so a stored 150 reads back as 100, and a negative
    // cal1 reads back as 0.
    EditCal1->setValue(storedNumber(options, "cal1"));
    EditCal2->setValue(storedNumber(options, "cal2"));
    const QString mode = options.ReadString(Section, QStringLiteral("cal"), QString()).trimmed();
    if (mode == QLatin1String("1"))
        RadioButCal1->setChecked(true);
    else if (mode == QLatin1String("2"))
        RadioButCal2->setChecked(true);
    // Any other mode, including "0" or none, turns the correction off and leaves the radio choice
    // as it was.
    setCorrectionControlsEnabled(mode == QLatin1String("1") || mode == QLatin1String("2"));
}

void TCorrectForm::SaveCalibration() {
    TIniFile options(OptionsFile());
    options.WriteString(Section, QStringLiteral("cal1"), QString::number(EditCal1->value()));
    options.WriteString(Section, QStringLiteral("cal2"), QString::number(EditCal2->value()));
    // Writes 0 while off, 1 for percent and 2 for points; both numbers are saved in every case.
    const char* mode = !IsCorrectionOn() ? "0" : RadioButCal1->isChecked() ? "1" : "2";
    options.WriteString(Section, QStringLiteral("cal"), QLatin1String(mode));
}

void TCorrectForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (Shell() && Shell()->ProgramFont) {
        ApplyFont(this, *Shell()->ProgramFont);
        setFont(*Shell()->ProgramFont);
    }
    Localization(LanguageFilePath(CurrentLanguage())).Apply(this);
    setWindowTitle(LocalizedText(QStringLiteral("Correct")));
    LoadCalibration();
}

void TCorrectForm::done(int result) {
    // Every way out, accept or reject, saves the current controls.
    SaveCalibration();
    QDialog::done(result);
}

int CorrectValue(int x) {
    // Before the dialog has been created, values pass through unchanged.
    if (!CorrectForm || !CorrectForm->IsCorrectionOn())
        return x;
    if (CorrectForm->RadioButCal1->isChecked())
        return x + CorrectForm->EditCal1->value() * x / 100;
    return x + CorrectForm->EditCal2->value();
}

void ShowCorrectForm(const QWidget* owner) {
    if (!CorrectForm)
        CorrectForm = new TCorrectForm;
    // Centred on the main window, as a tool of it.
    CorrectForm->move(owner->frameGeometry().center() - CorrectForm->rect().center());
    CorrectForm->exec();
}
