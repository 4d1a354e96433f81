// Clicks on the level view (place, pick up, drop), the sprite list, and the
// per-tab stepping, focus and delete buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <cmath>
#include <stdexcept>

#include "app/globals.h"
#include "editor/error_report.h"
#include "editor/main_window.h"
#include "editor/readout_text.h"
#include "editor/user_prompts.h"
#include "mapfile/map_names.h"

namespace {

constexpr const char* kCannotDelete = "Не могу удалить, такой объект не существует!!!";
constexpr float kSizeBarScale = 100.0f;  // track bar position = size x 100

// The object under the cursor, when the pick pass found one of this system.
template <class System>
bool PickedObjectExists(const System& system) {
  return NamesObject(system, PickedNumber);
}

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

template <class System>
void FocusSelected(const System& system, int32_t selection) {
  if (system.Count != 0 && NamesObject(system, selection))
    Camera.CameraY = system.Items[selection - 1].Y;
}

// True when an object was deleted.
template <class System, class Delete>
bool DeleteSelected(System& system, int32_t& selection, Delete deleteObject) {
  if (!NamesObject(system, selection)) {
    Prompts().ShowMessage(kCannotDelete);
    return false;
  }
  deleteObject(system, selection);
  selection = system.Count;
  return true;
}

}  // namespace

