// The window's controls: how they stand to each other, their captions, menus, ranges
// and start values. Their places themselves are editor/window_layout.h.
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
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "editor/editor_settings.h"
#include "editor/overview_strip.h"
#include "editor/window_layout.h"
#include "editor/xi_button.h"
#include "editor_fixture.h"
#include "render/view_geometry.h"

namespace {

QString TextOf(QWidget* widget) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  return {};
}

std::string NameOf(const QWidget* widget) { return widget->objectName().toStdString(); }

// How far two rectangles reach into each other: the smaller side of their common
// part, 0 when they only touch or lie apart.
int OverlapDepth(const QRect& a, const QRect& b) {
  const QRect common = a.intersected(b);
  return common.isEmpty() ? 0 : std::min(common.width(), common.height());
}

// Overlaps the window has on purpose; every other pair of controls under one
// parent lies apart.
constexpr int kWholeOverlay = std::numeric_limits<int>::max();
struct AllowedOverlap {
  const char* a;
  const char* b;
  int depth;  // pixels at most
};
constexpr AllowedOverlap kAllowedOverlaps[] = {
    // The back button lies over the foot of the view and is kept above it.
    {"XiButton3", "Panel3", kWholeOverlay},
    // The right-hand column's left edge reaches a few pixels into the view and the
    // forward button, as it always has; pixel tests and scripts depend on it.
    {"Panel1", "Panel3", 2},
    {"PageControl1", "Panel3", 6},
    {"Panel1", "XiButton1", 2},
    // The number between the browse buttons lies on the edge of "previous".
    {"Edit4", "XiButton16", 2},
    {"Edit1", "XiButton4", 3},
    // The spin speed's caption reaches onto the top of its bar.
    {"Label8", "TrackBar3", 2},
};

int AllowedDepth(const QWidget* a, const QWidget* b) {
  for (const AllowedOverlap& allowed : kAllowedOverlaps) {
    const bool match = (NameOf(a) == allowed.a && NameOf(b) == allowed.b) ||
                       (NameOf(a) == allowed.b && NameOf(b) == allowed.a);
    if (match) return allowed.depth;
  }
  return 0;
}

// The window's named controls that a parent holds and shows.
std::vector<QWidget*> ShownControls(QWidget* parent) {
  std::vector<QWidget*> controls;
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->objectName().isEmpty() && child->isVisibleTo(parent)) controls.push_back(child);
  }
  return controls;
}

// Where one control stands against a neighbour, in their parent's coordinates.
// Centres decide, so the few pixels of an allowed overlap do not matter.
enum class Stands {
  LeftOnTheSameRow,  // a left of b, each level with the other's middle
  Above,             // a above b, sharing some of b's width
  AtTheFootOf,       // a over the bottom edge of b, inside b's width
};

struct Neighbours {
  QWidget* a;
  Stands stands;
  QWidget* b;
};

bool Holds(const Neighbours& n) {
  const QRect a = n.a->geometry(), b = n.b->geometry();
  switch (n.stands) {
    case Stands::LeftOnTheSameRow:
      return a.center().x() < b.left() && a.right() < b.center().x() && a.top() <= b.center().y() &&
             b.center().y() <= a.bottom() && b.top() <= a.center().y() &&
             a.center().y() <= b.bottom();
    case Stands::Above:
      return a.center().y() < b.top() && a.bottom() < b.center().y() && a.left() < b.right() &&
             b.left() < a.right();
    case Stands::AtTheFootOf:
      return a.left() >= b.left() && a.right() <= b.right() && a.top() > b.center().y() &&
             a.top() <= b.bottom() && a.bottom() >= b.bottom();
  }
  return false;
}

const char* Describe(Stands stands) {
  switch (stands) {
    case Stands::LeftOnTheSameRow:
      return " left of and level with ";
    case Stands::Above:
      return " above ";
    case Stands::AtTheFootOf:
      return " at the foot of ";
  }
  return " ? ";
}

using LayoutTest = EditorTest;

