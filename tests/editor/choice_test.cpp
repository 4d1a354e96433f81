// The designer's choice, as the document keeps it: every key and menu action acts
// on the chosen objects alone, whichever way they were chosen and of whichever
// kind, keeps their list order, and undo gives the whole choice back. The tab's
// current object is no choice: with nothing chosen an action does nothing and
// the status bar says so.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QStatusBar>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/clipboard_records.h"
#include "editor/kinds/kinds.h"
#include "editor/objects_panel.h"
#include "editor_fixture.h"

namespace {

constexpr int32_t kObjects = 5;

class ChoiceTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Five objects of each kind: number n stands at X 0.1 n, Y n.
    for (int i = 1; i <= kObjects; ++i) {
      TXObject sprite;
      sprite.X = 0.1f * float(i), sprite.Y = float(i), sprite.FileName = "s";
      AddSprite(level().SpriteSystem, sprite);
      AddGenerator(level().GeneratorSystem, TGenerator{.X = 0.1f * float(i), .Y = float(i)});
      AddGun(level().GunSystem, TGun{.X = 0.1f * float(i), .Y = float(i), .Version = 2});
    }
    // As after a load: the last of each kind is current, nothing is chosen.
    for (const ObjectKind kind : {ObjectKind::Sprite, ObjectKind::Generator, ObjectKind::Gun})
      selection().Current(kind) = kObjects;
    form->ShowSelection();
    QApplication::clipboard()->clear();
  }

  // The Ys of a kind's objects in list order: which objects there are, and in
  // which drawing order.
  std::vector<float> Ys(ObjectKind kind) {
    return ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) {
      std::vector<float> ys;
      const auto& system = KindOf<Record>::System(level());
      for (int32_t i = 0; i < system.Count; ++i) ys.push_back(system.Items[i].Y);
      return ys;
    });
  }
  // A shift+click on object `number` in the view (it stands at Y number).
  void ShiftClick(int32_t number) {
    FrameAt(0.1f * float(number), float(number), number);
    form->PressOnView(true);
    form->ReleaseOnView(false, true);
  }
  // The records on the clipboard, of one kind, by Y.
  std::vector<float> ClipboardYs(ObjectKind kind) {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasFormat(QLatin1String(kRecordsMimeType))) return {};
    auto read = ReadRecordsText(data->data(QLatin1String(kRecordsMimeType)).toStdString());
    const auto* records = std::get_if<MapContents>(&read);
    if (records == nullptr) return {};
    return ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) {
      std::vector<float> ys;
      for (const Record& record : KindOf<Record>::Records(*records)) ys.push_back(record.Y);
      return ys;
    });
  }
  QString StatusNote() { return Controls(*form).StatusBar1->currentMessage(); }
};

struct KindCase {
  const char* name;
  ObjectKind kind;
  void (TForm1::*selectMode)();
  QLineEdit* FormControls::*numberBox;
};

const KindCase kKinds[] = {
    {"sprites", ObjectKind::Sprite, &TForm1::XiButton2Click, &FormControls::Edit4},
    {"generators", ObjectKind::Generator, &TForm1::XiButton7Click, &FormControls::Edit1},
    {"guns", ObjectKind::Gun, &TForm1::XiButton14Click, &FormControls::Edit5},
};

// How the choice was made, and what it holds then (list order).
struct MadeCase {
  const char* name;
  std::function<void(const KindCase&)> make;
  std::vector<int32_t> chosen;
};

// Which objects an action leaves (by number of the five) and what it puts on the
// clipboard, given the choice; and whether it is undone to the choice.
struct ActionCase {
  const char* name;
  QAction* FormControls::*action;
  bool removes;  // the chosen objects leave the level
  bool copies;   // the chosen objects go to the clipboard
  bool adds;     // copies of the chosen objects are added (and become the choice)
};