void TForm1::Panel3Click() {
  Guarded([this] {
    switch (EditorMode) {
      case kModeSpritePlace:
        AddSprite(SpriteSystem, SpriteTemplate);
        MarkChanged();
        SelectedSprite = SpriteSystem.Count;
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
        GunTemplate.Version = EditInteger(Edit6);
        AddGun(GunSystem, GunTemplate);
        MarkChanged();
        SelectedGun = GunSystem.Count;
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
  if (Grabbing) {
    Grabbing = false;
    carried_ = CarriedKind::None;
    AddSprite(SpriteSystem, SpriteTemplate);
    MarkChanged();
    SelectedSprite = SpriteSystem.Count;
    ShowSelection();
  }
  if (!Grabbing && PickedObjectExists(SpriteSystem)) {
    SelectedSprite = PickedNumber;
    Grabbing = true;
    const TXObject picked = SpriteSystem.Items[SelectedSprite - 1];
    SetTrackBarsFrom(picked);
    SpriteTemplate = picked;
    pickedSprite_ = picked;
    carried_ = CarriedKind::Sprite;
    DeleteSprite(SpriteSystem, SelectedSprite);
    MarkChanged();
    ShowSelection();
  }
}

void TForm1::SetTrackBarsFrom(const TXObject& sprite) {
  ControlEventsOn = false;
  SetBarTruncated(TrackBar1, double(sprite.Width) * kSizeBarScale);
  SetBarTruncated(TrackBar2, sprite.Angle);
  SetBarTruncated(TrackBar3, sprite.Spin);
  ControlEventsOn = true;
}

// The new generator starts as a copy of the template and then takes the control
// values; a rejected number leaves it added with what was stored before.
void TForm1::ClickGeneratorPlace() {
  AddGenerator(GeneratorSystem, GeneratorTemplate);
  MarkChanged();
  const int32_t index = GeneratorSystem.Count - 1;
  GeneratorSystem.Items[index].RandomX = CheckBox1->isChecked();
  SelectedGenerator = GeneratorSystem.Count;
  GeneratorSystem.Items[index].Kind = ComboBox1->currentIndex();
  GeneratorSystem.Items[index].Variant = ComboBox2->currentIndex();
  GeneratorSystem.Items[index].Frequency = EditInteger(Edit2);
  GeneratorSystem.Items[index].Quantity = EditInteger(Edit3);
  ShowSelection();
}

void TForm1::ClickGeneratorSelect() {
  if (Grabbing) {
    Grabbing = false;
    carried_ = CarriedKind::None;
    AddGenerator(GeneratorSystem, GeneratorTemplate);
    MarkChanged();
    SelectedGenerator = GeneratorSystem.Count;
    ShowSelection();
  }
  if (!Grabbing && PickedObjectExists(GeneratorSystem)) {
    SelectedGenerator = PickedNumber;
    Grabbing = true;
    GeneratorTemplate = GeneratorSystem.Items[SelectedGenerator - 1];
    pickedGenerator_ = GeneratorTemplate;
    carried_ = CarriedKind::Generator;
    DeleteGenerator(GeneratorSystem, SelectedGenerator);
    MarkChanged();
    ShowSelection();
  }
}

void TForm1::ClickGunSelect() {
  if (Grabbing) {
    // Converted before the carry ends, so a rejected version keeps the gun carried.
    const int32_t version = EditInteger(Edit6);
    Grabbing = false;
    carried_ = CarriedKind::None;
    GunTemplate.Version = version;
    AddGun(GunSystem, GunTemplate);
    MarkChanged();
    SelectedGun = GunSystem.Count;
    ShowSelection();
  }
  if (!Grabbing && PickedObjectExists(GunSystem)) {
    Grabbing = true;
    GunTemplate = GunSystem.Items[PickedNumber - 1];
    pickedGun_ = GunTemplate;
    carried_ = CarriedKind::Gun;
    DeleteGun(GunSystem, PickedNumber);
    MarkChanged();
    SelectedGun = GunSystem.Count;
    ShowSelection();
  }
}

void TForm1::ListBox1Click() {
  Guarded([this] {
    const int i = ListBox1->currentRow();
    if (i < 0) return;
    if (i >= SpriteSystem.CatalogueCount || size_t(i) >= SpriteSystem.CatalogueTextures.size())
      throw std::out_of_range("Список спрайтов не совпадает с каталогом: нет записи " +
                              std::to_string(i + 1));
    PutBackCarried();
    EditorMode = kModeSpritePlace;
    SpriteTemplate.X = SpriteTemplate.Y = SpriteTemplate.Z = 0;
    SpriteTemplate.Texture = SpriteSystem.CatalogueTextures[i];
    SpriteTemplate.FileName = MapNameOf(SpriteSystem.CatalogueNames[i]);
    SpriteTemplate.Width = float(TrackBar1->value()) / kSizeBarScale;
    const TPoint2f pixels = SpriteSystem.CatalogueSizes[i];
    SpriteTemplate.Aspect = pixels.y / pixels.x;
    SpriteTemplate.Height = SpriteTemplate.Aspect * SpriteTemplate.Width;
    SpriteTemplate.Angle = float(TrackBar2->value());
    SpriteTemplate.Spin = float(TrackBar3->value());
    WriteSpriteSize(SpriteTemplate.Width, SpriteTemplate.Height);
  });
}

void TForm1::XiButton16Click() {
  Guarded([this] {
    if (StepPrevious(SpriteSystem, SelectedSprite)) ShowSelection();
  });
}

void TForm1::XiButton17Click() {
  Guarded([this] {
    if (StepNext(SpriteSystem, SelectedSprite)) ShowSelection();
  });
}

void TForm1::XiButton18Click() {
  Guarded([] { FocusSelected(SpriteSystem, SelectedSprite); });
}

void TForm1::XiButton19Click() {
  Guarded([this] {
    if (DeleteSelected(SpriteSystem, SelectedSprite, DeleteSprite)) MarkChanged();
  });
}

void TForm1::XiButton4Click() {
  Guarded([this] {
    if (StepPrevious(GeneratorSystem, SelectedGenerator)) ShowSelection();
  });
}

void TForm1::XiButton5Click() {
  Guarded([this] {
    if (StepNext(GeneratorSystem, SelectedGenerator)) ShowSelection();
  });
}

void TForm1::XiButton6Click() {
  Guarded([] { FocusSelected(GeneratorSystem, SelectedGenerator); });
}

void TForm1::XiButton8Click() {
  Guarded([this] {
    if (DeleteSelected(GeneratorSystem, SelectedGenerator, DeleteGenerator)) MarkChanged();
  });
}

void TForm1::XiButton11Click() {
  Guarded([this] {
    if (StepPrevious(GunSystem, SelectedGun)) ShowSelection();
  });
}

void TForm1::XiButton10Click() {
  Guarded([this] {
    if (StepNext(GunSystem, SelectedGun)) ShowSelection();
  });
}

void TForm1::XiButton12Click() {
  Guarded([] { FocusSelected(GunSystem, SelectedGun); });
}

void TForm1::XiButton15Click() {
  Guarded([this] {
    if (DeleteSelected(GunSystem, SelectedGun, DeleteGun)) MarkChanged();
  });
}
