// The binding of the 3D anatomy viewer: opens the viewer library for the
// analysed test, colours its organs and fills its statistics, places its
// window, and closes it again. The frame (TAnalForm) keeps the test's values,
// the loaded library and the viewer's window id.
#pragma once

#include "SharedLibrary.h"

#include <QString>
#include <array>
#include <cstdint>
#include <utility>

class QWidget;
class TAnalForm;

// The viewer library as a frame holds it. Unloading it while one of its
// windows lives would pull the code from under that window, so its windows
// go first.
class AnatomyViewerLibrary {
public:
    AnatomyViewerLibrary() = default;
    ~AnatomyViewerLibrary();
    AnatomyViewerLibrary(const AnatomyViewerLibrary&) = delete;
    AnatomyViewerLibrary& operator=(const AnatomyViewerLibrary&) = delete;

    bool Load(const QString& path) { return library_.Load(path); }
    void* Symbol(const char* name) { return library_.Symbol(name); }

private:
    SharedLibrary library_;
};

// The viewer library in the program folder.
QString AnatomyLibraryPath();
// Whether the viewer library is installed (the 3D check box is shown only then).
bool AnatomyLibraryAvailable();
// The viewer's window among the top-level windows (class TDisplayForm,
// caption "3D"), hidden ones included; null when there is none.
QWidget* FindAnatomyWindow();
// The body for a client's SEX: the woman's for a female client
// (StoredClientSex), else the man's.
std::int32_t AnatomyBodyModel(const QString& sex);

// The state (0 to 6) of one value against the frame's mean, with a corridor
// of 11 % of the mean.
int OrganStateClass(const TAnalForm* frame, std::int32_t value);
// The statistics text of one value: its distance from the mean in percent.
QString StatisticsText(const TAnalForm* frame, std::int32_t value);

// The 14 organs in the order they are coloured, each with the value that
// decides its state: a side of its meridian, or of the pair the one farther
// from the mean (the right one on equal distances).
std::array<std::pair<std::int32_t, std::int32_t>, 14> AnatomyOrganValues(const TAnalForm* frame);

void SendOrganColor(TAnalForm* frame, std::int32_t organ, std::int32_t state);
void SendStatisticsText(TAnalForm* frame, const QString& text);
void SendStatisticsColor(TAnalForm* frame, std::int32_t state);
void SendStatisticsLines(TAnalForm* frame);
// Computes the mean and sends the 14 organ states, the 24 texts and the 24 colours.
void ColourAnatomyOrgans(TAnalForm* frame);

// Opens the viewer for the values the frame holds: closes the frame's earlier
// viewer, loads the library, gives it the chosen language's file, shows the
// body for `sex` and colours it. A
// missing library gives a message and false; the program goes on.
bool ShowAnatomyViewer(TAnalForm* frame, const QString& sex);
// Moves the viewer's window to (x, y) without resizing it and keeps it on top.
void PlaceAnatomyWindow(TAnalForm* frame, int x, int y);
// Destroys the viewer's window and unloads the library when the frame holds one.
void CloseAnatomyViewer(TAnalForm* frame);
// An open viewer's window takes the language chosen since it opened.
void FollowAnatomyLanguage(TAnalForm* frame);
