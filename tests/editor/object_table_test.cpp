// The objects panel as a table of the level, over a document of its own (no
// window): a column per stored field, sorting by any column, cells typed in
// place through the document, and rows that follow an edit by the objects it
// touched giving what matching the whole level again gives.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <functional>
#include <string>

#include "editor/document.h"
#include "editor/object_list_model.h"
#include "editor/objects_panel.h"
#include "gtest/gtest.h"
#include "mapfile/map_file.h"
#include "support/level_records.h"

namespace {

const QStringList kKinds{QStringLiteral("Корабли"), QStringLiteral("Астеройды")};
const QStringList kVariants{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

TGenerator Generator(float y, int32_t kind, int32_t variant, int32_t frequency, int32_t quantity,
                     bool randomX = false) {
  TGenerator generator = GeneratorAt(0.5f, y);
  generator.Kind = kind;
  generator.Variant = variant;
  generator.Frequency = frequency;
  generator.Quantity = quantity;
  generator.RandomX = randomX;
  return generator;
}

TXObject Sprite(float y, const char* name, float width, float angle, float spin) {
  TXObject sprite = SizedSpriteAt(0.25f, y, width, width * 2, name);
  sprite.Angle = angle;
  sprite.Spin = spin;
  return sprite;
}

std::vector<uint8_t> Bytes(const Level& level) { return EncodeMap(level); }

// The object numbers a model's rows show, top to bottom.
std::vector<int32_t> RowNumbers(const ObjectListModel& model) {
  std::vector<int32_t> numbers;
  for (int row = 0; row < model.rowCount(); ++row) numbers.push_back(model.NumberAt(row));
  return numbers;
}

class ObjectTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document.Content().AllocateRows();
    panel.SetGeneratorLists(kKinds, kVariants);
    panel.show();  // a closed panel follows nothing until opened
  }
  ObjectListModel& Model() { return panel.Model(); }
  static void LetEventsRun() { QCoreApplication::processEvents(); }
  void Show(ObjectKind kind) {
    panel.ShowKind(kind);
    LetEventsRun();
  }
  QString Cell(int row, int column) { return Model().data(Model().index(row, column)).toString(); }
  std::vector<QString> Headers() {
    std::vector<QString> headers;
    for (int column = 0; column < Model().columnCount(); ++column)
      headers.push_back(Model().headerData(column, Qt::Horizontal).toString());
    return headers;
  }
  // Types into the cell as the table's own editor does when Return is pressed.
  void Type(int row, int column, const QString& text) {
    Model().setData(Model().index(row, column), text, Qt::EditRole);
    LetEventsRun();
  }
  int ColumnNamed(const char* header) {
    const std::vector<QString> headers = Headers();
    const auto found = std::find(headers.begin(), headers.end(), QString::fromUtf8(header));
    return found == headers.end() ? -1 : int(found - headers.begin());
  }

  LevelDocument document;
  ObjectsPanel panel{document};
};

