// The shapes of the body, its organs and its spine, in the body's own frame:
// x to the body's left, y to its back, z up; the man stands with the bottom
// of his pelvis near z = 0 and the top of his head at z = 1.
#pragma once

#include "Geometry.h"

Mesh ManTorso();
Mesh WomanTorso(); // before the woman's scene places it (see WomanPlacement)
Mesh ManArms();
Mesh WomanArms();
Mesh Heart();
Mesh Lung(bool left);
Mesh Kidney(bool left);
Mesh Brain();
Mesh Liver();
Mesh Gallbladder();
Mesh Pancreas();
Mesh Stomach();
Mesh SmallIntestine();
Mesh LargeIntestine();
Mesh Bladder();
// Vertebra 1 (the top) to 25 (the sacrum).
Mesh Vertebra(int number);
Mesh Hand(bool left);
Mesh Leg(bool left);
