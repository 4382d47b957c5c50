// The report page's template, the text shipped as Z6/Print.html.
#pragma once

#include <QString>

QString ReportPageTemplate();

// The character-set line of the report page: the report is written in UTF-8,
// whatever code page the language file names.
inline constexpr const char* ReportCharsetLine =
    "<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">";

// The template with the character-set line as its third line.
QString ReportPage();