// Each kind's stored fields, each in a column of its own, as the tab names them.
TEST_F(ObjectTableTest, ColumnsShowEveryStoredFieldOfTheKind) {
  document.Place(Sprite(3.5f, "rock.png", 0.12f, 45, 10));
  document.Place(Generator(2, 1, 4, 12, 3, true));
  document.Place(Generator(2, 7, 11, 0, 0));  // a kind and a variant a map brought
  TGun gun = GunAt(0.3f, 4, 3);
  gun.Width = 0.25f;
  gun.Height = 0.5f;
  document.Place(gun);
  struct Case {
    ObjectKind kind;
    std::vector<const char*> headers;
    std::vector<std::vector<const char*>> rows;
  };
  const Case cases[] = {
      {ObjectKind::Sprite,
       {"№", "Картинка", "X", "Y", "Размер", "Угол", "Вращение"},
       {{"1", "rock.png", "0.25", "3.5", "0.12", "45", "10"}}},
      {ObjectKind::Generator,
       {"№", "Вид", "X", "Y", "Рендом по X", "Вариант", "Частота", "Количество"},
       {{"1", "Астеройды", "0.5", "2", "да", "5", "12", "3"},
        {"2", "8 (неизвестный)", "0.5", "2", "нет", "12 (неизвестный)", "0", "0"}}},
      {ObjectKind::Gun,
       {"№", "Версия", "X", "Y", "Размер"},
       {{"1", "3", "0.3", "4", "0.25 × 0.5"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    Show(c.kind);
    std::vector<QString> headers;
    for (const char* header : c.headers) headers.push_back(QString::fromUtf8(header));
    EXPECT_EQ(Headers(), headers);
    ASSERT_EQ(Model().rowCount(), int(c.rows.size()));
    for (size_t row = 0; row < c.rows.size(); ++row)
      for (size_t column = 0; column < c.headers.size(); ++column)
        EXPECT_EQ(Cell(int(row), int(column)), QString::fromUtf8(c.rows[row][column]))
            << c.headers[column] << " of row " << row;
  }
}

// Numbers sort as numbers (10 after 9), names by their text whatever the case,
// equal values by number, a NaN after every number, descending the reverse.
TEST_F(ObjectTableTest, AnyColumnSortsItsRows) {
  document.Place(Sprite(9, "b.png", 0.5f, 10, 0));                                     // 1
  document.Place(Sprite(10, "A.png", 0.25f, 300, 0));                                  // 2
  document.Place(Sprite(std::numeric_limits<float>::quiet_NaN(), "c.png", 1, 10, 0));  // 3
  document.Place(Sprite(-2, "a2.png", 0.75f, 90, 0));                                  // 4
  document.Place(Generator(1, 1, 2, 10, 5));                                           // 1
  document.Place(Generator(2, 0, 2, 9, 50));                                           // 2
  document.Place(Generator(3, 1, 0, 100, 5, true));                                    // 3
  struct Case {
    ObjectKind kind;
    const char* column;
    Qt::SortOrder order;
    std::vector<int32_t> rows;
  };
  const Case cases[] = {
      {ObjectKind::Sprite, "Y", Qt::AscendingOrder, {4, 1, 2, 3}},
      {ObjectKind::Sprite, "Y", Qt::DescendingOrder, {3, 2, 1, 4}},
      {ObjectKind::Sprite, "Картинка", Qt::AscendingOrder, {2, 4, 1, 3}},
      {ObjectKind::Sprite, "Угол", Qt::AscendingOrder, {1, 3, 4, 2}},
      {ObjectKind::Sprite, "Размер", Qt::DescendingOrder, {3, 4, 1, 2}},
      {ObjectKind::Sprite, "№", Qt::DescendingOrder, {4, 3, 2, 1}},
      {ObjectKind::Generator, "Частота", Qt::AscendingOrder, {2, 1, 3}},
      {ObjectKind::Generator, "Количество", Qt::DescendingOrder, {2, 3, 1}},
      {ObjectKind::Generator, "Вид", Qt::AscendingOrder, {2, 1, 3}},
      {ObjectKind::Generator, "Рендом по X", Qt::DescendingOrder, {3, 2, 1}},
      {ObjectKind::Generator, "№", Qt::AscendingOrder, {1, 2, 3}},
  };
  auto* list = panel.findChild<QTableView*>(QStringLiteral("ObjectsList"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + (c.order == Qt::AscendingOrder ? " up" : " down"));
    Show(c.kind);
    const int column = ColumnNamed(c.column);
    ASSERT_GE(column, 0);
    list->sortByColumn(column, c.order);  // as a click on the header does
    EXPECT_EQ(RowNumbers(Model()), c.rows);
    for (size_t row = 0; row < c.rows.size(); ++row)
      EXPECT_EQ(Model().RowOf(c.rows[row]), int(row));
  }
}

// A typed cell is read as the tab's control reads the field; a value the
// control could not give is refused with a note and changes nothing.
TEST_F(ObjectTableTest, TypedCellsAreCheckedAsTheTabsFields) {
  document.Place(Sprite(1, "rock.png", 0.5f, 10, 20));
  document.Place(Generator(1, 0, 0, 5, 5));
  document.Place(GunAt(0, 1, 3));
  struct Case {
    ObjectKind kind;
    const char* column;
    const char* text;
    const char* shown;  // the cell afterwards; nullptr: refused, the cell as before
    const char* undoText = "";
  };
  const Case cases[] = {
      {ObjectKind::Generator, "Частота", " 12 ", "12", "Change generator frequency"},
      {ObjectKind::Generator, "Частота", "-3", nullptr},
      {ObjectKind::Generator, "Частота", "2.5", nullptr},
      {ObjectKind::Generator, "Частота", "", nullptr},
      {ObjectKind::Generator, "Количество", "0", "0", "Change generator quantity"},
      {ObjectKind::Generator, "Количество", "99999999999", nullptr},
      {ObjectKind::Generator, "Вид", "астеройды", "Астеройды", "Change generator kind"},
      {ObjectKind::Generator, "Вид", "1", "Корабли", "Change generator kind"},
      {ObjectKind::Generator, "Вид", "3", nullptr},
      {ObjectKind::Generator, "Вид", "Кометы", nullptr},
      {ObjectKind::Generator, "Вариант", "10", "10", "Change generator variant"},
      {ObjectKind::Generator, "Вариант", "0", nullptr},
      {ObjectKind::Generator, "Рендом по X", "Да", "да", "Change generator random X"},
      {ObjectKind::Generator, "Рендом по X", "может", nullptr},
      // Places read as the tab's typed position reads them.
      {ObjectKind::Generator, "Y", "7,5", "7.5", "Move generator"},
      {ObjectKind::Generator, "Y", "-0.5", "7", "Move generator"},  // a shift
      {ObjectKind::Generator, "X", "=-2", "-2", "Move generator"},
      {ObjectKind::Generator, "X", "abc", nullptr},
      {ObjectKind::Generator, "X", "1e39", nullptr},  // past a single
      {ObjectKind::Sprite, "Угол", "360", "360", "Turn sprite"},
      {ObjectKind::Sprite, "Угол", "361", nullptr},
      {ObjectKind::Sprite, "Угол", "45.5", nullptr},  // the bar moves in whole degrees
      {ObjectKind::Sprite, "Размер", "0,29", "0.29", "Resize sprite"},
      {ObjectKind::Sprite, "Размер", "0.295", nullptr},
      {ObjectKind::Sprite, "Размер", "10.01", nullptr},
      {ObjectKind::Sprite, "Вращение", "-1", nullptr},
      {ObjectKind::Gun, "Версия", "1", "1", "Change gun version"},
      {ObjectKind::Gun, "Версия", "-1", nullptr},
  };
  QSignalSpy notes(&panel, &ObjectsPanel::noteAsked);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " \"" + c.text + "\"");
    Show(c.kind);
    const int column = ColumnNamed(c.column);
    ASSERT_GE(column, 0);
    const QString before = Cell(0, column);
    const std::vector<uint8_t> bytes = Bytes(document.Content());
    const int steps = document.History().count();
    notes.clear();
    Type(0, column, QString::fromUtf8(c.text));
    if (c.shown == nullptr) {
      ASSERT_EQ(notes.count(), 1);
      EXPECT_TRUE(notes[0][0].toString().startsWith(QString::fromUtf8(c.column) + ": "))
          << notes[0][0].toString().toStdString();
      EXPECT_EQ(Cell(0, column), before);
      EXPECT_EQ(Bytes(document.Content()), bytes);
      EXPECT_EQ(document.History().count(), steps);
    } else {
      EXPECT_EQ(notes.count(), 0);
      EXPECT_EQ(Cell(0, column), QString::fromUtf8(c.shown));
      EXPECT_EQ(document.History().count(), steps + 1) << "one step";
      EXPECT_EQ(document.UndoText(), QString::fromLatin1(c.undoText));
    }
  }
  // The size keeps the image's aspect, as the size bar does; version 1 takes
  // the standard look, as the version box does.
  EXPECT_EQ(document.Content().SpriteSystem.Items[0].Height, 0.58f);
  EXPECT_EQ(document.Content().GunSystem.Items[0].Width, kStandardGunWidth);
}

// A cell of one of several chosen objects is typed for all of them, as one
// step that an undo takes back to the very bytes; an unchosen one alone.
TEST_F(ObjectTableTest, ACellOfSeveralChosenChangesAllAsOneStep) {
  for (int i = 0; i < 5; ++i) document.Place(Generator(float(i), 0, 0, i, 1));
  Show(ObjectKind::Generator);
  const int frequency = ColumnNamed("Частота");
  const std::vector<uint8_t> before = Bytes(document.Content());
  document.Selection().Choose(ObjectKind::Generator, {2, 4, 5});
  Type(Model().RowOf(4), frequency, "30");
  const auto frequencies = [&] {
    std::vector<int32_t> values;
    for (int32_t i = 0; i < document.Content().GeneratorSystem.Count; ++i)
      values.push_back(document.Content().GeneratorSystem.Items[size_t(i)].Frequency);
    return values;
  };
  EXPECT_EQ(frequencies(), (std::vector<int32_t>{0, 30, 2, 30, 30}));
  EXPECT_EQ(Cell(1, frequency), "30");
  document.Undo();
  EXPECT_EQ(Bytes(document.Content()), before);
  document.Redo();
  EXPECT_EQ(frequencies(), (std::vector<int32_t>{0, 30, 2, 30, 30}));
  Type(Model().RowOf(1), frequency, "7");  // not chosen: itself alone
  EXPECT_EQ(frequencies(), (std::vector<int32_t>{7, 30, 2, 30, 30}));
}

// After each edit of a sequence the rows, filtered and sorted, are those a
// table matching the whole level afresh shows, in the same order.
TEST_F(ObjectTableTest, RowsUpdatedForAnEditAreThoseOfAFreshMatch) {
  const char* names[] = {"rock.png", "tree.png", "Rock_big.png"};
  // Enough objects that an edit touches few of them: the rows then follow the
  // edit alone.
  for (int i = 0; i < 400; ++i)
    document.Place(
        Sprite(float(i % 17), names[i % 3], 0.1f * float(1 + i % 4), float(i * 7 % 360), 0));
  for (int i = 0; i < 40; ++i) document.Place(GunAt(0, float(i % 13), i % 3));
  using Edit = std::function<void(LevelDocument&)>;
  const auto editSprite = [](int32_t number, std::function<void(TXObject&)> change) {
    return [=](LevelDocument& d) {
      TXObject sprite = d.Content().SpriteSystem.Items[size_t(number - 1)];
      change(sprite);
      d.Edit(number, sprite, nullptr, QStringLiteral("Edit"));
    };
  };
  const std::pair<const char*, Edit> edits[] = {
      {"place", [](LevelDocument& d) { d.Place(Sprite(7, "rock.png", 0.2f, 5, 0)); }},
      {"delete one", [](LevelDocument& d) { d.Delete<TXObject>(3); }},
      {"delete several",
       [](LevelDocument& d) {
         d.Delete<TXObject>(std::vector<int32_t>{1, 5, 9});
       }},
      {"undo the delete", [](LevelDocument& d) { d.Undo(); }},
      // Changes the rows follow in one pass: the numbers past the lower count
      // name other objects afterwards.
      {"delete and place",
       [](LevelDocument& d) {
         d.Delete<TXObject>(std::vector<int32_t>{20, 21});
         d.Place(Sprite(8, "Rock.png", 0.2f, 5, 0));
       }},
      {"undo both",
       [](LevelDocument& d) {
         d.Undo();
         d.Undo();
       }},
      {"redo it", [](LevelDocument& d) { d.Redo(); }},
      {"move",
       [](LevelDocument& d) {
         std::vector<ObjectMove> moves;
         for (const auto& [number, y] : {std::pair{2, 12.0f}, {4, 30.0f}}) {
           const TXObject& s = d.Content().SpriteSystem.Items[size_t(number - 1)];
           moves.push_back({number, {s.X, s.Y, s.Z}, {s.X, y, s.Z}});
         }
         d.Move<TXObject>(moves);
       }},
      {"nudge",
       [](LevelDocument& d) {
         d.Nudge<TXObject>({6, 7}, 0, 0.5, false);
       }},
      {"nudge held",
       [](LevelDocument& d) {
         d.Nudge<TXObject>({6, 7}, 0, 0.5, true);
       }},
      {"angle", editSprite(8, [](TXObject& s) { s.Angle = 359; })},
      {"rename", editSprite(10, [](TXObject& s) { s.FileName = "tree.png"; })},
      {"a new name", editSprite(11, [](TXObject& s) { s.FileName = "rock_new.png"; })},
      {"to front",
       [](LevelDocument& d) {
         d.ReorderSprites({2, 12}, OrderChange::ToFront);
       }},
      {"paste of two kinds",
       [](LevelDocument& d) {
         MapContents records;
         records.sprites = {Sprite(14, "rock.png", 0.3f, 0, 0), Sprite(2, "tree.png", 0.1f, 0, 0)};
         records.guns = {GunAt(0, 6, 2)};
         d.Add(records, "Paste");
       }},
      {"undo the paste", [](LevelDocument& d) { d.Undo(); }},
      {"gun version",
       [](LevelDocument& d) {
         TGun gun = d.Content().GunSystem.Items[1];
         gun.Version = 2;
         d.Readd(2, gun, nullptr, QStringLiteral("Change gun version"));
       }},
      {"undo it", [](LevelDocument& d) { d.Undo(); }},
  };
  struct View {
    ObjectKind kind;
    const char* filter;
    const char* column;
    Qt::SortOrder order;
  };
  const View views[] = {
      {ObjectKind::Sprite, "rock", "№", Qt::AscendingOrder},
      {ObjectKind::Sprite, "5..15", "Y", Qt::DescendingOrder},
      {ObjectKind::Sprite, "rock", "Картинка", Qt::AscendingOrder},
      {ObjectKind::Sprite, "", "Угол", Qt::AscendingOrder},
      {ObjectKind::Sprite, "2..", "№", Qt::DescendingOrder},
      {ObjectKind::Gun, "2", "Y", Qt::DescendingOrder},
  };
  auto* filterBox = panel.findChild<QLineEdit*>(QStringLiteral("ObjectsFilter"));
  auto* list = panel.findChild<QTableView*>(QStringLiteral("ObjectsList"));
  const std::vector<uint8_t> start = Bytes(document.Content());
  const int startIndex = document.History().index();
  for (const View& view : views) {
    SCOPED_TRACE(std::string(view.filter) + " by " + view.column);
    while (document.History().index() > startIndex) document.Undo();
    ASSERT_EQ(Bytes(document.Content()), start);
    Show(view.kind);
    filterBox->setText(QString::fromUtf8(view.filter));
    const int column = ColumnNamed(view.column);
    ASSERT_GE(column, 0);
    list->sortByColumn(column, view.order);
    LetEventsRun();
    for (const auto& [name, edit] : edits) {
      SCOPED_TRACE(name);
      edit(document);
      LetEventsRun();
      ObjectListModel fresh(document.Content());
      fresh.SetGeneratorLists({kKinds, kVariants});
      fresh.SetKind(view.kind);
      fresh.SetFilter(QString::fromUtf8(view.filter));
      fresh.sort(column, view.order);
      EXPECT_EQ(RowNumbers(Model()), RowNumbers(fresh));
      for (int32_t number : RowNumbers(fresh))
        EXPECT_EQ(Model().RowOf(number), fresh.RowOf(number));
    }
  }
}

}  // namespace
