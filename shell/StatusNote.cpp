#include "StatusNote.h"

#include "ControlClass.h"
#include "MainUnit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

namespace {

// Long enough to be read, short enough not to stay over the probe's state.
constexpr int NoteMilliseconds = 10000;
// The clock keeps its place at the right end of the bar.
constexpr int ClockRoom = 170;

} // namespace

QLabel* StatusNoteLabel(const TShell* Shell) {
    // The main window is the one shell.
    const auto* Form = static_cast<const TForm1*>(Shell);
    return Form->BottomPanel->findChild<QLabel*>(QStringLiteral("StatusNote"), Qt::FindDirectChildrenOnly);
}

void ShowStatusNote(TShell* Shell, const QString& text) {
    auto* Form = static_cast<TForm1*>(Shell);
    QLabel* note = StatusNoteLabel(Form);
    if (!note) {
        note = MakeControl<QLabel>(Form->BottomPanel, "StatusNote", "TsLabel");
        note->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        note->setAutoFillBackground(true);
        QFont bold = note->font();
        bold.setBold(true);
        note->setFont(bold);
        auto* timer = new QTimer(note);
        timer->setObjectName(QStringLiteral("StatusNoteTimer"));
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, note, &QLabel::hide);
    }
    const QLabel* probe = Form->MashineLabel;
    const QLabel* clock = Form->DateLabel;
    const int width = qMax(probe->width(), clock->x() + clock->width() - ClockRoom - probe->x());
    note->setGeometry(probe->x(), probe->y(), width, probe->height());
    // A path longer than the room keeps its start and its file name; it is
    // measured in the font the style gives the note, or its end is cut off.
    note->ensurePolished();
    note->setText(note->fontMetrics().elidedText(text, Qt::ElideMiddle, width - 4));
    note->setToolTip(text);
    note->show();
    note->raise();
    note->findChild<QTimer*>(QStringLiteral("StatusNoteTimer"))->start(NoteMilliseconds);
}
