// The window's controls: places, sizes, captions, ranges and start values.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "editor/overview_strip.h"
#include "editor/xi_button.h"
#include "editor_fixture.h"

namespace {

struct Placed {
  const char* name;
  QWidget* widget;
  QRect place;
  const char* text;  // nullptr: not checked
};

QString TextOf(QWidget* widget) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  return {};
}

std::vector<Placed> ControlTable(const TForm1& f) {
  return {
      {"Panel3", Controls(f).Panel3, {0, 39, 585, 538}, nullptr},
      {"XiButton1", Controls(f).XiButton1, {0, 8, 585, 25}, "вперед"},
      {"XiButton3", Controls(f).XiButton3, {0, 560, 577, 25}, "назад"},
      {"Panel1", Controls(f).Panel1, {583, 8, 185, 58}, "Panel1"},
      {"Label1", Controls(f).Label1, {8, 2, 120, 13}, nullptr},
      {"Label2", Controls(f).Label2, {8, 15, 120, 13}, nullptr},
      {"Label3", Controls(f).Label3, {8, 28, 120, 13}, nullptr},
      {"Label4", Controls(f).Label4, {94, 45, 32, 13}, nullptr},
      {"Label5", Controls(f).Label5, {150, 8, 32, 33}, nullptr},
      {"PageControl1", Controls(f).PageControl1, {579, 72, 267, 529}, nullptr},
      {"Overview", Controls(f).Overview, {861, 8, 24, 593}, nullptr},
      // "Спрайты"
      {"Label33", Controls(f).Label33, {8, 4, 125, 18}, "X"},
      {"Label34", Controls(f).Label34, {8, 24, 125, 18}, "Y"},
      {"Label35", Controls(f).Label35, {136, 4, 57, 18}, "Z"},
      {"SpriteTarget", Controls(f).SpriteTarget, {136, 24, 125, 18}, nullptr},
      {"XiButton16", Controls(f).XiButton16, {0, 48, 73, 25}, "предыдущий"},
      {"Edit4", Controls(f).Edit4, {71, 48, 41, 21}, nullptr},
      {"XiButton17", Controls(f).XiButton17, {115, 48, 81, 25}, "следующий"},
      {"XiButton18", Controls(f).XiButton18, {54, 75, 73, 25}, "Фокус"},
      {"ListBox1", Controls(f).ListBox1, {3, 106, 185, 113}, nullptr},
      {"XiButton2", Controls(f).XiButton2, {0, 240, 97, 25}, "Выбор спрайта"},
      {"XiButton19", Controls(f).XiButton19, {123, 240, 57, 25}, "Удалить"},
      {"Label6", Controls(f).Label6, {8, 271, 169, 25}, "Размеры"},
      {"TrackBar1", Controls(f).TrackBar1, {0, 302, 196, 25}, nullptr},
      {"LLW", Controls(f).LLW, {8, 333, 90, 25}, "X"},
      {"LLH", Controls(f).LLH, {100, 333, 90, 25}, "Y"},
      {"Label7", Controls(f).Label7, {8, 364, 169, 25}, "Угол"},
      {"TrackBar2", Controls(f).TrackBar2, {0, 395, 196, 25}, nullptr},
      {"Label8", Controls(f).Label8, {8, 426, 169, 25}, "скорость изменения угла"},
      {"TrackBar3", Controls(f).TrackBar3, {0, 449, 196, 25}, nullptr},
      // "Генераторы"
      {"Label9", Controls(f).Label9, {8, 4, 125, 18}, "X"},
      {"Label10", Controls(f).Label10, {8, 24, 125, 18}, "Y"},
      {"GeneratorTarget", Controls(f).GeneratorTarget, {136, 24, 125, 18}, nullptr},
      {"XiButton4", Controls(f).XiButton4, {0, 60, 75, 25}, "предыдущий"},
      {"Edit1", Controls(f).Edit1, {72, 64, 49, 21}, nullptr},
      {"XiButton5", Controls(f).XiButton5, {121, 60, 75, 25}, "следующий"},
      {"XiButton6", Controls(f).XiButton6, {56, 91, 75, 25}, "Фокус"},
      {"XiButton9", Controls(f).XiButton9, {0, 122, 161, 25}, "Режим создания генератора"},
      {"XiButton7", Controls(f).XiButton7, {0, 153, 105, 25}, "Выбор генератора"},
      {"XiButton8", Controls(f).XiButton8, {121, 153, 75, 25}, "Удалить"},
      {"CheckBox1", Controls(f).CheckBox1, {0, 184, 97, 17}, "Рендом по X"},
      {"ComboBox1", Controls(f).ComboBox1, {8, 264, 73, 21}, nullptr},
      {"ComboBox2", Controls(f).ComboBox2, {87, 264, 88, 21}, nullptr},
      {"Label13", Controls(f).Label13, {8, 305, 89, 25}, "Частота в секуду"},
      {"Label14", Controls(f).Label14, {103, 305, 89, 25}, "Количество"},
      {"Edit2", Controls(f).Edit2, {8, 336, 81, 21}, "0"},
      {"Edit3", Controls(f).Edit3, {104, 336, 80, 21}, "0"},
      // "Пушки"
      {"Label15", Controls(f).Label15, {8, 4, 125, 18}, "X"},
      {"Label12", Controls(f).Label12, {8, 24, 125, 18}, "Y"},
      {"GunTarget", Controls(f).GunTarget, {136, 24, 125, 18}, nullptr},
      {"XiButton11", Controls(f).XiButton11, {0, 60, 66, 25}, "предыдущий"},
      {"Edit5", Controls(f).Edit5, {72, 64, 41, 21}, "0"},
      {"XiButton10", Controls(f).XiButton10, {119, 60, 75, 25}, "следующий"},
      {"XiButton12", Controls(f).XiButton12, {56, 91, 75, 25}, "Фокус"},
      {"XiButton13", Controls(f).XiButton13, {0, 122, 137, 25}, "режим создания пушки"},
      {"XiButton14", Controls(f).XiButton14, {0, 167, 89, 25}, "Выбор пушки"},
      {"XiButton15", Controls(f).XiButton15, {112, 167, 75, 25}, "удалить"},
      {"Label11", Controls(f).Label11, {8, 223, 89, 25}, "Версия пушки"},
      {"Edit6", Controls(f).Edit6, {8, 254, 57, 21}, "1"},
  };
}

