// Keeps the test display's server up while the toolkit connects to it.
#pragma once

// Xvfb resets itself whenever its last client leaves, and a test program that starts
// right then cannot connect. Opens a connection of its own (retried for a moment)
// and keeps it until the process ends. Kept apart from Qt code: Xlib's macros clash
// with Qt's headers.
void HoldDisplay();
