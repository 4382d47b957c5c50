#include "AnatomyBinding.h"

#include "AnatomyInterface.h"
#include "ClientSex.h"
#include "ControlClass.h"
#include "Dialogs.h"
#include "Paths.h"
#include "ULocalization.h"
#include "Unit4.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cstdlib>

namespace {

constexpr int MeridianCount = 12;
// Places in MeridianOrder (LU PC HT SI TH LI SP LV KI BL GB ST).
enum Meridian { LU, PC, HT, SI, TH, LI, SP, LV, KI, BL, GB, ST };
// The corridor of the organ states, in percent of the mean.
constexpr std::int64_t CorridorPercent = 11;

QList<QWidget*> AnatomyWindows() {
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (ControlClass(w) == AnatomyWindowClass && w->windowTitle() == QLatin1String(AnatomyWindowCaption))
            found << w;
    return found;
}

// Every viewer window goes before its library does.
void DestroyAnatomyWindows() {
    for (QWidget* w : AnatomyWindows())
        delete w;
}

std::int32_t Mean(const TAnalForm* frame) {
    return static_cast<std::int32_t>(frame->StatMean);
}

// |trunc(mean - value)|: both are whole numbers.
std::int64_t Distance(const TAnalForm* frame, std::int32_t value) {
    return std::llabs(static_cast<std::int64_t>(Mean(frame)) - value);
}

// Of a meridian's two values, the one farther from the mean; the right one
// on equal distances.
std::int32_t Pair(const TAnalForm* frame, int meridian) {
    const std::int32_t left = frame->LeftValues[meridian], right = frame->RightValues[meridian];
    return Distance(frame, left) > Distance(frame, right) ? left : right;
}

// ceil(a / b) for a >= 0, b > 0.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return (a + b - 1) / b;
}

template <typename Fn> Fn Entry(TAnalForm* frame, const char* name) {
    return frame->AnatomyLibrary ? reinterpret_cast<Fn>(frame->AnatomyLibrary->Symbol(name)) : nullptr;
}

} // namespace

AnatomyViewerLibrary::~AnatomyViewerLibrary() {
    DestroyAnatomyWindows();
}

QString AnatomyLibraryPath() {
    return ResolvePath(ProgramFolder(), LibraryFileName(QStringLiteral("anatomy.dll")));
}

bool AnatomyLibraryAvailable() {
    return QFileInfo(AnatomyLibraryPath()).isFile();
}

QWidget* FindAnatomyWindow() {
    const QList<QWidget*> windows = AnatomyWindows();
    return windows.isEmpty() ? nullptr : windows.first();
}

std::int32_t AnatomyBodyModel(const QString& sex) {
    return StoredClientSex(sex) == ClientSex::Female ? BodyWoman : BodyMan;
}

int OrganStateClass(const TAnalForm* frame, std::int32_t value) {
    // Exact in hundredths: the corridor is 11 m / 100, each range is at most
    // 100 and the step q = ceil((d - corridor) * 100 / (2 * range)).
    const std::int64_t m = Mean(frame);
    const std::int64_t d = Distance(frame, value);
    const std::int64_t corridor100 = CorridorPercent * m;
    if (d * 100 <= corridor100)
        return StateNorm;
    const bool above = value - m >= 0;
    const std::int64_t range100 =
        std::min<std::int64_t>(10000, above ? 20000 - 100 * m + corridor100 : 100 * m - corridor100);
    // A mean near the top of the scale leaves no range above it: the value is
    // as far out as it can be.
    const std::int64_t q =
        range100 > 0 ? CeilDiv(100 * (100 * d - corridor100), 2 * range100) : CorridorPercent + 11;
    if (q == 0)
        return StateNorm;
    if (q <= CorridorPercent)
        return above ? StateHyperactivity : StateHypoactivity;
    if (q <= CorridorPercent + 10)
        return above ? StateAcuteInflammation : StateElementaryDegeneration;
    return above ? StateStrongInflammation : StateStrongDegeneration;
}

QString StatisticsText(const TAnalForm* frame, std::int32_t value) {
    // The texts measure the distance from the mean itself (corridor 0).
    const std::int64_t m = Mean(frame);
    const std::int64_t d = Distance(frame, value);
    if (d <= frame->StatCorridor)
        return QStringLiteral("0%");
    const std::int64_t range = std::min<std::int64_t>(100, value - m > 0 ? 200 - m : m);
    const std::int64_t q = range > 0 ? CeilDiv(100 * (d - frame->StatCorridor), 2 * range) : 100;
    return QString::number(q) + QLatin1Char('%');
}

void SendOrganColor(TAnalForm* frame, std::int32_t organ, std::int32_t state) {
    if (auto setColor = Entry<AnatomySetColorFn>(frame, "SetColor"))
        setColor(frame->ViewerWindow, state, organ);
}

