// What the tools take from the tabs: the next object a click places and a
// dropped gun's version, each exactly as the tab shows it; and the sprite list,
// whose choice starts placing that image.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QStatusBar>
#include <algorithm>
#include <stdexcept>

#include "editor/error_report.h"
#include "editor/main_window.h"
#include "editor/number_field.h"
#include "editor/readout_text.h"
#include "editor/user_prompts.h"
#include "mapfile/map_names.h"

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
