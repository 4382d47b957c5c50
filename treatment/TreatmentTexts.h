// The treatment panel's captions in the current language.
#pragma once

class TShell;

// Gives the page labels and the comment dialog their captions, and marks the
// panel's language-dependent lists for rebuilding at the next entry.
void ApplyTreatmentLanguage(TShell* Form);
