// The objects panel over the window's level: its rows for each kind, the filter
// box, rows following edits, choosing rows and following the view's selection.
#include "editor/objects_panel.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "editor/object_list_model.h"
#include "editor/window_layout.h"
#include "editor_fixture.h"
#include "support/level_records.h"

namespace {

class ObjectsPanelTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    FillGeneratorLists();
    panel = Controls(*form).ObjectsDock;
    list = panel->findChild<QTableView*>(QStringLiteral("ObjectsList"));
    filter = panel->findChild<QLineEdit*>(QStringLiteral("ObjectsFilter"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(filter, nullptr);
    OpenOrClose();
  }
  void OpenOrClose() { Controls(*form).Objects1->trigger(); }  // View > Objects
  void ShowTab(QWidget* tab) { Controls(*form).PageControl1->setCurrentWidget(tab); }
  ObjectListModel& Model() { return panel->Model(); }
  // The panel catches up with the level once the event loop is back.
  static void LetEventsRun() { QCoreApplication::processEvents(); }
  // The object numbers the rows show, top to bottom.
  std::vector<int32_t> ShownNumbers() {
    std::vector<int32_t> numbers;
    for (int row = 0; row < Model().rowCount(); ++row) numbers.push_back(Model().NumberAt(row));
    return numbers;
  }
  QString Cell(int row, int column) { return Model().data(Model().index(row, column)).toString(); }
  // The numbers of the selected rows, top to bottom, and the current row's.
  std::vector<int32_t> SelectedNumbers() {
    std::vector<int32_t> numbers;
    for (const QModelIndex& row : list->selectionModel()->selectedRows())
      numbers.push_back(Model().NumberAt(row.row()));
    std::sort(numbers.begin(), numbers.end());
    return numbers;
  }
  int32_t CurrentNumber() { return Model().NumberAt(list->selectionModel()->currentIndex().row()); }
  void ClickRow(int row, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    const QRect cell = list->visualRect(Model().index(row, ObjectListModel::kNameColumn));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, keys, cell.center());
  }

  ObjectsPanel* panel = nullptr;
  QTableView* list = nullptr;
  QLineEdit* filter = nullptr;
};

TEST_F(ObjectsPanelTest, StartsClosedAndKeepsWhetherOpenBetweenRuns) {
  const auto openIn = [](TForm1& window) { return !Controls(window).ObjectsDock->isHidden(); };
  OpenOrClose();
  EXPECT_FALSE(openIn(*form)) << "closed until first opened";
  OpenOrClose();
  EXPECT_TRUE(openIn(*form));
  EXPECT_EQ(Controls(*form).Objects1->text(), "Objects");
  EXPECT_TRUE(Controls(*form).Objects1->isCheckable());
  EXPECT_TRUE(Controls(*form).View1->actions().contains(Controls(*form).Objects1));
  EXPECT_TRUE(openIn(*std::make_unique<TForm1>(prompts))) << "as the last window left it";
  form->show();
  panel->close();  // its own close button
  EXPECT_FALSE(openIn(*std::make_unique<TForm1>(prompts)));
  // The window closing (as Escape closes it) and going takes the panel with it,
  // which is no closing of the panel's.
  OpenOrClose();
  ASSERT_TRUE(openIn(*form));
  form->close();
  QCoreApplication::processEvents();
  form.reset();
  EXPECT_TRUE(openIn(*std::make_unique<TForm1>(prompts)));
}

// Opened in a window too narrow for both, the panel widens the window beside the
// client area, which keeps its size; closed again, the window keeps its new size
// and the client area (the view) takes the room.
TEST_F(ObjectsPanelTest, OpenPanelWidensTheWindowAndTheViewKeepsItsRoom) {
  OpenOrClose();
  form->show();
  QCoreApplication::processEvents();
  const int closedWidth = form->width();
  OpenOrClose();
  QCoreApplication::processEvents();
  EXPECT_GE(form->width(), closedWidth + panel->minimumWidth());
  EXPECT_EQ(form->centralWidget()->size(),
            QSize(window_layout::kClientWidth, window_layout::kClientHeight));
  const int openWidth = form->width();
  OpenOrClose();
  QCoreApplication::processEvents();
  EXPECT_EQ(form->width(), openWidth);
  EXPECT_GE(form->centralWidget()->width(), window_layout::kClientWidth + panel->minimumWidth());
}

