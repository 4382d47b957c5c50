// The tables the program installs for the main window: the frame calls every
// hook and builds every panel through them without checking, so a hook left
// unset or an entry out of the buttons' order would crash or show the wrong
// panel only when that moment comes.
#include "ProgramTables.h"

#include "FeatureHooks.h"
#include "PanelRegistry.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The hooks' table holds function pointers only, all of one size.
using HookWord = std::uintptr_t;
static_assert(sizeof(FeatureHooks) % sizeof(HookWord) == 0);
constexpr std::size_t HookCount = sizeof(FeatureHooks) / sizeof(HookWord);

TEST(ProgramTables, EveryHookIsSet) {
    InstallProgramTables();
    std::array<HookWord, HookCount> words{};
    std::memcpy(words.data(), &Features(), sizeof(FeatureHooks));
    for (std::size_t i = 0; i < HookCount; ++i)
        EXPECT_NE(words[i], 0u) << "hook " << i << " of the table is not set";
}

TEST(ProgramTables, EachPanelEntryIsItsButtons) {
    InstallProgramTables();
    for (int i = 0; i < PanelCount; ++i) {
        const PanelEntry& entry = PanelEntryOf(static_cast<PanelButton>(i));
        EXPECT_EQ(static_cast<int>(entry.button), i);
        EXPECT_NE(entry.build, nullptr) << "panel " << i;
    }
}

} // namespace
