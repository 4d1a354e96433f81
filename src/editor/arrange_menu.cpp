/*
 * Adds the arranging entries and Paste in Place to the window's Edit menu and connects the typed
 * position fields. A triggered entry runs its body inside Guarded, some with a busy note around
 * it, and the body calls ArrangeActions or EditActions. The menu, the neighbouring action and the
 * image list are found by object name, so the names here must match those in the window.
 */
#include "editor/arrange_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <functional>
#include <tuple>

#include "editor/busy_operation.h"
#include "editor/document.h"
#include "editor/edit_actions.h"
#include "editor/error_report.h"
#include "editor/position_fields.h"

namespace {

struct AlignEntry {
  const char* objectName;
  const char* text;
  AlignEdge edge;
};
constexpr AlignEntry kAlignEntries[] = {
    {"AlignLeft1", "Left", AlignEdge::Left},       {"AlignCentre1", "Centre", AlignEdge::Centre},
    {"AlignRight1", "Right", AlignEdge::Right},    {"AlignTop1", "Top", AlignEdge::Top},
    {"AlignMiddle1", "Middle", AlignEdge::Middle}, {"AlignBottom1", "Bottom", AlignEdge::Bottom},
};

// The menu becomes the action's parent and so owns it, but the action is not shown until the
// caller adds or inserts it.
QAction* NamedAction(QMenu* menu, const char* objectName, const char* text) {
  auto* action = new QAction(QString::fromUtf8(text), menu);
  action->setObjectName(QLatin1String(objectName));
  return action;
}

}  // namespace

// The window owns this object as its QObject parent. The Edit menu has to exist by now, since
// AddEntries looks for it just once.
ArrangeMenu::ArrangeMenu(QWidget* window, LevelDocument& document, EditActionHost& host,
                         EditActions& editActions, UserPrompts& prompts)
    : QObject(window), actions_(document, host), window_(window), prompts_(prompts) {
  AddEntries(window, editActions);
  fields_ =
      new PositionFields(window, [this](ObjectKind kind, PlaneAxis axis, const QString& text) {
        // Becomes false only when TypePosition refuses the text; if it throws and Guarded absorbs
        // the exception, true is returned.
        bool done = true;
        Guarded(prompts_, [&] { done = actions_.TypePosition(kind, axis, text); });
        return done;
      });
}

// The row serves directly as the catalogue index, so the list must keep catalogue order. A missing
// list and no current row both give -1, which ReplaceImage answers with a note.
int32_t ArrangeMenu::PickedImage() const {
  const auto* list = window_->findChild<QListWidget*>(QStringLiteral("ListBox1"));
  return list != nullptr ? list->currentRow() : -1;
}

void ArrangeMenu::AddEntries(QWidget* window, EditActions& editActions) {
  auto* edit = window->findChild<QMenu*>(QStringLiteral("EditMenu"));
  if (edit == nullptr) return;
  auto* mainWindow = qobject_cast<QMainWindow*>(window);
  // Each entry guarded. A paste or a new image copies whole records and is shown
  // busy in a large level; lining up moves only places, a million of them well
  // within the time a designer would notice, so it goes without the busy note.
  LevelDocument& document = actions_.Document();
  // The body is copied into the connection because it has to outlive this function. With the
  // action as context, the connection ends when the action is destroyed.
  const auto guarded = [this](QAction* action, std::function<void()> body) {
    connect(action, &QAction::triggered, action, [this, body] { Guarded(prompts_, body); });
  };
  const auto guardedBusy = [this, mainWindow, &document](QAction* action,
                                                         std::function<void()> body) {
    connect(action, &QAction::triggered, action, [this, mainWindow, &document, body] {
      Guarded(prompts_, [&] {
        // Lives inside the guarded body, so if body() throws, unwinding destroys it before a
        // handler further out runs.
        const BusyOperation busy(mainWindow != nullptr ? mainWindow->statusBar() : nullptr,
                                 document.Content());
        body();
      });
    });
  };

  QAction* pasteInPlace = NamedAction(edit, "PasteInPlace1", "Paste in Place");
  pasteInPlace->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
  // Beside Paste.
  auto* duplicate = window->findChild<QAction*>(QStringLiteral("Duplicate1"));
  // insertAction puts the entry before Duplicate; with a null pointer Qt appends it at the end of
  // the menu.
  edit->insertAction(duplicate, pasteInPlace);
  guardedBusy(pasteInPlace, [&editActions] { editActions.PasteInPlace(); });

  edit->addSeparator();
  QMenu* align = edit->addMenu(QStringLiteral("Align"));
  align->setObjectName(QStringLiteral("AlignMenu"));
  for (const AlignEntry& entry : kAlignEntries) {
    QAction* action = NamedAction(align, entry.objectName, entry.text);
    align->addAction(action);
    guarded(action, [this, edge = entry.edge] { actions_.Align(edge); });
  }
  align->addSeparator();
  for (const auto& [name, text, axis] :
       {std::tuple{"DistributeHorizontally1", "Distribute Horizontally", PlaneAxis::X},
        std::tuple{"DistributeVertically1", "Distribute Vertically", PlaneAxis::Y}}) {
    QAction* action = NamedAction(align, name, text);
    align->addAction(action);
    // The tuples are temporaries of this loop, so the axis is copied into the closure.
    guarded(action, [this, axis = axis] { actions_.Distribute(axis); });
  }
  QAction* replace = NamedAction(edit, "ReplaceImage1", "Replace Image");
  edit->addAction(replace);
  // The picked row is read when the entry is triggered, not when the menu is built.
  guardedBusy(replace, [this] { actions_.ReplaceImage(PickedImage()); });
}
