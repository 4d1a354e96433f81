// The dimmed sky square behind the level that follows the camera.
#pragma once

// Loads ProgramDir + "qirel_resurs/sky/g.jpg" into SkyTexture.
void InitSky();

// First draw of the visible pass: moves SkyPosition by the follow rule, then draws
// the 2 × 2 camera-facing square in grey 0.4. Leaves 2-D texturing enabled.
void DrawSky();
