// The window itself: the controls outside the tabs at their places, the tabs'
// panels, the signal bindings.
#include "editor/main_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "editor/arrange_menu.h"
#include "editor/autosave.h"
#include "editor/busy_operation.h"
#include "editor/editor_settings.h"
#include "editor/error_report.h"
#include "editor/kind_menu.h"
#include "editor/kinds/kinds.h"
#include "editor/level_check.h"
#include "editor/level_commands.h"
#include "editor/level_file_watch.h"
#include "editor/number_field.h"
#include "editor/objects_panel.h"
#include "editor/open_level_note.h"
#include "editor/overview_strip.h"
#include "editor/panels/control_factory.h"
#include "editor/readout_text.h"
#include "editor/recovery_store.h"
#include "editor/window_layout.h"
#include "editor/xi_button.h"
#include "level/sky_follow.h"

// The order of steps matters: the control pointers start as null and the Build calls create them,
// so naming, connecting and the menus that borrow controls come after. Stored settings are put
// into the controls before ConnectHandlers, so restoring them runs none of the handlers connected
// there.
TForm1::TForm1(UserPrompts& prompts, QWidget* parent) : QMainWindow(parent), prompts_(prompts) {
  setWindowTitle(QStringLiteral("Form1"));
  // The window's 8-point face is narrow; where the system has no such font a
  // narrow sans keeps the captions inside their controls.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans Narrow"),
                              QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("Arial")});
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  auto* client = new QWidget(this);
  client->setMinimumSize(window_layout::kClientWidth, window_layout::kClientHeight);
  setCentralWidget(client);
  BuildOutsideTabs(client);
  BuildTabs();
  // A stored index that is negative or past the last tab is ignored, which leaves the tab
  // BuildTabs chose.
  if (const int tab = StoredTab(); tab >= 0 && tab < PageControl1->count())
    PageControl1->setCurrentIndex(tab);
  BuildMenu();
  BuildPreferences();
  BuildStatusBar();
  kindsMenu_ = new KindVisibilityMenu(View1, Objects1, StatusBar1, this);
  // Copied by hand because the menu's changed signal is connected only later, in ConnectHandlers,
  // and would report later changes only.
  session_.Kinds = kindsMenu_->State();
  session_.Grid = StoredGrid();
  SnapToGrid1->setChecked(session_.Grid.On);
#define TFORM1_NAME_CONTROL(Type, Name) Name->setObjectName(QStringLiteral(#Name));
  // Runs setObjectName on each control of the list, so each pointer must be set by now; a control
  // added to the list but not built would be a null dereference here. The object name is the
  // member's own spelling, "Panel3" for Panel3.
  TFORM1_WINDOW_CONTROLS(TFORM1_NAME_CONTROL)
#undef TFORM1_NAME_CONTROL
  client->installEventFilter(this);
  // The placing tool serves the placing modes and mode 0, where a click does
  // nothing; the selecting tool the selection modes.
  tools_.Register(place_, {kModeNone});
  ForEachRecordKind([this]<class Record>(std::type_identity<Record>) {
    tools_.Register(place_, {KindOf<Record>::kPlaceMode});
    tools_.Register(select_, {KindOf<Record>::kSelectMode});
  });
  ConnectHandlers();
  arrange_ = new ArrangeMenu(this, document_, *this, actions_, Prompts());
  // Comes after ConnectHandlers, so on a content change ShowStatus runs before
  // LevelContentChanged: Qt calls slots in the order they were connected.
  StartLevelSafety();
  RestoreWindowPlace();
}

// Defined here, not in the header, because the header only forward-declares the classes its
// unique_ptr members own, and deleting them needs the full types included above. Members go in
// reverse order of declaration, so autosave_ is destroyed before the recovery_ store it was given.
TForm1::~TForm1() = default;

void TForm1::ShowCameraOnOverview(TPoint2f viewCentre, float visibleHeight) {
  session_.ViewCentre = viewCentre;  // the camera looks straight down
  Overview->ShowCamera(viewCentre.y, visibleHeight);
}

