// Clicks on the level view (place, pick up, drop), the sprite list, and the
// per-tab stepping, focus and delete buttons. Each action is written once over
// the three kinds (KindOf, ForKind); the kinds differ only in their records and
// in what a placement reads from the tab.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QStatusBar>
#include <stdexcept>

#include "editor/error_report.h"
#include "editor/level_commands.h"
#include "editor/main_window.h"
#include "editor/number_field.h"
#include "editor/readout_text.h"
#include "editor/user_prompts.h"
#include "mapfile/map_names.h"

namespace {

constexpr const char* kCannotDelete = "Не могу удалить, такой объект не существует!!!";
constexpr float kSizeBarScale = 100.0f;  // track bar position = size x 100
constexpr int kRefusalShownMs = 8000;    // how long the status bar says why nothing was placed

}  // namespace

void TForm1::Panel3Click() {
  Guarded([this] {
    switch (session_.EditorMode) {
      case kModeSpritePlace:
        document_.Place(session_.SpriteTemplate);
        session_.SelectedSprite = level_.SpriteSystem.Count;
        ShowSelection();
        break;
      case kModeGeneratorPlace:
        ClickGeneratorPlace();
        break;
      case kModeGunPlace:
        ClickGunPlace();
        break;
      default:
        if (const auto kind = SelectionKindOf(session_.EditorMode)) ClickSelect(*kind);
        break;
    }
  });
}

// One click either drops the carried objects or picks up the one under the cursor
// (with the others selected when it is one of them): while carrying, the pick
// pass draws no objects, so nothing is under the cursor.
void TForm1::ClickSelect(ObjectKind kind) {
  if (session_.Carrying(kind)) {
    DropCarried();
    return;
  }
  ForKind(kind, [&]<class Record>(std::type_identity<Record>) {
    const auto& system = KindOf<Record>::System(level_);
    const int32_t picked = session_.Cursor.picked;
    if (session_.Grabbing() || !NamesObject(system, picked)) return;
    // The grabbed object comes first: the tab shows it.
    std::vector<int32_t> numbers{picked};
    if (session_.IsSelected(kind, picked))
      for (const int32_t n : session_.SelectionOf(kind, system.Count))
        if (n != picked) numbers.push_back(n);
    session_.Select(kind, numbers);
    CarriedObject carried{kind, picked, session_.Cursor.world, {}, false};
    carried.Moves.reserve(numbers.size());
    for (const int32_t n : numbers) {
      const Record& item = system.Items[n - 1];
      const TPoint3f place{item.X, item.Y, item.Z};
      carried.Moves.push_back({n, place, place});
    }
    session_.Carried = std::move(carried);
    ShowSelection();
    ShowHistoryActions();
  });
}

// Each frame shows the carried objects afresh from where they were picked up, so
// putting them back, or dropping them, starts from the level exactly as it was.
void TForm1::FollowCursor() {
  ::FollowCursor(session_, session_.Cursor.world);
  if (session_.Band.shown) session_.Band.to = {session_.Cursor.world.x, session_.Cursor.world.y};
  if (!session_.Carried) return;
  CarriedObject& carried = *session_.Carried;
  ForKind(carried.Kind, [&]<class Record>(std::type_identity<Record>) {
    if (carried.Shown) document_.HideMoves<Record>(carried.Moves, carried.RowsBefore);
    for (ObjectMove& move : carried.Moves)
      move.to = CarriedPlaceFor(move.from, carried.Grab, session_.Cursor.world);
    carried.RowsBefore = document_.ShowMoves<Record>(carried.Moves);
    carried.Shown = true;
  });
}

// The drop is one undo step. Dropped guns take the version the tab shows: the
// grabbed gun's own unless the designer typed another, which must then be valid.
void TForm1::DropCarried() {
  if (!session_.Carried) return;
  std::optional<int32_t> version;
  if (session_.Carried->Kind == ObjectKind::Gun) {
    const TGun& gun = level_.GunSystem.Items[session_.Carried->Number - 1];
    if (Edit6->text() != IntText(gun.Version)) {
      version = ReadNumberField(Edit6, 0);
      if (!version) {
        RefuseClick(Edit6, Label11);
        return;
      }
    }
  }
  CarriedObject carried = std::move(*session_.Carried);
  session_.Carried.reset();
  ForKind(carried.Kind, [&]<class Record>(std::type_identity<Record>) {
    if (carried.Shown) document_.HideMoves<Record>(carried.Moves, carried.RowsBefore);
    if (!version) {
      document_.Move<Record>(carried.Moves);
      return;
    }
    document_.BeginStep(CommandText<Record>("Move"));
    document_.Move<Record>(carried.Moves);
    std::vector<std::pair<int32_t, TGun>> edits;
    for (const ObjectMove& move : carried.Moves) {
      TGun edited = level_.GunSystem.Items[move.number - 1];
      edited.Version = *version;
      if (edited.Version == kStandardGunVersion) ApplyStandardGunLook(level_.GunSystem, edited);
      edits.emplace_back(move.number, edited);
    }
    document_.Edit(edits, nullptr, QStringLiteral("Change gun version"));
    document_.EndStep();
  });
  ShowSelection();
  ShowHistoryActions();
}

