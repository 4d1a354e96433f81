#include "editor/panels/sprite_panel.h"

#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <cmath>
#include <stdexcept>
#include <string>

#include "editor/catalogue_list.h"
#include "editor/panels/control_factory.h"
#include "editor/property_table.h"
#include "editor/readout_text.h"
#include "editor/user_prompts.h"
#include "editor/window_layout.h"
#include "editor/xi_button.h"
#include "mapfile/map_names.h"

namespace {

// The size bar's start: a sprite of width 1.
constexpr int kSizeBarStart = 100;

// The range of a bar, from the property table.
std::pair<int, int> RangeOf(const char* control) {
  const PropertyRow* row = PropertyOfControl(control);
  return {row->minimum, row->maximum};
}

QSlider* MakeTrackBar(QWidget* parent, const char* name, int start, const QRect& place) {
  auto* bar = Place(new QSlider(Qt::Horizontal, parent), place);
  const auto [minimum, maximum] = RangeOf(name);
  bar->setRange(minimum, maximum);
  bar->setValue(start);
  return bar;
}

// Truncates toward zero into the bar's range; what cannot be truncated (NaN)
// gives the bar's minimum.
void SetBarTruncated(QSlider* bar, double value) {
  const double truncated = std::trunc(value);
  int position = bar->minimum();
  if (truncated >= bar->maximum()) {
    position = bar->maximum();
  } else if (truncated > bar->minimum()) {
    position = int(truncated);
  }
  bar->setValue(position);
}

}  // namespace

TabPanel* KindOf<TXObject>::MakePanel(QTabWidget* pages, const PanelContext& context) {
  return new SpritePanel(pages, context);
}

SpritePanel::SpritePanel(QTabWidget* pages, const PanelContext& context)
    : TabPanel(KindOf<TXObject>::kKind, pages, context) {
  QWidget* tab = TabSheet1 = Page();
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
  BuildTypedValues();
#define SPRITE_PANEL_NAME_CONTROL(Type, Name) Name->setObjectName(QStringLiteral(#Name));
  SPRITE_PANEL_CONTROLS(SPRITE_PANEL_NAME_CONTROL)
#undef SPRITE_PANEL_NAME_CONTROL
  ConnectOwnControls();
}

std::vector<TabPanel::Field> SpritePanel::Fields() const {
  return {{Edit4, Field::Role::Number},
          {SizeSpin->findChild<QLineEdit*>(), Field::Role::Typed},
          {AngleSpin->findChild<QLineEdit*>(), Field::Role::Typed},
          {SpinSpin->findChild<QLineEdit*>(), Field::Role::Typed}};
}

void SpritePanel::BuildTypedValues() {
  QWidget* tab = Page();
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

void SpritePanel::ConnectOwnControls() {
  // A list click: a click on any entry (also the current one again) or a move of
  // the current entry with the keyboard. A mouse click that moves it raises the
  // row change on the press and the click on the release: one choice, handled
  // once, so a refused name is reported once.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!EventsOn()) return;  // the list showing the selected sprite's image
    rowChosenByPress_ = QGuiApplication::mouseButtons() != Qt::NoButton ? row : -1;
    emit imageChosen();
  });
  connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const bool choiceMadeOnPress = ListBox1->row(item) == rowChosenByPress_;
    rowChosenByPress_ = -1;
    if (!choiceMadeOnPress) emit imageChosen();
  });
  // A drag of a bar is one undo step; letting go ends it.
  for (QSlider* bar : {TrackBar1, TrackBar2, TrackBar3})
    connect(bar, &QSlider::sliderReleased, &context_.document, &LevelDocument::EndEditMerge);
  connect(CatalogueFilter, &QLineEdit::textChanged, ListBox1,
          [this](const QString& text) { FilterCatalogueList(ListBox1, text); });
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
}

void SpritePanel::ShowCurrentNumber() {
  // Not while the designer types a number into it; skipping an equal text keeps
  // the edit's cursor and undo.
  if (Edit4->hasFocus()) return;
  const QString current = IntText(selection().Current(ObjectKind::Sprite));
  if (Edit4->text() != current) Edit4->setText(current);
}