void SendStatisticsText(TAnalForm* frame, const QString& text) {
    if (auto setLine = Entry<AnatomySetStatisticsLineFn>(frame, "SetStatisticsLine"))
        setLine(frame->ViewerWindow, text.toUtf8().constData());
}

void SendStatisticsColor(TAnalForm* frame, std::int32_t state) {
    const AnatomyColor c = StateColor(state);
    if (auto setColor = Entry<AnatomySetStatisticsColorFn>(frame, "SetStatisticsColor"))
        setColor(frame->ViewerWindow, c.red, c.green, c.blue);
}

void SendStatisticsLines(TAnalForm* frame) {
    for (int i = 0; i < MeridianCount; ++i) {
        SendStatisticsText(frame, StatisticsText(frame, frame->LeftValues[i]));
        SendStatisticsText(frame, StatisticsText(frame, frame->RightValues[i]));
    }
}

std::array<std::pair<std::int32_t, std::int32_t>, 14> AnatomyOrganValues(const TAnalForm* frame) {
    return {{
        {OrganLeftLung, frame->LeftValues[LU]},
        {OrganRightLung, frame->RightValues[LU]},
        {OrganBrain, Pair(frame, PC)},
        {OrganHeart, Pair(frame, HT)},
        {OrganSmallIntestine, Pair(frame, SI)},
        {OrganSpine, Pair(frame, TH)},
        {OrganLargeIntestine, Pair(frame, LI)},
        {OrganPancreas, Pair(frame, SP)},
        {OrganLiver, Pair(frame, LV)},
        {OrganRightKidney, frame->LeftValues[KI]},
        {OrganLeftKidney, frame->RightValues[KI]},
        {OrganBladder, Pair(frame, BL)},
        {OrganGallbladder, Pair(frame, GB)},
        {OrganStomach, Pair(frame, ST)},
    }};
}

void ColourAnatomyOrgans(TAnalForm* frame) {
    std::int64_t sum = 0;
    for (int i = 0; i < MeridianCount; ++i)
        sum += std::int64_t(frame->LeftValues[i]) + frame->RightValues[i];
    frame->StatMean = static_cast<float>(sum / 24);
    frame->StatCorridor = 0;
    for (const auto& [organ, value] : AnatomyOrganValues(frame))
        SendOrganColor(frame, organ, OrganStateClass(frame, value));
    SendStatisticsLines(frame);
    for (int i = 0; i < MeridianCount; ++i) {
        SendStatisticsColor(frame, OrganStateClass(frame, frame->LeftValues[i]));
        SendStatisticsColor(frame, OrganStateClass(frame, frame->RightValues[i]));
    }
}

bool ShowAnatomyViewer(TAnalForm* frame, const QString& sex) {
    CloseAnatomyViewer(frame);
    auto library = std::make_unique<AnatomyViewerLibrary>();
    const QString path = AnatomyLibraryPath();
    if (!library->Load(path)) {
        Dialogs::MessageBox(LocalizedText(QStringLiteral("NotFoundFile")) + QLatin1Char(' ') +
                                QFileInfo(path).fileName(),
                            QString(), QMessageBox::Ok);
        return false;
    }
    frame->AnatomyLibrary = std::move(library);
    frame->ViewerWindow = 0;
    // The viewer shows the texts of the language the user chose.
    if (auto language = Entry<AnatomySetLanguageFileFn>(frame, "SetLanguageFile"))
        language(LanguageFilePath(CurrentLanguage()).toUtf8().constData());
    if (auto show = Entry<AnatomyShowMainFormFn>(frame, "ShowMainForm"))
        frame->ViewerWindow = show(AnatomyBodyModel(sex));
    ColourAnatomyOrgans(frame);
    return true;
}

void PlaceAnatomyWindow(TAnalForm* frame, int x, int y) {
    if (!frame->AnatomyLibrary)
        return;
    QWidget* window = FindAnatomyWindow();
    if (!window)
        return;
    window->move(x, y);
    const Qt::WindowFlags flags = window->windowFlags() | Qt::WindowStaysOnTopHint;
    if (flags != window->windowFlags()) {
        if (QWindow* shown = window->windowHandle()) {
            // The window system keeps it on top as it is: setting the flag
            // on the widget would make its window afresh, unmapped and
            // drawn again.
            window->overrideWindowFlags(flags);
            shown->setFlags(flags);
        } else {
            window->setWindowFlags(flags);
        }
    }
    window->raise();
    window->activateWindow();
}

void FollowAnatomyLanguage(TAnalForm* frame) {
    if (!frame || !frame->AnatomyLibrary)
        return;
    if (auto language = Entry<AnatomySetLanguageFileFn>(frame, "SetLanguageFile"))
        language(LanguageFilePath(CurrentLanguage()).toUtf8().constData());
}

void CloseAnatomyViewer(TAnalForm* frame) {
    if (!frame || !frame->AnatomyLibrary)
        return;
    // The library's destructor destroys the viewer windows, then unloads it.
    frame->AnatomyLibrary.reset();
    frame->ViewerWindow = 0;
}
