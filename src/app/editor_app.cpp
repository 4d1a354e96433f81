/*
 * Ties the window, the shared state, the frame loop and the camera helpers together by Qt signals,
 * and runs start-up. Handlers write what an event tells them into state or pass it on to the form,
 * cameraKeys or viewPan, and several then tell the loop that something changed. The window's
 * signals are connected in the constructor, so they already work while FormCreate runs; the view's
 * are connected at the end of Start, since the view surface comes into being during start-up. The
 * handlers capture this, so the object has to stay where it was made.
 */
#include "app/editor_app.h"

#include <QApplication>
#include <cstdio>
#include <exception>

#include "app/startup.h"
#include "editor/camera_moves.h"
#include "editor/editor_settings.h"
#include "editor/error_report.h"
#include "render/gl_view.h"

// Members are built in the order the class declares them, so dialogs exists before form may be
// handed it, and form and state exist before loop, cameraKeys and viewPan are.
EditorApp::EditorApp(FramePacing pacing, UserPrompts* prompts)
    : form(prompts != nullptr ? *prompts : dialogs),
      loop(form, state, pacing),
      cameraKeys(form, state),
      viewPan(form, state) {
  state.Animate = StoredAnimate();
  ConnectWindowEvents();
}

void EditorApp::ConnectWindowEvents() {
  QObject::connect(&form, &TForm1::formActivated, [this] {
    state.AppActive = 1;
    loop.Update();
  });
  QObject::connect(&form, &TForm1::formMinimized, [this] {
    state.AppActive = 0;
    loop.Update();
  });
  QObject::connect(&form, &TForm1::formRestored, [this] {
    state.AppActive = 1;
    loop.Update();
  });
  QObject::connect(&form, &TForm1::formResized,
                   [this] { Guarded(form.Prompts(), [this] { FormResize(form, state); }); });
  QObject::connect(&form, &TForm1::formDestroying, [this] {
    Guarded(form.Prompts(), [this] { FormDestroy(state); });
    loop.Update();
  });
  QObject::connect(&form, &TForm1::cameraFocus, [this](float cameraY) {
    state.Camera.CameraY = cameraY;
    loop.RequestFrame();
  });
  // Unlike cameraFocus, which moves the Y alone, this replaces the whole camera with one computed
  // for the current view.
  QObject::connect(&form, &TForm1::objectFocus, [this](float x, float y) {
    state.Camera = CameraFocusedOn(state.View(), {x, y});
    loop.RequestFrame();
  });
  QObject::connect(&form, &TForm1::scrollDirectionChanged, [this](int32_t direction) {
    state.ScrollDirection = direction;
    loop.RequestFrame();
  });
  QObject::connect(&form, &TForm1::animateToggled, [this](bool on) {
    state.Animate = on;
    loop.RequestFrame();
  });
  QObject::connect(&form, &TForm1::zoomAsked,
                   [this](double steps) { cameraKeys.ZoomAboutCentre(steps); });
  QObject::connect(&form, &TForm1::actualSizeAsked, [this] { cameraKeys.ZoomToActualSize(); });
  QObject::connect(&form, &TForm1::fitLevelAsked, [this] { cameraKeys.FitLevel(); });
}

void EditorApp::ConnectView() {
  if (state.ViewSurface == nullptr) return;  // start-up failed before the view existed
  QObject::connect(state.ViewSurface, &GlView::mouseMoved, [this](int x, int y) {
    state.MouseX = x;
    state.MouseY = y;
    form.Session().CursorInView = true;
  });
  // Outside the view the preview would stand still at its edge, looking placed.
  QObject::connect(state.ViewSurface, &GlView::pointerOver,
                   [this](bool inside) { form.Session().CursorInView = inside; });
  // Each button event reads the view at its own pixel first, so it acts on what is
  // under the pointer then, whatever the last frame saw.
  QObject::connect(state.ViewSurface, &GlView::pressed, &form,
                   [this](int x, int y, bool shift, bool alt) {
                     // The view takes no focus itself: a click on it leaves the keys to
                     // the window.
                     if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
                     Guarded(form.Prompts(), [&] { PickAtClick(form, state, x, y); });
                     form.PressOnView(shift, alt);
                   });
  // Qt calls a signal's slots in the order they were connected, so whatever viewPan attaches to
  // the view's pressed signal runs after the handler above, and to released before the one below.
  viewPan.Connect(*state.ViewSurface);
  QObject::connect(state.ViewSurface, &GlView::released, &form,
                   [this](int x, int y, bool dragged, bool inside) {
                     Guarded(form.Prompts(), [&] { PickAtClick(form, state, x, y); });
                     form.ReleaseOnView(dragged, inside);
                   });
  QObject::connect(
      state.ViewSurface, &GlView::contextMenuAsked, &form, [this](int x, int y, QPoint global) {
        // The pick is done before the menu opens; x and y are the pixel in the view, global the
        // point the menu is shown at.
        Guarded(form.Prompts(), [&] { PickAtPixel(form, state, x, y, form.MenuPickTarget()); });
        form.ShowViewMenu(global);
      });
  QObject::connect(state.ViewSurface, &GlView::wheelTurned, &form,
                   [this](double notches, bool shift) { cameraKeys.WheelTurned(notches, shift); });
  QObject::connect(state.ViewSurface, &GlView::zoomWheelTurned, &form,
                   [this](double notches, int x, int y) { cameraKeys.ZoomAt(notches, x, y); });
}

void EditorApp::Start() {
  Guarded(form.Prompts(), [this] {
    try {
      FormCreate(form, state);
    } catch (const std::exception& e) {
      // Also on the terminal: the error box alone is lost when nobody watches the screen.
      std::fprintf(stderr, "tarvelon-editor: %s\n", e.what());
      // Rethrown so that Guarded still gets the exception and shows it; ConnectView is reached
      // afterwards and returns early if there is no view.
      throw;
    }
  });
  ConnectView();
}
