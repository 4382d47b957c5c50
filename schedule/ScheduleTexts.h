// The captions and messages of the schedule in the current language.
#pragma once

#include <QString>

class TForm1;

// The text of `key` in the current language, else the built-in English one.
QString ScheduleText(const char* key, const char* builtIn);

// Gives the planning panel, the note dialog, the delete question, the alarm
// box and the countdown window their captions, and fills TextTimeOut.
void ApplyScheduleLanguage(TForm1* Form);
