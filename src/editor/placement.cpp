// Clicks on the level view (place, pick up, drop), the sprite list, and the
// per-tab stepping, focus and delete buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "editor/error_report.h"
#include "editor/main_window.h"
#include "editor/readout_text.h"
#include "editor/user_prompts.h"
#include "mapfile/map_names.h"

namespace {

constexpr const char* kCannotDelete = "Не могу удалить, такой объект не существует!!!";
constexpr float kSizeBarScale = 100.0f;  // track bar position = size x 100

// Truncates toward zero into the bar's range; what cannot be truncated (NaN)
// gives the bar's minimum.
void SetBarTruncated(QSlider* bar, double value) {
  const double truncated = std::trunc(value);
  int position = bar->minimum();
  if (truncated >= bar->maximum()) {
    position = bar->maximum();
  } else if (truncated > bar->minimum()) {
    position = int(truncated);
  }
  bar->setValue(position);
}

// Stepping returns whether the readouts are to be refreshed: whenever the
// system has objects, also when the selection stayed at its end.
template <class System>
bool StepPrevious(const System& system, int32_t& selection) {
  if (system.Count == 0) return false;
  if (selection > 1) --selection;
  return true;
}

template <class System>
bool StepNext(const System& system, int32_t& selection) {
  if (system.Count == 0) return false;
  if (selection + 1 <= system.Count) ++selection;
  return true;
}

// The Y the camera moves to, when the selection names an object.
template <class System>
std::optional<float> FocusOfSelected(const System& system, int32_t selection) {
  if (system.Count != 0 && NamesObject(system, selection)) return system.Items[selection - 1].Y;
  return std::nullopt;
}

template <class Record, class System>
void DeleteSelected(LevelDocument& document, const System& system, int32_t& selection) {
  if (!NamesObject(system, selection)) {
    Prompts().ShowMessage(kCannotDelete);
    return;
  }
  document.Delete<Record>(selection);
  selection = system.Count;
}

}  // namespace

void TForm1::Panel3Click() {
  Guarded([this] {
    switch (session_.EditorMode) {
      case kModeSpritePlace:
        document_.Place(session_.SpriteTemplate);
        session_.SelectedSprite = level_.SpriteSystem.Count;
        ShowSelection();
        break;
      case kModeSpriteSelect:
        ClickSpriteSelect();
        break;
      case kModeGeneratorPlace:
        ClickGeneratorPlace();
        break;
      case kModeGeneratorSelect:
        ClickGeneratorSelect();
        break;
      case kModeGunPlace:
        session_.GunTemplate.Version = EditInteger(Edit6);
        document_.Place(session_.GunTemplate);
        session_.SelectedGun = level_.GunSystem.Count;
        ShowSelection();
        break;
      case kModeGunSelect:
        ClickGunSelect();
        break;
      default:
        break;
    }
  });
}

// One click either drops the carried sprite or picks one up: right after a drop
// the pick pass of the last frame drew no objects, so nothing is under the cursor.
void TForm1::ClickSpriteSelect() {
  if (session_.Grabbing()) {
    EndCarry(session_);
    document_.Drop(session_.SpriteTemplate);
    session_.SelectedSprite = level_.SpriteSystem.Count;
    ShowSelection();
  }
  if (!session_.Grabbing() && NamesObject(level_.SpriteSystem, session_.Cursor.picked)) {
    session_.SelectedSprite = session_.Cursor.picked;
    const TXObject picked = document_.PickUp<TXObject>(session_.SelectedSprite);
    StartCarry(session_, picked);
    SetTrackBarsFrom(picked);
    session_.SpriteTemplate = picked;
    ShowSelection();
  }
}

void TForm1::SetTrackBarsFrom(const TXObject& sprite) {
  const ControlEventsPause pause(ControlEventsOn);
  SetBarTruncated(TrackBar1, double(sprite.Width) * kSizeBarScale);
  SetBarTruncated(TrackBar2, sprite.Angle);
  SetBarTruncated(TrackBar3, sprite.Spin);
}

// The new generator starts as a copy of the template and then takes the control
// values; a rejected number leaves it added with what was stored before.
void TForm1::ClickGeneratorPlace() {
  TGenerator generator = session_.GeneratorTemplate;
  generator.RandomX = CheckBox1->isChecked();
  generator.Kind = ComboBox1->currentIndex();
  generator.Variant = ComboBox2->currentIndex();
  ReadNumbersThenCommit(generator,
                        {{&TGenerator::Frequency, Edit2}, {&TGenerator::Quantity, Edit3}}, [&] {
                          document_.Place(generator);
                          session_.SelectedGenerator = level_.GeneratorSystem.Count;
                        });
  ShowSelection();
}

