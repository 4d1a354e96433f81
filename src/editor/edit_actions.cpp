/*
 * Carries out the edit actions on the level and its choice. Copy, Cut and Duplicate turn the
 * chosen objects of the kind in hand into records, and both pastes read records from the
 * clipboard. Duplicate and the pastes then meet in AddRecords, which adds everything as one
 * undoable step and makes it the new choice. Actions that read or change objects first have the
 * host cancel a carry, since a carried object is shown away from its recorded place. Once the
 * level or the choice has changed, the host is told to show the result.
 */
#include "editor/edit_actions.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <numeric>
#include <string>
#include <utility>
#include <variant>

#include "editor/clipboard_records.h"
#include "editor/document.h"
#include "editor/edit_session.h"
#include "editor/kinds/kinds.h"

void DeleteObjects(LevelDocument& document, ObjectKind kind, const std::vector<int32_t>& numbers) {
  ForRecordKind(kind, [&]<class Record>(std::type_identity<Record>) {
    document.Delete<Record>(numbers);
    // Numbers are positions in the list, so after the delete the old choice could name other
    // objects.
    document.Selection().ClearChoice(kind);
    // Read after the delete. Numbers start at 1, so the count is also the last object's number:
    // deleting 2 of 5 makes 3 current, and an emptied kind gets 0, meaning none.
    document.Selection().Current(kind) = KindOf<Record>::System(document.Content()).Count;
  });
}

EditActions::EditActions(LevelDocument& document, EditSession& session, EditActionHost& host)
    : document_(document), session_(session), host_(host) {}

void EditActions::NothingChosen() { host_.Note(QString::fromUtf8(kNothingChosen)); }

std::optional<MapContents> EditActions::ChosenRecords() {
  host_.CancelAction();  // carried objects are copied from where they were picked up
  // Asked after the cancel, when no carried object decides the kind any more.
  const ObjectKind kind = host_.KindInHand();
  const Level& level = document_.Content();
  const std::vector<int32_t> numbers = document_.Selection().ChosenOf(kind, CountOf(level, kind));
  if (numbers.empty()) {
    NothingChosen();
    return std::nullopt;
  }
  return CopyOfObjects(level, kind, numbers);
}

// Puts the same text on the clipboard twice, under the editor's own type and as plain text, so it
// can also be pasted into a text field and read back from there by ClipboardRecords.
bool EditActions::CopyChosen() {
  const std::optional<MapContents> records = ChosenRecords();
  if (!records) return false;
  const std::string text = RecordsText(*records);
  auto* data = new QMimeData;
  data->setData(QLatin1String(kRecordsMimeType), QByteArray::fromStdString(text));
  data->setText(QString::fromStdString(text));  // ASCII: as it is in any encoding
  // The clipboard takes ownership of data, so it is not deleted here.
  QApplication::clipboard()->setMimeData(data);
  return true;
}

void EditActions::Copy() { CopyChosen(); }

void EditActions::Cut() {
  // Deletes only what has reached the clipboard. With nothing chosen CopyChosen has already said
  // so, and Delete would say it again.
  if (CopyChosen()) Delete();
}

std::optional<MapContents> EditActions::ClipboardRecords() {
  host_.CancelAction();
  const QMimeData* data = QApplication::clipboard()->mimeData();
  std::string text;
  // The editor's own type wins over plain text when both are there. Without clipboard data the
  // text stays empty and goes through the same reading below.
  if (data != nullptr && data->hasFormat(QLatin1String(kRecordsMimeType)))
    text = data->data(QLatin1String(kRecordsMimeType)).toStdString();
  else if (data != nullptr)
    text = data->text().toStdString();
  // The result holds either a refusal, whose message is shown, or the records; std::get further
  // down relies on the refusal having returned first.
  auto read = ReadRecordsText(text);
  if (const auto* refusal = std::get_if<PasteRefusal>(&read)) {
    host_.Note(QString::fromStdString(refusal->message));
    return std::nullopt;
  }
  return std::move(std::get<MapContents>(read));
}

void EditActions::Paste() {
  std::optional<MapContents> records = ClipboardRecords();
  if (!records) return;
  const TPoint2f centre = GroupCentre(*records);
  const TPoint2f to = session_.CursorInView
                          ? TPoint2f{session_.Cursor.world.x, session_.Cursor.world.y}
                          : session_.ViewCentre;
  // One shift for the whole group keeps its shape: a centre at (10, 4) and a target at (13, 9)
  // give (3, 5). The grid goes along for MoveGroup to apply.
  MoveGroup(*records, to.x - centre.x, to.y - centre.y, session_.Grid);
  AddRecords(std::move(*records), "Paste");
}