void TForm1::BuildOutsideTabs(QWidget* client) {
  Panel3 = Place(new QWidget(client), window_layout::Panel3);
  XiButton1 = MakeButton(client, "вперед", window_layout::XiButton1);
  XiButton3 = MakeButton(client, "назад", window_layout::XiButton3);
  // Native, so they can be stacked above the native GL surface in Panel3.
  XiButton1->setAttribute(Qt::WA_NativeWindow);
  XiButton3->setAttribute(Qt::WA_NativeWindow);

  Panel1 = Place(new QLabel(QStringLiteral("Panel1"), client), window_layout::Panel1);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setAlignment(Qt::AlignCenter);
  Label1 = MakeLabel(Panel1, "Label1", window_layout::Label1);
  Label2 = MakeLabel(Panel1, "Label2", window_layout::Label2);
  Label3 = MakeLabel(Panel1, "Label3", window_layout::Label3);
  Label4 = MakeLabel(Panel1, "Label4", window_layout::Label4);
  Label5 = MakeLabel(Panel1, "Label5", window_layout::Label5);

  PageControl1 = Place(new QTabWidget(client), window_layout::PageControl1);
  // All three tabs side by side, as the page control shows them.
  PageControl1->setUsesScrollButtons(false);
  PageControl1->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 5px; }"));
  // Siblings stack in the order they were created, so the tab control made just above would
  // otherwise lie over this button wherever the two overlap.
  XiButton3->raise();
  Overview = Place(new OverviewStrip(level_, client), window_layout::Overview);
}

// One tab per kind, in the kinds' order (ShownKind, ShowTabOf); the guns' is on
// show until the stored one is restored.
void TForm1::BuildTabs() {
  const PanelContext context{document_, session_, select_,   ControlEventsOn,
                             *this,     prompts_, StatusBar1};
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    // The slot comes from kKind while the tab's position comes from the order of this loop.
    // ShownKind and ShowTabOf cast one to the other, so both must agree: tab 1 has to be the kind
    // whose value is 1, held in panels_[1].
    panels_[static_cast<size_t>(KindOf<Record>::kKind)] =
        KindOf<Record>::MakePanel(PageControl1, context);
  });
  PageControl1->setCurrentWidget(PanelOf(ObjectKind::Gun)->Page());
}