TEST_F(ChoiceTest, KeyAndMenuActionsActOnTheChoiceAloneWhateverMadeIt) {
  const MadeCase made[] = {
      {"nothing chosen, as after a load", [](const KindCase&) {}, {}},
      {"shift+clicks in the view, the later object first",
       [this](const KindCase&) {
         ShiftClick(4);
         ShiftClick(2);
       },
       {2, 4}},
      {"a band in the view",
       [this](const KindCase&) {
         FrameAt(0, 1.5f);
         form->PressOnView();
         FrameAt(1, 3.5f);
         form->ReleaseOnView(true, true);
       },
       {2, 3}},
      {"rows of the objects panel, the later first",
       [this](const KindCase& k) {
         emit form->findChild<ObjectsPanel*>(QStringLiteral("ObjectsDock"))
             ->objectsChosen(k.kind, {5, 1});
       },
       {1, 5}},
      {"the number box",
       [this](const KindCase& k) {
         QLineEdit* box = Controls(*form).*k.numberBox;
         box->setText(QStringLiteral("3"));
         emit box->returnPressed();
       },
       {3}},
      {"stepping to the previous object",
       [this](const KindCase& k) {
         const auto previous = k.kind == ObjectKind::Sprite      ? &TForm1::XiButton16Click
                               : k.kind == ObjectKind::Generator ? &TForm1::XiButton4Click
                                                                 : &TForm1::XiButton11Click;
         (form.get()->*previous)();
       },
       {4}},
  };
  const ActionCase actions[] = {
      {"Delete", &FormControls::Delete1, true, false, false},
      {"Cut", &FormControls::Cut1, true, true, false},
      {"Copy", &FormControls::Copy1, false, true, false},
      {"Duplicate", &FormControls::Duplicate1, false, false, true},
  };
  for (const KindCase& k : kKinds) {
    for (const MadeCase& m : made) {
      for (const ActionCase& a : actions) {
        SCOPED_TRACE(std::string(k.name) + ", " + m.name + ", " + a.name);
        SetUp();
        prompts.messages.clear();
        (form.get()->*k.selectMode)();
        m.make(k);
        ASSERT_EQ(selection().ChosenOf(k.kind, kObjects), m.chosen);
        const std::vector<float> before = Ys(k.kind);
        std::vector<float> chosenYs, keptYs;
        for (int32_t n = 1; n <= kObjects; ++n)
          (std::count(m.chosen.begin(), m.chosen.end(), n) ? chosenYs : keptYs).push_back(float(n));

        (Controls(*form).*a.action)->trigger();

        EXPECT_TRUE(prompts.messages.empty()) << "no box, whatever the choice";
        if (m.chosen.empty()) {
          EXPECT_EQ(Ys(k.kind), before) << "nothing chosen: nothing changes";
          EXPECT_EQ(form->LevelDoc().History().count(), 0);
          EXPECT_EQ(StatusNote(), QString::fromUtf8("Ничего не выбрано."));
          EXPECT_TRUE(ClipboardYs(k.kind).empty());
          continue;
        }
        if (a.copies) {
          EXPECT_EQ(ClipboardYs(k.kind), chosenYs) << "in list order";
        }
        std::vector<float> after = Ys(k.kind);
        if (a.removes) {
          std::sort(after.begin(), after.end());
          EXPECT_EQ(after, keptYs) << "the chosen ones went, and no other";
          EXPECT_TRUE(selection().Chosen(k.kind).empty()) << "a delete chooses nothing";
        } else if (a.adds) {
          ASSERT_EQ(after.size(), before.size() + m.chosen.size());
          const std::vector<float> added(after.begin() + kObjects, after.end());
          std::vector<float> expected;
          for (const float y : chosenYs) expected.push_back(y);
          ASSERT_EQ(added.size(), expected.size());
          for (size_t i = 0; i < added.size(); ++i)
            EXPECT_GT(added[i], expected[i]) << "a copy one step up, in list order";
          for (size_t i = 1; i < added.size(); ++i) EXPECT_LT(added[i - 1], added[i]);
          std::vector<int32_t> copies(m.chosen.size());
          for (size_t i = 0; i < copies.size(); ++i) copies[i] = kObjects + 1 + int32_t(i);
          EXPECT_EQ(selection().ChosenOf(k.kind, int32_t(after.size())), copies);
        } else {
          EXPECT_EQ(after, before);
        }
        if (form->LevelDoc().History().count() == 0) continue;
        Controls(*form).Undo1->trigger();
        EXPECT_EQ(Ys(k.kind), before);
        EXPECT_EQ(selection().ChosenOf(k.kind, kObjects), m.chosen) << "undo gives the choice back";
      }
    }
  }
}

// A nudge moves every chosen object; its undo keeps them all chosen, and the
// first of the choice (in list order) is the tab's.
TEST_F(ChoiceTest, UndoOfANudgeKeepsTheWholeChoice) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.name);
    SetUp();
    for (int i = 0; i < 7; ++i)
      ForRecordKind(k.kind, [&]<class Record>(std::type_identity<Record>) {
        Record extra{};
        extra.X = 0.5f, extra.Y = 10.0f + float(i);
        KindOf<Record>::Add(level(), extra);
      });
    (form.get()->*k.selectMode)();
    Controls(*form).SelectAll1->trigger();
    const std::vector<int32_t> all = selection().ChosenOf(k.kind, 12);
    ASSERT_EQ(all.size(), 12u);
    form->Nudge(0.01f, 0, false);
    Controls(*form).Undo1->trigger();
    EXPECT_EQ(selection().ChosenOf(k.kind, 12), all);
    EXPECT_EQ(selection().Current(k.kind), 1);
    Controls(*form).Redo1->trigger();
    EXPECT_EQ(selection().ChosenOf(k.kind, 12), all);
  }
}

