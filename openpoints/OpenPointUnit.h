// The open points by time.
#pragma once

// Fixes the reference day of the open-points clock; once, at the window's creation.
void InitOpenPointClock();
// Puts the method names into the method group and draws the dial; once, at start-up.
void InitOpenPointMethods();
// Scales the body pictures and shows the chosen point.
void ScaleBodyPictures();
