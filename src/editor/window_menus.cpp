// The window's menu bar (File, Edit, View with their keys) and its status bar
// (the level's file, the changed marker, the object counts).
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "editor/editor_settings.h"
#include "editor/kinds/kinds.h"
#include "editor/level_check.h"
#include "editor/main_window.h"
#include "editor/objects_panel.h"
#include "editor/window_layout.h"

// Creates the menus and the objects they open. Entries appear in the order they are added, so
// moving a block here moves it on screen. Handlers are not connected here, so whatever connects
// them has to run after this.
void TForm1::BuildMenu() {
  MainMenu1 = menuBar();
  File1 = MainMenu1->addMenu(QStringLiteral("File"));
  Load1 = File1->addAction(QStringLiteral("Load"));
  Load1->setShortcut(QKeySequence::Open);
  Save1 = File1->addAction(QStringLiteral("Save"));
  Save1->setShortcut(QKeySequence::Save);
  SaveAs1 = File1->addAction(QStringLiteral("Save As…"));
  SaveAs1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  New1 = File1->addAction(QStringLiteral("New"));
  New1->setShortcut(QKeySequence::New);
  Recent1 = File1->addMenu(QStringLiteral("Recent"));
  Backups1 = File1->addMenu(QStringLiteral("Backups"));
  File1->addSeparator();
  CheckLevel1 = File1->addAction(QStringLiteral("Check Level"));
  // The window is the parent, so Qt deletes the list window along with it.
  LevelCheck = new LevelCheckWindow(this);

  // Own actions rather than the stack's: while an object is carried the move is
  // not on the stack yet, and undo must still be offered (it puts the object back).
  EditMenu = MainMenu1->addMenu(QStringLiteral("Edit"));
  Undo1 = EditMenu->addAction(QStringLiteral("Undo"));
  // The plural call installs every undo key the platform defines; setShortcut with a standard key
  // would install just the primary one.
  Undo1->setShortcuts(QKeySequence::Undo);
  Redo1 = EditMenu->addAction(QStringLiteral("Redo"));
  // Starts from the platform's own redo keys and adds the two common ones where absent. On
  // Windows, for example, Ctrl+Y is already listed and isn't added twice.
  QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
  for (const QKeySequence& key :
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
    if (!redoKeys.contains(key)) redoKeys.append(key);
  // The first key of the list is the primary one, shown beside the entry; the platform's keys stay
  // ahead of the added ones.
  Redo1->setShortcuts(redoKeys);
  // Boxes that edit text take the key first (Qt's shortcut override).
  EditMenu->addSeparator();
  Cut1 = EditMenu->addAction(QStringLiteral("Cut"));
  Cut1->setShortcut(QKeySequence::Cut);
  Copy1 = EditMenu->addAction(QStringLiteral("Copy"));
  Copy1->setShortcut(QKeySequence::Copy);
  Paste1 = EditMenu->addAction(QStringLiteral("Paste"));
  Paste1->setShortcut(QKeySequence::Paste);
  Duplicate1 = EditMenu->addAction(QStringLiteral("Duplicate"));
  // Qt has no standard key for duplicating, so the combination is spelled out.
  Duplicate1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  Delete1 = EditMenu->addAction(QStringLiteral("Delete"));
  Delete1->setShortcut(QKeySequence::Delete);
  SelectAll1 = EditMenu->addAction(QStringLiteral("Select All"));
  SelectAll1->setShortcut(QKeySequence::SelectAll);
  // The drawing order of the selected sprites; arrows alone nudge.
  EditMenu->addSeparator();
  BringToFront1 = EditMenu->addAction(QStringLiteral("Bring to Front"));
  // In these four keys the arrow gives the direction, and Shift goes all the way instead of one
  // step: Ctrl+Up brings forward, Ctrl+Shift+Up brings to front.
  BringToFront1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up));
  BringForward1 = EditMenu->addAction(QStringLiteral("Bring Forward"));
  BringForward1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
  SendBackward1 = EditMenu->addAction(QStringLiteral("Send Backward"));
  SendBackward1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
  SendToBack1 = EditMenu->addAction(QStringLiteral("Send to Back"));
  SendToBack1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down));

  View1 = MainMenu1->addMenu(QStringLiteral("View"));
  GoToY1 = View1->addAction(QString::fromUtf8("Go to Y…"));
  GoToY1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  View1->addSeparator();
  SnapToGrid1 = View1->addAction(QStringLiteral("Snap to Grid"));
  // A check mark carries the on/off state that SnapToGrid1Click takes as its argument.
  SnapToGrid1->setCheckable(true);
  SnapToGrid1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Apostrophe));
  GridStep1 = View1->addAction(QString::fromUtf8("Grid Step…"));
  View1->addSeparator();
  ZoomIn1 = View1->addAction(QStringLiteral("Zoom In"));
  // Ctrl+= as well: on most keyboards "+" needs Shift.
  ZoomIn1->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  ZoomOut1 = View1->addAction(QStringLiteral("Zoom Out"));
  ZoomOut1->setShortcut(QKeySequence::ZoomOut);
  ActualSize1 = View1->addAction(QStringLiteral("Actual Size"));
  ActualSize1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  FitLevel1 = View1->addAction(QStringLiteral("Fit Level"));
  FitLevel1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_9));
  View1->addSeparator();
  Animate1 = View1->addAction(QStringLiteral("Animate"));
  Animate1->setCheckable(true);
  // Restores the stored choice while nothing is connected to the new action yet, so setting it
  // here can't run a handler and store it again.
  Animate1->setChecked(StoredAnimate());
  View1->addSeparator();
  ObjectsDock = new ObjectsPanel(document_, this);
  // The dock joins the window on the right before ShowAsStored runs, which therefore works on a
  // panel that already has a place.
  addDockWidget(Qt::RightDockWidgetArea, ObjectsDock);
  ObjectsDock->ShowAsStored();
  // The dock makes and owns this action, and Qt keeps its check mark in step with the panel's
  // visibility, so it needs no handler for showing or hiding. Its text would otherwise be the
  // dock's title.
  Objects1 = ObjectsDock->toggleViewAction();
  Objects1->setText(QStringLiteral("Objects"));
  View1->addAction(Objects1);
}

