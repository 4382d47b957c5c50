/*
 * Sets up each window's scene state and emits one frame's drawing calls to a SceneSink, in the
 * order OpenGL would get them. A local Scene class borrows the sink and the state for a single
 * frame. Each part pushes a matrix, places itself with scale, translate and rotate, picks its
 * colour from the state, draws its mesh and pops, so every Push is matched by a Pop. DrawBodyScene
 * turns the whole scene upright and by the rotation angle, then draws the body chosen in slot 20.
 */
#include "BodyScene.h"

// Indexed by NamedMesh value, so the entries must stay in the enum's order; for example,
// NamedMesh::Pancreas is 23 and picks the 24th name here.
const std::array<const char*, NamedMeshCount> NamedMeshFiles{
    "mentorso_ple4i.gms", "men2ruk.gms",     "hart1.gms",      "spine.gms",       "leftlang1.gms",
    "rightlung1.gms",     "rightkidney.gms", "leftkidney.gms", "brainBest.gms",   "tolstiykiwe4nik.gms",
    "tonkiykiwe4nik.gms", "zeludok.gms",     "liver.gms",      "righthand.gms",   "lefthand.gms",
    "lfist.gms",          "rfist.gms",       "rleg.gms",       "lleg.gms",        "rend.gms",
    "lend.gms",           "mocha.gms",       "zelochniy.gms",  "podzeludoch.gms", "womantorsoNew.gms",
    "woman_s_ruk.gms",
};

// A new window shows the man with no organ data and every organ and vertebra flag on.
SceneState::SceneState() {
    OrganStates.fill(StateNoData);
    OrganStates[0] = 0;
    OrganStates[OrganBodyModelSlot] = BodyMan;
    OrganFlags.fill(true);
    SpineFlags.fill(true);
}

namespace {

// Holds references only, so it must not outlive the sink and state passed to DrawBodyScene.
class Scene {
public:
    Scene(SceneSink& sink, const SceneState& state) : s(sink), state_(state) {}

    // A state outside the palette and "no data" sets no colour: the mesh
    // keeps the colour set last.
    void OrganColor(int organ) {
        // A switched-off flag wins over any state.
        if (!state_.OrganFlags[organ]) {
            Paint(FlagOffColor, 255);
            return;
        }
        const std::int32_t st = state_.OrganStates[organ];
        // The range includes StateNoData, so -1 paints the grey NoDataColor through StateColor.
        // Codes such as 7 or -2 paint nothing, and the mesh keeps the last colour sent to the
        // sink.
        if (st >= StateNoData && st <= StateStrongDegeneration)
            Paint(StateColor(st), 255);
    }

    void VertebraColor(int vertebra) {
        if (!state_.SpineFlags[vertebra]) {
            Paint(FlagOffColor, 255);
            return;
        }
        // All 25 vertebrae share the spine organ's state in slot 3, but each has its own flag.
        const std::int32_t st = state_.OrganStates[OrganSpine];
        if (st >= StateNoData && st <= StateStrongDegeneration)
            Paint(StateColor(st), 255);
    }

    // Organs are drawn opaque with alpha 255; only the torsos pass TorsoAlpha.
    void Paint(AnatomyColor c, std::uint8_t alpha) { s.Color(c.red, c.green, c.blue, alpha); }

    void Pancreas() {
        s.PushMatrix();
        s.Scale(0.07f, 0.07f, 0.07f);
        s.Translate(1, 0, 5.7f);
        s.Rotate(90, 0, 0, 1);
        s.Rotate(180, 0, 0, 1);
        OrganColor(OrganPancreas);
        s.DrawMesh(NamedMesh::Pancreas);
        s.PopMatrix();
    }

    void Gallbladder() {
        s.PushMatrix();
        s.Scale(0.05f, 0.05f, 0.05f);
        s.Translate(-1, 0, 7.5f);
        s.Rotate(40, 0, 1, 0);
        OrganColor(OrganGallbladder);
        s.DrawMesh(NamedMesh::Gallbladder);
        s.PopMatrix();
    }