// Each tab's kind: number, name (image, kind caption, version), X and Y, with a
// header naming the second column.
TEST_F(ObjectsPanelTest, RowsShowTheObjectsOfTheTabOnShow) {
  LevelDocument& doc = form->LevelDoc();
  doc.Place(SpriteAt(0.25f, 3.5f, "rock.png"));
  doc.Place(SpriteAt(-0.5f, 7, "tree.png"));
  TGenerator generator = GeneratorAt(0.1f, 2);
  generator.Kind = 1;
  doc.Place(generator);
  generator.Kind = 5;  // a kind a map brought, outside the list
  doc.Place(generator);
  doc.Place(GunAt(0.3f, 4, 3));
  LetEventsRun();
  const FormControls c = Controls(*form);
  struct Case {
    QWidget* tab;
    const char* header;
    std::vector<std::vector<QString>> rows;
  };
  const Case cases[] = {
      {c.TabSheet1, "Картинка", {{"1", "rock.png", "0.25", "3.5"}, {"2", "tree.png", "-0.5", "7"}}},
      {c.TabSheet2, "Вид", {{"1", "Астеройды", "0.1", "2"}, {"2", "6 (неизвестный)", "0.1", "2"}}},
      {c.TabSheet3, "Версия", {{"1", "3", "0.3", "4"}}},
  };
  for (const Case& k : cases) {
    ShowTab(k.tab);
    SCOPED_TRACE(k.header);
    EXPECT_EQ(Model().headerData(ObjectListModel::kNameColumn, Qt::Horizontal).toString(),
              QString::fromUtf8(k.header));
    ASSERT_EQ(Model().rowCount(), int(k.rows.size()));
    // The kind's other fields follow (object_table_test.cpp).
    ASSERT_GE(Model().columnCount(), 4);
    for (int row = 0; row < Model().rowCount(); ++row)
      for (int column = 0; column < 4; ++column)
        EXPECT_EQ(Cell(row, column), k.rows[size_t(row)][size_t(column)]) << row << "," << column;
  }
}

TEST_F(ObjectsPanelTest, FilterKeepsNamesOrAYRange) {
  LevelDocument& doc = form->LevelDoc();
  doc.Place(SpriteAt(0, 5, "Rock.png"));       // 1
  doc.Place(SpriteAt(0, 15, "tree.png"));      // 2
  doc.Place(SpriteAt(0, 25, "rock_big.png"));  // 3
  doc.Place(SpriteAt(0, 20.5f, "5..2.png"));   // 4
  doc.Place(SpriteAt(0, 30, "\xc5\xea.png"));  // 5: "Ек" in CP1251, as maps store it
  doc.Place(SpriteAt(0, 0.1f, "dot.png"));     // 6: a Y no double hits exactly
  ShowTab(Controls(*form).TabSheet1);
  LetEventsRun();
  const std::pair<const char*, std::vector<int32_t>> cases[] = {
      {"", {1, 2, 3, 4, 5, 6}},
      {"rock", {1, 3}},
      {"ROCK", {1, 3}},
      {"  tree ", {2}},
      {"ек", {5}},
      {"10..20", {2}},
      {"5..15", {1, 2}},  // both ends count
      {"..5", {1, 6}},
      {"0.1..0.1", {6}},  // the Y as the panel shows it
      {"..0,1", {6}},
      {"25..", {3, 5}},
      {" 20,5 .. 21 ", {4}},  // a decimal comma, spaces
      {"-1e9..1e9", {1, 2, 3, 4, 5, 6}},
      {"5..2", {4}},  // no range: a name
      {"a..b", {}},
      {"..", {4}},
      {"10..x", {}},
      {"nothing", {}},
  };
  for (const auto& [text, kept] : cases) {
    filter->setText(QString::fromUtf8(text));
    EXPECT_EQ(ShownNumbers(), kept) << "\"" << text << "\"";
  }
}

TEST_F(ObjectsPanelTest, FilterNamesGeneratorsByKindAndGunsByVersion) {
  LevelDocument& doc = form->LevelDoc();
  for (int32_t kind : {0, 1, 0}) {
    TGenerator generator = GeneratorAt(0, 1);
    generator.Kind = kind;
    doc.Place(generator);
  }
  for (int32_t version : {2, 12, 3}) doc.Place(GunAt(0, 1, version));
  LetEventsRun();
  ShowTab(Controls(*form).TabSheet2);
  filter->setText(QString::fromUtf8("астер"));
  EXPECT_EQ(ShownNumbers(), std::vector<int32_t>{2});
  ShowTab(Controls(*form).TabSheet3);
  filter->setText(QStringLiteral("2"));
  EXPECT_EQ(ShownNumbers(), (std::vector<int32_t>{1, 2}));
}

