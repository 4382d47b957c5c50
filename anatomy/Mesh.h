// A triangle mesh of the viewer, read from a ".gms" text file and drawn with
// OpenGL from vertex arrays.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

struct MeshVector {
    float x = 0, y = 0, z = 0;
};

struct MeshFace {
    std::int32_t a = 0, b = 0, c = 0; // vertex indices, 0-based
};

// Mesh files are data from outside: these bounds keep a damaged or hostile
// file from asking for more memory than a real model needs.
inline constexpr qint64 MaxMeshFileBytes = 64 * 1024 * 1024;
inline constexpr std::int32_t MaxMeshCount = 2'000'000;

class TGLMesh {
public:
    std::vector<MeshVector> Vertices;
    std::vector<MeshFace> Faces;
    std::vector<MeshVector> FaceNormals; // kept, not used for drawing
    std::vector<MeshVector> VertexNormals;
    std::int32_t NumVerts = 0;
    std::int32_t NumFaces = 0;
    float Scale = 1;     // 1 / the largest positive coordinate
    bool Scaled = false; // drawing applies Scale
    bool Loaded = false; // a mesh that failed to load is never drawn

    // Reads the file; an empty result when it loaded, otherwise the reason
    // ("File not found", "Invalid numeric input" ...) and the mesh stays empty.
    QString LoadFromFile(const QString& path);
    QString LoadFromBytes(const QByteArray& bytes);

    // Draws the triangles with the current colour into the current context.
    // The caller pushes and pops the model-view matrix around it.
    void Draw() const;

private:
    void Clear();
};

float MaxSingle(float a, float b);