void TForm1::ClickGeneratorSelect() {
  if (session_.Grabbing()) {
    EndCarry(session_);
    document_.Drop(session_.GeneratorTemplate);
    session_.SelectedGenerator = level_.GeneratorSystem.Count;
    ShowSelection();
  }
  if (!session_.Grabbing() && NamesObject(level_.GeneratorSystem, session_.Cursor.picked)) {
    session_.SelectedGenerator = session_.Cursor.picked;
    session_.GeneratorTemplate = document_.PickUp<TGenerator>(session_.SelectedGenerator);
    StartCarry(session_, session_.GeneratorTemplate);
    ShowSelection();
  }
}

void TForm1::ClickGunSelect() {
  if (session_.Grabbing()) {
    // Converted before the carry ends, so a rejected version keeps the gun carried.
    const int32_t version = EditInteger(Edit6);
    EndCarry(session_);
    session_.GunTemplate.Version = version;
    document_.Drop(session_.GunTemplate);
    session_.SelectedGun = level_.GunSystem.Count;
    ShowSelection();
  }
  if (!session_.Grabbing() && NamesObject(level_.GunSystem, session_.Cursor.picked)) {
    session_.GunTemplate = document_.PickUp<TGun>(session_.Cursor.picked);
    StartCarry(session_, session_.GunTemplate);
    session_.SelectedGun = level_.GunSystem.Count;
    ShowSelection();
  }
}

void TForm1::ListBox1Click() {
  Guarded([this] {
    const int i = ListBox1->currentRow();
    if (i < 0) return;
    if (i >= level_.SpriteSystem.CatalogueCount ||
        size_t(i) >= level_.SpriteSystem.CatalogueTextures.size())
      throw std::out_of_range("Список спрайтов не совпадает с каталогом: нет записи " +
                              std::to_string(i + 1));
    // The game reads names as CP1251; a name it cannot hold would reach it as garbage.
    const std::string& name = level_.SpriteSystem.CatalogueNames[i];
    if (!CanStoreInMap(name)) {
      Prompts().ShowError("Имя файла \"" + name +
                          "\" нельзя записать в карту (кодировка CP1251): переименуйте файл.");
      return;
    }
    PutBackCarried();
    EnterMode(kModeSpritePlace);
    session_.SpriteTemplate.X = session_.SpriteTemplate.Y = session_.SpriteTemplate.Z = 0;
    session_.SpriteTemplate.Texture = level_.SpriteSystem.CatalogueTextures[i];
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

void TForm1::XiButton16Click() {
  Guarded([this] {
    if (StepPrevious(level_.SpriteSystem, session_.SelectedSprite)) ShowSelection();
  });
}

void TForm1::XiButton17Click() {
  Guarded([this] {
    if (StepNext(level_.SpriteSystem, session_.SelectedSprite)) ShowSelection();
  });
}

void TForm1::XiButton18Click() {
  Guarded([this] {
    if (const auto y = FocusOfSelected(level_.SpriteSystem, session_.SelectedSprite))
      emit cameraFocus(*y);
  });
}

void TForm1::XiButton19Click() {
  Guarded([this] {
    DeleteSelected<TXObject>(document_, level_.SpriteSystem, session_.SelectedSprite);
  });
}

void TForm1::XiButton4Click() {
  Guarded([this] {
    if (StepPrevious(level_.GeneratorSystem, session_.SelectedGenerator)) ShowSelection();
  });
}

void TForm1::XiButton5Click() {
  Guarded([this] {
    if (StepNext(level_.GeneratorSystem, session_.SelectedGenerator)) ShowSelection();
  });
}

void TForm1::XiButton6Click() {
  Guarded([this] {
    if (const auto y = FocusOfSelected(level_.GeneratorSystem, session_.SelectedGenerator))
      emit cameraFocus(*y);
  });
}

void TForm1::XiButton8Click() {
  Guarded([this] {
    DeleteSelected<TGenerator>(document_, level_.GeneratorSystem, session_.SelectedGenerator);
  });
}

void TForm1::XiButton11Click() {
  Guarded([this] {
    if (StepPrevious(level_.GunSystem, session_.SelectedGun)) ShowSelection();
  });
}

void TForm1::XiButton10Click() {
  Guarded([this] {
    if (StepNext(level_.GunSystem, session_.SelectedGun)) ShowSelection();
  });
}

void TForm1::XiButton12Click() {
  Guarded([this] {
    if (const auto y = FocusOfSelected(level_.GunSystem, session_.SelectedGun))
      emit cameraFocus(*y);
  });
}

void TForm1::XiButton15Click() {
  Guarded([this] { DeleteSelected<TGun>(document_, level_.GunSystem, session_.SelectedGun); });
}
