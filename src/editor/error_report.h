// One guard for every event handler and every frame: an exception that escapes
// is shown in the standard error box and the message loop goes on.
#pragma once

#include <exception>
#include <string>

class UserPrompts;

// Shows text in the error box of prompts (editor/user_prompts.h).
void ReportError(UserPrompts& prompts, const std::string& text);

template <class F>
void Guarded(UserPrompts& prompts, F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    ReportError(prompts, e.what());
  } catch (...) {
    ReportError(prompts, "Неизвестная ошибка");
  }
}