TEST_F(LayoutTest, ControlsShowTheirCaptions) {
  const FormControls c = Controls(*form);
  const std::pair<QWidget*, const char*> captions[] = {
      {c.XiButton1, "вперед"},
      {c.XiButton3, "назад"},
      {c.Panel1, "Panel1"},
      // The sprites tab.
      {c.Label33, "X"},
      {c.Label34, "Y"},
      {c.Label35, "Z"},
      {c.XiButton16, "предыдущий"},
      {c.XiButton17, "следующий"},
      {c.XiButton18, "Фокус"},
      {c.XiButton2, "Выбор спрайта"},
      {c.XiButton19, "Удалить"},
      {c.Label6, "Размеры"},
      {c.LLW, "X"},
      {c.LLH, "Y"},
      {c.Label7, "Угол"},
      {c.Label8, "скорость изменения угла"},
      // The generators tab.
      {c.Label9, "X"},
      {c.Label10, "Y"},
      {c.XiButton4, "предыдущий"},
      {c.XiButton5, "следующий"},
      {c.XiButton6, "Фокус"},
      {c.XiButton9, "Режим создания генератора"},
      {c.XiButton7, "Выбор генератора"},
      {c.XiButton8, "Удалить"},
      {c.CheckBox1, "Рендом по X"},
      {c.Label13, "Частота в секуду"},
      {c.Label14, "Количество"},
      {c.Edit2, "0"},
      {c.Edit3, "0"},
      // The guns tab.
      {c.Label15, "X"},
      {c.Label12, "Y"},
      {c.XiButton11, "предыдущий"},
      {c.Edit5, "0"},
      {c.XiButton10, "следующий"},
      {c.XiButton12, "Фокус"},
      {c.XiButton13, "режим создания пушки"},
      {c.XiButton14, "Выбор пушки"},
      {c.XiButton15, "удалить"},
      {c.Label11, "Версия пушки"},
      {c.Edit6, "1"},
  };
  for (const auto& [control, caption] : captions) {
    EXPECT_EQ(TextOf(control), QString::fromUtf8(caption)) << NameOf(control);
  }
}

// How much larger than its default the window is made, besides the default itself.
const QSize kGrowths[] = {{0, 0}, {415, 365}, {900, 0}, {0, 300}};

// Makes the shown window `growth` larger than its default size.
void GrowWindow(TForm1& form, QSize defaultSize, QSize growth) {
  form.resize(defaultSize + growth);
  QCoreApplication::processEvents();
}

// Each tab in turn is shown, so its page has its real size; at the default size
// and larger.
TEST_F(LayoutTest, NoControlCoversAnotherOrIsCutOffByItsParent) {
  form->show();
  const QSize defaultSize = form->size();
  const FormControls c = Controls(*form);
  for (const QSize growth : kGrowths)
    for (QWidget* tab : {c.TabSheet1, c.TabSheet2, c.TabSheet3}) {
      GrowWindow(*form, defaultSize, growth);
      c.PageControl1->setCurrentWidget(tab);
      QCoreApplication::processEvents();
      SCOPED_TRACE(c.PageControl1->tabText(c.PageControl1->currentIndex()).toStdString() + ", " +
                   std::to_string(growth.width()) + " x " + std::to_string(growth.height()) +
                   " larger");
      for (QWidget* parent : {form->centralWidget(), static_cast<QWidget*>(c.Panel1), tab}) {
        const std::vector<QWidget*> controls = ShownControls(parent);
        ASSERT_FALSE(controls.empty());
        for (size_t i = 0; i < controls.size(); ++i) {
          const QRect place = controls[i]->geometry();
          EXPECT_TRUE(parent->rect().contains(place))
              << NameOf(controls[i]) << " is cut off: " << place.x() << "," << place.y() << " "
              << place.width() << "x" << place.height() << " in " << parent->width() << "x"
              << parent->height();
          for (size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_LE(OverlapDepth(place, controls[j]->geometry()),
                      AllowedDepth(controls[i], controls[j]))
                << NameOf(controls[i]) << " and " << NameOf(controls[j]) << " overlap";
          }
        }
      }
    }
}

