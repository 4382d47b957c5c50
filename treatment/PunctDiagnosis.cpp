// The diagnosis of the acupuncture page: meridian sums from the checked
// symptoms, high and low marks, the pairing rules, and the result labels
// with the recipes. The result box holds only plain labels in the order they
// were made: the report reads them as they stand (underlined titles, red
// session headers, bold points, one line per top).
#include "ControlClass.h"
#include "PunctPage.h"
#include "SettingsPanel.h"
#include "ULocalization.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

namespace {

// Falls back to the built-in English text when the localization has no text for the key.
QString text(const char* key, const char* builtIn) {
    const QString found = LocalizedText(QLatin1String(key));
    return found.isEmpty() ? QString::fromUtf8(builtIn) : found;
}

const QString Separator = QStringLiteral("------------------------------------");

// The label is sized to its caption before it is placed, so callers can advance the cursor by its
// width or height.
QLabel* makeLabel(TPunctBox* box, const QString& caption, QPoint at) {
    auto* label = MakeControl<QLabel>(box->Content, "ResultLabel", "TLabel", caption);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->adjustSize();
    label->move(at);
    label->show();
    return label;
}

// A label wider than 400 pixels wraps into two lines 400 wide.
void wrapWide(QLabel* label) {
    if (label->width() <= 400)
        return;
    label->setWordWrap(true);
    // The height is set to twice the one-line height, which fits two wrapped lines.
    label->resize(400, 2 * label->height());
}

// A line wider than the box's view wraps at its width, so that it is read
// without scrolling sideways.
void wrapToBox(TPunctBox* box, QLabel* label) {
    // Example: a box 500 wide with a 1-pixel frame, a 16-pixel scroll bar and the label at x = 60
    // leaves 500 − 2 − 16 − 60 − 4 = 418. Under 80 pixels the line stays whole.
    const int room =
        box->width() - 2 * box->frameWidth() - box->verticalScrollBar()->sizeHint().width() - label->x() - 4;
    if (label->width() <= room || room < 80)
        return;
    label->setWordWrap(true);
    label->resize(room, label->heightForWidth(room));
}

void makeClickable(TPunctPage* page, QLabel* label) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->adjustSize();
    label->setCursor(Qt::PointingHandCursor);
    label->setProperty("clickable", true);
    // The page gets the label's events through its event filter; the "clickable" property marks
    // the label for that.
    label->installEventFilter(page);
}

} // namespace

// Reads a mark when Set is false, writes it otherwise. A meridian outside 1..12 gives false and
// changes nothing. Setting Top to true clears every other meridian's Top first, so at most one
// meridian is top.
bool MeridianMark(TPunctPage* Page, int Meridian, TPunctPage::MarkKind Kind, bool Value, bool Set) {
    if (Meridian < 1 || Meridian > 12)
        return false;
    TPunctPage::Marks& m = Page->MeridianMarks[Meridian];
    bool& mark = Kind == TPunctPage::MarkKind::Top    ? m.top
                 : Kind == TPunctPage::MarkKind::High ? m.high
                                                      : m.low;
    if (!Set)
        return mark;
    if (Kind == TPunctPage::MarkKind::Top && Value)
        for (TPunctPage::Marks& other : Page->MeridianMarks)
            other.top = false;
    mark = Value;
    return mark;
}

void ClearMeridianMarks(TPunctPage* Page) {
    Page->MeridianMarks.fill({});
}

QLabel* AddResultLabel(TPunctPage* Page, TPunctBox* Box, const QString& Text, bool Clickable, bool NewLine) {
    QLabel* label = makeLabel(Box, Text, Page->ResultCursor);
    if (Clickable)
        makeClickable(Page, label);
    // A new line moves the cursor down by this label's height and back to x = 3; otherwise the
    // next label follows 10 pixels to the right on the same line.
    if (NewLine) {
        Page->ResultCursor.ry() += label->height();
        Page->ResultCursor.rx() = 3;
    } else {
        Page->ResultCursor.rx() += label->width() + 10;
    }
    Box->FitContent();
    return label;
}

