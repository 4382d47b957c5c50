#include "DisplayForm.h"

#include "ControlClass.h"
#include "DisplayView.h"
#include "IniFile.h"
#include "Paths.h"
#include "StatisticsPanel.h"
#include "ViewerLibrary.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int ClientWidth = 709;
constexpr int ClientHeight = 455;

// The view fills the client area; the statistics panel lies over its right part.
class ClientArea : public QWidget {
public:
    ClientArea(QWidget* parent, DisplayView*& view, StatisticsPanel*& panel, TDisplayForm* form)
        : QWidget(parent), view_(view = new DisplayView(form)), panel_(panel = new StatisticsPanel(this)) {
        view_->setParent(this);
        panel_->raise();
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        view_->setGeometry(rect());
        panel_->setGeometry(width() - StatisticsPanelWidth, 0, StatisticsPanelWidth, height());
    }

private:
    DisplayView* view_;
    StatisticsPanel* panel_;
};

struct CaptionKey {
    const char* key;
    const char* english;
};

const CaptionKey RowKeys[12] = {
    {"Lung", "Lung"},
    {"Heart_constrictor", "Heart constrictor"},
    {"Heart", "Heart"},
    {"Small_intestine", "Small intestine"},
    {"Triple_heater", "Triple heater"},
    {"Large_intestine", "Large intestine"},
    {"Spleen", "Spleen(pancreas)"},
    {"Liver", "Liver"},
    {"Kidney", "Kidney"},
    {"Urinary_Bladder", "Urinary Bladder"},
    {"Gall_Bladder", "Gall Bladder"},
    {"Stomach", "Stomach"},
};

const CaptionKey LegendKeys[7] = {
    {"Strong_Inflammation", "Strong Inflammation"},
    {"Acute_Inflammation", "Acute Inflammation"},
    {"Hyperactivity", "Hyperactivity"},
    {"Norm", "Norm"},
    {"Hypoactivity", "Hypoactivity"},
    {"Elementary_degeneration", "Elementary degeneration"},
    {"Strong_Degeneration", "Strong Degeneration"},
};

// The six menu commands: name, caption key, English default, shortcut.
struct Command {
    const char* name;
    const char* key;
    const char* english;
    Qt::Key shortcut;
};
const Command Commands[6] = {
    {"N24", "D3N24", "Enlarge", Qt::Key_F5}, {"N25", "D3N25", "Diminish", Qt::Key_F6},
    {"N44", "D3N44", "Right", Qt::Key_F1},   {"N45", "D3N45", "Left", Qt::Key_F2},
    {"N46", "D3N46", "Up", Qt::Key_F3},      {"N47", "D3N47", "Down", Qt::Key_F4},
};

} // namespace

TDisplayForm::TDisplayForm() {
    setObjectName(QStringLiteral("DisplayForm"));
    SetControlClass(this, AnatomyWindowClass);
    setWindowTitle(QString::fromLatin1(AnatomyWindowCaption));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    setCentralWidget(new ClientArea(this, view_, panel_, this));
    BuildMenus();
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    id_ = RegisterViewer(this);
    LoadMeshes();
    try {
        ApplyCaptions();
    } catch (...) {
        // No destructor runs for a window never made: its readers end here.
        AwaitMeshes();
        throw;
    }
}

TDisplayForm::~TDisplayForm() {
    AwaitMeshes();
    UnregisterViewer(this);
    view_->StopFrames();
}

void TDisplayForm::BuildMenus() {
    scaleMenu_ = menuBar()->addMenu(QString());
    scaleMenu_->setObjectName(QStringLiteral("N23"));
    navigationMenu_ = menuBar()->addMenu(QString());
    navigationMenu_->setObjectName(QStringLiteral("N43"));
    const auto act = [this](int i, QMenu* menu, auto&& effect) {
        QAction* a = menu->addAction(QString::fromLatin1(Commands[i].english));
        a->setObjectName(QLatin1String(Commands[i].name));
        a->setShortcut(QKeySequence(Commands[i].shortcut));
        connect(a, &QAction::triggered, this, effect);
        actions_[static_cast<std::size_t>(i)] = a;
    };
    act(0, scaleMenu_, [this] { ScaleModelView(1.1f); });
    act(1, scaleMenu_, [this] { ScaleModelView(0.9f); });
    act(2, navigationMenu_, [this] { TranslateModelView(0.05f, 0); });
    act(3, navigationMenu_, [this] { TranslateModelView(-0.05f, 0); });
    act(4, navigationMenu_, [this] { TranslateModelView(0, 0.05f); });
    act(5, navigationMenu_, [this] { TranslateModelView(0, -0.05f); });
}