TEST_F(LayoutTest, ControlsStandWhereTheirNeighboursExpect) {
  const FormControls c = Controls(*form);
  using enum Stands;
  const Neighbours expected[] = {
      // The scroll buttons above the view and over its foot; the readouts above
      // the tabs, right of the view; the overview strip right of the tabs.
      {c.XiButton1, Above, c.Panel3},
      {c.XiButton3, AtTheFootOf, c.Panel3},
      {c.Panel3, LeftOnTheSameRow, c.PageControl1},
      {c.Panel1, Above, c.PageControl1},
      {c.PageControl1, LeftOnTheSameRow, c.Overview},
      // The readout panel: the three numbers one above the other, the mode beside them.
      {c.Label1, Above, c.Label2},
      {c.Label2, Above, c.Label3},
      {c.Label2, LeftOnTheSameRow, c.Label5},
      // The sprites tab: X above Y, Z beside X, the target beside Y; the browse row
      // with its number between the buttons and Focus under the number; the choose
      // and delete row under the list, its filter box above it; each bar under its
      // caption with its typed value beside it; the size's X and Y readouts under
      // the size bar.
      {c.Label33, Above, c.Label34},
      {c.Label33, LeftOnTheSameRow, c.Label35},
      {c.Label34, LeftOnTheSameRow, c.SpriteTarget},
      {c.XiButton16, LeftOnTheSameRow, c.Edit4},
      {c.Edit4, LeftOnTheSameRow, c.XiButton17},
      {c.Edit4, Above, c.XiButton18},
      {c.XiButton18, Above, c.ListBox1},
      {c.XiButton18, Above, c.CatalogueFilter},
      {c.CatalogueFilter, Above, c.ListBox1},
      {c.ListBox1, Above, c.XiButton2},
      {c.XiButton2, LeftOnTheSameRow, c.XiButton19},
      {c.Label6, Above, c.TrackBar1},
      {c.TrackBar1, LeftOnTheSameRow, c.SizeSpin},
      {c.TrackBar1, Above, c.LLW},
      {c.LLW, LeftOnTheSameRow, c.LLH},
      {c.Label7, Above, c.TrackBar2},
      {c.TrackBar2, LeftOnTheSameRow, c.AngleSpin},
      {c.Label8, Above, c.TrackBar3},
      {c.TrackBar3, LeftOnTheSameRow, c.SpinSpin},
      // The generators tab: the same readouts and browse row; the create-mode
      // button, then choose and delete; the two kind lists side by side; frequency
      // and quantity, each under its caption.
      {c.Label9, Above, c.Label10},
      {c.Label10, LeftOnTheSameRow, c.GeneratorTarget},
      {c.XiButton4, LeftOnTheSameRow, c.Edit1},
      {c.Edit1, LeftOnTheSameRow, c.XiButton5},
      {c.Edit1, Above, c.XiButton6},
      {c.XiButton6, Above, c.XiButton9},
      {c.XiButton9, Above, c.XiButton7},
      {c.XiButton7, LeftOnTheSameRow, c.XiButton8},
      {c.XiButton7, Above, c.CheckBox1},
      {c.CheckBox1, Above, c.ComboBox1},
      {c.ComboBox1, LeftOnTheSameRow, c.ComboBox2},
      {c.Label13, LeftOnTheSameRow, c.Label14},
      {c.Label13, Above, c.Edit2},
      {c.Label14, Above, c.Edit3},
      {c.Edit2, LeftOnTheSameRow, c.Edit3},
      // The guns tab: readouts, browse row, create mode, choose and delete, and
      // the version under its caption.
      {c.Label15, Above, c.Label12},
      {c.Label12, LeftOnTheSameRow, c.GunTarget},
      {c.XiButton11, LeftOnTheSameRow, c.Edit5},
      {c.Edit5, LeftOnTheSameRow, c.XiButton10},
      {c.Edit5, Above, c.XiButton12},
      {c.XiButton12, Above, c.XiButton13},
      {c.XiButton13, Above, c.XiButton14},
      {c.XiButton14, LeftOnTheSameRow, c.XiButton15},
      {c.XiButton14, Above, c.Label11},
      {c.Label11, Above, c.Edit6},
  };
  for (const Neighbours& n : expected) {
    ASSERT_EQ(n.a->parentWidget(), n.b->parentWidget()) << NameOf(n.a) << ", " << NameOf(n.b);
    EXPECT_TRUE(Holds(n)) << NameOf(n.a) << Describe(n.stands) << NameOf(n.b);
  }
}

