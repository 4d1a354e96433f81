// The last step of every frame: camera scrolling and the poll of the input
// devices (the keyboard's only use is Escape, which closes the editor).
#pragma once

#include <functional>

#include "app/app_state.h"
#include "platform/x11_input.h"

constexpr float kScrollSpeed = 1.0f;  // world units per second while a scroll button is held

// Scrolls the camera by FrameDelta in ScrollDirection (going back stops at 0),
// reads app.Input's mouse (state unused) and keyboard when present, and calls
// closeMainWindow when app.Escape says the press closes the editor;
// mainWindowHasKeys: no box or menu of the editor's own is open; keysInWindow,
// asked only while Escape is down (it asks the display): the keys go to the
// editor's window, not another program's (none: they do). True while Escape is
// held: the frames go on polling it until it is let go.
bool ProcessInput(AppState& app, bool mainWindowHasKeys,
                  const std::function<void()>& closeMainWindow,
                  const std::function<bool()>& keysInWindow = {});

// The input part of start-up: app.Input's keyboard and mouse and the first tick,
// one line each in app.LogFile and a closing line for all three ("иницилизация  False" only when
// something threw).
void StartInputDevices(AppState& app);

// Whether input's keyboard shows Escape held now (false without a keyboard): what
// a resting frame loop polls to wake up for a press made while another window has
// the focus.
bool EscapeHeldNow(InputDevices& input);
