/*
 * Gathers the drawing inputs into a fresh FrameView, so later changes to AppState do not reach it.
 */
#include "app/app_state.h"

FrameView AppState::View() const {
  FrameView view;
  view.Camera = Camera;
  view.ViewWidth = ViewWidth;
  view.ViewHeight = ViewHeight;
  view.PixelRatio = PixelRatio;
  view.MouseX = MouseX;
  view.MouseY = MouseY;
  view.Font = MainFont;
  view.SkyPosition = SkyPosition;
  view.LevelRevision = LevelRevision;
  return view;
}
