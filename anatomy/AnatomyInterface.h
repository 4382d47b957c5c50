// The interface of the 3D anatomy viewer library, shared by the library and
// the main program. The library exports the functions below with C linkage
// under these names; the main program looks each one up by name when it
// calls it. Only integers, 32-bit window ids and caller-owned texts cross.
#pragma once

#include <array>
#include <cstdint>

extern "C" {

typedef std::int32_t (*AnatomyShowMainFormFn)(std::int32_t bodyModel);
typedef void (*AnatomyChangeOrganFn)(std::int32_t window, std::int32_t organ);
typedef void (*AnatomyChangeSpineFn)(std::int32_t window, std::int32_t vertebra);
typedef void (*AnatomyMatrixFn)(); // ZoomIn, ZoomOut, Right, Left, Up, Down
typedef void (*AnatomySetColorFn)(std::int32_t window, std::int32_t state, std::int32_t organ);
typedef void (*AnatomySetTipFn)(std::int32_t window, std::int32_t bodyModel);
typedef void (*AnatomyBackgroundFn)(); // SetBGWhite, SetBGBlack
typedef void (*AnatomySetStatisticsLineFn)(std::int32_t window, const char* text);
typedef void (*AnatomySetStatisticsColorFn)(std::int32_t window, std::int32_t red, std::int32_t green,
                                            std::int32_t blue);
// The language file whose texts the windows show, those open at once and
// those opened from now on (a UTF-8 path, or empty for languages.ini beside
// the program alone).
typedef void (*AnatomySetLanguageFileFn)(const char* path);

} // extern "C"

// The window of the viewer, as the main program finds it among the top-level
// windows: its recorded class and its caption, which never changes.
inline constexpr const char* AnatomyWindowClass = "TDisplayForm";
inline constexpr const char* AnatomyWindowCaption = "3D";

// What the viewer shows.
enum BodyModel : std::int32_t { BodyMan = 0, BodyWoman = 1, BodyHand = 2, BodyLeg = 3 };

// The organ numbers of SetColor and ChangeOrgan. Slot 20 holds the body model.
enum OrganNumber : std::int32_t {
    OrganHeart = 1,
    OrganBrain = 2,
    OrganSpine = 3,
    OrganLeftLung = 4,
    OrganRightKidney = 5,
    OrganStomach = 6,
    OrganSmallIntestine = 7,
    OrganLargeIntestine = 8,
    OrganLiver = 9,
    OrganPancreas = 15,
    OrganGallbladder = 16,
    OrganBladder = 17,
    OrganRightLung = 18,
    OrganLeftKidney = 19,
    OrganBodyModelSlot = 20,
};
inline constexpr int OrganCount = 19;     // flags and states 1..19
inline constexpr int OrganSlotCount = 20; // states 1..20
inline constexpr int VertebraCount = 25;

// The state of an organ, from the analysis of a test.
enum OrganState : std::int32_t {
    StateNoData = -1,
    StateStrongInflammation = 0,
    StateAcuteInflammation = 1,
    StateHyperactivity = 2,
    StateNorm = 3,
    StateHypoactivity = 4,
    StateElementaryDegeneration = 5,
    StateStrongDegeneration = 6,
};

struct AnatomyColor {
    std::uint8_t red, green, blue;
    friend constexpr bool operator==(const AnatomyColor&, const AnatomyColor&) = default;
};

// The colours of the states 0 to 6.
inline constexpr std::array<AnatomyColor, 7> StatePalette{{
    {106, 0, 0},
    {240, 0, 0},
    {253, 191, 162},
    {0, 149, 0},
    {179, 236, 244},
    {123, 148, 210},
    {0, 0, 151},
}};
inline constexpr AnatomyColor NoDataColor{200, 200, 200};
// An organ whose flag is switched off.
inline constexpr AnatomyColor FlagOffColor{85, 143, 215};

// The colour of a state; any code other than 0 to 6 has the no-data colour.
constexpr AnatomyColor StateColor(std::int32_t state) {
    return state >= 0 && state < static_cast<std::int32_t>(StatePalette.size()) ? StatePalette[state]
                                                                                : NoDataColor;
}
