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
      {"Panel3", f.Panel3, {0, 39, 585, 538}, nullptr},
      {"XiButton1", f.XiButton1, {0, 8, 585, 25}, "вперед"},
      {"XiButton3", f.XiButton3, {0, 560, 577, 25}, "назад"},
      {"Panel1", f.Panel1, {583, 8, 185, 58}, "Panel1"},
      {"Label1", f.Label1, {8, 2, 120, 13}, nullptr},
      {"Label2", f.Label2, {8, 15, 120, 13}, nullptr},
      {"Label3", f.Label3, {8, 28, 120, 13}, nullptr},
      {"Label4", f.Label4, {94, 45, 32, 13}, nullptr},
      {"Label5", f.Label5, {150, 8, 32, 33}, nullptr},
      {"PageControl1", f.PageControl1, {579, 72, 267, 529}, nullptr},
      {"Overview", f.Overview, {861, 8, 24, 593}, nullptr},
      // "Спрайты"
      {"Label33", f.Label33, {8, 4, 125, 18}, "X"},
      {"Label34", f.Label34, {8, 24, 125, 18}, "Y"},
      {"Label35", f.Label35, {136, 4, 57, 18}, "Z"},
      {"XiButton16", f.XiButton16, {0, 48, 73, 25}, "предыдущий"},
      {"Edit4", f.Edit4, {71, 48, 41, 21}, nullptr},
      {"XiButton17", f.XiButton17, {115, 48, 81, 25}, "следующий"},
      {"XiButton18", f.XiButton18, {54, 75, 73, 25}, "Фокус"},
      {"ListBox1", f.ListBox1, {3, 106, 185, 113}, nullptr},
      {"XiButton2", f.XiButton2, {0, 240, 97, 25}, "Выбор спрайта"},
      {"XiButton19", f.XiButton19, {123, 240, 57, 25}, "Удалить"},
      {"Label6", f.Label6, {8, 271, 169, 25}, "Размеры"},
      {"TrackBar1", f.TrackBar1, {0, 302, 196, 25}, nullptr},
      {"LLW", f.LLW, {8, 333, 90, 25}, "X"},
      {"LLH", f.LLH, {100, 333, 90, 25}, "Y"},
      {"Label7", f.Label7, {8, 364, 169, 25}, "Угол"},
      {"TrackBar2", f.TrackBar2, {0, 395, 196, 25}, nullptr},
      {"Label8", f.Label8, {8, 426, 169, 25}, "скорость изменения угла"},
      {"TrackBar3", f.TrackBar3, {0, 449, 196, 25}, nullptr},
      // "Генераторы"
      {"Label9", f.Label9, {8, 4, 125, 18}, "X"},
      {"Label10", f.Label10, {8, 24, 125, 18}, "Y"},
      {"XiButton4", f.XiButton4, {0, 60, 75, 25}, "предыдущий"},
      {"Edit1", f.Edit1, {72, 64, 49, 21}, nullptr},
      {"XiButton5", f.XiButton5, {121, 60, 75, 25}, "следующий"},
      {"XiButton6", f.XiButton6, {56, 91, 75, 25}, "Фокус"},
      {"XiButton9", f.XiButton9, {0, 122, 161, 25}, "Режим создания генератора"},
      {"XiButton7", f.XiButton7, {0, 153, 105, 25}, "Выбор генератора"},
      {"XiButton8", f.XiButton8, {121, 153, 75, 25}, "Удалить"},
      {"CheckBox1", f.CheckBox1, {0, 184, 97, 17}, "Рендом по X"},
      {"ComboBox1", f.ComboBox1, {8, 264, 73, 21}, nullptr},
      {"ComboBox2", f.ComboBox2, {87, 264, 88, 21}, nullptr},
      {"Label13", f.Label13, {8, 305, 89, 25}, "Частота в секуду"},
      {"Label14", f.Label14, {103, 305, 89, 25}, "Количество"},
      {"Edit2", f.Edit2, {8, 336, 81, 21}, "0"},
      {"Edit3", f.Edit3, {104, 336, 80, 21}, "0"},
      // "Пушки"
      {"Label15", f.Label15, {8, 4, 125, 18}, "X"},
      {"Label12", f.Label12, {8, 24, 125, 18}, "Y"},
      {"XiButton11", f.XiButton11, {0, 60, 66, 25}, "предыдущий"},
      {"Edit5", f.Edit5, {72, 64, 41, 21}, "0"},
      {"XiButton10", f.XiButton10, {119, 60, 75, 25}, "следующий"},
      {"XiButton12", f.XiButton12, {56, 91, 75, 25}, "Фокус"},
      {"XiButton13", f.XiButton13, {0, 122, 137, 25}, "режим создания пушки"},
      {"XiButton14", f.XiButton14, {0, 167, 89, 25}, "Выбор пушки"},
      {"XiButton15", f.XiButton15, {112, 167, 75, 25}, "удалить"},
      {"Label11", f.Label11, {8, 223, 89, 25}, "Версия пушки"},
      {"Edit6", f.Edit6, {8, 254, 57, 21}, "1"},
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
      {form->ListBox1, form->TabSheet1},  {form->TrackBar3, form->TabSheet1},
      {form->CheckBox1, form->TabSheet2}, {form->Edit3, form->TabSheet2},
      {form->Edit6, form->TabSheet3},     {form->XiButton15, form->TabSheet3},
      {form->Label4, form->Panel1},
  };
  for (const auto& [control, parent] : onTab) EXPECT_EQ(control->parentWidget(), parent);
  EXPECT_EQ(form->PageControl1->tabText(0), QString::fromUtf8("Спрайты"));
  EXPECT_EQ(form->PageControl1->tabText(1), QString::fromUtf8("Генераторы"));
  EXPECT_EQ(form->PageControl1->tabText(2), QString::fromUtf8("Пушки"));
}

