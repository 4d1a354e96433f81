// The window itself: controls at their places, signal bindings, window events.
#include "editor/main_window.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "editor/autosave.h"
#include "editor/busy_operation.h"
#include "editor/catalogue_list.h"
#include "editor/editor_settings.h"
#include "editor/error_report.h"
#include "editor/kinds/kinds.h"
#include "editor/level_check.h"
#include "editor/level_commands.h"
#include "editor/level_file_watch.h"
#include "editor/number_field.h"
#include "editor/objects_panel.h"
#include "editor/open_level_note.h"
#include "editor/overview_strip.h"
#include "editor/panels/control_factory.h"
#include "editor/panels/generator_panel.h"
#include "editor/panels/gun_panel.h"
#include "editor/panels/sprite_panel.h"
#include "editor/property_table.h"
#include "editor/readout_text.h"
#include "editor/recovery_store.h"
#include "editor/window_layout.h"
#include "editor/xi_button.h"
#include "level/sky_follow.h"

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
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
  const PanelContext context{document_, session_, select_, ControlEventsOn, *this};
  sprites_ = new SpritePanel(TabSheet1, context);
  generators_ = new GeneratorPanel(TabSheet2, context);
  guns_ = new GunPanel(TabSheet3, context);
  PageControl1->setCurrentWidget(TabSheet3);
  if (const int tab = StoredTab(); tab >= 0 && tab < PageControl1->count())
    PageControl1->setCurrentIndex(tab);
  BuildMenu();
  BuildStatusBar();
  session_.Grid = StoredGrid();
  SnapToGrid1->setChecked(session_.Grid.On);
#define TFORM1_NAME_CONTROL(Type, Name) Name->setObjectName(QStringLiteral(#Name));
  TFORM1_WINDOW_CONTROLS(TFORM1_NAME_CONTROL)
#undef TFORM1_NAME_CONTROL
  client->installEventFilter(this);
  // The placing tool serves the placing modes and mode 0, where a click does
  // nothing; the selecting tool the selection modes.
  tools_.Register(place_, {kModeNone});
  ForEachKind([this]<class Record>(std::type_identity<Record>) {
    tools_.Register(place_, {KindOf<Record>::kPlaceMode});
    tools_.Register(select_, {KindOf<Record>::kSelectMode});
  });
  ConnectHandlers();
  StartLevelSafety();
  RestoreWindowPlace();
}

TForm1::~TForm1() = default;

void TForm1::ShowCameraOnOverview(TPoint2f viewCentre, float visibleHeight) {
  session_.ViewCentre = viewCentre;  // the camera looks straight down
  Overview->ShowCamera(viewCentre.y, visibleHeight);
}

void TForm1::ChooseCatalogueImage(int row) {
  sprites_->ListBox1->setCurrentRow(row);
  ListBox1Click();
}

// The panels are built in the kinds' order.
TabPanel* TForm1::PanelOf(ObjectKind kind) const {
  const std::array<TabPanel*, ObjectSelection::kKinds> panels{sprites_, generators_, guns_};
  return panels[static_cast<size_t>(kind)];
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
  // One tab per kind, in the kinds' order (ShownKind, ShowTabOf).
  TabSheet1 = MakeTab(PageControl1, "Спрайты");
  TabSheet2 = MakeTab(PageControl1, "Генераторы");
  TabSheet3 = MakeTab(PageControl1, "Пушки");
  XiButton3->raise();
  Overview = Place(new OverviewStrip(level_, client), window_layout::Overview);
}

void TForm1::PlaceGrowingControls() {
  const window_layout::GrowingPlaces places = window_layout::PlacesFor(centralWidget()->size());
  Panel3->setGeometry(places.Panel3);
  XiButton1->setGeometry(places.XiButton1);
  XiButton3->setGeometry(places.XiButton3);
  Panel1->setGeometry(places.Panel1);
  PageControl1->setGeometry(places.PageControl1);
  Overview->setGeometry(places.Overview);
}