void TDisplayForm::LoadMeshes() {
    const QString data = ResolvePath(ProgramFolder(), QStringLiteral("Data/"));
    // Each window has meshes of its own, so closing one never frees another's.
    spine_.resize(VertebraCount);
    named_.resize(NamedMeshCount);
    const std::size_t count = spine_.size() + named_.size();
    meshErrors_.resize(count);
    // The names are made here: the threads touch only their own meshes and
    // error slots.
    std::vector<QString> files(count);
    for (int i = 1; i <= VertebraCount; ++i)
        files[static_cast<std::size_t>(i - 1)] = QStringLiteral("sp%1.gms").arg(i);
    for (int i = 0; i < NamedMeshCount; ++i)
        files[spine_.size() + static_cast<std::size_t>(i)] =
            QString::fromLatin1(NamedMeshFiles[static_cast<std::size_t>(i)]);
    // Reading them is most of what the window costs besides its OpenGL
    // context, which the display makes meanwhile: a few threads read them
    // while the window is made and shown.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    for (unsigned t = 0; t < threads; ++t)
        loaders_.emplace_back([this, t, threads, data, files] {
            for (std::size_t i = t; i < files.size(); i += threads) {
                TGLMesh& mesh = i < spine_.size() ? spine_[i] : named_[i - spine_.size()];
                const QString error = mesh.LoadFromFile(ResolvePath(data, files[i]));
                if (!error.isEmpty())
                    meshErrors_[i] = error + QStringLiteral(": Data/") + files[i];
                mesh.Scaled = true;
            }
        });
}

void TDisplayForm::AwaitMeshes() const {
    if (loaders_.empty())
        return;
    for (std::thread& t : loaders_)
        t.join();
    loaders_.clear();
    // In the order the meshes are named, vertebrae first.
    for (const QString& error : meshErrors_)
        if (!error.isEmpty())
            loadErrors_ << error;
}

const std::vector<TGLMesh>& TDisplayForm::NamedMeshes() const {
    AwaitMeshes();
    return named_;
}

const std::vector<TGLMesh>& TDisplayForm::SpineMeshes() const {
    AwaitMeshes();
    return spine_;
}

const QStringList& TDisplayForm::LoadErrors() const {
    AwaitMeshes();
    return loadErrors_;
}