// Must run before ShowStatus, which writes to these labels without checking that they exist.
void TForm1::BuildStatusBar() {
  StatusBar1 = statusBar();
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->setFixedHeight(window_layout::kStatusBarHeight);
  StatusFileName = new QLabel(StatusBar1);
  StatusChanged = new QLabel(StatusBar1);
  StatusCounts = new QLabel(StatusBar1);
  StatusTool = new QLabel(StatusBar1);
  // Ordinary widgets line up from the left in the order added, and a temporary status message may
  // cover them. The counts are a permanent widget: they sit at the right and stay visible.
  StatusBar1->addWidget(StatusFileName);
  StatusBar1->addWidget(StatusChanged);
  StatusBar1->addWidget(StatusTool);
  StatusBar1->addPermanentWidget(StatusCounts);
}

// Rewrites the file name, the marker and the counts from the document and the level, so it has to
// be called again after either changes. StatusTool is left alone.
void TForm1::ShowStatus() {
  const std::string& path = document_.FileName();
  const QString name = QFile::decodeName(path.c_str());
  // The label shows the last part of the path and the tooltip all of it: "levels/one.dat" gives
  // "one.dat". A level without a file shows "untitled" and has an empty tooltip, which Qt doesn't
  // display.
  StatusFileName->setText(path.empty() ? QStringLiteral("untitled") : QFileInfo(name).fileName());
  StatusFileName->setToolTip(name);
  StatusChanged->setText(document_.IsModified() ? QStringLiteral("*") : QString());
  QStringList counts;
  // Each kind supplies its own caption and count, so a kind added to the walk shows up here
  // unaided. A caption "Guns" with 12 objects gives "Guns: 12".
  ForEachRecordKind([&]<class Record>(std::type_identity<Record>) {
    counts << QString::fromUtf8("%1: %2")
                  .arg(QString::fromUtf8(KindOf<Record>::kCaption))
                  .arg(KindOf<Record>::System(level_).Count);
  });
  StatusCounts->setText(counts.join(QStringLiteral("  ")));
}
