// The sprite catalogue's list: thumbnails beside the names, the filter box, and
// the list showing the selected sprite's image.
#include <QImage>
#include <QListWidget>
#include <QTest>

#include "editor/level_commands.h"
#include "editor_fixture.h"
#include "render/frame_types.h"
#include "support/level_records.h"

namespace {

class CatalogueListTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    for (const char* name : {"asteroid.png", "planet_red.png", "Planet_blue.png"})
      AddCatalogueImage(name, 64, 32);
    list = Controls(*form).ListBox1;
  }
  std::vector<bool> Hidden() const {
    std::vector<bool> hidden;
    for (int row = 0; row < list->count(); ++row) hidden.push_back(list->item(row)->isHidden());
    return hidden;
  }
  QListWidget* list = nullptr;
};

TEST_F(CatalogueListTest, ThumbnailsStandBesideTheirNames) {
  QImage red(kCatalogueThumbnailSide, kCatalogueThumbnailSide / 2, QImage::Format_RGBA8888);
  red.fill(Qt::red);
  TForm1 window(prompts);
  window.SetCatalogue({"a.png", "b.png"}, {red, QImage()});
  QListWidget* fresh = Controls(window).ListBox1;
  ASSERT_EQ(fresh->count(), 2);
  EXPECT_EQ(fresh->iconSize(), QSize(kCatalogueThumbnailSide, kCatalogueThumbnailSide));
  EXPECT_EQ(fresh->item(0)->text(), "a.png");
  EXPECT_EQ(fresh->item(0)->icon().pixmap(red.size()).toImage().pixelColor(3, 3), QColor(Qt::red));
  EXPECT_TRUE(fresh->item(1)->icon().isNull()) << "an entry without a thumbnail";
}

// The filter hides rows; the rows left keep their entries, so choosing one
// places its own image.
TEST_F(CatalogueListTest, FilterHidesNamesAndRowsKeepTheirEntries) {
  const std::pair<const char*, std::vector<bool>> cases[] = {
      {"planet", {true, false, false}}, {"PLANET_B", {true, true, false}},
      {" red ", {true, false, true}},   {"zzz", {true, true, true}},
      {"", {false, false, false}},
  };
  for (const auto& [text, hidden] : cases) {
    Controls(*form).CatalogueFilter->setText(QString::fromUtf8(text));
    EXPECT_EQ(Hidden(), hidden) << "\"" << text << "\"";
  }
  Controls(*form).CatalogueFilter->setText(QStringLiteral("blue"));
  form->show();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(2)).center());
  EXPECT_EQ(session().EditorMode, kModeSpritePlace);
  EXPECT_EQ(session().Template<TXObject>().CatalogueIndex, 2);
  EXPECT_EQ(session().Template<TXObject>().FileName, std::string_view("Planet_blue.png"));
}

// Selecting a sprite shows its image in the list and changes nothing else: the
// next sprite keeps its image and the mode stays. While sprites are placed the
// list shows the image being placed.
TEST_F(CatalogueListTest, SelectedSpriteShowsItsImage) {
  ChooseSprite(1);
  ClickViewAt(0.1f, 1.0f);  // sprite 1: planet_red
  ChooseSprite(0);
  ClickViewAt(0.3f, 1.0f);  // sprite 2: asteroid
  ChooseSprite(2);
  const int steps = form->LevelDoc().History().count();

  form->XiButton2Click();  // sprite selection
  selection().Choose(ObjectKind::Sprite, {});
  FrameAt(0.1f, 1.0f, 1);
  form->PressOnView(true);
  form->ReleaseOnView(false, true);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(session().EditorMode, kModeSpriteSelect);
  EXPECT_EQ(session().Template<TXObject>().CatalogueIndex, 2);
  EXPECT_EQ(form->LevelDoc().History().count(), steps);

  form->XiButton17Click();  // the next sprite: the asteroid
  EXPECT_EQ(list->currentRow(), 0);
  form->LevelDoc().Place(SpriteAt(0.5f, 1.0f, "gone.png"));
  form->XiButton17Click();  // an image not in the catalogue
  EXPECT_TRUE(list->selectedItems().isEmpty());

  ChooseSprite(2);
  selection().Choose(ObjectKind::Sprite, {1});
  form->ShowSelection();
  EXPECT_EQ(list->currentRow(), 2) << "placing: the image being placed";
}

}  // namespace
