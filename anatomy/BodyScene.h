// The body scene: which meshes the viewer draws in a frame, where and in
// which colour. It speaks to a sink, so that OpenGL draws it in the viewer
// and a recorder can read it back.
#pragma once

#include <array>
#include <cstdint>

#include "AnatomyInterface.h"

// The named meshes, in the order the viewer loads them.
enum class NamedMesh : int {
    MenTorso,
    MenArms,
    Heart,
    Spine,
    LeftLung,
    RightLung,
    RightKidney,
    LeftKidney,
    Brain,
    LargeIntestine,
    SmallIntestine,
    Stomach,
    Liver,
    RightHand,
    LeftHand,
    LeftFist,
    RightFist,
    RightLeg,
    LeftLeg,
    RightEnd,
    LeftEnd,
    Bladder,
    Gallbladder,
    Pancreas,
    WomanTorso,
    WomanArms,
    Count
};
inline constexpr int NamedMeshCount = static_cast<int>(NamedMesh::Count);

// The file of each named mesh in the "Data" folder.
extern const std::array<const char*, NamedMeshCount> NamedMeshFiles;

// Receives the drawing calls of one frame, in the order OpenGL would get them.
class SceneSink {
public:
    virtual ~SceneSink() = default;
    virtual void PushMatrix() = 0;
    virtual void PopMatrix() = 0;
    virtual void Rotate(float angle, float x, float y, float z) = 0;
    virtual void Scale(float x, float y, float z) = 0;
    virtual void Translate(float x, float y, float z) = 0;
    virtual void Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha) = 0;
    virtual void DrawMesh(NamedMesh mesh) = 0;
    virtual void DrawVertebra(int vertebra) = 0; // 1 to 25
};

// What the scene reads of one window.
struct SceneState {
    // Slots 1 to 19: organ states; slot 20: the body model. Index 0 unused.
    std::array<std::int32_t, OrganSlotCount + 1> OrganStates{};
    std::array<bool, OrganCount + 1> OrganFlags{};
    std::array<bool, VertebraCount + 1> SpineFlags{};

    SceneState();
    std::int32_t Body() const { return OrganStates[OrganBodyModelSlot]; }
};

// The skin of arms, hand and leg, and of the translucent torsos.
inline constexpr AnatomyColor SkinColor{232, 208, 136};
inline constexpr std::uint8_t TorsoAlpha = 100;

// Draws one frame of the scene turned by `rotationAngle` degrees.
void DrawBodyScene(SceneSink& sink, const SceneState& state, float rotationAngle);