void ShowTreatmentRecipe(TPunctPage* Page, TPunctBox* Box, int Number) {
    // The recipe is read from the numbered text file in RuleFolder. Its title, sessions and points
    // are stacked downward from the cursor's current y, and the cursor ends below the last line.
    const Recipe recipe = ReadRecipe(RuleFolder() + QStringLiteral("/%1.txt").arg(Number));
    QPoint& at = Page->ResultCursor;
    at.rx() = 3;
    QLabel* title = makeLabel(Box, recipe.title, at);
    QFont underlined = title->font();
    underlined.setUnderline(true);
    title->setFont(underlined);
    title->adjustSize();
    wrapWide(title);
    at.ry() += title->height() + 2;
    for (const RecipeSession& s : recipe.sessions) {
        at.ry() += 5;
        QLabel* header =
            makeLabel(Box, QStringLiteral("%1-%2").arg(s.number).arg(text("Sess", "session")), {3, at.y()});
        header->setStyleSheet(QStringLiteral("color: #ff0000;"));
        at.ry() += header->height() + 2;
        for (const auto& [point, description] : s.points) {
            QLabel* p = makeLabel(Box, point, {3, at.y()});
            QFont bold = p->font();
            bold.setBold(true);
            p->setFont(bold);
            p->adjustSize();
            // Points whose text starts with "TH" are bold but cannot be clicked.
            if (!point.startsWith(QLatin1String("TH")))
                makeClickable(Page, p);
            // The point sits at x = 3, so its description begins 7 pixels after it ends.
            QLabel* d = makeLabel(Box, description, {p->width() + 10, at.y()});
            wrapToBox(Box, d);
            at.ry() += d->height() + 2;
        }
        QLabel* last = nullptr;
        if (!s.heading.isEmpty() || !s.morePoints.isEmpty()) {
            last = makeLabel(Box, s.heading, {3, at.y()});
            wrapWide(last);
            int x = 3 + last->width() + 10;
            for (const QString& point : s.morePoints) {
                // Further points flow to the right; once x passes 300 the next one starts a new
                // line at x = 3.
                if (x > 300) {
                    at.ry() += last->height() + 2;
                    x = 3;
                }
                last = makeLabel(Box, point, {x, at.y()});
                makeClickable(Page, last);
                x += last->width() + 5;
            }
            // last is set here, because the heading label is made before any extra point.
            at.ry() += last->height() + 2;
        }
    }
    Box->FitContent();
}