// A larger window: the view takes all the growth, the readouts, the tabs and the
// overview strip keep their size and stay right of it, the scroll buttons stretch
// with it and the back button stays at its foot.
TEST_F(LayoutTest, TheViewTakesWhatTheWindowGrowsBy) {
  form->show();
  const QSize defaultSize = form->size();
  const FormControls c = Controls(*form);
  QWidget* const column[] = {c.Panel1, c.PageControl1, c.Overview};
  std::vector<QRect> columnAtDefault;
  for (QWidget* control : column) columnAtDefault.push_back(control->geometry());
  const QRect viewAtDefault = c.Panel3->geometry();
  for (const QSize growth : kGrowths) {
    SCOPED_TRACE(std::to_string(growth.width()) + " x " + std::to_string(growth.height()) +
                 " larger");
    GrowWindow(*form, defaultSize, growth);
    EXPECT_EQ(c.Panel3->size(), viewAtDefault.size() + growth);
    EXPECT_EQ(c.Panel3->pos(), viewAtDefault.topLeft());
    for (size_t i = 0; i < std::size(column); ++i)
      EXPECT_EQ(column[i]->geometry(), columnAtDefault[i].translated(growth.width(), 0))
          << NameOf(column[i]);
    EXPECT_EQ(c.Overview->geometry().right(), form->centralWidget()->width() - 1);
    EXPECT_EQ(c.XiButton1->width(), c.Panel3->width());
    using enum Stands;
    for (const Neighbours& n :
         {Neighbours{c.XiButton1, Above, c.Panel3}, Neighbours{c.XiButton3, AtTheFootOf, c.Panel3},
          Neighbours{c.Panel3, LeftOnTheSameRow, c.PageControl1}})
      EXPECT_TRUE(Holds(n)) << NameOf(n.a) << Describe(n.stands) << NameOf(n.b);
  }
}

