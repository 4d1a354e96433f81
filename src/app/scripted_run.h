// What the benchmark and soak modes share: they drive the shown editor window
// themselves, frame by frame, instead of its idle loop.
#pragma once

#include <chrono>
#include <string>

class QApplication;
class EditorApp;

double MillisecondsSince(std::chrono::steady_clock::time_point start);

// Loads mapFile (when not empty) into the window's level, waits until the window is
// exposed (at most five seconds), marks the application active and runs the first
// frame. False, with the reason on standard error, when start-up had failed or
// the map did not load; `purpose` completes "start-up failed; nothing to ...".
bool StartScriptedRun(QApplication& qapp, EditorApp& editor, const std::string& mapFile,
                      const char* purpose);
