// The client card and the client register.
#pragma once

// Shows the current CLIENTS row on the client card.
void FillClientCard();
