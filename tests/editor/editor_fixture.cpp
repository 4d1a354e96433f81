#include "editor_fixture.h"

#include <QComboBox>
#include <QListWidget>

#include "app/globals.h"

UnsavedChoice RecordingPrompts::AskUnsavedChanges() {
  ++questionsAsked;
  if (whileAsking) whileAsking();
  if (answers.empty()) return UnsavedChoice::Cancel;
  const UnsavedChoice answer = answers.front();
  answers.pop_front();
  return answer;
}

namespace {

std::optional<std::string> Next(std::deque<std::optional<std::string>>& choices) {
  if (choices.empty()) return std::nullopt;
  std::optional<std::string> choice = choices.front();
  choices.pop_front();
  return choice;
}

}  // namespace

std::optional<std::string> RecordingPrompts::ChooseMapToOpen() {
  ++openDialogs;
  return Next(openChoices);
}

std::optional<std::string> RecordingPrompts::ChooseMapToSave() {
  ++saveDialogs;
  return Next(saveChoices);
}

void ResetEditorState() {
  SpriteSystem = T_XObject_System{};
  GeneratorSystem = T_Generator_System{};
  GunSystem = TGun_System{};
  SpriteSystem.AllocateRows();
  GeneratorSystem.AllocateRows();
  GunSystem.AllocateRows();
  EditorMode = kModeNone;
  Grabbing = false;
  ControlEventsOn = true;
  SelectedSprite = SelectedGenerator = SelectedGun = 0;
  SpriteTemplate = TXObject{};
  GeneratorTemplate = TGenerator{};
  GunTemplate = TGun{};
  CursorWorld = TPoint3f{};
  PickedNumber = 0;
  Camera = TCamera{};
  ScrollDirection = kScrollNone;
}

void EditorTest::SetUp() {
  ResetEditorState();
  InstallPrompts(&prompts);
  form = std::make_unique<TForm1>();
}

void EditorTest::TearDown() {
  form.reset();
  InstallPrompts(nullptr);
}

void EditorTest::AddCatalogueImage(const std::string& name, uint32_t texture, float pixelWidth,
                                   float pixelHeight) {
  AddCatalogueEntry(SpriteSystem, name, texture, TPoint2f{pixelWidth, pixelHeight});
  form->ListBox1->addItem(QString::fromStdString(name));
}

void EditorTest::FillGeneratorLists() {
  form->ComboBox1->addItems({QString::fromUtf8("Корабли"), QString::fromUtf8("Астеройды")});
  for (int variant = 1; variant <= 10; ++variant)
    form->ComboBox2->addItem(QString::number(variant));
}

void EditorTest::FrameAt(float x, float y, int32_t picked) {
  CursorWorld = TPoint3f{x, y, 0};
  const bool placing = EditorMode == kModeSpritePlace || EditorMode == kModeGeneratorPlace ||
                       EditorMode == kModeGunPlace;
  const bool selecting = EditorMode == kModeSpriteSelect || EditorMode == kModeGeneratorSelect ||
                         EditorMode == kModeGunSelect;
  if (placing || (selecting && Grabbing)) {
    if (EditorMode <= kModeSpriteSelect) {
      SpriteTemplate.X = x, SpriteTemplate.Y = y, SpriteTemplate.Z = 0;
    } else if (EditorMode <= kModeGeneratorSelect) {
      GeneratorTemplate.X = x, GeneratorTemplate.Y = y, GeneratorTemplate.Z = 0;
    } else {
      GunTemplate.X = x, GunTemplate.Y = y, GunTemplate.Z = 0;
    }
  }
  PickedNumber = selecting && !Grabbing ? picked : 0;
}

void EditorTest::ClickViewAt(float x, float y, int32_t picked) {
  FrameAt(x, y, picked);
  form->Panel3Click();
}

void EditorTest::ChooseSprite(int row) {
  form->ListBox1->setCurrentRow(row);
  form->ListBox1Click();
}
