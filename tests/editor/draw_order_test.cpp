// The drawing order commands on the Edit menu, read back from the saved file:
// each is one step, the moved sprites stay selected, undo puts the order back.
#include <QAction>
#include <QStatusBar>

#include "editor_fixture.h"
#include "mapfile/map_file.h"
#include "support/temp_folder.h"

namespace {

class DrawOrderTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Sprites a, b, c, d overlapping at the level's start, in that order.
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
      TXObject sprite;
      sprite.X = 0.01f * level().SpriteSystem.Count, sprite.Y = 1;
      sprite.Width = sprite.Height = 0.3f;
      sprite.FileName = name;
      AddSprite(level().SpriteSystem, sprite);
    }
    form->XiButton2Click();
  }
  // The sprites' names in the saved file's order.
  std::string SavedOrder() {
    const std::string path = folder / "order.map";
    prompts.saveChoices.push_back(path);
    form->SaveAs1Click();
    MapContents contents;
    if (!ReadMapFile(path, contents).ok()) return "unreadable";
    std::string order;
    for (const auto& sprite : contents.sprites) order += sprite.FileName.str()[0];
    return order;
  }
  TempFolder folder;
};

TEST_F(DrawOrderTest, EachCommandIsOneStepReadBackFromTheFile) {
  struct Case {
    const char* name;
    QAction* FormControls::*action;
    std::vector<int32_t> selected;
    const char* saved;
    std::vector<int32_t> selectedAfter;
  };
  const Case cases[] = {
      {"b to front", &FormControls::BringToFront1, {2}, "acdb", {4}},
      {"c to back", &FormControls::SendToBack1, {3}, "cabd", {1}},
      {"a forward", &FormControls::BringForward1, {1}, "bacd", {2}},
      {"d backward", &FormControls::SendBackward1, {4}, "abdc", {3}},
      {"a and c to front", &FormControls::BringToFront1, {1, 3}, "bdac", {3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    selection().Choose(ObjectKind::Sprite, c.selected);
    (Controls(*form).*c.action)->trigger();
    EXPECT_EQ(SavedOrder(), c.saved);
    EXPECT_EQ(selection().ChosenOf(ObjectKind::Sprite, 4), c.selectedAfter);
    EXPECT_EQ(form->LevelDoc().History().count(), 1);
    form->Undo1Click();
    EXPECT_EQ(SavedOrder(), "abcd");
    form->LevelDoc().History().clear();
  }
}

// With generators in hand, or nothing selected, the order stays and the status
// bar says why.
TEST_F(DrawOrderTest, NothingMovesWithoutSelectedSprites) {
  form->XiButton7Click();
  Controls(*form).BringToFront1->trigger();
  EXPECT_TRUE(form->statusBar()->currentMessage().contains(QString::fromUtf8("спрайт")));
  form->XiButton2Click();
  selection().Choose(ObjectKind::Sprite, {});
  Controls(*form).SendToBack1->trigger();
  EXPECT_FALSE(form->statusBar()->currentMessage().isEmpty());
  EXPECT_EQ(form->LevelDoc().History().count(), 0);
  EXPECT_EQ(SavedOrder(), "abcd");
}

}  // namespace
