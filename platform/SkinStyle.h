// The program's skin as a style: the colours of a skin file drawn over the
// Fusion style, in code. A style sheet over the whole application would give
// the same look, but Qt then matches its rules against every widget made and
// styles each one through them, which doubled the cost of a panel's first
// showing; here a widget costs what it costs under the plain style.
#pragma once

#include <QColor>
#include <QLabel>
#include <QProxyStyle>

class TMemIniFile;

struct SkinColours {
    QColor text{0x2f, 0x3b, 0x45};
    QColor mutedText{0x4a, 0x58, 0x64};
    QColor disabledText{0xa9, 0xb3, 0xbb};
    QColor window{0xee, 0xf1, 0xf4};
    QColor base{Qt::white};
    QColor alternateBase{0xf6, 0xf8, 0xfa};
    QColor disabledBase{0xf4, 0xf6, 0xf8};
    QColor accent{0x2b, 0x7a, 0x78};
    QColor hover{0xf3, 0xf8, 0xf8};
    QColor pressed{0xdc, 0xeb, 0xea};
    QColor edge{0xc9, 0xd1, 0xd8};
    QColor quietEdge{0xd9, 0xde, 0xe3};
    QColor header{0xf4, 0xf6, 0xf8};
    QColor grid{0xe6, 0xea, 0xee};
    QColor handle{0xc5, 0xce, 0xd6};

    // The colours a skin file names in its [Colours] section; the others
    // keep the values above.
    void Read(const TMemIniFile& skin);

    bool operator==(const SkinColours&) const = default;
};

class TSkinStyle : public QProxyStyle {
public:
    explicit TSkinStyle(const SkinColours& colours);

    const SkinColours& Colours() const { return colours_; }

    QPalette standardPalette() const override;
    void polish(QPalette& palette) override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    // Gives `palette` the skin's colours in every colour group.
    void colourPalette(QPalette& palette) const;
    // The box of an edit, a combo box or a spin box.
    void drawEditBox(QPainter* painter, const QStyleOption* option) const;
    void drawScrollBar(const QStyleOptionSlider* bar, QPainter* painter, const QWidget* widget) const;

    SkinColours colours_;
};

// The colours of the skin in use, or the skin's own when none is.
SkinColours CurrentSkinColours();

// A panel's heading: 12 points, half-bold, in the skin's accent colour,
// whatever font the language later gives the panel's labels.
class THeadingLabel : public QLabel {
public:
    explicit THeadingLabel(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void keepHeadingFont();
};

// A heading of plain text `text` in `parent`, a label (control class
// "TsLabel") named `name`.
THeadingLabel* MakeHeading(QWidget* parent, const char* name, const QString& text);

// A box with rounded corners of `radius` pixels: its inside filled with
// `fill` and a 1-pixel edge of `edge` (either invalid: not drawn).
void PaintRoundedBox(QPainter* painter, const QRect& rect, const QColor& fill, const QColor& edge,
                     int radius);

// Paints `widget`'s own background in `colour`.
void FillBackground(QWidget* widget, const QColor& colour);
