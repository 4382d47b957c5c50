// The binding of the 3D anatomy viewer.
#pragma once

class TAnalForm;

// Destroys the viewer window that `frame` keeps and unloads the library.
void CloseAnatomyViewer(TAnalForm* frame);
