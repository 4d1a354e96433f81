// File > Check Level: the rules of `tarvelon-map check --rules` on the level in
// the window, one finding a row in the window's words; a click goes to the object.
#include "editor/level_check.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "editor_fixture.h"
#include "support/level_records.h"

namespace {

// Both tests fill the level, trigger the menu action and then read the LevelCheck panel through
// these helpers, so they compare the text a designer sees.
class LevelCheckTest : public EditorTest {
 protected:
  // The catalogue holds rock.png alone, so a sprite naming it has a known file, while one naming
  // ghost.png does not.
  void SetUp() override {
    EditorTest::SetUp();
    AddCatalogueImage("rock.png", 32, 32);
    FillGeneratorLists();
  }
  // Looked up by object name on each call, so the name set on the widget must match this string or
  // findChild returns null.
  QListWidget* List() {
    return Controls(*form).LevelCheck->findChild<QListWidget*>("LevelCheckList");
  }
  QString Summary() {
    return Controls(*form).LevelCheck->findChild<QLabel*>("LevelCheckSummary")->text();
  }
  QStringList Rows() {
    QStringList rows;
    for (int row = 0; row < List()->count(); ++row) rows << List()->item(row)->text();
    return rows;
  }
};

TEST_F(LevelCheckTest, ALawfulLevelSaysSo) {
  // X = 0.1 lies inside the ±0.8107 strip and the file is in the catalogue, so neither sprite rule
  // fires.
  AddSprite(level().SpriteSystem, SpriteAt(0.1f, 1.5f, "rock.png"));
  AddGenerator(level().GeneratorSystem, GeneratorAt(0.2f, 2.5f));
  Controls(*form).CheckLevel1->trigger();
  EXPECT_TRUE(Controls(*form).LevelCheck->isVisible());
  EXPECT_EQ(List()->count(), 0);
  EXPECT_EQ(Summary(), QStringLiteral("Уровень соответствует правилам редактора."));
}

TEST_F(LevelCheckTest, ListsTheFindingsAndAClickGoesToTheObject) {
  AddSprite(level().SpriteSystem, SpriteAt(1.25f, 1.5f, "rock.png"));
  AddSprite(level().SpriteSystem, SpriteAt(0, 2.5f, "ghost.png"));
  // A lawful generator placed first: it yields no row, yet the next one is still reported as
  // number 2, its place in the level.
  AddGenerator(level().GeneratorSystem, GeneratorAt(0, 3.5f));
  TGenerator strange = GeneratorAt(0.1f, 4.5f);
  // Two broken fields in one object give two rows, in the order Kind, Frequency.
  strange.Kind = 7;
  strange.Frequency = -3;
  AddGenerator(level().GeneratorSystem, strange);
  Controls(*form).CheckLevel1->trigger();
  EXPECT_EQ(Rows(), QStringList({
                        QStringLiteral("Спрайт 1 — предупреждение: X = 1.25: за шириной полосы "
                                       "(±0.8107)"),
                        QStringLiteral("Спрайт 2 — ошибка: FileName «ghost.png»: нет в каталоге "
                                       "спрайтов"),
                        QStringLiteral("Генератор 2 — ошибка: Kind = 7: нет в списке редактора "
                                       "(0 .. 1)"),
                        QStringLiteral("Генератор 2 — ошибка: Frequency = -3: отрицательное "
                                       "значение"),
                    }));
  EXPECT_EQ(Summary(), QStringLiteral("Ошибок: 3, предупреждений: 1. Щелчок по строке "
                                      "показывает объект."));

  // Row index 2 is the third finding, the Kind error of generator 2. visualItemRect answers in
  // viewport coordinates, so the click goes to the viewport.
  const QRect row = List()->visualItemRect(List()->item(2));
  QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
  // The selection counts from 1, so 2 here is the object at Items[1].
  EXPECT_EQ(selection().Current(ObjectKind::Generator), 2);
  EXPECT_EQ(Controls(*form).PageControl1->currentWidget(), Controls(*form).TabSheet2);

  // Checked again after a fix, the list follows the level.
  level().GeneratorSystem.Items[1].Kind = 1;
  level().GeneratorSystem.Items[1].Frequency = 3;
  Controls(*form).CheckLevel1->trigger();
  // Four rows less the two of generator 2 leave the two sprite findings.
  EXPECT_EQ(List()->count(), 2);
}

}  // namespace