void TDisplayForm::ReportLoadErrors() {
    if (LoadErrors().isEmpty())
        return;
    // Window-modal and opened without a loop of its own: the host's call
    // returns at once, and the box goes with the window.
    auto* box = new QMessageBox(QMessageBox::Critical, errorCaption_, loadErrors_.join(QLatin1Char('\n')),
                                QMessageBox::Ok, this);
    box->button(QMessageBox::Ok)->setText(okText_);
    box->setObjectName(QStringLiteral("MeshErrorBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void TDisplayForm::ApplyCaptions() {
    // The user's language first, so the viewer speaks as the program does;
    // what it lacks comes from languages.ini, then the English default.
    const std::string& chosen = ViewerLibrary().LanguageFile;
    const QString languagePath = chosen.empty() ? QString() : QString::fromStdString(chosen);
    const QString iniPath = ResolvePath(ProgramFolder(), QStringLiteral("languages.ini"));
    // Shown again, the window reads them again only when a file changed:
    // reading them is a good part of what opening the window costs.
    QString stamps;
    for (const QString& path : {languagePath, iniPath}) {
        const QFileInfo file(path);
        stamps += path + QLatin1Char('\n') + QString::number(file.exists() ? file.size() : -1) +
                  QLatin1Char(' ') + QString::number(file.lastModified().toMSecsSinceEpoch()) + QLatin1Char('\n');
    }
    if (stamps == captionsRead_)
        return;
    captionsRead_ = stamps;
    const TMemIniFile language(languagePath);
    const TMemIniFile ini(iniPath);
    const QString section = QStringLiteral("language");
    const auto text = [&](const char* key, const char* english) {
        const QString name = QLatin1String(key);
        return language.ValueExists(section, name)
                   ? language.ReadString(section, name, QString())
                   : ini.ReadString(section, name, QString::fromLatin1(english));
    };
    std::array<QString, 12> rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = text(RowKeys[i].key, RowKeys[i].english);
    std::array<QString, 7> legend;
    for (std::size_t i = 0; i < legend.size(); ++i)
        legend[i] = text(LegendKeys[i].key, LegendKeys[i].english);
    panel_->SetCaptions(text("meridian", "Meridian"), text("left", "Left"), text("right", "Right"), rows,
                        legend);
    errorCaption_ = text("Error", "Error");
    okText_ = text("OK", "OK");
    scaleMenu_->setTitle(text("D3N23", "Scale"));
    navigationMenu_->setTitle(text("D3N43", "Navigation"));
    for (std::size_t i = 0; i < actions_.size(); ++i)
        actions_[i]->setText(text(Commands[i].key, Commands[i].english));
}

void TDisplayForm::ResetModelView() {
    modelView_.setToIdentity();
    // The hand and the leg stand where the man does: without a placement of
    // their own they would sit at the eye, inside the near plane.
    if (scene_.Body() == BodyWoman)
        modelView_.translate(-0.7f, -0.3f, -5);
    else
        modelView_.translate(-0.7f, 0, -5);
    modelView_.scale(1.5f);
}

void TDisplayForm::ScaleModelView(float factor) {
    modelView_.scale(factor);
    view_->update();
}

void TDisplayForm::TranslateModelView(float x, float y) {
    modelView_.translate(x, y, 0);
    view_->update();
}

void TDisplayForm::RotateModelView(float degrees, float x, float y, float z) {
    modelView_.rotate(degrees, x, y, z);
    view_->update();
}

void TDisplayForm::SetClearColor(const QColor& color) {
    clearColor_ = color;
    Redraw();
}

void TDisplayForm::Redraw() {
    view_->update();
}

void TDisplayForm::SetNextStatisticsLine(const QString& text) {
    int& counter = ViewerLibrary().StatisticsLineCounter;
    const int n = ++counter;
    panel_->SetText(n, text);
    if (n >= StatisticsBoxCount)
        counter = 0;
}

void TDisplayForm::SetNextStatisticsColor(int red, int green, int blue) {
    int& counter = ViewerLibrary().StatisticsColorCounter;
    const int n = ++counter;
    panel_->SetColor(n, QColor(red & 0xff, green & 0xff, blue & 0xff));
    if (n >= StatisticsBoxCount)
        counter = 0;
}

void TDisplayForm::ShowCentred() {
    if (!placed_) {
        placed_ = true;
        // The client area below the menu bar has the fixed size.
        ensurePolished();
        layout()->activate();
        resize(size() + QSize(ClientWidth, ClientHeight) - centralWidget()->size());
        if (const QScreen* s = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(s->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    show();
}

void TDisplayForm::keyPressEvent(QKeyEvent* event) {
    ViewerLibraryState& library = ViewerLibrary();
    switch (event->key()) {
    case Qt::Key_Escape:
        close(); // hides: the host destroys the window
        return;
    case Qt::Key_Space:
        if (library.RotationStep != 0) {
            library.SavedRotationStep = library.RotationStep;
            library.RotationStep = 0;
        } else {
            library.RotationStep = library.SavedRotationStep;
            // The step is the library's: every shown window turns again.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = dynamic_cast<TDisplayForm*>(w); form && form->isVisible())
                    form->View()->StartFrames();
        }
        return;
    default:
        QMainWindow::keyPressEvent(event);
    }
}

void TDisplayForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    ApplyCaptions();
    view_->StartFrames();
}

void TDisplayForm::hideEvent(QHideEvent* event) {
    view_->StopFrames();
    QMainWindow::hideEvent(event);
}
