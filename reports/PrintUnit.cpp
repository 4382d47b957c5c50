#include "PrintUnit.h"

TPrintForm* PrintForm = nullptr;

TPrintForm::TPrintForm(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("PrintForm")); }

// The print page is not built yet; until it is, a template has nowhere to show.
void LoadStencil(TPrintForm*) {}
