/*
 * Runs what the kind tabs share: stepping, focusing, deleting, choosing by typed number, and
 * wording the line that says what the controls change. Object numbers start at 1, and the current
 * number is kept in the document's selection, where it may name no object, so it is checked
 * against the level before use. Deletions go through the document, while camera moves, notes and
 * refreshes go through the PanelHost.
 */
#include "editor/panels/tab_panel.h"

#include <QLabel>
#include <QLineEdit>

#include "editor/edit_actions.h"
#include "editor/number_field.h"
#include "editor/panels/control_factory.h"
#include "editor/property_table.h"
#include "editor/readout_text.h"
#include "editor/select_tool.h"
#include "editor/user_prompts.h"

namespace {

constexpr const char* kCannotDelete = "Не могу удалить, такой объект не существует!!!";
constexpr const char* kNoValue = "—";

// What a tab's controls change, in words: the current object, and whether the
// designer chose it; `others` more objects chosen besides it.
QString TargetText(ControlTarget target, bool carried, int32_t number, bool exists, bool chosen,
                   size_t others) {
  if (target == ControlTarget::Template) return QString::fromUtf8("Для нового объекта");
  // Order matters: a carried object is named as carried even if it is also chosen, and a number
  // that names nothing is reported as such before the chosen state is looked at.
  QString text = carried   ? QString::fromUtf8("Переносится № %1").arg(number)
                 : !exists ? QString::fromUtf8("Ничего не выбрано")
                 : chosen  ? QString::fromUtf8("Выбран № %1").arg(number)
                           : QString::fromUtf8("Текущий № %1").arg(number);
  if (exists && others > 0) text += QStringLiteral(" (+%1)").arg(others);
  return text;
}

QString ReadoutOf(const float* value) {
  return value ? SingleText(*value) : QString::fromUtf8(kNoValue);
}

}  // namespace

// Delegates so that the page exists before the QObject base is built with it as parent.
TabPanel::TabPanel(ObjectKind kind, QTabWidget* pages, const PanelContext& context)
    : TabPanel(kind,
               MakeTab(pages, ForRecordKind(kind,
                                            []<class Record>(std::type_identity<Record>) {
                                              return KindOf<Record>::kCaption;
                                            })),
               context) {}

// The page is the panel's QObject parent, so deleting the page deletes the panel too.
TabPanel::TabPanel(ObjectKind kind, QWidget* page, const PanelContext& context)
    : QObject(page), context_(context), kind_(kind), page_(page) {}

// Stepping away from a carried object puts it back first; stepping refreshes the
// readouts whenever the kind has objects.
void TabPanel::Step(int32_t step) {
  if (context_.select.Carrying(kind_)) context_.host.CancelAction();
  const int32_t count = CountOf(level(), kind_);
  if (count == 0) return;
  int32_t& current = selection().Current(kind_);
  // A current number outside the list counts as an end: with 5 objects, stepping back from 1, 0 or
  // 9 gives 5, and stepping forward from 5, 0 or 9 gives 1.
  if (step < 0) current = current > 1 && current <= count ? current - 1 : count;
  if (step > 0) current = current >= 1 && current < count ? current + 1 : 1;
  selection().Choose(kind_, {current});
  context_.host.ShowSelection();
}

void TabPanel::Focus() {
  ForRecordKind(kind_, [&]<class Record>(std::type_identity<Record>) {
    if (const Record* item =
            FindObject(KindOf<Record>::System(level()), selection().Current(kind_)))
      context_.host.FocusOn(item->X, item->Y);
  });
}

// While carrying, the targets are the carried ones, put back first so that one
// undo brings them back where they were picked up.
void TabPanel::DeleteCurrent() {
  context_.host.CancelAction();
  const std::vector<int32_t> targets = selection().TargetsOf(kind_, CountOf(level(), kind_));
  if (targets.empty()) {
    context_.prompts.ShowMessage(kCannotDelete);
    return;
  }
  DeleteObjects(context_.document, kind_, targets);
  context_.host.ShowToolResult();
}

void TabPanel::SelectTypedNumber() {
  if (const auto number = ReadNumberField(NumberBox(), 1, CountOf(level(), kind_)))
    context_.host.SelectObjects(kind_, {*number});
}

// The X pointer alone decides whether the line says an object exists, so pass both pointers or
// neither.
void TabPanel::ShowPlace(QLabel* x, QLabel* y, QLabel* line, const float* objectX,
                         const float* objectY) {
  SetReadout(x, ReadoutOf(objectX));
  SetReadout(y, ReadoutOf(objectY));
  line->setText(TargetLine(objectX != nullptr));
}

bool TabPanel::ControlsUsable(bool selected) const {
  return selected || SelectionKindOf(context_.session.EditorMode) != kind_;
}

QString TabPanel::TargetLine(bool exists) const {
  const ObjectSelection& chosen = context_.document.Selection();
  const int32_t current = chosen.Current(kind_);
  const bool isChosen = chosen.IsChosen(kind_, current);
  // The current object is left out only if it is itself chosen: with 2, 5 and 7 chosen, current 5
  // gives (+2), while current 4 gives (+3).
  const size_t others = chosen.ChosenOf(kind_, CountOf(context_.document.Content(), kind_)).size() -
                        (isChosen ? 1 : 0);
  return TargetText(Target(), context_.select.Carrying(kind_), current, exists, isChosen, others);
}

void TabPanel::RefuseClick(const QLineEdit* field, const QLabel* caption) {
  context_.host.Note(QString::fromUtf8("Объект не поставлен: «%1» — %2")
                         .arg(caption->text(), NumberFieldProblem(field)));
}

QString TabPanel::EditTextOf(const QObject* control) {
  // The row is found by the control's object name, so renaming a control can change its undo text.
  // A null control, a missing row or an empty text gives the general wording.
  const PropertyRow* row = control != nullptr
                               ? PropertyOfControl(control->objectName().toLatin1().constData())
                               : nullptr;
  if (row == nullptr || *row->undoText == 0) return QStringLiteral("Edit object");
  return QString::fromLatin1(row->undoText);
}
