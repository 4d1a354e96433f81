// The window's operations on many objects run as busy operations: while the
// level changes, the busy pointer and the note are up, so whatever the designer
// gives meanwhile is dropped afterwards instead of acting on the new state.
#include <QAction>
#include <QApplication>
#include <QSlider>
#include <QStatusBar>
#include <functional>
#include <string>
#include <vector>

#include "editor/busy_operation.h"
#include "editor/document.h"
#include "editor_fixture.h"
#include "mapfile/map_file.h"
#include "support/temp_folder.h"

namespace {

class BusyWindowTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // One more than the size at which the busy note shows: a choice of all but one.
    for (int32_t i = 0; i <= kBusyLevelObjects; ++i) {
      TXObject sprite;
      sprite.X = 0.1f, sprite.Y = 1 + float(i % 5000);
      sprite.Width = sprite.Height = 0.3f;
      sprite.FileName = "a.png";
      AddSprite(level().SpriteSystem, sprite);
    }
    form->XiButton2Click();  // choosing sprites
    ChooseAll();
    // What the window shows whenever the level changes.
    QObject::connect(&form->LevelDoc(), &LevelDocument::contentChanged, [this] {
      const QCursor* cursor = QApplication::overrideCursor();
      seen.push_back(cursor != nullptr && cursor->shape() == Qt::WaitCursor &&
                     !Controls(*form).StatusBar1->currentMessage().isEmpty());
    });
  }
  void ChooseAll(int32_t from = 1) {
    std::vector<int32_t> all(size_t(level().SpriteSystem.Count - from + 1));
    for (size_t i = 0; i < all.size(); ++i) all[i] = int32_t(i) + from;
    selection().Choose(ObjectKind::Sprite, all);
    selection().Current(ObjectKind::Sprite) = 1;
    form->ShowSelection();
  }
  // The level's changes the operation made, each seen while busy.
  void ExpectBusyWhileTheLevelChanged(const std::function<void()>& operation) {
    seen.clear();
    operation();
    ASSERT_FALSE(seen.empty()) << "the level did not change";
    for (const bool busy : seen) EXPECT_TRUE(busy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "put back afterwards";
  }
  std::vector<bool> seen;
  TempFolder folder;
};

TEST_F(BusyWindowTest, MassEditsLoadsAndTheirUndoAreBusyOperations) {
  struct Case {
    const char* name;
    std::function<void()> operation;
  };
  const std::string path = folder / "many.map";
  const Case cases[] = {
      {"a drop of all of them",
       [&] {
         ClickViewAt(0.1f, 1, 1);  // picked up with the others chosen
         ClickViewAt(0.3f, 1.5f);  // and dropped
       }},
      {"its undo", [&] { Controls(*form).Undo1->trigger(); }},
      {"its redo", [&] { Controls(*form).Redo1->trigger(); }},
      {"a property edit of all of them",
       [&] { Controls(*form).TrackBar2->setValue(Controls(*form).TrackBar2->value() + 30); }},
      {"a drawing-order change",
       [&] {
         ChooseAll(2);  // all but the first: sent behind it
         Controls(*form).SendToBack1->trigger();
       }},
      {"a duplicate", [&] { Controls(*form).Duplicate1->trigger(); }},
      {"a load",
       [&] {
         ASSERT_TRUE(SaveMap(path, level()).ok());
         form->LevelDoc().MarkSaved(path);
         prompts.openChoices.push_back(path);
         Controls(*form).Load1->trigger();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChooseAll();
    ExpectBusyWhileTheLevelChanged(c.operation);
  }
}

}  // namespace