    void Bladder() {
        s.PushMatrix();
        s.Scale(0.03f, 0.03f, 0.03f);
        s.Translate(0, 0.5f, 1);
        OrganColor(OrganBladder);
        s.DrawMesh(NamedMesh::Bladder);
        s.PopMatrix();
    }

    void Liver() {
        s.PushMatrix();
        s.Scale(0.1f, 0.1f, 0.1f);
        s.Translate(-0.5f, 0.2f, 4);
        OrganColor(OrganLiver);
        s.DrawMesh(NamedMesh::Liver);
        s.PopMatrix();
    }

    // The outer transform composes with each inner one. For example, the stomach's scale is 0.2 ×
    // 0.48 = 0.096.
    void AbdominalGroup() {
        s.PushMatrix();
        s.Scale(0.2f, 0.2f, 0.2f);
        s.Translate(0, 0.05f, 1);
        s.Rotate(10, 1, 0, 0);

        s.PushMatrix();
        s.Scale(0.48f, 0.48f, 0.48f);
        s.Rotate(-90, 0, 0, 1);
        s.Translate(-0.2f, 0.6f, 2.6f);
        OrganColor(OrganStomach);
        s.DrawMesh(NamedMesh::Stomach);
        s.PopMatrix();

        s.PushMatrix();
        s.Scale(0.7f, 0.7f, 0.7f);
        s.Rotate(-90, 0, 0, 1);
        s.Translate(0, 0, 0.6f);
        OrganColor(OrganSmallIntestine);
        s.DrawMesh(NamedMesh::SmallIntestine);
        s.PopMatrix();

        s.PushMatrix();
        s.Rotate(-90, 0, 0, 1);
        OrganColor(OrganLargeIntestine);
        s.DrawMesh(NamedMesh::LargeIntestine);
        s.PopMatrix();

        s.PopMatrix();
    }

    void Brain(float scale, float height) {
        s.PushMatrix();
        s.Scale(scale, scale, scale);
        s.Rotate(-90, 0, 0, 1);
        s.Translate(-0.25f, 0, height);
        OrganColor(OrganBrain);
        s.DrawMesh(NamedMesh::Brain);
        s.PopMatrix();
    }

    void Kidney(NamedMesh mesh, int organ, float depth) {
        s.PushMatrix();
        s.Scale(0.12f, 0.12f, 0.12f);
        s.Translate(0, depth, 2.4f);
        OrganColor(organ);
        s.DrawMesh(mesh);
        s.PopMatrix();
    }

    // The two scales multiply to 0.4, 0.32, 0.4. The y axis is squeezed before the shift is
    // applied in that frame.
    void SpineGroup(float shift) {
        s.PushMatrix();
        s.Rotate(-90, 0, 0, 1);
        s.Scale(1, 0.8f, 1);
        s.Scale(0.4f, 0.4f, 0.4f);
        s.Translate(shift, 0, 1.15f);
        // Each vertebra gets its own push and pop, so a sink that moves the matrix in DrawVertebra
        // cannot affect the next one.
        for (int i = 1; i <= VertebraCount; ++i) {
            s.PushMatrix();
            VertebraColor(i);
            s.DrawVertebra(i);
            s.PopMatrix();
        }
        s.PopMatrix();
    }

    void ManLung(NamedMesh mesh, int organ) {
        s.PushMatrix();
        s.Scale(0.16f, 0.16f, 0.16f);
        s.Translate(0, 0.1f, 3.5f);
        OrganColor(organ);
        s.DrawMesh(mesh);
        s.PopMatrix();
    }

    void WomanLung(NamedMesh mesh, int organ) {
        s.PushMatrix();
        s.Scale(0.16f, 0.16f, 0.16f);
        s.Rotate(-16, 1, 0, 0);
        s.Translate(0, -0.65f, 3.5f);
        OrganColor(organ);
        s.DrawMesh(mesh);
        s.PopMatrix();
    }

