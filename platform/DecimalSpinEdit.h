// A decimal spin edit that keeps its text as the user typed it: the stored
// frequencies are that text, with the user's own decimal separator, and an
// edit may be empty. Its arrows step by hundredths, exactly.
#pragma once

#include <QAbstractSpinBox>
#include <functional>
#include <optional>

// The number of hundredths a decimal text stands for, accepting "." and ","
// as the separator and at most two decimals; none for any other text.
std::optional<qint64> DecimalHundredths(const QString& text);
// Hundredths as text with `separator`, without trailing zero decimals ("7.8", "10").
QString HundredthsText(qint64 hundredths, QChar separator = QLatin1Char('.'));

class TDecimalSpinEdit : public QAbstractSpinBox {
public:
    explicit TDecimalSpinEdit(QWidget* parent = nullptr);

    // The largest value, in hundredths.
    qint64 MaxHundredths = 1000000;
    // The slot this edit stands for, from 1 (0 for none).
    int Tag = 0;
    // Called when the edit is clicked (the frequency programme starts at that slot).
    std::function<void()> OnClick;

    QString Text() const;
    void SetText(const QString& text);
    // The text's value, 0 when it is empty or no number.
    double Value() const;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;
    void mousePressEvent(QMouseEvent* event) override;
};
