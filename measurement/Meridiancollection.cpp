/*
 * Rounds doubles and quotients to hundredths and sums the meridian groups of a MeridianCollection.
 * Round2 rounds on the decimal digits of the shortest text of |x|, not on binary arithmetic.
 * RoundedHundredths rounds an exact integer quotient, and Mean uses it on the total of the 24
 * values.
 */
#include "Meridiancollection.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

double Round2(double x) {
    // Beyond this a double carries no hundredths of its own.
    constexpr double Largest = 1e13;
    if (!std::isfinite(x) || std::fabs(x) >= Largest)
        return x;
    // Far below half a hundredth: no digits worth writing out.
    if (std::fabs(x) < 0.001)
        return 0.0;
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, std::fabs(x), std::chars_format::fixed);
    if (ec != std::errc())
        return x;
    const std::string_view s(text, end - text);
    const std::size_t point = s.find('.');
    const std::string_view whole = s.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
    std::int64_t hundredths = 0;
    for (char c : whole)
        hundredths = hundredths * 10 + (c - '0');
    for (std::size_t i = 0; i < 2; ++i)
        hundredths = hundredths * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    // What is left beyond the hundredths, against one half of a hundredth.
    const std::string_view rest = fraction.size() > 2 ? fraction.substr(2) : std::string_view();
    // -1 below half a hundredth, 0 exactly half, 1 above: "5" gives 0, while "51" and "6" give 1.
    // So 2.675 rounds to 2.68 and -2.675 to -2.67.
    const int half = rest.empty() || rest[0] < '5'                                  ? -1
                     : rest[0] > '5' || rest.find_first_not_of('0', 1) != rest.npos ? 1
                                                                                    : 0;
    if (x >= 0) {
        if (half >= 0)
            ++hundredths;
    } else {
        // Half up is toward zero below zero.
        if (half > 0)
            ++hundredths;
        hundredths = -hundredths;
    }
    return static_cast<double>(hundredths) / 100.0;
}

std::int64_t RoundedHundredths(std::int64_t num, std::int64_t den) {
    // floor(100 num / den + 1/2) = floor((200 num + den) / (2 den)).
    const std::int64_t n = 200 * num + den, d = 2 * den;
    std::int64_t q = n / d;
    // Division truncates toward zero, so a remainder with differing signs steps q down to the
    // floor: num -1, den 24 gives n -176, d 48, q -3 then -4.
    if (n % d != 0 && (n < 0) != (d < 0))
        --q;
    return q;
}

std::int32_t MeridianCollection::leftSum(int first) const {
    // first is a Place; the group is it and the next two, so SI sums SI, TH and LI.
    return Meridians[first].LeftValue + Meridians[first + 1].LeftValue + Meridians[first + 2].LeftValue;
}

std::int32_t MeridianCollection::rightSum(int first) const {
    return Meridians[first].RightValue + Meridians[first + 1].RightValue + Meridians[first + 2].RightValue;
}

double MeridianCollection::LeftTotal() const {
    return LeftUpperYin() + LeftUpperYang() + LeftLowerYin() + LeftLowerYang();
}

double MeridianCollection::RightTotal() const {
    return RightUpperYin() + RightUpperYang() + RightLowerYin() + RightLowerYang();
}

std::int64_t MeridianCollection::MeanHundredths() const {
    // Total is a whole number in a double, so the cast loses nothing: 2350 gives 9792.
    return RoundedHundredths(static_cast<std::int64_t>(Total()), 24);
}

double MeridianCollection::Mean() const {
    return static_cast<double>(MeanHundredths()) / 100.0;
}
