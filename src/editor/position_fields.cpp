#include "editor/position_fields.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

#include "editor/kinds/kinds.h"

namespace {

struct ReadoutName {
  const char* name;
  ObjectKind kind;
  PlaneAxis axis;
};
// The window's names of the readouts of each tab, from the kinds' descriptions.
std::vector<ReadoutName> ReadoutNames() {
  std::vector<ReadoutName> names;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    const auto& [x, y] = KindOf<Record>::kPlaceReadouts;
    names.push_back({x, KindOf<Record>::kKind, PlaneAxis::X});
    names.push_back({y, KindOf<Record>::kKind, PlaneAxis::Y});
  });
  return names;
}

// Wide enough for a shift with a few decimals, whatever the readout shows now.
constexpr int kEditorWidth = 90;

}  // namespace

PositionFields::PositionFields(QWidget* root, Apply apply)
    : QObject(root), apply_(std::move(apply)) {
  for (const ReadoutName& readout : ReadoutNames()) {
    auto* label = root->findChild<QLabel*>(QLatin1String(readout.name));
    if (label == nullptr) continue;
    readouts_.push_back({label, readout.kind, readout.axis});
    label->setCursor(Qt::IBeamCursor);
    label->setToolTip(
        QString::fromUtf8("Щёлкните, чтобы ввести %1: 2.5 или =-0.5 — поставить, "
                          "+3 или -0.5 — сдвинуть. Enter применяет.")
            .arg(readout.axis == PlaneAxis::X ? QLatin1String("X") : QLatin1String("Y")));
    label->installEventFilter(this);
  }
}

bool PositionFields::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      Close();
      return true;
    }
    if (event->type() == QEvent::FocusOut && open_ != nullptr) Close();
    return false;
  }
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    for (const Readout& readout : readouts_)
      if (readout.label == watched) {
        Open(readout);
        return true;
      }
  return false;
}

void PositionFields::Open(const Readout& readout) {
  if (editor_ == nullptr) {
    // A popup: it has the keys while open, and a click elsewhere closes it. The
    // frame loop counts an Escape that closes it as the popup's, so the choice
    // and the window stay as they were.
    editor_ = new QLineEdit(readout.label->window());
    editor_->setWindowFlags(Qt::Popup);
    editor_->setObjectName(QLatin1String(kEditorName));
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::returnPressed, this, &PositionFields::Commit);
  }
  open_ = &readout;
  QRect place(readout.label->mapToGlobal(QPoint(0, 0)), readout.label->size());
  place.setWidth(std::max(place.width(), kEditorWidth));
  editor_->setGeometry(place);
  // Empty, the value shown faintly: Return on what was shown must not move anything.
  editor_->clear();
  editor_->setPlaceholderText(readout.label->text());
  editor_->show();
  editor_->setFocus(Qt::PopupFocusReason);
}

void PositionFields::Commit() {
  if (open_ == nullptr) return;
  const QString text = editor_->text();
  if (text.trimmed().isEmpty()) return Close();
  if (apply_(open_->kind, open_->axis, text)) return Close();
  editor_->selectAll();  // kept open with the text to mend
}

void PositionFields::Close() {
  open_ = nullptr;  // first: the focus the editor gives up must not close it twice
  if (editor_ == nullptr || editor_->isHidden()) return;
  editor_->hide();
  // The level's keys, Ctrl+Z among them, work again once no control holds them.
  if (QWidget* focused = QApplication::focusWidget(); focused != nullptr) focused->clearFocus();
}