// The bars and the list show the next sprite's values while sprites are placed.
void SpritePanel::ShowSelection() {
  const TXObject* sprite = FindObject(level().SpriteSystem, selection().Current(Kind()));
  ShowCurrentNumber();
  ShowPlace(Label33, Label34, SpriteTarget, sprite ? &sprite->X : nullptr,
            sprite ? &sprite->Y : nullptr);
  if (Target() != ControlTarget::Template && sprite) {
    WriteSize(sprite->Width, sprite->Height);
    SetBarsFrom(*sprite);
    ShowCatalogueEntry(ListBox1, sprite->CatalogueIndex);
  }
  for (QWidget* control : std::initializer_list<QWidget*>{TrackBar1, TrackBar2, TrackBar3, SizeSpin,
                                                          AngleSpin, SpinSpin})
    control->setEnabled(ControlsUsable(sprite != nullptr));
}

std::optional<PlaceTool::Placed> SpritePanel::NextObject() {
  return session().Template<TXObject>();
}

void SpritePanel::ChooseListedImage() {
  const int i = ListBox1->currentRow();
  if (i < 0) return;
  const T_XObject_System& sprites = level().SpriteSystem;
  if (i >= sprites.CatalogueCount || size_t(i) >= sprites.CatalogueSizes.size())
    throw std::out_of_range("Список спрайтов не совпадает с каталогом: нет записи " +
                            std::to_string(i + 1));
  // The game reads names as CP1251; a name it cannot hold would reach it as garbage.
  const std::string& name = sprites.CatalogueNames[i];
  if (!CanStoreInMap(name)) {
    context_.prompts.ShowError("Имя файла \"" + name +
                               "\" нельзя записать в карту (кодировка CP1251): переименуйте файл.");
    return;
  }
  context_.host.EnterMode(kModeSpritePlace);
  TXObject& next = session().Template<TXObject>();
  next.X = next.Y = next.Z = 0;
  next.CatalogueIndex = i;
  next.FileName = MapNameOf(name);
  next.Width = float(TrackBar1->value()) / kSizeBarScale;
  const TPoint2f pixels = sprites.CatalogueSizes[i];
  next.Aspect = pixels.y / pixels.x;
  next.Height = next.Aspect * next.Width;
  next.Angle = float(TrackBar2->value());
  next.Spin = float(TrackBar3->value());
  WriteSize(next.Width, next.Height);
}

void SpritePanel::SizeBarMoved() {
  if (!EventsOn()) return;
  EditWithControls<TXObject>(TrackBar1, [this](TXObject& sprite) {
    sprite.Width = float(TrackBar1->value()) / kSizeBarScale;
    sprite.Height = sprite.Aspect * sprite.Width;
    WriteSize(sprite.Width, sprite.Height);
  });
}

void SpritePanel::AngleBarMoved() {
  if (!EventsOn()) return;
  EditWithControls<TXObject>(TrackBar2, [this](TXObject& sprite) {
    sprite.Angle = float(TrackBar2->value());
    // The view shows the new angle at once and spins on from there.
    ResetShownPose(sprite);
  });
}

void SpritePanel::SpinBarMoved() {
  if (!EventsOn()) return;
  EditWithControls<TXObject>(TrackBar3,
                             [this](TXObject& sprite) { sprite.Spin = float(TrackBar3->value()); });
}

void SpritePanel::WriteSize(float width, float height) {
  SetReadout(LLW, SingleText(width));
  SetReadout(LLH, SingleText(height));
}

void SpritePanel::SetBarsFrom(const TXObject& sprite) {
  const ControlEventsPause pause(context_.controlEventsOn);
  SetBarTruncated(TrackBar1, double(sprite.Width) * kSizeBarScale);
  SetBarTruncated(TrackBar2, sprite.Angle);
  SetBarTruncated(TrackBar3, sprite.Spin);
}
