// Puts back the look a test application starts with, after a test that drew
// its windows with the program's skin, so the tests after it see the plain
// style, palette and text size.
#pragma once

void RestorePlainLook();
