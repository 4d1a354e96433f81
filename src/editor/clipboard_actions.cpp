// Edit > Cut, Copy, Paste and Duplicate: the choice of the kind in hand goes to
// the system clipboard as the map tool's JSON (editor/clipboard_records.h), and
// pasted objects land under the cursor, or in the middle of the view when the
// cursor is elsewhere.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QStatusBar>
#include <numeric>
#include <optional>
#include <string>
#include <variant>

#include "editor/clipboard_records.h"
#include "editor/error_report.h"
#include "editor/kinds/kinds.h"
#include "editor/main_window.h"

std::optional<MapContents> TForm1::SelectedRecords() {
  CancelAction();  // carried objects are copied from where they were picked up
  const ObjectKind kind = KindInHand();
  const std::vector<int32_t> numbers = selection_.ChosenOf(kind, CountOf(level_, kind));
  if (numbers.empty()) {
    StatusBar1->showMessage(QString::fromUtf8(kNothingSelected), kStatusNoteMs);
    return std::nullopt;
  }
  return CopyOfObjects(level_, kind, numbers);
}

bool TForm1::CopySelection() {
  const std::optional<MapContents> records = SelectedRecords();
  if (!records) return false;
  const std::string text = RecordsText(*records);
  auto* data = new QMimeData;
  data->setData(QLatin1String(kRecordsMimeType), QByteArray::fromStdString(text));
  data->setText(QString::fromStdString(text));  // ASCII: as it is in any encoding
  QApplication::clipboard()->setMimeData(data);
  return true;
}

void TForm1::Copy1Click() {
  Guarded([this] { CopySelection(); });
}

void TForm1::Cut1Click() {
  Guarded([this] {
    if (CopySelection()) DeleteChosen(KindInHand());
  });
}

void TForm1::Paste1Click() {
  Guarded([this] {
    CancelAction();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    std::string text;
    if (data != nullptr && data->hasFormat(QLatin1String(kRecordsMimeType)))
      text = data->data(QLatin1String(kRecordsMimeType)).toStdString();
    else if (data != nullptr)
      text = data->text().toStdString();
    auto read = ReadRecordsText(text);
    if (const auto* refusal = std::get_if<PasteRefusal>(&read)) {
      StatusBar1->showMessage(QString::fromStdString(refusal->message), kStatusNoteMs);
      return;
    }
    MapContents& records = std::get<MapContents>(read);
    const TPoint2f centre = GroupCentre(records);
    const TPoint2f to = session_.CursorInView
                            ? TPoint2f{session_.Cursor.world.x, session_.Cursor.world.y}
                            : session_.ViewCentre;
    MoveGroup(records, to.x - centre.x, to.y - centre.y, session_.Grid);
    AddRecords(std::move(records), "Paste");
  });
}

void TForm1::Duplicate1Click() {
  Guarded([this] {
    std::optional<MapContents> records = SelectedRecords();
    if (!records) return;
    // One grid step up and to the right, so the copy shows beside the original.
    const float step = session_.Grid.On ? session_.Grid.Step : kDefaultGridStep;
    MoveGroup(*records, step, step, session_.Grid);
    AddRecords(std::move(*records), "Duplicate");
  });
}

void TForm1::AddRecords(MapContents records, const char* verb) {
  FindCatalogueEntries(records.sprites, level_.SpriteSystem);
  std::optional<ObjectKind> onlyKind;
  int kinds = 0;
  ForEachKind([&]<class Record>(std::type_identity<Record>) {
    if (!KindOf<Record>::Records(records).empty()) onlyKind = KindOf<Record>::kKind, ++kinds;
  });
  // The added objects are the newest of their kinds.
  std::vector<std::vector<int32_t>> added;
  ForEachKind([&]<class Record>(std::type_identity<Record>) {
    const int32_t first = KindOf<Record>::System(level_).Count + 1;
    std::vector<int32_t>& numbers = added.emplace_back(KindOf<Record>::Records(records).size());
    std::iota(numbers.begin(), numbers.end(), first);
  });
  document_.Add(records, verb);
  // The pasted objects are the whole choice: none chosen before stays behind.
  selection_.ClearChoices();
  size_t kind = 0;
  ForEachKind([&]<class Record>(std::type_identity<Record>) {
    if (!added[kind].empty()) selection_.Choose(KindOf<Record>::kKind, added[kind]);
    ++kind;
  });
  // Objects of one kind are picked up, moved and deleted next: its selection
  // mode takes them in hand.
  if (kinds == 1) {
    ShowTabOf(*onlyKind);
    ForKind(*onlyKind, [&]<class Record>(std::type_identity<Record>) {
      if (session_.EditorMode != KindOf<Record>::kSelectMode)
        EnterMode(KindOf<Record>::kSelectMode);
    });
  }
  ShowToolResult();
}
