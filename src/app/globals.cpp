#include "app/globals.h"

#include <climits>

std::string ProgramDir;
bool EngineReady = false;
int32_t AppActive = 0;
uint32_t PreviousTick = 0, CurrentTick = 0;
float FrameDelta = 0;
TCamera Camera;
int32_t ScrollDirection = kScrollNone;

int32_t ViewWidth = 0, ViewHeight = 0;
int32_t MouseX = 0, MouseY = 0;
TPoint3f CursorWorld;
int32_t PickedNumber = 0;
int32_t MainFont = 0;
TPoint3f SkyPosition;
uint32_t SkyTexture = 0;

T_XObject_System SpriteSystem;
T_Generator_System GeneratorSystem;
TGun_System GunSystem;

int32_t EditorMode = kModeNone;
bool Grabbing = false;
bool ControlEventsOn = true;
int32_t SelectedSprite = 0, SelectedGenerator = 0, SelectedGun = 0;
TXObject SpriteTemplate;
TGenerator GeneratorTemplate;
TGun GunTemplate;

int32_t CameraRow() {
  // A focus may put the camera anywhere a map file put an object; keep the
  // conversion defined (NaN gives no row at all).
  const float v = Camera.CameraY - 1.0f;
  if (!(v > -2147483520.0f)) return -1;
  if (v >= 2147483520.0f) return INT32_MAX;
  return static_cast<int32_t>(v);
}
