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

#include "editor/arrange_menu.h"
#include "editor/autosave.h"
#include "editor/busy_operation.h"
#include "editor/catalogue_list.h"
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
#include "editor/property_table.h"
#include "editor/readout_text.h"
#include "editor/recovery_store.h"
#include "editor/window_layout.h"
#include "editor/xi_button.h"
#include "level/sky_follow.h"

namespace {

constexpr const char* kLabelStyle = "QLabel { background-color: lime; }";

// The size bar's start: a sprite of width 1.
constexpr int kSizeBarStart = 100;

// The range of a bar, from the property table.
std::pair<int, int> RangeOf(const char* control) {
  const PropertyRow* row = PropertyOfControl(control);
  return {row->minimum, row->maximum};
}

template <class W>
W* Place(W* widget, const QRect& place) {
  widget->setGeometry(place);
  return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* text, const QRect& place) {
  auto* label = Place(new QLabel(QString::fromUtf8(text), parent), place);
  label->setStyleSheet(QString::fromLatin1(kLabelStyle));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// Which object the tab's controls change, beside its position readouts.
QLabel* MakeTargetLabel(QWidget* tab) {
  auto* label = Place(new QLabel(tab), window_layout::TargetLabel);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

TXiButton* MakeButton(QWidget* parent, const char* caption, const QRect& place) {
  return Place(new TXiButton(QString::fromUtf8(caption), parent), place);
}

QLineEdit* MakeEdit(QWidget* parent, const char* text, const QRect& place) {
  return Place(new QLineEdit(QString::fromUtf8(text), parent), place);
}

QSlider* MakeTrackBar(QWidget* parent, const char* name, int start, const QRect& place) {
  auto* bar = Place(new QSlider(Qt::Horizontal, parent), place);
  const auto [minimum, maximum] = RangeOf(name);
  bar->setRange(minimum, maximum);
  bar->setValue(start);
  return bar;
}

QWidget* MakeTab(QTabWidget* pages, const char* caption) {
  auto* page = new QWidget;
  pages->addTab(page, QString::fromUtf8(caption));
  return page;
}

}  // namespace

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
  BuildSpritesTab();
  BuildGeneratorsTab();
  BuildGunsTab();
  BuildTypedValues();
  PageControl1->setCurrentWidget(TabSheet3);
  if (const int tab = StoredTab(); tab >= 0 && tab < PageControl1->count())
    PageControl1->setCurrentIndex(tab);
  BuildMenu();
  BuildPreferences();
  BuildStatusBar();
  kindsMenu_ = new KindVisibilityMenu(View1, Objects1, StatusBar1, this);
  session_.Kinds = kindsMenu_->State();
  session_.Grid = StoredGrid();
  SnapToGrid1->setChecked(session_.Grid.On);
#define TFORM1_NAME_CONTROL(Type, Name) Name->setObjectName(QStringLiteral(#Name));
  TFORM1_CONTROLS(TFORM1_NAME_CONTROL)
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
  arrange_ = new ArrangeMenu(this, document_, *this, actions_, Prompts());
  StartLevelSafety();
  RestoreWindowPlace();
}

TForm1::~TForm1() = default;

void TForm1::ShowCameraOnOverview(TPoint2f viewCentre, float visibleHeight) {
  session_.ViewCentre = viewCentre;  // the camera looks straight down
  Overview->ShowCamera(viewCentre.y, visibleHeight);
}

void TForm1::ChooseCatalogueImage(int row) {
  ListBox1->setCurrentRow(row);
  ListBox1Click();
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

void TForm1::BuildSpritesTab() {
  QWidget* tab = TabSheet1;
  Label33 = MakeLabel(tab, "X", window_layout::Label33);
  Label34 = MakeLabel(tab, "Y", window_layout::Label34);
  Label35 = MakeLabel(tab, "Z", window_layout::Label35);
  SpriteTarget = MakeTargetLabel(tab);
  XiButton16 = MakeButton(tab, "предыдущий", window_layout::XiButton16);
  Edit4 = MakeEdit(tab, "0", window_layout::Edit4);
  XiButton17 = MakeButton(tab, "следующий", window_layout::XiButton17);
  XiButton18 = MakeButton(tab, "Фокус", window_layout::XiButton18);
  CatalogueFilter = MakeEdit(tab, "", window_layout::CatalogueFilter);
  CatalogueFilter->setPlaceholderText(QString::fromUtf8("фильтр"));
  CatalogueFilter->setClearButtonEnabled(true);
  ListBox1 = Place(new QListWidget(tab), window_layout::ListBox1);
  XiButton2 = MakeButton(tab, "Выбор спрайта", window_layout::XiButton2);
  XiButton19 = MakeButton(tab, "Удалить", window_layout::XiButton19);
  Label6 = MakeLabel(tab, "Размеры", window_layout::Label6);
  TrackBar1 = MakeTrackBar(tab, "TrackBar1", kSizeBarStart, window_layout::TrackBar1);
  LLW = MakeLabel(tab, "X", window_layout::LLW);
  LLH = MakeLabel(tab, "Y", window_layout::LLH);
  Label7 = MakeLabel(tab, "Угол", window_layout::Label7);
  TrackBar2 = MakeTrackBar(tab, "TrackBar2", 0, window_layout::TrackBar2);
  Label8 = MakeLabel(tab, "скорость изменения угла", window_layout::Label8);
  TrackBar3 = MakeTrackBar(tab, "TrackBar3", 0, window_layout::TrackBar3);
}

void TForm1::BuildGeneratorsTab() {
  QWidget* tab = TabSheet2;
  Label9 = MakeLabel(tab, "X", window_layout::Label9);
  Label10 = MakeLabel(tab, "Y", window_layout::Label10);
  GeneratorTarget = MakeTargetLabel(tab);
  XiButton4 = MakeButton(tab, "предыдущий", window_layout::XiButton4);
  Edit1 = MakeEdit(tab, "0", window_layout::Edit1);
  XiButton5 = MakeButton(tab, "следующий", window_layout::XiButton5);
  XiButton6 = MakeButton(tab, "Фокус", window_layout::XiButton6);
  XiButton9 = MakeButton(tab, "Режим создания генератора", window_layout::XiButton9);
  XiButton7 = MakeButton(tab, "Выбор генератора", window_layout::XiButton7);
  XiButton8 = MakeButton(tab, "Удалить", window_layout::XiButton8);
  CheckBox1 = Place(new QCheckBox(QString::fromUtf8("Рендом по X"), tab), window_layout::CheckBox1);
  ComboBox1 = Place(new QComboBox(tab), window_layout::ComboBox1);
  ComboBox2 = Place(new QComboBox(tab), window_layout::ComboBox2);
  Label13 = MakeLabel(tab, "Частота в секуду", window_layout::Label13);
  Label14 = MakeLabel(tab, "Количество", window_layout::Label14);
  Edit2 = MakeEdit(tab, "0", window_layout::Edit2);
  Edit3 = MakeEdit(tab, "0", window_layout::Edit3);
}

void TForm1::BuildGunsTab() {
  QWidget* tab = TabSheet3;
  Label15 = MakeLabel(tab, "X", window_layout::Label15);
  Label12 = MakeLabel(tab, "Y", window_layout::Label12);
  GunTarget = MakeTargetLabel(tab);
  XiButton11 = MakeButton(tab, "предыдущий", window_layout::XiButton11);
  Edit5 = MakeEdit(tab, "0", window_layout::Edit5);
  XiButton10 = MakeButton(tab, "следующий", window_layout::XiButton10);
  XiButton12 = MakeButton(tab, "Фокус", window_layout::XiButton12);
  XiButton13 = MakeButton(tab, "режим создания пушки", window_layout::XiButton13);
  XiButton14 = MakeButton(tab, "Выбор пушки", window_layout::XiButton14);
  XiButton15 = MakeButton(tab, "удалить", window_layout::XiButton15);
  Label11 = MakeLabel(tab, "Версия пушки", window_layout::Label11);
  Edit6 = MakeEdit(tab, "1", window_layout::Edit6);
}

void TForm1::BuildTypedValues() {
  QWidget* tab = TabSheet1;
  SizeSpin = Place(new QDoubleSpinBox(tab), window_layout::SizeSpin);
  SizeSpin->setDecimals(2);
  SizeSpin->setSingleStep(0.01);
  const auto [sizeMin, sizeMax] = RangeOf("TrackBar1");
  SizeSpin->setRange(sizeMin / double(kSizeBarScale), sizeMax / double(kSizeBarScale));
  SizeSpin->setValue(kSizeBarStart / double(kSizeBarScale));
  AngleSpin = Place(new QSpinBox(tab), window_layout::AngleSpin);
  SpinSpin = Place(new QSpinBox(tab), window_layout::SpinSpin);
  for (const auto& [box, bar] :
       {std::pair{AngleSpin, "TrackBar2"}, std::pair{SpinSpin, "TrackBar3"}})
    box->setRange(RangeOf(bar).first, RangeOf(bar).second);
  // A typed value counts once committed (Return, leaving the box, the arrows),
  // never half-typed: ".2" on the way to ".25" must not reach the level.
  for (QAbstractSpinBox* box :
       {static_cast<QAbstractSpinBox*>(SizeSpin), static_cast<QAbstractSpinBox*>(AngleSpin),
        static_cast<QAbstractSpinBox*>(SpinSpin)})
    box->setKeyboardTracking(false);
}

void TForm1::ConnectHandlers() {
  const std::pair<TXiButton*, void (TForm1::*)()> clicks[] = {
      {XiButton2, &TForm1::XiButton2Click},   {XiButton9, &TForm1::XiButton9Click},
      {XiButton7, &TForm1::XiButton7Click},   {XiButton13, &TForm1::XiButton13Click},
      {XiButton14, &TForm1::XiButton14Click}, {XiButton16, &TForm1::XiButton16Click},
      {XiButton17, &TForm1::XiButton17Click}, {XiButton18, &TForm1::XiButton18Click},
      {XiButton19, &TForm1::XiButton19Click}, {XiButton4, &TForm1::XiButton4Click},
      {XiButton5, &TForm1::XiButton5Click},   {XiButton6, &TForm1::XiButton6Click},
      {XiButton8, &TForm1::XiButton8Click},   {XiButton11, &TForm1::XiButton11Click},
      {XiButton10, &TForm1::XiButton10Click}, {XiButton12, &TForm1::XiButton12Click},
      {XiButton15, &TForm1::XiButton15Click},
  };
  for (const auto& [button, handler] : clicks)
    connect(button, &QPushButton::clicked, this, handler);

  connect(XiButton1, &TXiButton::mouseDown, this, &TForm1::XiButton1MouseDown);
  connect(XiButton1, &TXiButton::mouseUp, this, &TForm1::XiButton1MouseUp);
  connect(XiButton3, &TXiButton::mouseDown, this, &TForm1::XiButton3MouseDown);
  connect(XiButton3, &TXiButton::mouseUp, this, &TForm1::XiButton3MouseUp);

  // A list click: a click on any entry (also the current one again) or a move of
  // the current entry with the keyboard. A mouse click that moves it raises the
  // row change on the press and the click on the release: one choice, handled
  // once, so a refused name is reported once.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!ControlEventsOn) return;  // the list showing the selected sprite's image
    rowChosenByPress_ = QGuiApplication::mouseButtons() != Qt::NoButton ? row : -1;
    ListBox1Click();
  });
  connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const bool choiceMadeOnPress = ListBox1->row(item) == rowChosenByPress_;
    rowChosenByPress_ = -1;
    if (!choiceMadeOnPress) ListBox1Click();
  });
  // Track bars and edit boxes report programmatic changes too, the combo boxes
  // only the designer's choice, the check box every change of state.
  connect(TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
  connect(TrackBar2, &QSlider::valueChanged, this, &TForm1::TrackBar2Change);
  connect(TrackBar3, &QSlider::valueChanged, this, &TForm1::TrackBar3Change);
  // A committed typed value moves its bar, whose handler applies it; a moved bar
  // shows its value in the box without coming back round.
  connect(SizeSpin, &QDoubleSpinBox::valueChanged, TrackBar1,
          [this](double size) { TrackBar1->setValue(qRound(size * kSizeBarScale)); });
  connect(TrackBar1, &QSlider::valueChanged, SizeSpin, [this](int position) {
    const QSignalBlocker quiet(SizeSpin);
    SizeSpin->setValue(position / double(kSizeBarScale));
  });
  for (const auto& [box, bar] : {std::pair{AngleSpin, TrackBar2}, std::pair{SpinSpin, TrackBar3}}) {
    connect(box, &QSpinBox::valueChanged, bar, &QSlider::setValue);
    connect(bar, &QSlider::valueChanged, box, [box](int position) {
      const QSignalBlocker quiet(box);
      box->setValue(position);
    });
  }
  connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
  for (QComboBox* box : {ComboBox1, ComboBox2})
    connect(box, &QComboBox::activated, this, &TForm1::ComboBox1Change);
  // Number fields are marked while their text is not a valid number, and apply
  // it when it is committed.
  for (QLineEdit* edit : {Edit2, Edit3, Edit6})
    connect(edit, &QLineEdit::textChanged, this, [edit] { ReadNumberField(edit, 0); });
  for (QLineEdit* edit : {Edit2, Edit3})
    connect(edit, &QLineEdit::editingFinished, this, &TForm1::Edit2Change);
  connect(Edit6, &QLineEdit::editingFinished, this, &TForm1::Edit6Change);
  for (QLineEdit* edit :
       {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, SizeSpin->findChild<QLineEdit*>(),
        AngleSpin->findChild<QLineEdit*>(), SpinSpin->findChild<QLineEdit*>()})
    connect(edit, &QLineEdit::returnPressed, this, &TForm1::ReturnKeysToView, Qt::QueuedConnection);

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
    connect(action, &QAction::triggered, this, [this, change = change] {
      Guarded([&] {
        const BusyOperation busy(StatusBar1, ChosenSprites());
        actions_.Reorder(change);
      });
    });
  for (const auto& [box, kind] :
       {std::pair{Edit4, ObjectKind::Sprite}, std::pair{Edit1, ObjectKind::Generator},
        std::pair{Edit5, ObjectKind::Gun}}) {
    connect(box, &QLineEdit::returnPressed, this,
            [this, box = box, kind = kind] { SelectTypedNumber(kind, box); });
  }

  // A drag, or typing in a field, is one undo step; letting go or leaving ends it.
  for (QSlider* bar : {TrackBar1, TrackBar2, TrackBar3})
    connect(bar, &QSlider::sliderReleased, &document_, &LevelDocument::EndEditMerge);
  for (QLineEdit* edit : {Edit2, Edit3, Edit6})
    connect(edit, &QLineEdit::editingFinished, &document_, &LevelDocument::EndEditMerge);
  // Text undo keys stay with a line edit while it has something to undo.
  for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) edit->installEventFilter(this);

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
  connect(FitLevel1, &QAction::triggered, this, &TForm1::fitLevelAsked);
  connect(Animate1, &QAction::toggled, this, &TForm1::Animate1Click);
  connect(kindsMenu_, &KindVisibilityMenu::changed, this, &TForm1::TakeKindVisibility);
  connect(Overview, &OverviewStrip::cameraRequested, this, &TForm1::cameraFocus);
  connect(CatalogueFilter, &QLineEdit::textChanged, ListBox1,
          [this](const QString& text) { FilterCatalogueList(ListBox1, text); });
  connect(ObjectsDock, &ObjectsPanel::noteAsked, this, &TForm1::Note);
  connect(ObjectsDock, &ObjectsPanel::cellsEdited, this, &TForm1::ShowSelection);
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
  FillCatalogueList(ListBox1, names, thumbnails);
}

void TForm1::FillGeneratorLists(const QStringList& kinds, const QStringList& variants) {
  // A list shows its first entry, which is what a new generator gets.
  ComboBox1->addItems(kinds);
  ComboBox2->addItems(variants);
  for (QComboBox* box : {ComboBox1, ComboBox2})
    if (box->currentIndex() < 0 && box->count() > 0) box->setCurrentIndex(0);
  ObjectsDock->SetGeneratorLists(kinds, variants);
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

void TForm1::ShowSelectedSpriteNumber() {
  // Not while the designer types a number into it; skipping an equal text keeps
  // the edit's cursor and undo.
  if (Edit4->hasFocus()) return;
  const QString selected = IntText(selection_.Current(ObjectKind::Sprite));
  if (Edit4->text() != selected) Edit4->setText(selected);
}

// The tabs are built in the kinds' order.
ObjectKind TForm1::ShownKind() const {
  const int tab = PageControl1->currentIndex();
  return tab >= 0 && size_t(tab) < ObjectSelection::kKinds ? static_cast<ObjectKind>(tab)
                                                           : ObjectKind::Gun;
}

void TForm1::ShowTabOf(ObjectKind kind) { PageControl1->setCurrentIndex(static_cast<int>(kind)); }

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
