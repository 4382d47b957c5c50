// The captions and messages of the schedule in the current language.
#pragma once

#include <QString>

class TShell;

// The text of `key` in the current language, else the built-in English one.
QString ScheduleText(const char* key, const char* builtIn);

// Gives the countdown window's rows their units and sets the reminder box's
// title; the key table gives the schedule's other captions.
void ApplyScheduleLanguage(TShell* Form);
