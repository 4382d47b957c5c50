// The treatment panel's captions in the current language.
#pragma once

class TShell;
class TTreatmentComment;

// Gives the page labels and the comment dialog their captions, and marks the
// panel's language-dependent lists for rebuilding at the next entry.
void ApplyTreatmentLanguage(TShell* Form);
// The comment dialog's buttons, also for a dialog made after the language was applied.
void ApplyTreatmentCommentLanguage(TTreatmentComment* Comment);