// The strip spans from the top of the readout panel to the foot of the tabs, so
// its rows line up with nothing else but it uses the window's whole height there.
TEST_F(LayoutTest, OverviewStripSpansFromTheReadoutsToTheFootOfTheTabs) {
  const FormControls c = Controls(*form);
  EXPECT_EQ(c.Overview->geometry().top(), c.Panel1->geometry().top());
  EXPECT_EQ(c.Overview->geometry().bottom(), c.PageControl1->geometry().bottom());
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

// The default size is also the smallest.
TEST_F(LayoutTest, WindowStartsWithItsCaptionDefaultSizeAndTheGunsTab) {
  form->show();
  EXPECT_EQ(form->windowTitle(), "Form1");
  EXPECT_EQ(form->centralWidget()->size(),
            QSize(window_layout::kClientWidth, window_layout::kClientHeight));
  EXPECT_EQ(form->minimumSizeHint(), form->size());
  form->resize(form->size() - QSize(100, 100));
  QCoreApplication::processEvents();
  EXPECT_EQ(form->centralWidget()->size(),
            QSize(window_layout::kClientWidth, window_layout::kClientHeight));
  EXPECT_EQ(form->statusBar()->height(), window_layout::kStatusBarHeight);
  EXPECT_EQ(form->height(), Controls(*form).MainMenu1->height() + window_layout::kClientHeight +
                                form->statusBar()->height());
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
  FillGeneratorLists();  // as start-up does: the first entries, what a new generator gets
  EXPECT_EQ(Controls(*form).ComboBox1->currentIndex(), 0);
  EXPECT_EQ(Controls(*form).ComboBox2->currentIndex(), 0);
}

// Load and Save keep their places (scripts reach them by position); Save As,
// New and Recent follow.
TEST_F(LayoutTest, FileMenuHoldsLoadSaveSaveAsNewAndRecentWithShortcuts) {
  EXPECT_EQ(Controls(*form).File1->title(), "File");
  ASSERT_EQ(Controls(*form).File1->actions().size(), 8);
  EXPECT_EQ(Controls(*form).File1->actions()[0], Controls(*form).Load1);
  EXPECT_EQ(Controls(*form).File1->actions()[1], Controls(*form).Save1);
  EXPECT_EQ(Controls(*form).File1->actions()[2], Controls(*form).SaveAs1);
  EXPECT_EQ(Controls(*form).File1->actions()[3], Controls(*form).New1);
  EXPECT_EQ(Controls(*form).File1->actions()[4], Controls(*form).Recent1->menuAction());
  EXPECT_EQ(Controls(*form).File1->actions()[5], Controls(*form).Backups1->menuAction());
  EXPECT_TRUE(Controls(*form).File1->actions()[6]->isSeparator());
  EXPECT_EQ(Controls(*form).File1->actions()[7], Controls(*form).CheckLevel1);
  EXPECT_EQ(Controls(*form).CheckLevel1->text(), "Check Level");
  EXPECT_EQ(Controls(*form).Load1->text(), "Load");
  EXPECT_EQ(Controls(*form).Load1->shortcut(), QKeySequence(QKeySequence::Open));
  EXPECT_EQ(Controls(*form).Save1->text(), "Save");
  EXPECT_EQ(Controls(*form).Save1->shortcut(), QKeySequence(QKeySequence::Save));
  EXPECT_EQ(Controls(*form).SaveAs1->text(), QString::fromUtf8("Save As…"));
  EXPECT_EQ(Controls(*form).SaveAs1->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
  EXPECT_EQ(Controls(*form).New1->text(), "New");
  EXPECT_EQ(Controls(*form).New1->shortcut(), QKeySequence(QKeySequence::New));
  EXPECT_EQ(Controls(*form).Recent1->title(), "Recent");
  EXPECT_EQ(Controls(*form).Backups1->title(), "Backups");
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

// The menus' own commands, their texts and keys (arrows alone nudge, so the
// drawing order takes Ctrl with them).
TEST_F(LayoutTest, MenuCommandsHaveTheirTextsAndKeys) {
  EXPECT_EQ(Controls(*form).View1->title(), "View");
  struct Case {
    QAction* FormControls::*action;
    QMenu* FormControls::*menu;
    const char* text;
    QKeySequence key;
  };
  const Case cases[] = {
      {&FormControls::GoToY1, &FormControls::View1, "Go to Y…", QKeySequence(Qt::CTRL | Qt::Key_G)},
      {&FormControls::SnapToGrid1, &FormControls::View1, "Snap to Grid",
       QKeySequence(Qt::CTRL | Qt::Key_Apostrophe)},
      {&FormControls::GridStep1, &FormControls::View1, "Grid Step…", QKeySequence()},
      {&FormControls::ZoomIn1, &FormControls::View1, "Zoom In", QKeySequence(QKeySequence::ZoomIn)},
      {&FormControls::ZoomOut1, &FormControls::View1, "Zoom Out",
       QKeySequence(QKeySequence::ZoomOut)},
      {&FormControls::ActualSize1, &FormControls::View1, "Actual Size",
       QKeySequence(Qt::CTRL | Qt::Key_0)},
      {&FormControls::BringToFront1, &FormControls::EditMenu, "Bring to Front",
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up)},
      {&FormControls::BringForward1, &FormControls::EditMenu, "Bring Forward",
       QKeySequence(Qt::CTRL | Qt::Key_Up)},
      {&FormControls::SendBackward1, &FormControls::EditMenu, "Send Backward",
       QKeySequence(Qt::CTRL | Qt::Key_Down)},
      {&FormControls::SendToBack1, &FormControls::EditMenu, "Send to Back",
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down)},
  };
  const FormControls controls = Controls(*form);
  for (const Case& c : cases) {
    QAction* action = controls.*c.action;
    SCOPED_TRACE(action->objectName().toStdString());
    EXPECT_EQ(action->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(action->shortcut(), c.key);
    EXPECT_TRUE((controls.*c.menu)->actions().contains(action));
  }
  EXPECT_TRUE(controls.SnapToGrid1->isCheckable());
}

// "назад" lies over the bottom of the view and must be the one that gets the click.
TEST_F(LayoutTest, BackButtonStaysAboveTheView) {
  form->show();
  auto* view = new QWidget(Controls(*form).Panel3);  // stands in for the embedded GL surface
  view->setAttribute(Qt::WA_NativeWindow);
  view->setGeometry(Controls(*form).Panel3->rect());
  view->show();
  form->RaiseOverlays();
  const QPoint overView = Controls(*form)
                              .XiButton3->geometry()
                              .intersected(Controls(*form).Panel3->geometry())
                              .center();
  EXPECT_EQ(form->centralWidget()->childAt(overView), Controls(*form).XiButton3);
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

// The window comes back with the size and the tab it was closed with; a place
// that lies off every screen gives the default size instead.
TEST_F(LayoutTest, TheWindowComesBackAsItWasLeft) {
  form->show();
  const QSize defaultSize = form->size();
  form->resize(defaultSize + QSize(200, 120));
  Controls(*form).PageControl1->setCurrentWidget(Controls(*form).TabSheet1);
  ASSERT_TRUE(form->close());
  TForm1 again(prompts);
  again.show();
  EXPECT_EQ(again.size(), defaultSize + QSize(200, 120));
  EXPECT_EQ(Controls(again).PageControl1->currentWidget(), Controls(again).TabSheet1);

  StoreWindowPlace({QRect(-9000, -9000, 1200, 800), false});
  TForm1 offScreen(prompts);
  offScreen.show();
  EXPECT_EQ(offScreen.size(), defaultSize);
}

// Whether a stored place is used: its top edge must be grabbable on one screen;
// and where: within the screens together, no larger than they are.
TEST_F(LayoutTest, AStoredPlaceCountsWhileItsTopEdgeIsOnAScreen) {
  struct Case {
    const char* name;
    QRect window;
    std::optional<QRect> used;
  };
  const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
  const Case cases[] = {
      {"on the first screen", QRect(100, 100, 900, 700), QRect(100, 100, 900, 700)},
      {"across both screens", QRect(1700, 50, 900, 700), QRect(1700, 50, 900, 700)},
      {"on the second screen", QRect(2000, 300, 900, 700), QRect(2000, 300, 900, 700)},
      {"past the right edge", QRect(2800, 100, 900, 700), QRect(2300, 100, 900, 700)},
      {"taller than the screens", QRect(100, 300, 900, 2000), QRect(100, 0, 900, 1080)},
      {"larger than both", QRect(0, 0, 100000, 100000), QRect(0, 0, 3200, 1080)},
      {"only its bottom on a screen", QRect(100, -650, 900, 700), std::nullopt},
      {"a sliver of its top edge", QRect(-880, 100, 900, 700), std::nullopt},
      {"left of every screen", QRect(-2000, 100, 900, 700), std::nullopt},
      {"below the second screen's foot", QRect(2000, 1050, 900, 700), std::nullopt},
  };
  for (const Case& c : cases) {
    StoreWindowPlace({c.window, true});
    const std::optional<WindowPlace> place = StoredWindowPlace(screens);
    ASSERT_EQ(place.has_value(), c.used.has_value()) << c.name;
    if (place) {
      EXPECT_EQ(place->geometry, *c.used) << c.name;
      EXPECT_TRUE(place->maximized) << c.name;
    }
  }
}

TEST_F(LayoutTest, TheZoomIsKeptWithinItsRange) {
  EXPECT_EQ(StoredCameraHeight(), kCameraHeight) << "none stored yet";
  for (const float height : {kCameraHeight / 4, 7.2f, kCameraHeight * 16, kHighestCameraHeight}) {
    StoreCameraHeight(height);
    EXPECT_EQ(StoredCameraHeight(), height);
  }
  for (const float height : {kCameraHeight / 5, kHighestCameraHeight * 1.1f, std::nanf("")}) {
    StoreCameraHeight(height);
    EXPECT_EQ(StoredCameraHeight(), kCameraHeight) << height;
  }
}

}  // namespace
