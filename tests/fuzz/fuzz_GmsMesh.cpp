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
// The arrays the drawing hands over, read as the driver reads them.
const GLfloat* vertices = nullptr;
const GLfloat* normals = nullptr;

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
void glEnableClientState(GLenum) {}
void glDisableClientState(GLenum) {}
void glVertexPointer(GLint, GLenum, GLsizei, const void* pointer) {
    vertices = static_cast<const GLfloat*>(pointer);
}
void glNormalPointer(GLenum, GLsizei, const void* pointer) {
    normals = static_cast<const GLfloat*>(pointer);
}
void glDrawElements(GLenum, GLsizei count, GLenum, const void* indices) {
    const GLuint* index = static_cast<const GLuint*>(indices);
    for (GLsizei i = 0; i < count; ++i) {
        touch(vertices + 3 * index[i]);
        touch(normals + 3 * index[i]);
    }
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
