// The tabs' X and Y readouts as fields: a click on one opens a line edit over
// it, Return hands the text on (editor/arrange_actions.h TypePosition), Escape
// or a click elsewhere closes it unchanged. The readouts stay the labels they
// were, found by their object names, so whatever writes or reads them goes on.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "level/object_arrange.h"

class QLabel;
class QLineEdit;
class QWidget;

class PositionFields : public QObject {
  Q_OBJECT
 public:
  // Applies a typed text to a kind's axis; false keeps the field open to mend it.
  using Apply = std::function<bool(ObjectKind, PlaneAxis, const QString&)>;
  // The object name of the line edit the open field types into.
  static constexpr const char* kEditorName = "PositionEditor";

  // Attaches to the readouts among `root`'s children.
  PositionFields(QWidget* root, Apply apply);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Readout {
    QLabel* label;
    ObjectKind kind;
    PlaneAxis axis;
  };
  void Open(const Readout& readout);
  void Commit();
  void Close();

  Apply apply_;
  std::vector<Readout> readouts_;
  QLineEdit* editor_ = nullptr;
  const Readout* open_ = nullptr;
};
