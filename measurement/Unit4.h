// The analysis frame: elements and ratios of a test.
#pragma once

#include "AnatomyBinding.h"

#include <QFrame>
#include <array>
#include <cstdint>
#include <memory>

class TAnalForm : public QFrame {
public:
    explicit TAnalForm(QWidget* parent = nullptr);

    // The test's values in MeridianOrder, and the 3D viewer opened for them
    // (AnatomyBinding).
    std::array<std::int32_t, 12> LeftValues{};
    std::array<std::int32_t, 12> RightValues{};
    float StatMean = 0;
    std::int32_t StatCorridor = 0;
    std::int32_t ViewerWindow = 0;
    std::unique_ptr<AnatomyViewerLibrary> AnatomyLibrary;
};

// The analysis tab of the Ryodoraku page, made on first use.
extern TAnalForm* AnalForm;
