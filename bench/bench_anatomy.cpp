// Frames of the anatomy viewer's man at its window size (709 x 455), drawn
// by whatever OpenGL the display offers (Mesa's software renderer under
// Xvfb) and shown, beside the reference measured in the same run: a bare
// OpenGL window of the same size and format that draws the same triangles,
// at the same places and in the same colours, from one vertex buffer. The
// meshes come from the build folder unless TAVIK_PROGRAM_DIR names another
// program folder; items per second are frames per second. IdleFrames counts
// the frames the viewer draws while left alone (the model standing still, as
// it opens) and the processor time of the whole process meanwhile, all its
// threads (the software renderer's too), as /proc has it.
#include "AnatomyInterface.h"
#include "BodyScene.h"
#include "DisplayView.h"
#include "Mesh.h"
#include "Paths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMatrix4x4>
#include <QOpenGLBuffer>
#include <QOpenGLWidget>
#include <QPointer>
#include <QTest>
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glu.h>
#include <dlfcn.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace {

// Without its meshes the viewer and the bare window draw nothing, and the
// frames measured would say nothing.
const bool programFolderSet = [] {
    if (qEnvironmentVariableIsEmpty("TAVIK_PROGRAM_DIR"))
        qputenv("TAVIK_PROGRAM_DIR", TAVIK_BUILD_DIR "/");
    return true;
}();

// The viewer library loaded and one window of the man shown.
struct Viewer {
    void* library = nullptr;
    QPointer<QWidget> window;
    QWidget* view = nullptr;

    Viewer() {
        library = dlopen(TAVIK_BUILD_DIR "/anatomy.so", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return;
        const auto show = reinterpret_cast<AnatomyShowMainFormFn>(dlsym(library, "ShowMainForm"));
        show(BodyMan);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowTitle() == QLatin1String(AnatomyWindowCaption)) {
                window = w;
                view = w->findChild<QWidget*>(QStringLiteral("DisplayView"));
            }
        if (window)
            (void)QTest::qWaitForWindowExposed(window);
    }
    ~Viewer() {
        // Deleting the window deletes its menus, which are top-level widgets
        // too: the window is found first and deleted alone.
        delete window.data();
        if (library)
            dlclose(library);
    }
};

// One draw of the scene: a mesh under its matrix in its colour.
struct Draw {
    QMatrix4x4 matrix;
    std::uint8_t rgba[4];
    GLint first;
    GLsizei count;
};

// Records the scene's drawing calls with the matrices they stand under.
class Recorder : public SceneSink {
public:
    Recorder(const std::vector<TGLMesh>& named, const std::vector<TGLMesh>& spine)
        : named_(named), spine_(spine) {}

    std::vector<Draw> draws;
    std::vector<GLfloat> vertices; // position and normal, per vertex of each triangle

    void PushMatrix() override { stack_.push_back(stack_.back()); }
    void PopMatrix() override { stack_.pop_back(); }
    void Rotate(float angle, float x, float y, float z) override { stack_.back().rotate(angle, x, y, z); }
    void Scale(float x, float y, float z) override { stack_.back().scale(x, y, z); }
    void Translate(float x, float y, float z) override { stack_.back().translate(x, y, z); }
    void Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha) override {
        color_[0] = red, color_[1] = green, color_[2] = blue, color_[3] = alpha;
    }
    void DrawMesh(NamedMesh mesh) override { add(named_[static_cast<std::size_t>(mesh)]); }
    void DrawVertebra(int vertebra) override { add(spine_[static_cast<std::size_t>(vertebra - 1)]); }

private:
    void add(const TGLMesh& mesh) {
        if (!mesh.Loaded || mesh.Faces.empty())
            return;
        Draw d{stack_.back(),
               {color_[0], color_[1], color_[2], color_[3]},
               GLint(vertices.size() / 6),
               GLsizei(mesh.Faces.size() * 3)};
        d.matrix.scale(mesh.Scale);
        for (const MeshFace& f : mesh.Faces)
            for (std::int32_t i : {f.a, f.b, f.c}) {
                const MeshVector& v = mesh.Vertices[static_cast<std::size_t>(i)];
                const MeshVector& n = mesh.VertexNormals[static_cast<std::size_t>(i)];
                vertices.insert(vertices.end(), {v.x, v.y, v.z, n.x, n.y, n.z});
            }
        draws.push_back(d);
    }

    const std::vector<TGLMesh>& named_;
    const std::vector<TGLMesh>& spine_;
    std::vector<QMatrix4x4> stack_{QMatrix4x4()};
    std::uint8_t color_[4] = {255, 255, 255, 255};
};