using LayoutTest = EditorTest;

TEST_F(LayoutTest, EveryControlHasItsPlaceSizeAndCaption) {
  for (const Placed& control : ControlTable(*form)) {
    SCOPED_TRACE(control.name);
    ASSERT_NE(control.widget, nullptr);
    EXPECT_EQ(control.widget->geometry(), control.place);
    if (control.text) {
      EXPECT_EQ(TextOf(control.widget), QString::fromUtf8(control.text));
    }
  }
}

TEST_F(LayoutTest, ControlsSitOnTheirTabs) {
  const std::pair<QWidget*, QWidget*> onTab[] = {
      {Controls(*form).ListBox1, Controls(*form).TabSheet1},
      {Controls(*form).TrackBar3, Controls(*form).TabSheet1},
      {Controls(*form).CheckBox1, Controls(*form).TabSheet2},
      {Controls(*form).Edit3, Controls(*form).TabSheet2},
      {Controls(*form).Edit6, Controls(*form).TabSheet3},
      {Controls(*form).XiButton15, Controls(*form).TabSheet3},
      {Controls(*form).Label4, Controls(*form).Panel1},
  };
  for (const auto& [control, parent] : onTab) EXPECT_EQ(control->parentWidget(), parent);
  EXPECT_EQ(Controls(*form).PageControl1->tabText(0), QString::fromUtf8("Спрайты"));
  EXPECT_EQ(Controls(*form).PageControl1->tabText(1), QString::fromUtf8("Генераторы"));
  EXPECT_EQ(Controls(*form).PageControl1->tabText(2), QString::fromUtf8("Пушки"));
}

TEST_F(LayoutTest, WindowStartsWithItsCaptionFixedSizeAndTheGunsTab) {
  form->show();
  EXPECT_EQ(form->windowTitle(), "Form1");
  // The typed values and the overview strip widen the client area; its height stays.
  EXPECT_EQ(form->centralWidget()->size(), QSize(861 + 24, 635));
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  EXPECT_EQ(form->statusBar()->height(), 20);
  EXPECT_EQ(form->height(),
            Controls(*form).MainMenu1->height() + 635 + form->statusBar()->height());
  EXPECT_EQ(form->centralWidget()->y(), Controls(*form).MainMenu1->height());
  EXPECT_EQ(Controls(*form).PageControl1->currentWidget(), Controls(*form).TabSheet3);
  EXPECT_EQ(session().EditorMode, kModeNone);
}

TEST_F(LayoutTest, TheThreeTabsFitSideBySide) {
  form->show();
  EXPECT_LE(Controls(*form).PageControl1->tabBar()->sizeHint().width(),
            Controls(*form).PageControl1->width());
  for (int tab = 0; tab < 3; ++tab)
    EXPECT_TRUE(Controls(*form).PageControl1->tabBar()->isTabVisible(tab));
}

