// View menu: "Go to Y…", the grid, Animate, what each kind shows.
#include <optional>
#include <string>

#include "editor/camera_moves.h"
#include "editor/editor_settings.h"
#include "editor/error_report.h"
#include "editor/kinds/kinds.h"
#include "editor/main_window.h"
#include "editor/user_prompts.h"
#include "platform/number_text.h"

namespace {
constexpr const char* kGoToQuestion = "Перейти к Y (0 — начало уровня):";
}  // namespace

void TForm1::GoToY1Click() {
  Guarded([this] {
    const std::optional<std::string> text = Prompts().AskText(kGoToQuestion);
    // An empty optional ends the command with nothing changed; text that is merely empty still
    // goes on to CameraYFromText.
    if (!text) return;
    const auto y = CameraYFromText(*text, level_);
    // The variant holds either the camera's Y as a float or a NotANumber with its own message, so
    // std::get below can't throw.
    if (const auto* notANumber = std::get_if<NotANumber>(&y)) {
      Prompts().ShowMessage(notANumber->message);
      return;
    }
    emit cameraFocus(std::get<float>(y));
  });
}

void TForm1::SnapToGrid1Click(bool on) {
  Guarded([this, on] {
    session_.Grid.On = on;
    StoreGrid(session_.Grid);
  });
}

void TForm1::GridStep1Click() {
  Guarded([this] {
    const std::optional<std::string> text = Prompts().AskText(
        "Шаг сетки в единицах уровня (сейчас " + FormatReadout(session_.Grid.Step) + "):");
    if (!text) return;
    const std::optional<double> step = ReadDecimal(*text);
    // The order matters: *step may be read only once a number was parsed. Unreadable text and a
    // refused number get the same message.
    if (!step || !UsableGridStep(*step)) {
      Prompts().ShowMessage("\"" + *text +
                            "\" — не шаг сетки. Введите число не меньше 0,001, например 0,05.");
      return;
    }
    // Reached only with an accepted step, so a refused one leaves the session's grid and the
    // stored one as they were.
    session_.Grid.Step = *step;
    StoreGrid(session_.Grid);
  });
}

void TForm1::Animate1Click(bool on) {
  Guarded([this, on] {
    StoreAnimate(on);
    emit animateToggled(on);
  });
}

// A kind hidden or locked keeps nothing chosen: the keys would act on objects the
// view no longer lets the designer reach.
void TForm1::TakeKindVisibility(const KindVisibility& kinds) {
  Guarded([&] {
    // Comes before the kinds change and choices are cleared, so no action under way outlives the
    // selection it began with.
    CancelAction();
    session_.Kinds = kinds;
    ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
      if (!kinds.Pickable(KindOf<Record>::kKind)) selection_.ClearChoice(KindOf<Record>::kKind);
    });
    ShowSelection();
  });
}