void DiagnoseMeridians(TPunctPage* Page, TPunctBox* Box) {
    ClearMeridianMarks(Page);
    Page->ResultCursor = {3, 3};
    QStringList weights;
    // Each checked symptom of groups 1..10 adds its weight, found by the box's Tag.
    for (int g = 1; g <= 10; ++g)
        if (TSymptomFrame* frame = Page->SymptomFrames[g])
            for (QObject* child : frame->Box->Content->children())
                if (auto* box = qobject_cast<QCheckBox*>(child); box && box->isChecked())
                    weights << Page->SymptomWeights.value(box->property("Tag").toInt());
    const std::array<int, 13> sums = SumMeridianWeights(weights);
    int maximum = 0;
    for (int m = 1; m <= 12; ++m) {
        // Top moves only on a strictly greater sum, so among equal maxima the first meridian keeps
        // it. Example: sums 3 at 2, 5 at 4 and 5 at 7 give top 4. When no sum is above 0, no
        // meridian is top.
        if (sums[m] > maximum) {
            maximum = sums[m];
            MeridianMark(Page, m, TPunctPage::MarkKind::Top, true, true);
        }
        // Low needs a sum of −3 or less and high 2 or more; sums from −2 to 1 get neither mark.
        if (sums[m] < -2)
            MeridianMark(Page, m, TPunctPage::MarkKind::Low, true, true);
        else if (sums[m] >= 2)
            MeridianMark(Page, m, TPunctPage::MarkKind::High, true, true);
    }

    int choice = -1;
    if (TSymptomFrame* frame0 = Page->SymptomFrames[0])
        for (QObject* child : frame0->Box->Content->children())
            if (auto* r = qobject_cast<QRadioButton*>(child); r && r->isChecked()) {
                // The group radio's Tag modulo 65536 is the number of the recipe file.
                choice = r->property("Tag").toInt() % 65536;
                break;
            }
    // Without a chosen group the result box is cleared and the group frame is brought up;
    // TreatmentCount2Click sees no labels and keeps it in sight.
    if (choice < 0) {
        qDeleteAll(Box->Content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        if (TSymptomFrame* frame0 = Page->SymptomFrames[0]) {
            frame0->show();
            frame0->raise();
        }
        return;
    }

    // The rules as lo01.txt gave them at the build, with the results cleared.
    auto& table = Page->LoRuleTable;
    for (int q = 0; q < 12; ++q) {
        for (int k = 0; k < 4; ++k)
            table[q][k] = Page->LoRules[q].numbers[k];
        table[q][4] = 0;
    }
    // A high meridian negates column 0 of its own row. A low one negates its number wherever it
    // appears in columns 1..3 of any row. Column 4 collects the result.
    for (int q = 0; q < 12; ++q) {
        if (MeridianMark(Page, q + 1, TPunctPage::MarkKind::High, false, false))
            table[q][0] = -table[q][0];
        else if (MeridianMark(Page, q + 1, TPunctPage::MarkKind::Low, false, false))
            for (auto& row : table)
                for (int k = 1; k <= 3; ++k)
                    if (row[k] == q + 1)
                        row[k] = -(q + 1);
    }
    bool fired = false;
    // A row fires when its meridian is high and a listed meridian is low. Example: meridian 3 high
    // and row 2 = {x, 5, 7, 9} with meridian 5 low gives row 2 dispersion (−1, because the match
    // was in column 1) and row 4 stimulation (1). Later rows overwrite earlier results.
    for (int q = 0; q < 12; ++q) {
        if (table[q][0] >= 0)
            continue;
        for (int k = 1; k <= 3; ++k) {
            const int p = -table[q][k];
            if (table[q][k] >= 0 || p < 1 || p > 12)
                continue;
            if (k == 1)
                table[q][4] = -1;
            table[p - 1][4] = 1;
            fired = true;
        }
    }

    QPoint& at = Page->ResultCursor;
    AddResultLabel(Page, Box, Separator, false, true);
    if (fired) {
        at.ry() += 3;
        AddResultLabel(Page, Box, text("LoItem", "1 to 3 sessions of acupuncture at the LO points"), false,
                       true);
        at.ry() += 1;
        AddResultLabel(Page, Box, text("PmerPass", "paired meridians and points-associates"), false, true);
        at.ry() += 10;
        // Each result line is the rule's clickable point text followed by the word for stimulation
        // or dispersion, which ends the line.
        for (int q = 0; q < 12; ++q) {
            if (table[q][4] == 0)
                continue;
            const bool stimulate = table[q][4] == 1;
            AddResultLabel(Page, Box, stimulate ? Page->LoRules[q].stimulation : Page->LoRules[q].dispersion,
                           true, false);
            AddResultLabel(Page, Box,
                           stimulate ? text("Stimulation", "Stimulation") : text("Dispersion", "Dispersion"),
                           false, true);
            at.ry() += 3;
        }
    }
    at.ry() += 10;
    AddResultLabel(Page, Box, Separator, false, true);
    at.ry() += 3;
    AddResultLabel(Page, Box, text("AcupunctureRecipe", "Acupuncture recipe"), false, true);
    at.ry() += 3;
    ShowTreatmentRecipe(Page, Box, choice);
    // Top is held by one meridian at most, so at most one extra recipe follows; for meridian 4
    // that is file 41.
    for (int m = 1; m <= 12; ++m)
        if (MeridianMark(Page, m, TPunctPage::MarkKind::Top, false, false) &&
            MeridianMark(Page, m, TPunctPage::MarkKind::High, false, false)) {
            at.ry() += 10;
            ShowTreatmentRecipe(Page, Box, 10 * m + 1);
        }
    // An empty line leaves one label height below the last recipe within the fitted content.
    AddResultLabel(Page, Box, QString(), false, true);
}

void TPunctPage::TreatmentCount2Click(QObject*) {
    // The box stays hidden while its old labels are deleted and the new ones built, and shows
    // again only when the diagnosis is complete.
    PunctResultBox->hide();
    qDeleteAll(PunctResultBox->Content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    DiagnoseMeridians(this, PunctResultBox);
    // Without a nosological group the diagnosis shows the groups to choose
    // from; they stay in sight.
    const bool askingForGroup =
        PunctResultBox->Labels().isEmpty() && SymptomFrames[0] && SymptomFrames[0]->isVisibleTo(this);
    // When a diagnosis was made, the group frame gives way to group 11.
    ShowSymptomGroup(this, askingForGroup ? 0 : 11);
    PunctResultBox->show();
    // A diagnosis lies on top, also over the nosological groups that an
    // earlier calculation without a group showed.
    if (!PunctResultBox->Labels().isEmpty())
        PunctResultBox->raise();
}
