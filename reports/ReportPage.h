// The report page's template, the text shipped as Z6/Print.html.
#pragma once

#include <QString>

QString ReportPageTemplate();
