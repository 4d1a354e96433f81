// The objects panel following an edit in a level of 1,000,000 sprites: one
// sprite's angle changed through the document.
//   - the edit until the open panel has shown it, with a filter on (a name
//     every sprite has, and the Y range of a hundred rows), against the same
//     with no filter (goal <= 1.5);
//   - the table's rows following that edit alone, against matching the whole
//     level afresh, as the panel did at every edit before (goal <= 0.25).
// The sides take turns over several rounds; each figure is a ratio of medians.
// Prints "result objects_panel_edit_filtered RATIO" and
// "result objects_panel_edit_refilter RATIO" for bench/run_all.sh.
//   bench_objects_panel [ROUNDS]
#include <stdlib.h>

#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/document.h"
#include "editor/object_list_model.h"
#include "editor/objects_panel.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kSprites = 1'000'000;
constexpr int32_t kEdited = kSprites / 2;  // the sprite whose angle changes
constexpr int kEditsPerRound = 20;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void FillLevel(Level& level) {
  level.AllocateRows();
  TXObject sprite;
  sprite.Width = sprite.Height = sprite.Aspect = 0.12f;
  const char* names[] = {"asteroid_large_03.png", "asteroid_small_01.png", "asteroid_dust.png"};
  for (int32_t i = 0; i < kSprites; ++i) {
    sprite.X = float(i % 7) / 10;
    sprite.Y = float(i) * (9999.0f / kSprites);
    sprite.Angle = float(i % 360);
    sprite.FileName = names[i % 3];
    AddSprite(level.SpriteSystem, sprite);
  }
}

// One edit of the sprite's angle, recorded as a step of its own.
void EditAngle(LevelDocument& document, int edit) {
  TXObject sprite = document.Content().SpriteSystem.Items[kEdited - 1];
  sprite.Angle = float(edit % 2 == 0 ? 90 : 180);
  document.Edit(kEdited, sprite, nullptr, QStringLiteral("Turn sprite"));
}

// Median milliseconds of an edit until `follow` has shown it.
template <class Follow>
double TimedEdits(LevelDocument& document, int& edit, Follow follow) {
  std::vector<double> ms;
  for (int i = 0; i < kEditsPerRound; ++i) {
    const auto start = Clock::now();
    EditAngle(document, edit++);
    follow();
    ms.push_back(MillisecondsSince(start));
  }
  return Median(ms);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  LevelDocument document;
  FillLevel(document.Content());
  ObjectsPanel panel(document);
  panel.resize(400, 600);
  panel.show();
  app.processEvents();
  auto* box = panel.findChild<QLineEdit*>(QStringLiteral("ObjectsFilter"));
  const auto followed = [&] { app.processEvents(); };

  int edit = 0;
  const QString filters[] = {QStringLiteral("asteroid"), QStringLiteral("100..200")};
  std::vector<double> plainMs, filteredMs[std::size(filters)], updateMs[std::size(filters)],
      refilterMs[std::size(filters)];
  for (int round = 0; round < rounds; ++round) {
    box->clear();
    app.processEvents();
    plainMs.push_back(TimedEdits(document, edit, followed));
    for (size_t f = 0; f < std::size(filters); ++f) {
      box->setText(filters[f]);
      app.processEvents();
      filteredMs[f].push_back(TimedEdits(document, edit, followed));
      // A table of its own, told of each edit as the panel is; only the
      // following is timed, by the edit or by the whole level.
      ObjectListModel table(document.Content());
      table.SetFilter(filters[f]);
      PendingChange change;
      const QMetaObject::Connection told =
          QObject::connect(&document, &LevelDocument::objectsChanged,
                           [&](const ChangedObjects& changed) { change.Add(changed); });
      for (int i = 0; i < kEditsPerRound; ++i) {
        change = {};
        EditAngle(document, edit++);
        auto start = Clock::now();
        table.Update(change);
        updateMs[f].push_back(MillisecondsSince(start));
        EditAngle(document, edit++);
        start = Clock::now();
        table.Refresh();
        refilterMs[f].push_back(MillisecondsSince(start));
      }
      QObject::disconnect(told);
      box->clear();
      app.processEvents();
    }
  }
  const double plain = Median(plainMs);
  double filtered = 0, overRefilter = 0;
  std::printf("sprites: %d\n", document.Content().SpriteSystem.Count);
  std::printf("median edit + panel, no filter ms:    %.3f\n", plain);
  for (size_t f = 0; f < std::size(filters); ++f) {
    const double on = Median(filteredMs[f]), update = Median(updateMs[f]),
                 whole = Median(refilterMs[f]);
    std::printf(
        "filter \"%s\": edit + panel ms %.3f; rows after the edit ms %.4f, refilter ms %.3f\n",
        filters[f].toStdString().c_str(), on, update, whole);
    filtered = std::max(filtered, on / plain);
    overRefilter = std::max(overRefilter, update / whole);
  }
  // For information: a click on the Y header sorting all the rows, and back.
  {
    ObjectListModel table(document.Content());
    const auto start = Clock::now();
    table.sort(ObjectListModel::kYColumn, Qt::DescendingOrder);
    std::printf("sorting 1,000,000 rows by Y ms: %.1f\n", MillisecondsSince(start));
  }
  std::printf("edit, filter on / off: %.2f; following the edit / refiltering: %.3f\n", filtered,
              overRefilter);
  std::printf("result objects_panel_edit_filtered %.4f\n", filtered);
  std::printf("result objects_panel_edit_refilter %.4f\n", overRefilter);
  return 0;
}
