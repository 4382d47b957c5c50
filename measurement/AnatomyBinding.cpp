#include "AnatomyBinding.h"

// The anatomy viewer binding is not built yet: no viewer is ever open.
void CloseAnatomyViewer(TAnalForm*) {}
