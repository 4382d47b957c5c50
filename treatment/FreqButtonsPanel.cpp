/*
 * Builds the frequency player's controls at fixed positions and wires them up. The play, pause and
 * stop buttons and the glyph label beside each go to the player's handlers, and the level slider
 * and spin box go to their change handlers. The two source radio buttons share one group, with the
 * table checked from the start.
 */
#include "FreqButtonsPanel.h"

#include "ControlClass.h"
#include "FreqPlayer.h"
#include "SettingsPanel.h"
#include "TreatmentControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

namespace {

using TreatmentControls::makeButton;
using TreatmentControls::makeImage;
using TreatmentControls::makeLabel;

// A read-only edit used as a display: one for the frequency and one for the time counter, which
// starts at "00:00:00".
QLineEdit* makeDisplay(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* e = MakeControl<QLineEdit>(parent, name, "TsEdit");
    e->setReadOnly(true);
    e->setText(text);
    e->setGeometry(geometry);
    return e;
}

// Spin boxes always start their range at 0, and only the top is given: 100 for the level and 59
// for the minutes and the seconds.
QSpinBox* makeSpin(QWidget* parent, const char* name, int maximum, int value, const QRect& geometry) {
    auto* s = MakeControl<QSpinBox>(parent, name, "TsSpinEdit");
    s->setRange(0, maximum);
    s->setValue(value);
    s->setGeometry(geometry);
    return s;
}

} // namespace

TFreqButtonsPanel::TFreqButtonsPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("FreqButtonsPanel"));
    SetControlClass(this, "TsPanel");
    FreqFreq = makeDisplay(this, "FreqFreq", QString(), {6, 4, 120, 24});
    FreqTimer = makeDisplay(this, "FreqTimer", QStringLiteral("00:00:00"), {132, 4, 90, 24});
    Label64 = makeLabel(this, "Label64", QStringLiteral("Use"), {6, 34, 40, 22});
    UseTable = MakeControl<QRadioButton>(this, "UseTable", "TsRadioButton");
    UseTable->setText(QStringLiteral("Table"));
    UseTable->setChecked(true);
    UseTable->setGeometry(50, 34, 110, 22);
    sRadioButton4 = MakeControl<QRadioButton>(this, "sRadioButton4", "TsRadioButton");
    sRadioButton4->setText(QStringLiteral("List of frequencies"));
    sRadioButton4->setGeometry(164, 34, 180, 22);
    // A QButtonGroup is exclusive by default, so checking one source unchecks the other.
    auto* sources = new QButtonGroup(this);
    sources->addButton(UseTable);
    sources->addButton(sRadioButton4);
    Label63 = makeLabel(this, "Label63", QStringLiteral("signal"), {6, 62, 50, 22});
    PowerBar = MakeControl<QSlider>(this, "PowerBar", "TsTrackBar", Qt::Horizontal);
    PowerBar->setRange(0, 100);
    PowerBar->setGeometry(60, 62, 220, 22);
    PowerEdit = makeSpin(this, "PowerEdit", 100, 0, {286, 62, 58, 24});
    FreqAutoNext = MakeControl<QCheckBox>(this, "FreqAutoNext", "TsCheckBox");
    FreqAutoNext->setText(QStringLiteral("auto next"));
    FreqAutoNext->setGeometry(6, 90, 110, 22);
    Label53 = makeLabel(this, "Label53", QStringLiteral("Time"), {120, 90, 40, 22});
    // The time per frequency starts at 0 min. 10 sec., and neither box goes past 59.
    FreqMin = makeSpin(this, "FreqMin", 59, 0, {162, 90, 50, 24});
    Label54 = makeLabel(this, "Label54", QStringLiteral("min."), {214, 90, 34, 22});
    FreqSec = makeSpin(this, "FreqSec", 59, 10, {250, 90, 50, 24});
    Label55 = makeLabel(this, "Label55", QStringLiteral("sec."), {302, 90, 34, 22});
    FreqPlay = makeButton(this, "FreqPlay", QStringLiteral("Play"), {6, 120, 70, 26});
    FreqPlayImage = makeImage(this, "FreqPlayImage", QStringLiteral("\u25B6"), {78, 121, 24, 24});
    sButton6 = makeButton(this, "sButton6", QStringLiteral("Pause"), {106, 120, 70, 26});
    sButton6Image = makeImage(this, "sButton6Image", QStringLiteral("\u2016"), {178, 121, 24, 24});
    sButton7 = makeButton(this, "sButton7", QStringLiteral("Stop"), {206, 120, 70, 26});
    sButton7Image = makeImage(this, "sButton7Image", QStringLiteral("\u25A0"), {278, 121, 24, 24});

    // Each button and its glyph label call the same free handler, so clicking the picture acts
    // like clicking the button. The panel is the context of the button connections, so they end
    // with it.
    const std::tuple<QPushButton*, TClickLabel*, void (*)()> buttons[] = {
        {FreqPlay, FreqPlayImage, FreqPlayClick},
        {sButton6, sButton6Image, PauseFreqProgramme},
        {sButton7, sButton7Image, FreqStopClick},
    };
    for (const auto& [button, image, handler] : buttons) {
        connect(button, &QPushButton::clicked, this, handler);
        image->OnClick = handler;
    }
    // The slider and the spin box cover the same range, 0 to 100, and each reports its change to
    // its own handler.
    connect(PowerBar, &QSlider::valueChanged, this, PowerBarChange);
    connect(PowerEdit, &QSpinBox::valueChanged, this, PowerEditChange);
}
