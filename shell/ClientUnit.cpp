#include "ClientUnit.h"

// The client card is not built yet; until it is, there is nothing to fill.
void FillClientCard() {}