// Exactly where they were copied from, grid or not.
void EditActions::PasteInPlace() {
  std::optional<MapContents> records = ClipboardRecords();
  if (records) AddRecords(std::move(*records), "Paste");
}

// Goes around the clipboard, so what was copied earlier can still be pasted afterwards.
void EditActions::Duplicate() {
  std::optional<MapContents> records = ChosenRecords();
  if (!records) return;
  // One grid step up and to the right, so the copy shows beside the original.
  const float step = float(session_.Grid.On ? session_.Grid.Step : kDefaultGridStep);
  MoveGroup(*records, step, step, session_.Grid);
  AddRecords(std::move(*records), "Duplicate");
}

void EditActions::AddRecords(MapContents records, const char* verb) {
  Level& level = document_.Content();
  // Has to come before the Add below, which takes the records as they stand by then.
  FindCatalogueEntries(records.sprites, level.SpriteSystem);
  std::optional<ObjectKind> onlyKind;
  int kinds = 0;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    // The comma keeps both assignments under the if. With several kinds onlyKind ends as the last
    // one found, so it means something only while kinds is 1.
    if (!KindOf<Record>::Records(records).empty()) onlyKind = KindOf<Record>::kKind, ++kinds;
  });
  // The added objects are the newest of their kinds.
  std::vector<std::vector<int32_t>> added;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    // Worked out before the Add, which raises Count: with 7 objects there and 3 records to add,
    // the new numbers are 8, 9 and 10.
    const int32_t first = KindOf<Record>::System(level).Count + 1;
    std::vector<int32_t>& numbers = added.emplace_back(KindOf<Record>::Records(records).size());
    std::iota(numbers.begin(), numbers.end(), first);
  });
  document_.Add(records, verb);
  // The added objects are the whole choice: none chosen before stays behind.
  ObjectSelection& selection = document_.Selection();
  selection.ClearChoices();
  // Walks added in the order in which the first loop filled it, so the index must also advance
  // past kinds that got no records.
  size_t kind = 0;
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    if (!added[kind].empty()) selection.Choose(KindOf<Record>::kKind, added[kind]);
    ++kind;
  });
  // Objects of one kind are picked up, moved and deleted next.
  if (kinds == 1) host_.TakeInHand(*onlyKind);
  host_.ShowResult();
}

void EditActions::Delete() {
  host_.CancelAction();
  const ObjectKind kind = host_.KindInHand();
  // Held in a vector of its own, because DeleteObjects clears the choice these numbers come from.
  const std::vector<int32_t> chosen =
      document_.Selection().ChosenOf(kind, CountOf(document_.Content(), kind));
  if (chosen.empty()) {
    NothingChosen();
    return;
  }
  DeleteObjects(document_, kind, chosen);
  host_.ShowResult();
}

void EditActions::SelectAll() {
  const ObjectKind kind = host_.KindInHand();
  host_.CancelAction();
  // A hidden or locked kind is out of the view's reach, Select All's too.
  if (!session_.Kinds.Pickable(kind)) {
    host_.Note(QString::fromUtf8(session_.Kinds.Shown(kind)
                                     ? "Этот вид объектов заблокирован (View): выбрать нельзя."
                                     : "Этот вид объектов скрыт (View): выбрать нельзя."));
    return;
  }
  // Parentheses make a vector of that many elements, which iota fills from 1: four objects give 1,
  // 2, 3, 4, and an empty kind gives an empty choice.
  std::vector<int32_t> all(size_t(CountOf(document_.Content(), kind)));
  std::iota(all.begin(), all.end(), 1);
  document_.Selection().Choose(kind, std::move(all));
  host_.ShowResult();
}

// Only sprites overlap in a drawing order that shows: generators and guns are
// marks drawn over everything.
void EditActions::Reorder(OrderChange change) {
  host_.CancelAction();
  if (host_.KindInHand() != ObjectKind::Sprite) {
    host_.Note(QString::fromUtf8("Порядок рисования есть только у спрайтов: выберите спрайты."));
    return;
  }
  ObjectSelection& selection = document_.Selection();
  const std::vector<int32_t> numbers =
      selection.ChosenOf(ObjectKind::Sprite, document_.Content().SpriteSystem.Count);
  if (numbers.empty()) {
    NothingChosen();
    return;
  }
  // Reordering changes the sprites' numbers, so the returned ones are chosen; keeping the old ones
  // would leave the choice on whichever sprites now have them.
  selection.Choose(ObjectKind::Sprite, document_.ReorderSprites(numbers, change));
  host_.ShowResult();
}

bool EditActions::ClearChoice() {
  // Returns before ShowResult, so the window is not refreshed for nothing and the caller learns
  // that the key is still free for another use.
  if (!document_.Selection().AnyChosen()) return false;
  document_.Selection().ClearChoices();
  host_.ShowResult();
  return true;
}
