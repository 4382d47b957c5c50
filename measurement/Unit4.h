// The analysis frame: a test assessed on eight pages (left and right, yin and
// yang, upper and lower body, the autonomic groups, the elements, the values
// sorted, the ratios with the total body energy, and the organ clock), and
// the frame that carries the 3D viewer of the Ryodoraku page.
#pragma once

#include "AnatomyBinding.h"

#include <QFrame>
#include <QHash>
#include <QVariant>
#include <array>
#include <cstdint>
#include <memory>

class QGroupBox;
class QLabel;
class QPainter;
class QTableWidget;
class TAnalysisChart;
class TPageControl;

class TAnalForm : public QFrame {
public:
    // Each frame gets a name of its own for the whole run: AnalForm0, 1 ...
    explicit TAnalForm(QWidget* parent = nullptr);
    ~TAnalForm() override;

    TPageControl* PageControl1 = nullptr;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QWidget* TabSheet4;
    QWidget* TabSheet5;
    QWidget* TabSheet7;
    QWidget* TabSheet8;
    QWidget* TabSheet9;
    // Charts by their number: dgChart1 to dgChart12; each has one series.
    std::array<TAnalysisChart*, 13> Charts{};
    QGroupBox* dgGroupBox1;
    QGroupBox* dgGroupBox2;
    QTableWidget* dgStringGrid1;
    QLabel* dgImage1; // the organ clock
    QLabel* Image12;  // the energy table's grid
    QLabel* Image13;  // the ratios table's grid

    TAnalysisChart* Chart(int n) const { return Charts[n]; }
    // The labels by their design names: Label8 ... Label130, dgLabel1 ... dgLabel82.
    QLabel* Label(int n) const { return labels_.value(n); }
    QLabel* DgLabel(int n) const { return dgLabels_.value(n); }

    // The test's values in MeridianOrder, and the 3D viewer opened for them
    // (AnatomyBinding).
    std::array<std::int32_t, 12> LeftValues{};
    std::array<std::int32_t, 12> RightValues{};
    float StatMean = 0;
    std::int32_t StatCorridor = 0;
    std::int32_t ViewerWindow = 0;
    std::unique_ptr<AnatomyViewerLibrary> AnatomyLibrary;

    // Prepares the texts and runs the analysis.
    void FormShow(QObject* Sender = nullptr);
    // Opens the 3D viewer for the test of the Ryodoraku page; false when it
    // did not open.
    bool SpeedButton8Click(QObject* Sender = nullptr);
    void PageControl1DrawTab(QPainter& canvas, int TabIndex, const QRect& Rect, bool Active);

protected:
    // The page control fills the frame.
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class AnalFormBuilder;
    QHash<int, QLabel*> labels_;
    QHash<int, QLabel*> dgLabels_;
};

// The analysis tab of the Ryodoraku page, made on first use.
extern TAnalForm* AnalForm;

// The texts the analysis writes, read by FormShow from the language.
struct TAnalysisTexts {
    QString elementNormal;
    std::array<QString, 6> elements;
    QString ratingNormal;
    QString high;
    QString low;
    // Joins a share and its complement ("47.37 and 52.63").
    QString shareJoint = QStringLiteral("and");
};
extern TAnalysisTexts AnalysisTexts;

// Reads the values of the test `code` of the tests table into the frame
// without moving the table's cursor; false (and zeros) when there is none.
bool LoadTestValues(TAnalForm* frame, const QVariant& code);
// Loads the test chosen on the Ryodoraku page and redraws all eight pages;
// without a test the pages are emptied.
void RunAnalysis(TAnalForm* frame);
// Empties every value, status, chart and the clock.
void ClearAnalysis(TAnalForm* frame);

// The Ryodoraku page's 3D check box: opens or closes the viewer.
void cb3DClick();
