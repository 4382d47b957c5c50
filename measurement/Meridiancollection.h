// The twelve meridians of one test and the sums the analysis rests on: by
// side, by body half (hand and foot meridians), by yin and yang, the total
// and the mean of the 24 values.
#pragma once

#include "Meridian.h"

#include <array>
#include <cstdint>

// x rounded half up to hundredths, taken at the decimal value x stands for
// (the shortest text that reads back as x), so 2.675 gives 2.68 and 1.005
// gives 1.01 where binary arithmetic would lose the half. A value that is not
// finite, or too large to carry hundredths, is returned as it is.
double Round2(double x);

// x in hundredths (round half up on the exact quotient num / den); den > 0.
std::int64_t RoundedHundredths(std::int64_t num, std::int64_t den);

class MeridianCollection {
public:
    // Places in MeridianOrder.
    enum Place { LU, PC, HT, SI, TH, LI, SP, LV, KI, BL, GB, ST };

    std::array<Meridian, 12> Meridians{};

    std::int32_t LeftUpperYin() const { return leftSum(LU); }
    std::int32_t LeftUpperYang() const { return leftSum(SI); }
    std::int32_t LeftLowerYin() const { return leftSum(SP); }
    std::int32_t LeftLowerYang() const { return leftSum(BL); }
    std::int32_t RightUpperYin() const { return rightSum(LU); }
    std::int32_t RightUpperYang() const { return rightSum(SI); }
    std::int32_t RightLowerYin() const { return rightSum(SP); }
    std::int32_t RightLowerYang() const { return rightSum(BL); }

    // The sums are whole numbers; rounding them to hundredths keeps them.
    double UpperYin() const { return LeftUpperYin() + RightUpperYin(); }
    double UpperYang() const { return LeftUpperYang() + RightUpperYang(); }
    double LowerYin() const { return LeftLowerYin() + RightLowerYin(); }
    double LowerYang() const { return LeftLowerYang() + RightLowerYang(); }
    double LeftTotal() const;
    double RightTotal() const;
    double UpperTotal() const { return UpperYin() + UpperYang(); }
    double LowerTotal() const { return LowerYin() + LowerYang(); }
    double YinTotal() const { return UpperYin() + LowerYin(); }
    double YangTotal() const { return UpperYang() + LowerYang(); }
    double Total() const { return UpperTotal() + LowerTotal(); }
    // Total / 24 rounded half up to hundredths: 2350 gives 97.92, 2364 98.5.
    double Mean() const;
    // The mean in hundredths, for exact comparisons.
    std::int64_t MeanHundredths() const;

private:
    std::int32_t leftSum(int first) const;
    std::int32_t rightSum(int first) const;
};
