// The editor's shared state: the values the start-up, the frame, the passes and
// the handlers all read. Each lives for the whole run and is touched only on the
// window's thread. One line per value says why it is shared.
#pragma once

#include <cstdint>
#include <string>

#include "level/generators.h"
#include "level/guns.h"
#include "level/sprites.h"
#include "level/vector_math.h"

struct TCamera {
  float CameraX = 0;  // never changes
  float CameraY = 0;  // position along the level
  float NearPlane = 0;
  float FarPlane = 0;
};

// Editing modes (EditorMode).
enum : int32_t {
  kModeNone = 0,
  kModeSpritePlace = 1,
  kModeSpriteSelect = 2,
  kModeGeneratorPlace = 3,
  kModeGeneratorSelect = 4,
  kModeGunPlace = 5,
  kModeGunSelect = 6,
};

// Scrolling (ScrollDirection).
enum : int32_t { kScrollNone = 0, kScrollForward = 1, kScrollBack = 2 };

constexpr float kCameraStartY = 0.75f;
constexpr float kCameraHeight = 1.8f;  // eye above the level plane

// --- Application frame ---
extern std::string ProgramDir;              // prefix of every data path; ends in '/'
extern bool EngineReady;                    // start-up finished; frames may run
extern int32_t AppActive;                   // window active (not minimized); frames may run
extern uint32_t PreviousTick, CurrentTick;  // ms ticks of the previous/current frame
extern float FrameDelta;                    // seconds since the previous frame
extern TCamera Camera;                      // the one camera
extern int32_t ScrollDirection;             // set by the scroll buttons, read by input and sky

// --- View and picking ---
extern int32_t ViewWidth, ViewHeight;  // Panel3 size in pixels at the last projection
extern int32_t MouseX, MouseY;         // last cursor position over Panel3 (client px)
extern TPoint3f CursorWorld;           // world point under the cursor, every frame
extern int32_t PickedNumber;           // object number under the cursor, every frame
extern int32_t MainFont;               // font index made at start-up
extern TPoint3f SkyPosition;           // centre of the sky square
extern uint32_t SkyTexture;

// --- Level content ---
extern T_XObject_System SpriteSystem;
extern T_Generator_System GeneratorSystem;
extern TGun_System GunSystem;

// --- Editing state ---
extern int32_t EditorMode;    // one of the kMode values
extern bool Grabbing;         // an object picked up in a selection mode follows the cursor
extern bool ControlEventsOn;  // false while the editor writes into the property controls
extern int32_t SelectedSprite, SelectedGenerator, SelectedGun;  // 1-based, 0 none
extern TXObject SpriteTemplate;  // the object being placed or carried, per kind
extern TGenerator GeneratorTemplate;
extern TGun GunTemplate;

// CameraY - 1 truncated toward zero: the base row the systems draw from.
int32_t CameraRow();
