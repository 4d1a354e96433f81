// One guard for every event handler and every frame: an exception that escapes
// is shown in the standard error box and the message loop goes on.
#pragma once

#include <exception>
#include <string>

// Shows text in the error box of the installed prompts (editor/user_prompts.h).
void ReportError(const std::string& text);

template <class F>
void Guarded(F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    ReportError(e.what());
  } catch (...) {
    ReportError("Неизвестная ошибка");
  }
}
