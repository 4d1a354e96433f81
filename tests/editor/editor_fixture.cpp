/*
 * Plays the designer for the editor tests and drives a real window without a mouse. Each prompt
 * records that it was asked, then takes the front of its scripted queue, or declines when the
 * queue is empty. Set-up points settings and data at temporary folders, builds the window and
 * wires its camera and scroll signals into the fixture. The frame and click helpers then write the
 * cursor into the session and let the window react.
 */
#include "editor_fixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QSettings>

#include "editor/camera_moves.h"

UnsavedChoice RecordingPrompts::AskUnsavedChanges() {
  ++questionsAsked;
  // Runs before the queue is looked at, so an answer the hook pushes can be taken by this same
  // call.
  if (whileAsking) whileAsking();
  if (answers.empty()) return UnsavedChoice::Cancel;
  const UnsavedChoice answer = answers.front();
  answers.pop_front();
  return answer;
}

namespace {

// A nullopt result means either an exhausted queue or a scripted cancel; only the latter uses up
// an entry.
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

std::optional<std::string> RecordingPrompts::AskText(const std::string& question) {
  textQuestions.push_back(question);
  return Next(typedTexts);
}

bool RecordingPrompts::AskReplaceExistingFile(const std::string& path) {
  replaceQuestions.push_back(path);
  if (replaceAnswers.empty()) return false;
  const bool answer = replaceAnswers.front();
  replaceAnswers.pop_front();
  return answer;
}

bool RecordingPrompts::AskOpenLevelOpenElsewhere(const std::string& /*path*/, int64_t pid) {
  openElsewhereQuestions.push_back(pid);
  if (openElsewhereAnswers.empty()) return false;
  const bool answer = openElsewhereAnswers.front();
  openElsewhereAnswers.pop_front();
  return answer;
}

std::optional<std::string> RecordingPrompts::ChooseMapToSave() {
  ++saveDialogs;
  return Next(saveChoices);
}

void EditorTest::SetUp() {
  // Must come before the window is built, because QSettings applies a new path only to objects
  // created afterwards.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromStdString(settingsFolder.path()));
  // Recovery files too: tests that run side by side must not see each other's.
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dataFolder.path()));
  // Some tests call SetUp again in a loop: this replaces the window, while the prompts, camera and
  // scroll direction carry over.
  form = std::make_unique<TForm1>(prompts);
  form->Document().AllocateRows();
  QObject::connect(form.get(), &TForm1::cameraFocus, [this](float y) { camera.CameraY = y; });
  // As the application focuses its camera, over a view of the default size.
  QObject::connect(form.get(), &TForm1::objectFocus, [this](float x, float y) {
    FrameView view;
    view.Camera = camera;
    view.ViewWidth = kViewPanelWidth;
    view.ViewHeight = kViewPanelHeight;
    camera = CameraFocusedOn(view, {x, y});
  });
  QObject::connect(form.get(), &TForm1::scrollDirectionChanged,
                   [this](int32_t direction) { scrollDirection = direction; });
}

// The prompts and camera are declared after the window, so they would be destroyed before it if it
// were not released here.
void EditorTest::TearDown() { form.reset(); }

void EditorTest::FreshLevelAndSession() {
  level() = Level{};
  level().AllocateRows();
  form->CancelAction();
  form->LevelDoc().StartAfresh({});
  session() = EditSession{};
}

void EditorTest::AddCatalogueImage(const std::string& name, float pixelWidth, float pixelHeight) {
  AddCatalogueEntry(level().SpriteSystem, name, TPoint2f{pixelWidth, pixelHeight});
  Controls(*form).ListBox1->addItem(QString::fromStdString(name));
}

void EditorTest::FillGeneratorLists() {
  QStringList variants;
  for (int variant = 1; variant <= 10; ++variant) variants << QString::number(variant);
  form->FillGeneratorLists({QString::fromUtf8("Корабли"), QString::fromUtf8("Астеройды")},
                           variants);
}

void EditorTest::FrameAt(float x, float y, int32_t picked) {
  EditSession& s = session();
  const PickTarget target = form->ViewPickTarget();
  const bool objects = target.Objects().has_value();
  // Outside a selection mode or during a carry the pick is dropped: asking for 2 while placing
  // guns stores 0.
  s.Cursor = CursorReadout{TPoint3f{x, y, 0}, objects ? picked : 0};
  form->FollowCursor();
}

void EditorTest::ClickViewAt(float x, float y, int32_t picked) {
  FrameAt(x, y, picked);
  form->Panel3Click();
}

void EditorTest::ChooseSprite(int row) { form->ChooseCatalogueImage(row); }

// QLineEdit::setText does not emit editingFinished, so the signal is sent by hand.
void EditorTest::Commit(QLineEdit* field, const QString& text) {
  field->setText(text);
  emit field->editingFinished();
}
