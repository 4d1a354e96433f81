// The object being placed or carried, drawn blended under the cursor. Each preview
// first moves its template to CursorWorld, which is where a click will put it.
#pragma once

void DrawSpritePreview();     // SpriteTemplate, turned by its angle
void DrawGeneratorPreview();  // the generator icon at GeneratorTemplate
void DrawGunPreview();        // GunTemplate's own texture and size, unturned