void TForm1::RestoreWindowPlace() {
  QList<QRect> screenAreas;
  for (const QScreen* screen : QGuiApplication::screens())
    screenAreas.append(screen->availableGeometry());
  const std::optional<WindowPlace> place = StoredWindowPlace(screenAreas);
  if (!place) {
    resize(minimumSizeHint());
    return;
  }
  setGeometry(place->geometry);
  if (place->maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void TForm1::StoreWindowPlace() {
  ::StoreWindowPlace({normalGeometry(), isMaximized()});
  StoreTab(PageControl1->currentIndex());
}

void TForm1::ConnectHandlers() {
  SpritePanel& sp = *sprites_;
  GeneratorPanel& ge = *generators_;
  GunPanel& gu = *guns_;
  const std::pair<TXiButton*, void (TForm1::*)()> clicks[] = {
      {sp.XiButton2, &TForm1::XiButton2Click},   {ge.XiButton9, &TForm1::XiButton9Click},
      {ge.XiButton7, &TForm1::XiButton7Click},   {gu.XiButton13, &TForm1::XiButton13Click},
      {gu.XiButton14, &TForm1::XiButton14Click}, {sp.XiButton16, &TForm1::XiButton16Click},
      {sp.XiButton17, &TForm1::XiButton17Click}, {sp.XiButton18, &TForm1::XiButton18Click},
      {sp.XiButton19, &TForm1::XiButton19Click}, {ge.XiButton4, &TForm1::XiButton4Click},
      {ge.XiButton5, &TForm1::XiButton5Click},   {ge.XiButton6, &TForm1::XiButton6Click},
      {ge.XiButton8, &TForm1::XiButton8Click},   {gu.XiButton11, &TForm1::XiButton11Click},
      {gu.XiButton10, &TForm1::XiButton10Click}, {gu.XiButton12, &TForm1::XiButton12Click},
      {gu.XiButton15, &TForm1::XiButton15Click},
  };
  for (const auto& [button, handler] : clicks)
    connect(button, &QPushButton::clicked, this, handler);

  connect(XiButton1, &TXiButton::mouseDown, this, &TForm1::XiButton1MouseDown);
  connect(XiButton1, &TXiButton::mouseUp, this, &TForm1::XiButton1MouseUp);
  connect(XiButton3, &TXiButton::mouseDown, this, &TForm1::XiButton3MouseDown);
  connect(XiButton3, &TXiButton::mouseUp, this, &TForm1::XiButton3MouseUp);

  connect(&sp, &SpritePanel::imageChosen, this, &TForm1::ListBox1Click);
  // Track bars and edit boxes report programmatic changes too, the combo boxes
  // only the designer's choice, the check box every change of state.
  connect(sp.TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
  connect(sp.TrackBar2, &QSlider::valueChanged, this, &TForm1::TrackBar2Change);
  connect(sp.TrackBar3, &QSlider::valueChanged, this, &TForm1::TrackBar3Change);
  connect(ge.CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
  for (QComboBox* box : {ge.ComboBox1, ge.ComboBox2})
    connect(box, &QComboBox::activated, this, &TForm1::ComboBox1Change);
  // Number fields are marked while their text is not a valid number, and apply
  // it when it is committed.
  for (QLineEdit* edit : {ge.Edit2, ge.Edit3, gu.Edit6})
    connect(edit, &QLineEdit::textChanged, this, [edit] { ReadNumberField(edit, 0); });
  for (QLineEdit* edit : {ge.Edit2, ge.Edit3})
    connect(edit, &QLineEdit::editingFinished, this, &TForm1::Edit2Change);
  connect(gu.Edit6, &QLineEdit::editingFinished, this, &TForm1::Edit6Change);
  for (QLineEdit* edit :
       {ge.Edit1, ge.Edit2, ge.Edit3, sp.Edit4, gu.Edit5, gu.Edit6,
        sp.SizeSpin->findChild<QLineEdit*>(), sp.AngleSpin->findChild<QLineEdit*>(),
        sp.SpinSpin->findChild<QLineEdit*>()})
    connect(edit, &QLineEdit::returnPressed, this, &TForm1::ReturnKeysToView, Qt::QueuedConnection);
  ForEachKind([this]<class Record>(std::type_identity<Record>) {
    TabPanel* panel = PanelOf(KindOf<Record>::kKind);
    connect(panel->NumberBox(), &QLineEdit::returnPressed, this,
            [this, panel] { OnTab(panel, &TabPanel::SelectTypedNumber); });
  });
  // A drag, or typing in a field, is one undo step; letting go or leaving ends it.
  for (QSlider* bar : {sp.TrackBar1, sp.TrackBar2, sp.TrackBar3})
    connect(bar, &QSlider::sliderReleased, &document_, &LevelDocument::EndEditMerge);
  for (QLineEdit* edit : {ge.Edit2, ge.Edit3, gu.Edit6})
    connect(edit, &QLineEdit::editingFinished, &document_, &LevelDocument::EndEditMerge);
  // Text undo keys stay with a line edit while it has something to undo.
  for (QLineEdit* edit : {ge.Edit1, ge.Edit2, ge.Edit3, sp.Edit4, gu.Edit5, gu.Edit6})
    edit->installEventFilter(this);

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
  for (const auto& [action, change] : {std::pair{BringToFront1, OrderChange::ToFront},
                                       {BringForward1, OrderChange::Forward},
                                       {SendBackward1, OrderChange::Backward},
                                       {SendToBack1, OrderChange::ToBack}})
    connect(action, &QAction::triggered, this,
            [this, change = change] { Guarded([&] { actions_.Reorder(change); }); });

  connect(&document_, &LevelDocument::objectAffected, this, &TForm1::ShowAffected);
  connect(&document_, &LevelDocument::contentChanged, this, &TForm1::ShowStatus);
  connect(&document_, &LevelDocument::stateChanged, this, [this] {
    ShowStatus();
    ShowHistoryActions();
  });
  QUndoStack& history = document_.History();
  for (auto changed : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
    connect(&history, changed, this, &TForm1::ShowHistoryActions);
  for (auto changed : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
    connect(&history, changed, this, &TForm1::ShowHistoryActions);
  connect(&history, &QUndoStack::indexChanged, this, &TForm1::ShowHistoryActions);
  connect(&document_, &LevelDocument::contentChanged, Overview, &OverviewStrip::LevelChanged);
  connect(GoToY1, &QAction::triggered, this, &TForm1::GoToY1Click);
  connect(SnapToGrid1, &QAction::toggled, this, &TForm1::SnapToGrid1Click);
  connect(GridStep1, &QAction::triggered, this, &TForm1::GridStep1Click);
  connect(ZoomIn1, &QAction::triggered, this, [this] { emit zoomAsked(1); });
  connect(ZoomOut1, &QAction::triggered, this, [this] { emit zoomAsked(-1); });
  connect(ActualSize1, &QAction::triggered, this, &TForm1::actualSizeAsked);
  connect(Animate1, &QAction::toggled, this, &TForm1::Animate1Click);
  connect(Overview, &OverviewStrip::cameraRequested, this, &TForm1::cameraFocus);
  connect(&document_, &LevelDocument::contentChanged, ObjectsDock, &ObjectsPanel::LevelChanged);
  connect(PageControl1, &QTabWidget::currentChanged, ObjectsDock,
          [this] { ObjectsDock->ShowKind(ShownKind()); });
  ObjectsDock->ShowKind(ShownKind());
  connect(ObjectsDock, &ObjectsPanel::objectsChosen, this, &TForm1::SelectObjects);
  ShowStatus();
  ShowHistoryActions();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == centralWidget() && event->type() == QEvent::Resize) PlaceGrowingControls();
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* edit = qobject_cast<QLineEdit*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Nothing of its own to undo or redo: the keys reach the level's Edit menu.
    if (edit && ((key->matches(QKeySequence::Undo) && !edit->isUndoAvailable()) ||
                 (key->matches(QKeySequence::Redo) && !edit->isRedoAvailable()))) {
      event->ignore();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::RaiseOverlays() {
  XiButton1->raise();
  XiButton3->raise();
}

void TForm1::SetCatalogue(const std::vector<std::string>& names,
                          const std::vector<QImage>& thumbnails) {
  FillCatalogueList(sprites_->ListBox1, names, thumbnails);
}

void TForm1::FillGeneratorLists(const QStringList& kinds, const QStringList& variants) {
  generators_->FillLists(kinds, variants);
  ObjectsDock->SetGeneratorKinds(kinds);
}

void TForm1::ShowCursorReadout(const CursorReadout& readout) {
  SetReadout(Label1, SingleText(readout.world.x));
  SetReadout(Label2, SingleText(readout.world.y));
  SetReadout(Label3, SingleText(readout.world.z));
  // Only a number the pick pass can have drawn names an object.
  const int32_t count =
      std::max({level_.SpriteSystem.Count, level_.GeneratorSystem.Count, level_.GunSystem.Count});
  SetReadout(Label4, readout.picked >= 1 && readout.picked <= count ? IntText(readout.picked)
                                                                    : QString::fromUtf8("—"));
}

// As a click on the view does: no control keeps the keys, so they reach the
// window's own shortcuts.
void TForm1::ReturnKeysToView() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

void TForm1::ShowCameraRow(int32_t row) { SetReadout(Label5, IntText(row)); }

void TForm1::ShowSelectedSpriteNumber() { sprites_->ShowCurrentNumber(); }

// The tabs are built in the kinds' order.
ObjectKind TForm1::ShownKind() const {
  const int tab = PageControl1->currentIndex();
  return tab >= 0 && size_t(tab) < ObjectSelection::kKinds ? static_cast<ObjectKind>(tab)
                                                           : ObjectKind::Gun;
}

void TForm1::ShowTabOf(ObjectKind kind) { PageControl1->setCurrentIndex(static_cast<int>(kind)); }

SelectTool::DroppedGunVersion TForm1::GunVersionAtDrop(const TGun& grabbed) {
  return guns_->VersionAtDrop(grabbed);
}

void TForm1::OnTab(TabPanel* panel, void (TabPanel::*act)()) {
  Guarded([&] { (panel->*act)(); });
}
void TForm1::StepOnTab(TabPanel* panel, int32_t step) {
  Guarded([&] { panel->Step(step); });
}
void TForm1::DeleteOnTab(TabPanel* panel) {
  Guarded([&] {
    const BusyOperation busy(StatusBar1, level_);
    panel->DeleteCurrent();
  });
}

void TForm1::XiButton16Click() { StepOnTab(sprites_, -1); }
void TForm1::XiButton17Click() { StepOnTab(sprites_, +1); }
void TForm1::XiButton18Click() { OnTab(sprites_, &TabPanel::Focus); }
void TForm1::XiButton19Click() { DeleteOnTab(sprites_); }
void TForm1::XiButton4Click() { StepOnTab(generators_, -1); }
void TForm1::XiButton5Click() { StepOnTab(generators_, +1); }
void TForm1::XiButton6Click() { OnTab(generators_, &TabPanel::Focus); }
void TForm1::XiButton8Click() { DeleteOnTab(generators_); }
void TForm1::XiButton11Click() { StepOnTab(guns_, -1); }
void TForm1::XiButton10Click() { StepOnTab(guns_, +1); }
void TForm1::XiButton12Click() { OnTab(guns_, &TabPanel::Focus); }
void TForm1::XiButton15Click() { DeleteOnTab(guns_); }
void TForm1::ListBox1Click() {
  Guarded([this] { sprites_->ChooseListedImage(); });
}
void TForm1::TrackBar1Change() {
  Guarded([this] { sprites_->SizeBarMoved(); });
}
void TForm1::TrackBar2Change() {
  Guarded([this] { sprites_->AngleBarMoved(); });
}
void TForm1::TrackBar3Change() {
  Guarded([this] { sprites_->SpinBarMoved(); });
}
void TForm1::CheckBox1Click() {
  Guarded([this] { generators_->RandomXChanged(); });
}
void TForm1::ComboBox1Change() {
  Guarded([this] { generators_->ListChosen(qobject_cast<const QComboBox*>(sender())); });
}
void TForm1::Edit2Change() {
  Guarded([this] { generators_->NumberCommitted(qobject_cast<QLineEdit*>(sender())); });
}
void TForm1::Edit6Change() {
  Guarded([this] { guns_->VersionCommitted(); });
}

void TForm1::XiButton1MouseDown() { emit scrollDirectionChanged(kScrollForward); }
void TForm1::XiButton1MouseUp() { emit scrollDirectionChanged(kScrollNone); }
void TForm1::XiButton3MouseDown() { emit scrollDirectionChanged(kScrollBack); }
void TForm1::XiButton3MouseUp() { emit scrollDirectionChanged(kScrollNone); }

void TForm1::closeEvent(QCloseEvent* event) {
  // Frames keep running while the question is open and a held Escape asks to
  // close again; Qt delivers no second close event while one is being handled.
  bool mayClose = false;
  Guarded([&] {
    CancelAction();
    mayClose = ConfirmDiscardOrSave();
  });
  if (!mayClose) {
    event->ignore();
    return;
  }
  event->accept();
  Guarded([this] {
    StoreWindowPlace();
    EndLevelSafety();
  });
  if (!destroyingSent_) {
    destroyingSent_ = true;
    emit formDestroying();
  }
}

void TForm1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    emit formActivated();
  } else if (event->type() == QEvent::WindowStateChange) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if (windowState() & Qt::WindowMinimized) {
      emit formMinimized();
    } else if (change->oldState() & Qt::WindowMinimized) {
      emit formRestored();
    }
  }
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  emit formResized();
}
