// The fixed drawing state of a new context and the view's perspective projection.
#pragma once

// Clear colour black, smooth shading, clear depth 1, depth test with GL_LEQUAL.
// Blending, texturing, alpha test and depth writes are switched by the drawers.
void InitialGlState();

// Stores the panel size in ViewWidth/ViewHeight, sets the viewport and a 45° vertical
// perspective with the camera's near and far planes, and leaves the modelview stack
// selected (each pass loads its own modelview).
void SetProjection(int panelWidth, int panelHeight);