// Signals report only later changes, so the function ends by showing the present status and
// history state once itself.
void TForm1::ConnectHandlers() {
  ConnectTabs();

  connect(Load1, &QAction::triggered, this, &TForm1::Load1Click);
  connect(Save1, &QAction::triggered, this, &TForm1::Save1Click);
  connect(SaveAs1, &QAction::triggered, this, &TForm1::SaveAs1Click);
  connect(New1, &QAction::triggered, this, &TForm1::New1Click);
  connect(CheckLevel1, &QAction::triggered, this, &TForm1::CheckLevel1Click);
  connect(LevelCheck, &LevelCheckWindow::objectChosen, this,
          [this](ObjectKind kind, int32_t number) {
            // The finding's kind may be another tab's: that tab comes to show.
            ShowAffected(kind, number);
            SelectObjects(kind, {number});
          });
  // Filled each time the menu is about to open, so the entries are those of that moment and not of
  // the window's start.
  connect(Recent1, &QMenu::aboutToShow, this, &TForm1::FillRecentMenu);
  connect(Backups1, &QMenu::aboutToShow, this, &TForm1::FillBackupsMenu);
  connect(Undo1, &QAction::triggered, this, &TForm1::Undo1Click);
  connect(Redo1, &QAction::triggered, this, &TForm1::Redo1Click);
  connect(Cut1, &QAction::triggered, this, &TForm1::Cut1Click);
  connect(Copy1, &QAction::triggered, this, &TForm1::Copy1Click);
  connect(Paste1, &QAction::triggered, this, &TForm1::Paste1Click);
  connect(Duplicate1, &QAction::triggered, this, &TForm1::Duplicate1Click);
  connect(Delete1, &QAction::triggered, this, &TForm1::Delete1Click);
  connect(SelectAll1, &QAction::triggered, this, &TForm1::SelectAll1Click);
  // The first element spells out std::pair so that the braced ones after it take the same type.
  // The lambda copies change, since it outlives the list this loop runs over.
  for (const auto& [action, change] : {std::pair{BringToFront1, OrderChange::ToFront},
                                       {BringForward1, OrderChange::Forward},
                                       {SendBackward1, OrderChange::Backward},
                                       {SendToBack1, OrderChange::ToBack}})
    connect(action, &QAction::triggered, this, [this, change = change] {
      // This lambda calls the action directly and not through a handler that guards itself, so it
      // needs its own guard. The busy note lasts until the end of the guarded block.
      Guarded([&] {
        const BusyOperation busy(StatusBar1, ChosenSprites());
        actions_.Reorder(change);
      });
    });

  connect(&document_, &LevelDocument::objectAffected, this, &TForm1::ShowAffected);
  connect(&document_, &LevelDocument::contentChanged, this, &TForm1::ShowStatus);
  connect(&document_, &LevelDocument::stateChanged, this, [this] {
    ShowStatus();
    ShowHistoryActions();
  });
  QUndoStack& history = document_.History();
  // Two loops, because auto must deduce a single type for a list: these signals carry a bool,
  // those of the next loop a QString. ShowHistoryActions takes no arguments, so Qt drops them.
  for (auto changed : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
    connect(&history, changed, this, &TForm1::ShowHistoryActions);
  for (auto changed : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
    connect(&history, changed, this, &TForm1::ShowHistoryActions);
  connect(&history, &QUndoStack::indexChanged, this, &TForm1::ShowHistoryActions);
  connect(&document_, &LevelDocument::contentChanged, Overview, &OverviewStrip::LevelChanged);
  connect(GoToY1, &QAction::triggered, this, &TForm1::GoToY1Click);
  connect(SnapToGrid1, &QAction::toggled, this, &TForm1::SnapToGrid1Click);
  connect(GridStep1, &QAction::triggered, this, &TForm1::GridStep1Click);
  // A lambda supplies the step: triggered carries a bool, which a direct connection would convert
  // to a zoom of 0 steps.
  connect(ZoomIn1, &QAction::triggered, this, [this] { emit zoomAsked(1); });
  connect(ZoomOut1, &QAction::triggered, this, [this] { emit zoomAsked(-1); });
  connect(ActualSize1, &QAction::triggered, this, &TForm1::actualSizeAsked);
  connect(FitLevel1, &QAction::triggered, this, &TForm1::fitLevelAsked);
  connect(Animate1, &QAction::toggled, this, &TForm1::Animate1Click);
  connect(kindsMenu_, &KindVisibilityMenu::changed, this, &TForm1::TakeKindVisibility);
  connect(Overview, &OverviewStrip::cameraRequested, this, &TForm1::cameraFocus);
  connect(ObjectsDock, &ObjectsPanel::noteAsked, this, &TForm1::Note);
  connect(ObjectsDock, &ObjectsPanel::cellsEdited, this, &TForm1::ShowSelection);
  connect(PageControl1, &QTabWidget::currentChanged, ObjectsDock,
          [this] { ObjectsDock->ShowKind(ShownKind()); });
  // The stored tab was restored before currentChanged was connected, so the objects panel has to
  // be told the first kind here.
  ObjectsDock->ShowKind(ShownKind());
  connect(ObjectsDock, &ObjectsPanel::objectsChosen, this, &TForm1::SelectObjects);
  ShowStatus();
  ShowHistoryActions();
}

void TForm1::RaiseOverlays() {
  XiButton1->raise();
  XiButton3->raise();
}

void TForm1::ShowCursorReadout(const CursorReadout& readout) {
  SetReadout(Label1, SingleText(readout.world.x));
  SetReadout(Label2, SingleText(readout.world.y));
  SetReadout(Label3, SingleText(readout.world.z));
  // Only a number the pick pass can have drawn names an object.
  int32_t count = 0;
  // The largest count of all kinds is the limit. With counts of 12, 3 and 5, a picked 12 is shown,
  // while 0 or 13 gives the dash; an empty level always gives the dash.
  ForEachSystem(level_, [&count](const auto& system) { count = std::max(count, system.Count); });
  SetReadout(Label4, readout.picked >= 1 && readout.picked <= count ? IntText(readout.picked)
                                                                    : QString::fromUtf8("—"));
}

// As a click on the view does: no control keeps the keys, so they reach
// the window's own shortcuts.
void TForm1::ReturnKeysToView() {
  // focusWidget is null when no widget of the application has the focus; then there is nothing to
  // clear.
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

void TForm1::ShowCameraRow(int32_t row) { SetReadout(Label5, IntText(row)); }

// The tabs are built in the kinds' order.
ObjectKind TForm1::ShownKind() const {
  // Qt gives -1 when there is no current tab. The sign is tested before the cast to size_t, and an
  // index out of range falls back to the last kind: with three panels, -1 and 3 both give kind 2.
  const int tab = PageControl1->currentIndex();
  return static_cast<ObjectKind>(tab >= 0 && size_t(tab) < panels_.size() ? size_t(tab)
                                                                          : panels_.size() - 1);
}

// When the tab really changes, currentChanged fires and the objects panel follows through its
// connection; asking for the tab already on show emits nothing.
void TForm1::ShowTabOf(ObjectKind kind) { PageControl1->setCurrentIndex(static_cast<int>(kind)); }

// The window keeps no scroll state: a press announces a direction and the release of either button
// announces kScrollNone, so whoever listens needs both halves of the pair.
void TForm1::XiButton1MouseDown() { emit scrollDirectionChanged(kScrollForward); }
void TForm1::XiButton1MouseUp() { emit scrollDirectionChanged(kScrollNone); }
void TForm1::XiButton3MouseDown() { emit scrollDirectionChanged(kScrollBack); }
void TForm1::XiButton3MouseUp() { emit scrollDirectionChanged(kScrollNone); }