// The tab's own Удалить button acts on its current object (and the whole choice
// when that object is in it); with no current object it keeps its message.
TEST_F(ChoiceTest, TheDeleteButtonActsOnTheCurrentObject) {
  struct Case {
    const char* name;
    int32_t current;
    std::vector<int32_t> chosen;
    std::vector<float> kept;
    bool message;
  };
  const Case cases[] = {
      {"the current one, not chosen", 5, {}, {1, 2, 3, 4}, false},
      {"the current one and the choice it is in", 2, {2, 4}, {1, 3, 5}, false},
      {"the current one alone when the choice is elsewhere", 1, {3, 4}, {2, 3, 4, 5}, false},
      {"none current", 0, {}, {1, 2, 3, 4, 5}, true},
  };
  const std::pair<ObjectKind, void (TForm1::*)()> buttons[] = {
      {ObjectKind::Sprite, &TForm1::XiButton19Click},
      {ObjectKind::Generator, &TForm1::XiButton8Click},
      {ObjectKind::Gun, &TForm1::XiButton15Click}};
  for (const auto& [kind, button] : buttons) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SetUp();
      prompts.messages.clear();
      selection().Choose(kind, c.chosen);
      selection().Current(kind) = c.current;
      (form.get()->*button)();
      std::vector<float> kept = Ys(kind);
      std::sort(kept.begin(), kept.end());
      EXPECT_EQ(kept, c.kept);
      EXPECT_EQ(prompts.messages.size(), c.message ? 1u : 0u);
      EXPECT_EQ(selection().Current(kind), c.message ? 0 : CountOf(level(), kind))
          << "the last one left, or as it was";
    }
  }
}

// A right click on an object that is not chosen chooses it alone, so the menu's
// Delete takes that one; on empty space the menu acts on the choice as it is.
TEST_F(ChoiceTest, ARightClickChoosesTheUnchosenObjectUnderThePointer) {
  struct Case {
    const char* name;
    int32_t under;  // object under the pointer, 0: empty space
    std::vector<float> kept;
  };
  const Case cases[] = {
      {"an unchosen object", 4, {1, 2, 3, 5}},
      {"a chosen object", 2, {1, 3, 4, 5}},
      {"empty space", 0, {1, 3, 4, 5}},
  };
  for (const KindCase& k : kKinds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(k.name) + ", " + c.name);
      SetUp();
      (form.get()->*k.selectMode)();
      ShiftClick(2);
      FrameAt(0.4f, 4.0f, c.under);
      form->ShowViewMenu(QPoint(10, 10));
      Controls(*form).Delete1->trigger();
      std::vector<float> kept = Ys(k.kind);
      std::sort(kept.begin(), kept.end());
      EXPECT_EQ(kept, c.kept);
      for (QWidget* menu : QApplication::topLevelWidgets())
        if (menu->inherits("QMenu")) menu->close();
    }
  }
}

// A paste makes the pasted objects the choice of their kind and shows that
// kind's tab; nothing chosen before stays chosen, so a Delete then takes only
// the pasted ones.
TEST_F(ChoiceTest, APasteOfAnotherKindShowsItsTabAndLeavesNoStaleChoice) {
  form->XiButton2Click();
  ShiftClick(1);
  ShiftClick(3);
  Controls(*form).Copy1->trigger();
  form->XiButton14Click();
  ShiftClick(2);
  Controls(*form).PageControl1->setCurrentWidget(Controls(*form).TabSheet3);
  Controls(*form).Paste1->trigger();
  EXPECT_EQ(Controls(*form).PageControl1->currentWidget(), Controls(*form).TabSheet1);
  EXPECT_EQ(selection().ChosenOf(ObjectKind::Sprite, 7), (std::vector<int32_t>{6, 7}));
  EXPECT_TRUE(selection().Chosen(ObjectKind::Gun).empty());
  EXPECT_EQ(Controls(*form).Edit4->text(), "6");
  Controls(*form).Delete1->trigger();
  EXPECT_EQ(level().SpriteSystem.Count, kObjects);
  EXPECT_EQ(level().GunSystem.Count, kObjects);
  EXPECT_TRUE(prompts.messages.empty());
}

// Copy and Duplicate keep the drawing order: a hub brought to the front comes
// back drawn over its arms, whatever order they were chosen in.
TEST_F(ChoiceTest, CopiesKeepTheDrawingOrder) {
  form->XiButton2Click();
  ShiftClick(1);
  Controls(*form).BringToFront1->trigger();  // the hub, Y 1, is drawn last now
  ASSERT_EQ(Ys(ObjectKind::Sprite).back(), 1.0f);
  ASSERT_EQ(selection().ChosenOf(ObjectKind::Sprite, kObjects), std::vector<int32_t>{kObjects});
  ShiftClick(1);  // then its arms, Y 2 and Y 3
  ShiftClick(2);
  Controls(*form).Copy1->trigger();
  EXPECT_EQ(ClipboardYs(ObjectKind::Sprite), (std::vector<float>{2, 3, 1}));
  Controls(*form).Duplicate1->trigger();
  const std::vector<float> ys = Ys(ObjectKind::Sprite);
  ASSERT_EQ(ys.size(), size_t(kObjects + 3));
  const float step = kDefaultGridStep;
  EXPECT_FLOAT_EQ(ys[kObjects], 2 + step);
  EXPECT_FLOAT_EQ(ys[kObjects + 1], 3 + step);
  EXPECT_FLOAT_EQ(ys[kObjects + 2], 1 + step) << "the hub's copy is drawn last, over its arms";
}

}  // namespace
