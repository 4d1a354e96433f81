// View menu: "Go to Y…".
#include "editor/camera_moves.h"
#include "editor/error_report.h"
#include "editor/main_window.h"
#include "editor/user_prompts.h"

namespace {
constexpr const char* kGoToQuestion = "Перейти к Y (0 — начало уровня):";
}  // namespace

void TForm1::GoToY1Click() {
  Guarded([this] {
    const std::optional<std::string> text = Prompts().AskText(kGoToQuestion);
    if (!text) return;
    const auto y = CameraYFromText(*text, level_);
    if (const auto* notANumber = std::get_if<NotANumber>(&y)) {
      Prompts().ShowMessage(notANumber->message);
      return;
    }
    emit cameraFocus(std::get<float>(y));
  });
}