TEST_F(LayoutTest, WindowStartsWithItsCaptionFixedSizeAndTheGunsTab) {
  form->show();
  EXPECT_EQ(form->windowTitle(), "Form1");
  // The typed values and the overview strip widen the client area; its height stays.
  EXPECT_EQ(form->centralWidget()->size(), QSize(861 + 24, 635));
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  EXPECT_EQ(form->statusBar()->height(), 20);
  EXPECT_EQ(form->height(), form->MainMenu1->height() + 635 + form->statusBar()->height());
  EXPECT_EQ(form->centralWidget()->y(), form->MainMenu1->height());
  EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet3);
  EXPECT_EQ(session().EditorMode, kModeNone);
}

TEST_F(LayoutTest, TheThreeTabsFitSideBySide) {
  form->show();
  EXPECT_LE(form->PageControl1->tabBar()->sizeHint().width(), form->PageControl1->width());
  for (int tab = 0; tab < 3; ++tab) EXPECT_TRUE(form->PageControl1->tabBar()->isTabVisible(tab));
}

TEST_F(LayoutTest, PropertyControlsStartAtTheirValues) {
  struct Bar {
    QSlider* bar;
    int maximum, start;
  };
  for (const Bar& b : {Bar{form->TrackBar1, 1000, 100}, Bar{form->TrackBar2, 360, 0},
                       Bar{form->TrackBar3, 360, 0}}) {
    EXPECT_EQ(b.bar->orientation(), Qt::Horizontal);
    EXPECT_EQ(b.bar->minimum(), 0);
    EXPECT_EQ(b.bar->maximum(), b.maximum);
    EXPECT_EQ(b.bar->value(), b.start);
  }
  EXPECT_FALSE(form->CheckBox1->isChecked());
  FillGeneratorLists();  // as start-up does: still none chosen
  EXPECT_EQ(form->ComboBox1->currentIndex(), -1);
  EXPECT_EQ(form->ComboBox2->currentIndex(), -1);
}

// Load and Save keep their places (scripts reach them by position); Save As,
// New and Recent follow.
TEST_F(LayoutTest, FileMenuHoldsLoadSaveSaveAsNewAndRecentWithShortcuts) {
  EXPECT_EQ(form->File1->title(), "File");
  ASSERT_EQ(form->File1->actions().size(), 5);
  EXPECT_EQ(form->File1->actions()[0], form->Load1);
  EXPECT_EQ(form->File1->actions()[1], form->Save1);
  EXPECT_EQ(form->File1->actions()[2], form->SaveAs1);
  EXPECT_EQ(form->File1->actions()[3], form->New1);
  EXPECT_EQ(form->File1->actions()[4], form->Recent1->menuAction());
  EXPECT_EQ(form->Load1->text(), "Load");
  EXPECT_EQ(form->Load1->shortcut(), QKeySequence(QKeySequence::Open));
  EXPECT_EQ(form->Save1->text(), "Save");
  EXPECT_EQ(form->Save1->shortcut(), QKeySequence(QKeySequence::Save));
  EXPECT_EQ(form->SaveAs1->text(), QString::fromUtf8("Save As…"));
  EXPECT_EQ(form->SaveAs1->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
  EXPECT_EQ(form->New1->text(), "New");
  EXPECT_EQ(form->New1->shortcut(), QKeySequence(QKeySequence::New));
  EXPECT_EQ(form->Recent1->title(), "Recent");
}

TEST_F(LayoutTest, EditMenuUndoesWithTheStandardKeys) {
  EXPECT_EQ(form->EditMenu->title(), "Edit");
  EXPECT_TRUE(form->Undo1->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
  for (const QKeySequence& redo :
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
    EXPECT_TRUE(form->Redo1->shortcuts().contains(redo)) << redo.toString().toStdString();
  // Nothing done yet: nothing to take back.
  EXPECT_FALSE(form->Undo1->isEnabled());
  EXPECT_FALSE(form->Redo1->isEnabled());
}

TEST_F(LayoutTest, ViewMenuGoesToAYWithCtrlG) {
  EXPECT_EQ(form->View1->title(), "View");
  ASSERT_EQ(form->View1->actions().size(), 1);
  EXPECT_EQ(form->GoToY1->text(), QString::fromUtf8("Go to Y…"));
  EXPECT_EQ(form->GoToY1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
}

// "назад" lies over the bottom of the view and must be the one that gets the click.
TEST_F(LayoutTest, BackButtonStaysAboveTheView) {
  form->show();
  auto* view = new QWidget(form->Panel3);  // stands in for the embedded GL surface
  view->setAttribute(Qt::WA_NativeWindow);
  view->setGeometry(0, 0, 585, 538);
  view->show();
  form->RaiseOverlays();
  EXPECT_EQ(form->centralWidget()->childAt(100, 570), form->XiButton3);
  EXPECT_TRUE(form->XiButton3->testAttribute(Qt::WA_NativeWindow));
}

TEST_F(LayoutTest, ScrollButtonsReactToAnyMouseButton) {
  form->show();
  struct Case {
    TXiButton* button;
    int32_t direction;
  };
  for (const Case& c :
       {Case{form->XiButton1, kScrollForward}, Case{form->XiButton3, kScrollBack}}) {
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