// The bare window: the viewer's surface format and GL state, the recorded
// triangles in one buffer, one draw call per mesh.
class BareView : public QOpenGLWidget {
public:
    BareView() {
        // The viewer's own context, so both draw under the same conditions.
        setFormat(ViewerSurfaceFormat());
        const QString data = ResolvePath(ProgramFolder(), QStringLiteral("Data/"));
        named_.resize(NamedMeshCount);
        for (int i = 0; i < NamedMeshCount; ++i) {
            named_[std::size_t(i)].LoadFromFile(
                ResolvePath(data, QString::fromLatin1(NamedMeshFiles[std::size_t(i)])));
            named_[std::size_t(i)].Scaled = true;
        }
        spine_.resize(VertebraCount);
        for (int i = 1; i <= VertebraCount; ++i) {
            spine_[std::size_t(i - 1)].LoadFromFile(ResolvePath(data, QStringLiteral("sp%1.gms").arg(i)));
            spine_[std::size_t(i - 1)].Scaled = true;
        }
        SceneState state;
        state.OrganStates[OrganBodyModelSlot] = BodyMan;
        recorder_ = std::make_unique<Recorder>(named_, spine_);
        DrawBodyScene(*recorder_, state, 30);
        modelView_.translate(-0.7f, 0, -5);
        modelView_.scale(1.5f);
    }
    ~BareView() override {
        makeCurrent();
        buffer_.destroy();
        doneCurrent();
    }
    std::size_t Triangles() const { return recorder_->vertices.size() / 18; }
    void Turn(float degrees) {
        modelView_.rotate(degrees, 1, 0, 1);
        update();
    }

protected:
    void initializeGL() override {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_NORMALIZE);
        buffer_.create();
        buffer_.bind();
        buffer_.allocate(recorder_->vertices.data(), int(recorder_->vertices.size() * sizeof(GLfloat)));
        buffer_.release();
    }
    void paintGL() override {
        const int w = std::max(1, width()), h = std::max(1, height());
        glViewport(0, 0, w, h);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(40, double(w) / h, 3, 13);
        glMatrixMode(GL_MODELVIEW);
        glClearColor(1, 1, 1, 1);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        buffer_.bind();
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 6 * sizeof(GLfloat), nullptr);
        glNormalPointer(GL_FLOAT, 6 * sizeof(GLfloat), reinterpret_cast<void*>(3 * sizeof(GLfloat)));
        for (const Draw& d : recorder_->draws) {
            glLoadMatrixf((modelView_ * d.matrix).constData());
            glColor4ub(d.rgba[0], d.rgba[1], d.rgba[2], d.rgba[3]);
            glDrawArrays(GL_TRIANGLES, d.first, d.count);
        }
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        buffer_.release();
        glDisable(GL_BLEND);
    }

private:
    std::vector<TGLMesh> named_;
    std::vector<TGLMesh> spine_;
    std::unique_ptr<Recorder> recorder_;
    QMatrix4x4 modelView_;
    QOpenGLBuffer buffer_{QOpenGLBuffer::VertexBuffer};
};

// Waits until `view` has drawn and shown one more frame.
void nextFrame(QOpenGLWidget* view) {
    bool swapped = false;
    const QMetaObject::Connection c =
        QObject::connect(view, &QOpenGLWidget::frameSwapped, view, [&] { swapped = true; });
    (void)QTest::qWaitFor([&] { return swapped; }, 10000);
    QObject::disconnect(c);
}

// A frame of the viewer turned by a drag of one pixel (the model stands
// still by itself, so every frame is one the drag asked for): the mouse event
// to the frame on screen.
void ViewerFrames(benchmark::State& state) {
    Viewer viewer;
    auto* view = qobject_cast<QOpenGLWidget*>(viewer.view);
    if (!view) {
        state.SkipWithError("the viewer library is not built or shows no window");
        return;
    }
    QTest::qWait(200);
    int x = 300;
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(x, 200));
    for (auto _ : state) {
        QTest::mouseMove(view, QPoint(++x % 600, 200));
        nextFrame(view);
    }
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(x % 600, 200));
    state.SetItemsProcessed(state.iterations());
}

// The reference: the same triangles in a bare window of the same size,
// turned by one degree a frame.
void BareFrames(benchmark::State& state) {
    BareView view;
    if (view.Triangles() == 0) {
        state.SkipWithError("no meshes in the program folder's Data/");
        return;
    }
    view.resize(709, 455);
    view.show();
    (void)QTest::qWaitForWindowExposed(&view);
    for (auto _ : state) {
        view.Turn(1);
        nextFrame(&view);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["triangles"] = double(view.Triangles());
}

// Processor time of this process, all its threads, in seconds.
double cpuSeconds() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // utime and stime, fields 14 and 15, after the command's parenthesis.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return double(fields.value(11).toLongLong() + fields.value(12).toLongLong()) /
           double(sysconf(_SC_CLK_TCK));
}

// The viewer open and left alone for 5 s: the frames it draws a second (the
// goal is none) and the share of one core the process uses. With the
// argument 1 the model turns meanwhile (Space), as it did by itself before.
void IdleFrames(benchmark::State& state) {
    Viewer viewer;
    if (!viewer.view) {
        state.SkipWithError("the viewer library is not built or shows no window");
        return;
    }
    if (state.range(0) == 1)
        QTest::keyClick(viewer.window, Qt::Key_Space);
    struct Counter : QObject {
        int frames = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                ++frames;
            return false;
        }
    } counter;
    QTest::qWait(500);
    viewer.view->installEventFilter(&counter);
    double seconds = 0;
    double cpu = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const double before = cpuSeconds();
        QTest::qWait(5000);
        cpu += cpuSeconds() - before;
        seconds += clock.elapsed() / 1000.0;
    }
    state.counters["frames_per_second"] = counter.frames / seconds;
    state.counters["cpu_percent_of_a_core"] = 100 * cpu / seconds;
}

BENCHMARK(ViewerFrames)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BareFrames)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(IdleFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
