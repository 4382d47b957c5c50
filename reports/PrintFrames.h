// A stencil's header and footer, as stored and as the report prints them.
#pragma once

#include "ReportScript.h"

#include <QFont>
#include <QString>

class QTextDocument;
class QTextEdit;

// The editor's text as stored, its pictures written in as data addresses;
// empty when the editor holds no text.
QString StencilRichText(QTextEdit* editor);
// The pictures a stored text carries as data addresses, given to its document.
void RestoreStencilPictures(QTextDocument* doc);
// The header or footer of an editor as the report prints it.
ReportFrame ReportFrameOf(QTextEdit* editor, bool header, const QFont& programFont);