// Placing, deleting, undo and a new level move the rows at the end; the table
// is never reset for them, so the list keeps its place.
TEST_F(ObjectsPanelTest, RowsFollowPlaceDeleteUndoAndNew) {
  ShowTab(Controls(*form).TabSheet1);
  QSignalSpy resets(&Model(), &QAbstractItemModel::modelReset);
  QSignalSpy inserted(&Model(), &QAbstractItemModel::rowsInserted);
  LevelDocument& doc = form->LevelDoc();
  for (float y : {1.0f, 2.0f, 3.0f}) doc.Place(SpriteAt(0, y, "a.png"));
  EXPECT_EQ(Model().rowCount(), 0) << "not before the event loop is back";
  LetEventsRun();
  EXPECT_EQ(ShownNumbers(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(inserted.count(), 1) << "three places, one refresh";

  doc.Delete<TXObject>(std::vector<int32_t>{1, 2});
  LetEventsRun();
  ASSERT_EQ(Model().rowCount(), 1);
  EXPECT_EQ(Cell(0, ObjectListModel::kYColumn), "3") << "the last moved into the freed number";
  form->Undo1Click();
  LetEventsRun();
  EXPECT_EQ(ShownNumbers(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Cell(0, ObjectListModel::kYColumn), "1");

  filter->setText(QStringLiteral("..2"));
  resets.clear();
  form->Redo1Click();
  LetEventsRun();
  EXPECT_EQ(ShownNumbers(), std::vector<int32_t>{}) << "Y 3 alone is left";
  form->Undo1Click();
  LetEventsRun();
  EXPECT_EQ(ShownNumbers(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(resets.count(), 0);
  filter->clear();

  prompts.answers.push_back(UnsavedChoice::Discard);
  form->New1Click();
  LetEventsRun();
  EXPECT_EQ(Model().rowCount(), 0);
}

// A click on a row selects its object, as typing its number does, and moves the
// camera to it; Ctrl adds rows, the one clicked last is the tab's.
TEST_F(ObjectsPanelTest, ClickingRowsSelectsAndFocuses) {
  form->show();
  LevelDocument& doc = form->LevelDoc();
  for (float y : {2.0f, 4.0f, 6.0f}) doc.Place(GunAt(0, y));
  LetEventsRun();
  form->XiButton14Click();  // gun selection
  selection().Choose(ObjectKind::Gun, {});
  camera.CameraY = 0;

  ClickRow(1);
  EXPECT_EQ(selection().ChosenOf(ObjectKind::Gun, 3), std::vector<int32_t>{2});
  EXPECT_EQ(camera.CameraY, 4.0f);
  EXPECT_EQ(Controls(*form).Edit5->text(), "2");

  // The first of a choice is the first in list order, whatever order it was made in.
  ClickRow(2, Qt::ControlModifier);
  EXPECT_EQ(selection().ChosenOf(ObjectKind::Gun, 3), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(camera.CameraY, 4.0f);
  EXPECT_EQ(SelectedNumbers(), (std::vector<int32_t>{2, 3}));

  // Filtered rows name their own objects.
  filter->setText(QStringLiteral("1..3"));
  ASSERT_EQ(ShownNumbers(), std::vector<int32_t>{1});
  ClickRow(0);
  EXPECT_EQ(selection().ChosenOf(ObjectKind::Gun, 3), std::vector<int32_t>{1});
  EXPECT_EQ(camera.CameraY, 2.0f);
}

TEST_F(ObjectsPanelTest, RowsFollowTheSelectionMadeElsewhere) {
  LevelDocument& doc = form->LevelDoc();
  for (int i = 0; i < 200; ++i) doc.Place(SpriteAt(0, 1 + 0.01f * i, "a.png"));
  LetEventsRun();
  ShowTab(Controls(*form).TabSheet1);
  form->XiButton2Click();  // sprite selection
  form->show();

  FrameAt(0, 2.9f, 190);
  form->PressOnView(true);  // Shift: adds to the selection
  form->ReleaseOnView(false, true);
  EXPECT_EQ(SelectedNumbers(), std::vector<int32_t>{190});
  EXPECT_EQ(CurrentNumber(), 190);
  const QRect shown = list->viewport()->rect();
  EXPECT_TRUE(shown.contains(list->visualRect(Model().index(189, 0)).center()))
      << "scrolled to the selected row";

  Controls(*form).SelectAll1->trigger();
  EXPECT_EQ(SelectedNumbers().size(), 200u);
  EXPECT_EQ(list->selectionModel()->selection().size(), 1) << "one range, not a row each";

  // A filtered list shows the selected objects it keeps.
  selection().Choose(ObjectKind::Sprite, {5, 150});
  form->ShowSelection();
  filter->setText(QStringLiteral("..1.1"));
  EXPECT_EQ(SelectedNumbers(), std::vector<int32_t>{5});
  // Ctrl+click adds to the selection, the objects the filter hides included; a
  // plain click chooses the one row.
  ClickRow(2, Qt::ControlModifier);
  EXPECT_EQ(selection().ChosenOf(ObjectKind::Sprite, 200), (std::vector<int32_t>{3, 5, 150}));
  ClickRow(2);
  EXPECT_EQ(selection().ChosenOf(ObjectKind::Sprite, 200), std::vector<int32_t>{3});

  // After a delete nothing is chosen, and the newest is the tab's current object.
  filter->clear();
  form->XiButton19Click();
  LetEventsRun();
  EXPECT_TRUE(SelectedNumbers().empty());
  EXPECT_EQ(selection().Current(ObjectKind::Sprite), 199);
}

// Rows leaving the list (a delete of the last objects, an undo of a place) are
// no choice of the designer's: nothing is chosen after them, the last object
// left is current, and the camera stays, whether the panel is filtered, open or
// closed.
TEST_F(ObjectsPanelTest, RowsLeavingTheListLeaveTheEditorsSelection) {
  struct Case {
    const char* name;
    const char* filter;
    bool open;
    bool undoAPlace;  // else a delete
  };
  for (const Case& c :
       {Case{"delete, unfiltered", "", true, false},
        Case{"delete, filtered", "planet", true, false},
        Case{"delete, panel closed", "", false, false}, Case{"undo of a place", "", true, true}}) {
    SCOPED_TRACE(c.name);
    FreshLevelAndSession();
    LevelDocument& doc = form->LevelDoc();
    for (const char* image : {"nebula.png", "planet.png", "nebula.png", "planet.png"})
      doc.Place(SpriteAt(0, 1, image));
    ShowTab(Controls(*form).TabSheet1);
    filter->setText(QString::fromUtf8(c.filter));
    LetEventsRun();
    form->show();
    ClickRow(Model().rowCount() - 1);  // sprite 4 in every case
    ASSERT_EQ(selection().ChosenOf(ObjectKind::Sprite, 4), std::vector<int32_t>{4});
    if (!c.open) OpenOrClose();
    camera.CameraY = -7;
    if (c.undoAPlace) {
      Controls(*form).Undo1->trigger();
    } else {
      form->XiButton19Click();  // "удалить"
    }
    LetEventsRun();
    EXPECT_TRUE(selection().Chosen(ObjectKind::Sprite).empty());
    EXPECT_EQ(selection().Current(ObjectKind::Sprite), 3);
    EXPECT_EQ(camera.CameraY, -7);
    if (!c.open) {
      OpenOrClose();
      LetEventsRun();
      EXPECT_EQ(ShownNumbers(), (std::vector<int32_t>{1, 2, 3})) << "caught up once opened";
      EXPECT_TRUE(SelectedNumbers().empty());
    }
    filter->clear();
  }
}

// Rows chosen with Ctrl stay chosen while Ctrl and the arrows reach a cell and
// F2 types into it; the typed value goes to all of them, as one step.
TEST_F(ObjectsPanelTest, F2OnAChosenRowTypesForEveryChosenRow) {
  form->show();
  LevelDocument& doc = form->LevelDoc();
  for (int i = 0; i < 5; ++i) doc.Place(GeneratorAt(0, float(i)));
  ShowTab(Controls(*form).TabSheet2);
  LetEventsRun();
  ClickRow(1);
  ClickRow(3, Qt::ControlModifier);
  ClickRow(4, Qt::ControlModifier);
  const int steps = doc.History().count();
  const int frequency = 6;  // №, Вид, X, Y, Рендом по X, Вариант, Частота
  ASSERT_EQ(Model().headerData(frequency, Qt::Horizontal).toString(), QString::fromUtf8("Частота"));
  // Ctrl and the arrows move to another cell leaving the chosen rows chosen.
  for (int column = ObjectListModel::kNameColumn; column < frequency; ++column)
    QTest::keyClick(list, Qt::Key_Right, Qt::ControlModifier);
  ASSERT_EQ(list->currentIndex(), Model().index(4, frequency));
  QTest::keyClick(list, Qt::Key_F2);
  auto* cell = list->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(cell, nullptr) << "F2 opens the cell";
  cell->selectAll();
  QTest::keyClicks(cell, QStringLiteral("30"));
  QTest::keyClick(cell, Qt::Key_Return);
  LetEventsRun();
  std::vector<int32_t> frequencies;
  for (int32_t i = 0; i < level().GeneratorSystem.Count; ++i)
    frequencies.push_back(level().GeneratorSystem.Items[size_t(i)].Frequency);
  EXPECT_EQ(frequencies, (std::vector<int32_t>{0, 30, 0, 30, 30}));
  EXPECT_EQ(doc.History().count(), steps + 1);
  EXPECT_EQ(Cell(1, frequency), "30");
}

}  // namespace
