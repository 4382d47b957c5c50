// Writes the viewer's mesh files: every organ, the vertebrae, the torsos,
// the arms, the hands and the legs, built from simple shapes.
//
// Each shape is made where it belongs in the body. The viewer's scene places
// every mesh with its own matrix calls and then scales it by 1 over its
// largest positive coordinate; the generator runs that same scene, takes each
// mesh's matrix and writes the shape through its inverse, so that the scene
// puts it back in place. One extra vertex that no triangle uses carries the
// coordinate 1, which makes the viewer's scaling exactly 1.
//
// usage: gms-generator <output folder>
#include "Anatomy.h"
#include "BodyScene.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

// Follows the scene's matrix calls and keeps each mesh's matrix.
class MatrixSink : public SceneSink {
public:
    std::map<NamedMesh, Mat4> named;
    std::map<int, Mat4> vertebrae;

    void PushMatrix() override { stack_.push_back(stack_.back()); }
    void PopMatrix() override { stack_.pop_back(); }
    void Rotate(float a, float x, float y, float z) override { Apply(Rotation(a, x, y, z)); }
    void Scale(float x, float y, float z) override { Apply(Scaling(x, y, z)); }
    void Translate(float x, float y, float z) override { Apply(Translation(x, y, z)); }
    void Color(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t) override {}
    // The frame turns the body so that its z axis points up on the screen;
    // the body's frame is the one inside that turn.
    void DrawMesh(NamedMesh mesh) override { named.emplace(mesh, BodyFrame()); }
    void DrawVertebra(int vertebra) override { vertebrae.emplace(vertebra, BodyFrame()); }

private:
    void Apply(const Mat4& m) { stack_.back() = stack_.back() * m; }
    Mat4 BodyFrame() const { return Rotation(90, 1, 0, 0) * stack_.back(); }
    std::vector<Mat4> stack_{Mat4()};
};

MatrixSink Matrices(std::int32_t body) {
    SceneState state;
    state.OrganStates[OrganBodyModelSlot] = body;
    MatrixSink sink;
    DrawBodyScene(sink, state, 0);
    return sink;
}

// Area-weighted vertex normals, turned away from the inside of their part.
std::vector<V3> VertexNormals(const Mesh& m) {
    std::vector<V3> normals(m.pos.size());
    for (const auto& t : m.tris) {
        const V3 n = Cross(m.pos[t[1]] - m.pos[t[0]], m.pos[t[2]] - m.pos[t[0]]);
        for (int i : t)
            normals[i] = normals[i] + n;
    }
    for (std::size_t i = 0; i < normals.size(); ++i) {
        V3 n = Normalized(normals[i]);
        if (Dot(n, m.pos[i] - m.inside[i]) < 0)
            n = n * -1;
        normals[i] = n;
    }
    return normals;
}