bool TForm1::CancelAction() {
  const bool pressed = press_ != Press::Click;
  if (pressed) press_ = Press::Cancelled;  // the release finishes nothing
  if (session_.Band.shown) {
    session_.Band = RubberBand{};
    return true;
  }
  if (!session_.Carried) return false;
  PutBackCarried();
  ShowSelection();
  return true;
}

void TForm1::RefuseClick(const QLineEdit* field, const QLabel* caption) {
  StatusBar1->showMessage(QString::fromUtf8("Объект не поставлен: «%1» — %2")
                              .arg(caption->text(), NumberFieldProblem(field)),
                          kRefusalShownMs);
}

// The generator is placed with exactly what the tab shows; while a number the
// tab shows is not valid, nothing is placed.
void TForm1::ClickGeneratorPlace() {
  const auto frequency = ReadNumberField(Edit2, 0);
  const auto quantity = ReadNumberField(Edit3, 0);
  if (!frequency || !quantity) {
    RefuseClick(!frequency ? Edit2 : Edit3, !frequency ? Label13 : Label14);
    return;
  }
  TGenerator generator = session_.GeneratorTemplate;
  generator.RandomX = CheckBox1->isChecked();
  generator.Kind = ChosenValue(ComboBox1);
  generator.Variant = ChosenValue(ComboBox2);
  generator.Frequency = *frequency;
  generator.Quantity = *quantity;
  document_.Place(generator);
  session_.SelectedGenerator = level_.GeneratorSystem.Count;
  ShowSelection();
}

void TForm1::ClickGunPlace() {
  const auto version = ReadNumberField(Edit6, 0);
  if (!version) {
    RefuseClick(Edit6, Label11);
    return;
  }
  session_.GunTemplate.Version = *version;
  document_.Place(session_.GunTemplate);
  session_.SelectedGun = level_.GunSystem.Count;
  ShowSelection();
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

// Stepping away from a carried object puts it back first; stepping wraps round at
// both ends and refreshes the readouts whenever the kind has objects.
void TForm1::StepSelection(ObjectKind kind, int32_t step) {
  Guarded([&] {
    if (session_.Carrying(kind)) PutBackCarried();
    ForKind(kind, [&]<class Record>(std::type_identity<Record>) {
      const int32_t count = KindOf<Record>::System(level_).Count;
      if (count == 0) return;
      int32_t& selection = session_.Selected(kind);
      if (step < 0) selection = selection > 1 && selection <= count ? selection - 1 : count;
      if (step > 0) selection = selection >= 1 && selection < count ? selection + 1 : 1;
      ShowSelection();
    });
  });
}

void TForm1::FocusSelection(ObjectKind kind) {
  Guarded([&] {
    ForKind(kind, [&]<class Record>(std::type_identity<Record>) {
      if (const Record* item = FindObject(KindOf<Record>::System(level_), session_.Selected(kind)))
        emit cameraFocus(item->Y);
    });
  });
}

// Deletes every selected object of the kind, as one step; while carrying, those
// are the carried ones, put back first so that one undo brings them back where
// they were picked up.
void TForm1::DeleteSelection(ObjectKind kind) {
  Guarded([&] {
    // The carried object is the selection of its kind.
    PutBackCarried();
    ForKind(kind, [&]<class Record>(std::type_identity<Record>) {
      const auto& system = KindOf<Record>::System(level_);
      const std::vector<int32_t> selection = session_.SelectionOf(kind, system.Count);
      if (selection.empty()) {
        Prompts().ShowMessage(kCannotDelete);
        return;
      }
      document_.Delete<Record>(selection);
      session_.Select(kind, {system.Count});
      ShowSelection();
    });
  });
}

void TForm1::XiButton16Click() { StepSelection(ObjectKind::Sprite, -1); }
void TForm1::XiButton17Click() { StepSelection(ObjectKind::Sprite, +1); }
void TForm1::XiButton18Click() { FocusSelection(ObjectKind::Sprite); }
void TForm1::XiButton19Click() { DeleteSelection(ObjectKind::Sprite); }
void TForm1::XiButton4Click() { StepSelection(ObjectKind::Generator, -1); }
void TForm1::XiButton5Click() { StepSelection(ObjectKind::Generator, +1); }
void TForm1::XiButton6Click() { FocusSelection(ObjectKind::Generator); }
void TForm1::XiButton8Click() { DeleteSelection(ObjectKind::Generator); }
void TForm1::XiButton11Click() { StepSelection(ObjectKind::Gun, -1); }
void TForm1::XiButton10Click() { StepSelection(ObjectKind::Gun, +1); }
void TForm1::XiButton12Click() { FocusSelection(ObjectKind::Gun); }
void TForm1::XiButton15Click() { DeleteSelection(ObjectKind::Gun); }
