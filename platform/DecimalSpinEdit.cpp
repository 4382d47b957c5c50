/*
 * Reads and writes decimal texts as whole hundredths, so stepping and bounds stay exact without
 * floating point. DecimalHundredths is the one parser: validate, stepEnabled, Value and stepBy all
 * read the line edit's text through it. stepBy writes back through HundredthsText, keeping the
 * separator the text already had.
 */
#include "DecimalSpinEdit.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

namespace {

const QRegularExpression& decimalPattern() {
    // At most nine whole digits and two decimals, with blanks allowed around them; nine digits
    // times a hundred stays well inside qint64.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{0,9})(?:([.,])(\\d{0,2}))?\\s*$"));
    return pattern;
}

} // namespace

std::optional<qint64> DecimalHundredths(const QString& text) {
    const QRegularExpressionMatch m = decimalPattern().match(text);
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    const qint64 whole = m.captured(1).isEmpty() ? 0 : m.captured(1).toLongLong();
    QString decimals = m.captured(3);
    // Decimals are padded on the right, so "7,8" gives 7*100+80 = 780 and ".5" gives 50.
    decimals = decimals.leftJustified(2, QLatin1Char('0'));
    return whole * 100 + decimals.toLongLong();
}

QString HundredthsText(qint64 hundredths, QChar separator) {
    QString text = QString::number(hundredths / 100);
    const qint64 rest = hundredths % 100;
    if (rest != 0) {
        QString decimals = QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
        // Only one trailing zero can go, since a zero rest never gets here: 780 gives "7.8", 705
        // gives "7.05".
        if (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += separator + decimals;
    }
    return text;
}

TDecimalSpinEdit::TDecimalSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    // Text left Intermediate, such as a lone separator, goes back to the last acceptable text when
    // editing ends.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

QString TDecimalSpinEdit::Text() const {
    return lineEdit()->text();
}

void TDecimalSpinEdit::SetText(const QString& text) {
    lineEdit()->setText(text);
}

double TDecimalSpinEdit::Value() const {
    return static_cast<double>(DecimalHundredths(Text()).value_or(0)) / 100.0;
}

void TDecimalSpinEdit::stepBy(int steps) {
    const QString text = Text();
    // The user's separator stays; a text without one takes the locale's.
    QChar separator = locale().decimalPoint().front();
    if (text.contains(QLatin1Char(',')))
        separator = QLatin1Char(',');
    else if (text.contains(QLatin1Char('.')))
        separator = QLatin1Char('.');
    const qint64 now = DecimalHundredths(text).value_or(0);
    // One step is one hundredth, clamped to 0..MaxHundredths: "7,8" stepped up once becomes
    // "7,81".
    SetText(HundredthsText(qBound<qint64>(0, now + steps, MaxHundredths), separator));
}

QValidator::State TDecimalSpinEdit::validate(QString& input, int&) const {
    // An empty edit is a valid state of its own.
    if (input.trimmed().isEmpty())
        return QValidator::Acceptable;
    if (!decimalPattern().match(input).hasMatch())
        return QValidator::Invalid;
    const std::optional<qint64> v = DecimalHundredths(input);
    if (!v)
        return QValidator::Intermediate; // a lone separator
    return *v <= MaxHundredths ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled TDecimalSpinEdit::stepEnabled() const {
    const qint64 v = DecimalHundredths(Text()).value_or(0);
    StepEnabled e = StepNone;
    if (v > 0)
        e |= StepDownEnabled;
    if (v < MaxHundredths)
        e |= StepUpEnabled;
    return e;
}

void TDecimalSpinEdit::mousePressEvent(QMouseEvent* event) {
    QAbstractSpinBox::mousePressEvent(event);
    if (OnClick)
        OnClick();
}
