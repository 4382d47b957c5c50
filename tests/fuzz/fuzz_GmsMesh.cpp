// A mesh file of the 3D viewer (Data/*.gms): read from its file as the
// window loads it, then drawn the way the viewer draws it. The OpenGL calls
// of the drawing are answered here by functions that read every vertex and
// normal they are handed, so a face that names a vertex the mesh lacks is
// caught where the driver would have read it.
#include "FuzzSupport.h"
#include "Mesh.h"

#include <GL/gl.h>

namespace {

volatile float sink;

void touch(const GLfloat* v) {
    sink = v[0] + v[1] + v[2];
}

} // namespace

extern "C" {
void glBegin(GLenum) {}
void glEnd() {}
void glScalef(GLfloat x, GLfloat y, GLfloat z) {
    sink = x + y + z;
}
void glNormal3fv(const GLfloat* v) {
    touch(v);
}
void glVertex3fv(const GLfloat* v) {
    touch(v);
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::WriteInputFile(data, size, ".gms");
    TGLMesh mesh;
    const QString error = mesh.LoadFromFile(path);
    mesh.Scaled = true;
    mesh.Draw();
    if (!error.isEmpty() && mesh.Loaded)
        __builtin_trap(); // a mesh that failed to load must never be drawn
    return 0;
}