    void Heart(float x, float y) {
        s.PushMatrix();
        s.Scale(0.07f, 0.07f, 0.07f);
        s.Translate(x, y, 7);
        OrganColor(OrganHeart);
        s.DrawMesh(NamedMesh::Heart);
        s.PopMatrix();
    }

    // The translucent torso is drawn last, after every organ and the opaque arms.
    void Man() {
        Pancreas();
        Gallbladder();
        Bladder();
        s.PushMatrix();
        s.Scale(0.87f, 0.87f, 0.83f);
        s.Translate(-0.04f, 0, -0.14f);
        Paint(SkinColor, 255);
        s.DrawMesh(NamedMesh::MenArms);
        s.PopMatrix();
        Liver();
        AbdominalGroup();
        Brain(0.095f, 9.5f);
        Kidney(NamedMesh::RightKidney, OrganRightKidney, 0.45f);
        Kidney(NamedMesh::LeftKidney, OrganLeftKidney, 0.45f);
        SpineGroup(-0.13f);
        ManLung(NamedMesh::LeftLung, OrganLeftLung);
        ManLung(NamedMesh::RightLung, OrganRightLung);
        Heart(0.6f, -1);
        s.PushMatrix();
        s.Scale(0.53f, 0.53f, 0.53f);
        s.Translate(0, 0.03f, 0.89f);
        Paint(SkinColor, TorsoAlpha);
        s.DrawMesh(NamedMesh::MenTorso);
        s.PopMatrix();
    }

    // The organs share one push with a 0.9 scale and a shift. The arms and torso are drawn after
    // its pop, so that placement does not move them.
    void Woman() {
        s.PushMatrix();
        s.Translate(0.01f, 0, 0.25f);
        s.Scale(0.9f, 0.9f, 0.9f);
        Liver();
        AbdominalGroup();
        Pancreas();
        Gallbladder();
        Bladder();
        Brain(0.099f, 9.7f);
        Kidney(NamedMesh::RightKidney, OrganRightKidney, 0.36f);
        Kidney(NamedMesh::LeftKidney, OrganLeftKidney, 0.36f);
        SpineGroup(-0.15f);
        WomanLung(NamedMesh::LeftLung, OrganLeftLung);
        WomanLung(NamedMesh::RightLung, OrganRightLung);
        Heart(0, -0.5f);
        s.PopMatrix();

        s.PushMatrix();
        s.Scale(0.87f, 0.87f, 0.87f);
        s.Translate(-0.035f, 0.01f, 0.02f);
        Paint(SkinColor, 255);
        s.DrawMesh(NamedMesh::WomanArms);
        s.PopMatrix();
        s.PushMatrix();
        s.Scale(0.54f, 0.54f, 0.54f);
        s.Translate(0, 0.05f, 1.3f);
        Paint(SkinColor, TorsoAlpha);
        s.DrawMesh(NamedMesh::WomanTorso);
        s.PopMatrix();
    }

    // Used for the hand and leg: one skin-coloured mesh, with no organ states or flags read.
    void Single(NamedMesh mesh) {
        s.PushMatrix();
        Paint(SkinColor, 255);
        s.DrawMesh(mesh);
        s.PopMatrix();
    }

private:
    SceneSink& s;
    const SceneState& state_;
};

} // namespace

void DrawBodyScene(SceneSink& sink, const SceneState& state, float rotationAngle) {
    Scene scene(sink, state);
    sink.PushMatrix();
    sink.Rotate(-90, 1, 0, 0);
    sink.Rotate(rotationAngle, 0, 0, 1);
    // A body code outside 0 to 3 draws nothing, but the outer push and pop still balance.
    switch (state.Body()) {
    case BodyMan:
        scene.Man();
        break;
    case BodyWoman:
        scene.Woman();
        break;
    case BodyHand:
        scene.Single(NamedMesh::LeftFist);
        break;
    case BodyLeg:
        scene.Single(NamedMesh::LeftEnd);
        break;
    default:
        break;
    }
    sink.PopMatrix();
}