TEST_F(LayoutTest, PropertyControlsStartAtTheirValues) {
  struct Bar {
    QSlider* bar;
    int maximum, start;
  };
  for (const Bar& b :
       {Bar{Controls(*form).TrackBar1, 1000, 100}, Bar{Controls(*form).TrackBar2, 360, 0},
        Bar{Controls(*form).TrackBar3, 360, 0}}) {
    EXPECT_EQ(b.bar->orientation(), Qt::Horizontal);
    EXPECT_EQ(b.bar->minimum(), 0);
    EXPECT_EQ(b.bar->maximum(), b.maximum);
    EXPECT_EQ(b.bar->value(), b.start);
  }
  EXPECT_FALSE(Controls(*form).CheckBox1->isChecked());
  FillGeneratorLists();  // as start-up does: still none chosen
  EXPECT_EQ(Controls(*form).ComboBox1->currentIndex(), -1);
  EXPECT_EQ(Controls(*form).ComboBox2->currentIndex(), -1);
}

// Load and Save keep their places (scripts reach them by position); Save As,
// New and Recent follow.
TEST_F(LayoutTest, FileMenuHoldsLoadSaveSaveAsNewAndRecentWithShortcuts) {
  EXPECT_EQ(Controls(*form).File1->title(), "File");
  ASSERT_EQ(Controls(*form).File1->actions().size(), 5);
  EXPECT_EQ(Controls(*form).File1->actions()[0], Controls(*form).Load1);
  EXPECT_EQ(Controls(*form).File1->actions()[1], Controls(*form).Save1);
  EXPECT_EQ(Controls(*form).File1->actions()[2], Controls(*form).SaveAs1);
  EXPECT_EQ(Controls(*form).File1->actions()[3], Controls(*form).New1);
  EXPECT_EQ(Controls(*form).File1->actions()[4], Controls(*form).Recent1->menuAction());
  EXPECT_EQ(Controls(*form).Load1->text(), "Load");
  EXPECT_EQ(Controls(*form).Load1->shortcut(), QKeySequence(QKeySequence::Open));
  EXPECT_EQ(Controls(*form).Save1->text(), "Save");
  EXPECT_EQ(Controls(*form).Save1->shortcut(), QKeySequence(QKeySequence::Save));
  EXPECT_EQ(Controls(*form).SaveAs1->text(), QString::fromUtf8("Save As…"));
  EXPECT_EQ(Controls(*form).SaveAs1->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
  EXPECT_EQ(Controls(*form).New1->text(), "New");
  EXPECT_EQ(Controls(*form).New1->shortcut(), QKeySequence(QKeySequence::New));
  EXPECT_EQ(Controls(*form).Recent1->title(), "Recent");
}

TEST_F(LayoutTest, EditMenuUndoesWithTheStandardKeys) {
  EXPECT_EQ(Controls(*form).EditMenu->title(), "Edit");
  EXPECT_TRUE(Controls(*form).Undo1->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
  for (const QKeySequence& redo :
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
    EXPECT_TRUE(Controls(*form).Redo1->shortcuts().contains(redo)) << redo.toString().toStdString();
  // Nothing done yet: nothing to take back.
  EXPECT_FALSE(Controls(*form).Undo1->isEnabled());
  EXPECT_FALSE(Controls(*form).Redo1->isEnabled());
}

TEST_F(LayoutTest, ViewMenuGoesToAYWithCtrlG) {
  EXPECT_EQ(Controls(*form).View1->title(), "View");
  ASSERT_EQ(Controls(*form).View1->actions().size(), 1);
  EXPECT_EQ(Controls(*form).GoToY1->text(), QString::fromUtf8("Go to Y…"));
  EXPECT_EQ(Controls(*form).GoToY1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
}

// "назад" lies over the bottom of the view and must be the one that gets the click.
TEST_F(LayoutTest, BackButtonStaysAboveTheView) {
  form->show();
  auto* view = new QWidget(Controls(*form).Panel3);  // stands in for the embedded GL surface
  view->setAttribute(Qt::WA_NativeWindow);
  view->setGeometry(0, 0, 585, 538);
  view->show();
  form->RaiseOverlays();
  EXPECT_EQ(form->centralWidget()->childAt(100, 570), Controls(*form).XiButton3);
  EXPECT_TRUE(Controls(*form).XiButton3->testAttribute(Qt::WA_NativeWindow));
}

TEST_F(LayoutTest, ScrollButtonsReactToAnyMouseButton) {
  form->show();
  struct Case {
    TXiButton* button;
    int32_t direction;
  };
  for (const Case& c : {Case{Controls(*form).XiButton1, kScrollForward},
                        Case{Controls(*form).XiButton3, kScrollBack}}) {
    for (Qt::MouseButton mouse : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
      SCOPED_TRACE(c.button->text().toStdString() + " button " + std::to_string(int(mouse)));
      QTest::mousePress(c.button, mouse);
      EXPECT_EQ(scrollDirection, c.direction);
      QTest::mouseRelease(c.button, mouse);
      EXPECT_EQ(scrollDirection, kScrollNone);
    }
  }
}

}  // namespace
