/*
 * Adds and deletes guns through the row-indexed list, giving version-1 guns the standard look once
 * stored.
 */
#include "level/guns.h"

void ApplyStandardGunLook(TGun& gun) {
  gun.Width = kStandardGunWidth;
  gun.Height = kStandardGunHeight;
  gun.Angle = 0;
}

void AddGun(TGun_System& system, const TGun& gun) {
  // Add's result indexes Items directly.
  TGun& stored = system.Items[system.Add(gun)];
  if (stored.Version == kStandardGunVersion) ApplyStandardGunLook(stored);
}

void DeleteGun(TGun_System& system, int32_t number) { system.Delete(number); }