bool Write(const std::string& folder, const std::string& name, const Mesh& shape, const Mat4& placement) {
    const Mat4 inverse = placement.Inverse();
    const Mesh m = shape.Transformed([&](V3 p) { return inverse.Apply(p); });
    for (std::size_t i = 0; i < m.pos.size(); ++i) {
        const V3 p = m.pos[i];
        if (std::max({p.x, p.y, p.z}) > 1 + 1e-9) {
            const V3 b = shape.pos[i];
            std::fprintf(stderr,
                         "%s: (%g %g %g) at (%g %g %g) lies beyond 1; the viewer would shrink the shape\n",
                         name.c_str(), p.x, p.y, p.z, b.x, b.y, b.z);
            return false;
        }
    }
    std::vector<V3> normals = VertexNormals(m);
    std::vector<V3> faceNormals;
    for (const auto& t : m.tris)
        faceNormals.push_back(Normalized(Cross(m.pos[t[1]] - m.pos[t[0]], m.pos[t[2]] - m.pos[t[0]])));

    const std::string path = folder + "/" + name;
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::perror(path.c_str());
        return false;
    }
    const std::size_t verts = m.pos.size() + 1;
    std::fprintf(f, "%s\nnumverts numfaces\n%zu %zu\nMesh vertices:\n", name.c_str(), verts, m.tris.size());
    for (const V3& p : m.pos)
        std::fprintf(f, "%.6f %.6f %.6f\n", p.x, p.y, p.z);
    std::fprintf(f, "1 1 1\nend vertices\nMesh faces:\n");
    for (const auto& t : m.tris)
        std::fprintf(f, "%d %d %d\n", t[0] + 1, t[1] + 1, t[2] + 1);
    std::fprintf(f, "end faces\nMesh face normals:\n");
    for (const V3& n : faceNormals)
        std::fprintf(f, "%.5f %.5f %.5f\n", n.x, n.y, n.z);
    std::fprintf(f, "end face normals\nMesh vertex normals:\n");
    for (const V3& n : normals)
        std::fprintf(f, "%.5f %.5f %.5f\n", n.x, n.y, n.z);
    std::fprintf(f, "0 0 1\nend vertex normals\n");
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const MatrixSink man = Matrices(BodyMan), woman = Matrices(BodyWoman);
    // The woman's organs share the man's files; her torso and arms are made
    // in the frame of her organ group and placed into the scene from there.
    const Mat4 womanGroup = Translation(0.01, 0, 0.25) * Scaling(0.9, 0.9, 0.9);
    const Mat4 none;
    const auto mesh = [&](NamedMesh n) { return std::string(NamedMeshFiles[static_cast<int>(n)]); };

    bool ok = true;
    const auto write = [&](NamedMesh n, const Mesh& shape, const Mat4& placement) {
        ok = Write(out, mesh(n), shape, placement) && ok;
    };
    write(NamedMesh::MenTorso, ManTorso(), man.named.at(NamedMesh::MenTorso));
    write(NamedMesh::MenArms, ManArms(), man.named.at(NamedMesh::MenArms));
    write(NamedMesh::WomanTorso, WomanTorso(), womanGroup.Inverse() * woman.named.at(NamedMesh::WomanTorso));
    write(NamedMesh::WomanArms, WomanArms(), womanGroup.Inverse() * woman.named.at(NamedMesh::WomanArms));
    write(NamedMesh::Heart, Heart(), man.named.at(NamedMesh::Heart));
    write(NamedMesh::LeftLung, Lung(true), man.named.at(NamedMesh::LeftLung));
    write(NamedMesh::RightLung, Lung(false), man.named.at(NamedMesh::RightLung));
    write(NamedMesh::LeftKidney, Kidney(true), man.named.at(NamedMesh::LeftKidney));
    write(NamedMesh::RightKidney, Kidney(false), man.named.at(NamedMesh::RightKidney));
    write(NamedMesh::Brain, Brain(), man.named.at(NamedMesh::Brain));
    write(NamedMesh::Liver, Liver(), man.named.at(NamedMesh::Liver));
    write(NamedMesh::Gallbladder, Gallbladder(), man.named.at(NamedMesh::Gallbladder));
    write(NamedMesh::Pancreas, Pancreas(), man.named.at(NamedMesh::Pancreas));
    write(NamedMesh::Stomach, Stomach(), man.named.at(NamedMesh::Stomach));
    write(NamedMesh::SmallIntestine, SmallIntestine(), man.named.at(NamedMesh::SmallIntestine));
    write(NamedMesh::LargeIntestine, LargeIntestine(), man.named.at(NamedMesh::LargeIntestine));
    write(NamedMesh::Bladder, Bladder(), man.named.at(NamedMesh::Bladder));
    Mesh spine;
    for (int i = 1; i <= VertebraCount; ++i) {
        const Mesh v = Vertebra(i);
        ok = Write(out, "sp" + std::to_string(i) + ".gms", v, man.vertebrae.at(i)) && ok;
        spine.Append(v);
    }
    // Loaded by the viewer but drawn by no scene: the whole spine, and the
    // hands and legs of both sides.
    write(NamedMesh::Spine, spine, man.vertebrae.at(1));
    write(NamedMesh::LeftFist, Hand(true), none);
    write(NamedMesh::RightFist, Hand(false), none);
    write(NamedMesh::LeftHand, Hand(true), none);
    write(NamedMesh::RightHand, Hand(false), none);
    write(NamedMesh::LeftEnd, Leg(true), none);
    write(NamedMesh::RightEnd, Leg(false), none);
    write(NamedMesh::LeftLeg, Leg(true), none);
    write(NamedMesh::RightLeg, Leg(false), none);
    return ok ? 0 : 1;
}
