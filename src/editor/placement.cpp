// What the tools take from the tabs (the next object, a dropped gun's version),
// the sprite list, and the per-tab stepping, focus and delete buttons. Each
// action is written once over the three kinds (editor/kinds/kinds.h).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QStatusBar>
#include <algorithm>
#include <stdexcept>

#include "editor/edit_actions.h"
#include "editor/error_report.h"
#include "editor/level_commands.h"
#include "editor/main_window.h"
#include "editor/number_field.h"
#include "editor/readout_text.h"
#include "editor/user_prompts.h"
#include "mapfile/map_names.h"

namespace {

constexpr const char* kCannotDelete = "Не могу удалить, такой объект не существует!!!";

}  // namespace

// A dropped gun keeps its version unless the designer typed another into the
// tab, which must then be valid.
SelectTool::DroppedGunVersion TForm1::GunVersionAtDrop(const TGun& grabbed) {
  if (Edit6->text() == IntText(grabbed.Version)) return {};
  const auto version = ReadNumberField(Edit6, 0);
  if (!version) RefuseClick(Edit6, Label11);
  return {!version, version};
}

void TForm1::RefuseClick(const QLineEdit* field, const QLabel* caption) {
  StatusBar1->showMessage(QString::fromUtf8("Объект не поставлен: «%1» — %2")
                              .arg(caption->text(), NumberFieldProblem(field)),
                          kStatusNoteMs);
}

// The object is placed with exactly what the tab shows; while a number the tab
// shows is not valid, nothing is placed.
std::optional<PlaceTool::Placed> TForm1::NextObject(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Sprite:
      return session_.SpriteTemplate;
    case ObjectKind::Generator: {
      const auto frequency = ReadNumberField(Edit2, 0);
      const auto quantity = ReadNumberField(Edit3, 0);
      if (!frequency || !quantity) {
        RefuseClick(!frequency ? Edit2 : Edit3, !frequency ? Label13 : Label14);
        return std::nullopt;
      }
      TGenerator generator = session_.GeneratorTemplate;
      generator.RandomX = CheckBox1->isChecked();
      // A list showing nothing (a generator's unknown number shown before) gives
      // the first entry, as it does once the lists are filled.
      generator.Kind = std::max(ChosenValue(ComboBox1), 0);
      generator.Variant = std::max(ChosenValue(ComboBox2), 0);
      generator.Frequency = *frequency;
      generator.Quantity = *quantity;
      return generator;
    }
    case ObjectKind::Gun:
      break;
  }
  const auto version = ReadNumberField(Edit6, 0);
  if (!version) {
    RefuseClick(Edit6, Label11);
    return std::nullopt;
  }
  session_.GunTemplate.Version = *version;
  return session_.GunTemplate;
}

void TForm1::ListBox1Click() {
  Guarded([this] {
    const int i = ListBox1->currentRow();
    if (i < 0) return;
    if (i >= level_.SpriteSystem.CatalogueCount ||
        size_t(i) >= level_.SpriteSystem.CatalogueSizes.size())
      throw std::out_of_range("Список спрайтов не совпадает с каталогом: нет записи " +
                              std::to_string(i + 1));
    // The game reads names as CP1251; a name it cannot hold would reach it as garbage.
    const std::string& name = level_.SpriteSystem.CatalogueNames[i];
    if (!CanStoreInMap(name)) {
      Prompts().ShowError("Имя файла \"" + name +
                          "\" нельзя записать в карту (кодировка CP1251): переименуйте файл.");
      return;
    }
    EnterMode(kModeSpritePlace);
    session_.SpriteTemplate.X = session_.SpriteTemplate.Y = session_.SpriteTemplate.Z = 0;
    session_.SpriteTemplate.CatalogueIndex = i;
    session_.SpriteTemplate.FileName = MapNameOf(name);
    session_.SpriteTemplate.Width = float(TrackBar1->value()) / kSizeBarScale;
    const TPoint2f pixels = level_.SpriteSystem.CatalogueSizes[i];
    session_.SpriteTemplate.Aspect = pixels.y / pixels.x;
    session_.SpriteTemplate.Height = session_.SpriteTemplate.Aspect * session_.SpriteTemplate.Width;
    session_.SpriteTemplate.Angle = float(TrackBar2->value());
    session_.SpriteTemplate.Spin = float(TrackBar3->value());
    WriteSpriteSize(session_.SpriteTemplate.Width, session_.SpriteTemplate.Height);
  });
}

// Stepping away from a carried object puts it back first; stepping wraps round at
// both ends, chooses the object stepped to alone, as its number typed would, and
// refreshes the readouts whenever the kind has objects.
void TForm1::StepSelection(ObjectKind kind, int32_t step) {
  Guarded([&] {
    if (select_.Carrying(kind)) CancelAction();
    ForKind(kind, [&]<class Record>(std::type_identity<Record>) {
      const int32_t count = KindOf<Record>::System(level_).Count;
      if (count == 0) return;
      int32_t& current = selection_.Current(kind);
      if (step < 0) current = current > 1 && current <= count ? current - 1 : count;
      if (step > 0) current = current >= 1 && current < count ? current + 1 : 1;
      selection_.Choose(kind, {current});
      ShowSelection();
    });
  });
}

void TForm1::FocusSelection(ObjectKind kind) {
  Guarded([&] {
    ForKind(kind, [&]<class Record>(std::type_identity<Record>) {
      if (const Record* item = FindObject(KindOf<Record>::System(level_), selection_.Current(kind)))
        emit objectFocus(item->X, item->Y);
    });
  });
}

// While carrying, the targets are the carried ones, put back first so that one
// undo brings them back where they were picked up.
void TForm1::DeleteCurrent(ObjectKind kind) {
  Guarded([&] {
    CancelAction();
    const std::vector<int32_t> targets = selection_.TargetsOf(kind, CountOf(level_, kind));
    if (targets.empty()) {
      Prompts().ShowMessage(kCannotDelete);
      return;
    }
    DeleteObjects(document_, kind, targets);
    ShowToolResult();
  });
}

void TForm1::XiButton16Click() { StepSelection(ObjectKind::Sprite, -1); }
void TForm1::XiButton17Click() { StepSelection(ObjectKind::Sprite, +1); }
void TForm1::XiButton18Click() { FocusSelection(ObjectKind::Sprite); }
void TForm1::XiButton19Click() { DeleteCurrent(ObjectKind::Sprite); }
void TForm1::XiButton4Click() { StepSelection(ObjectKind::Generator, -1); }
void TForm1::XiButton5Click() { StepSelection(ObjectKind::Generator, +1); }
void TForm1::XiButton6Click() { FocusSelection(ObjectKind::Generator); }
void TForm1::XiButton8Click() { DeleteCurrent(ObjectKind::Generator); }
void TForm1::XiButton11Click() { StepSelection(ObjectKind::Gun, -1); }
void TForm1::XiButton10Click() { StepSelection(ObjectKind::Gun, +1); }
void TForm1::XiButton12Click() { FocusSelection(ObjectKind::Gun); }
void TForm1::XiButton15Click() { DeleteCurrent(ObjectKind::Gun); }
