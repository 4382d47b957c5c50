// The viewer window: the turning body scene in OpenGL, with the statistics
// table of the 24 measuring points and the legend of the organ states beside
// it. The window hides when closed; only its host destroys it.
#pragma once

#include "BodyScene.h"
#include "Mesh.h"

#include <QColor>
#include <QMainWindow>
#include <QMatrix4x4>
#include <QString>
#include <QStringList>
#include <array>
#include <thread>
#include <vector>

class DisplayView;
class StatisticsPanel;
class QAction;
class QLabel;
class QMenu;

class TDisplayForm : public QMainWindow {
public:
    TDisplayForm();
    ~TDisplayForm() override;

    std::int32_t Id() const { return id_; }
    SceneState& Scene() { return scene_; }
    const SceneState& Scene() const { return scene_; }

    // The meshes of this window, read from creation on; each of these waits
    // until they are all read.
    const std::vector<TGLMesh>& NamedMeshes() const;
    const std::vector<TGLMesh>& SpineMeshes() const;
    // What went wrong while loading them, one line per mesh; empty when all loaded.
    const QStringList& LoadErrors() const;

    // The model-view matrix that zoom, pan and drag act on; every resize of
    // the view rebuilds it from the base placement of the body model.
    const QMatrix4x4& ModelView() const { return modelView_; }
    void ResetModelView();
    void ScaleModelView(float factor);
    void TranslateModelView(float x, float y);
    void RotateModelView(float degrees, float x, float y, float z);

    QColor ClearColor() const { return clearColor_; }
    void SetClearColor(const QColor& color);
    // Draws the view again after a change of what it shows.
    void Redraw();

    // Fill the next statistics text or colour box (library-wide counters).
    void SetNextStatisticsLine(const QString& text);
    void SetNextStatisticsColor(int red, int green, int blue);

    // Reads the captions from the language file the host chose, then from
    // languages.ini beside the program.
    void ApplyCaptions();
    // Shows the window, centred on the screen the first time.
    void ShowCentred();
    // Shows what failed to load, without holding up the caller.
    void ReportLoadErrors();

    DisplayView* View() const { return view_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void LoadMeshes();
    void AwaitMeshes() const;
    void BuildMenus();

    std::int32_t id_ = 0;
    SceneState scene_;
    std::vector<TGLMesh> named_;
    std::vector<TGLMesh> spine_;
    // The threads reading the meshes while the window and its OpenGL
    // context are made; the errors are gathered once they end.
    mutable std::vector<std::thread> loaders_;
    std::vector<QString> meshErrors_;
    mutable QStringList loadErrors_;
    QString captionsRead_; // the files and their stamps the captions came from
    // The load error box's caption and button, in the viewer's language.
    QString errorCaption_ = QStringLiteral("Error");
    QString okText_ = QStringLiteral("OK");
    QMatrix4x4 modelView_;
    QColor clearColor_{Qt::white};
    bool placed_ = false;
    DisplayView* view_ = nullptr;
    StatisticsPanel* panel_ = nullptr;
    QMenu* scaleMenu_ = nullptr;
    QMenu* navigationMenu_ = nullptr;
    std::array<QAction*, 6> actions_{};
};
