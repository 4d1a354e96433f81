// The window's controls outside its tabs as one list, by type and by the window's
// own names: the window declares, names and keeps them from it
// (editor/main_window.h), and tests reach each by its object name. Each tab's own
// are its panel's (editor/panels/).
#pragma once

// The window's controls, by type and by the window's own names. Each control's
// object name is its name here, so a test finds it as a designer would point at it
// (QObject::findChild) while the window keeps the pointers to itself.
// One control per line, so adding one touches one line.
// clang-format off
#define TFORM1_WINDOW_CONTROLS(X) \
  /* Outside the tabs. Panel3: the app embeds the GL view here. */ \
  X(QWidget, Panel3) \
  X(TXiButton, XiButton1) \
  X(TXiButton, XiButton3) \
  X(QLabel, Panel1) \
  X(QLabel, Label1) \
  X(QLabel, Label2) \
  X(QLabel, Label3) \
  X(QLabel, Label4) \
  X(QLabel, Label5) \
  X(QTabWidget, PageControl1) \
  X(QMenuBar, MainMenu1) \
  X(QMenu, File1) \
  X(QMenu, Recent1) \
  X(QMenu, Backups1) \
  X(QMenu, EditMenu) \
  X(QAction, Load1) \
  X(QAction, Save1) \
  X(QAction, SaveAs1) \
  X(QAction, New1) \
  /* File > Check Level and the window listing what it found. */ \
  X(QAction, CheckLevel1) \
  X(LevelCheckWindow, LevelCheck) \
  X(QAction, Undo1) \
  X(QAction, Redo1) \
  X(QAction, Delete1) \
  X(QAction, SelectAll1) \
  X(QAction, Cut1) \
  X(QAction, Copy1) \
  X(QAction, Paste1) \
  X(QAction, Duplicate1) \
  X(QAction, BringToFront1) \
  X(QAction, SendToBack1) \
  X(QAction, BringForward1) \
  X(QAction, SendBackward1) \
  X(QStatusBar, StatusBar1) \
  /* The level's file name (or "untitled"), the changed marker, the object counts, */ \
  /* what the current tool does. */ \
  X(QLabel, StatusFileName) \
  X(QLabel, StatusChanged) \
  X(QLabel, StatusCounts) \
  X(QLabel, StatusTool) \
  X(QMenu, View1) \
  X(QAction, GoToY1) \
  X(QAction, SnapToGrid1) \
  X(QAction, GridStep1) \
  X(QAction, ZoomIn1) \
  X(QAction, ZoomOut1) \
  X(QAction, ActualSize1) \
  X(QAction, FitLevel1) \
  X(QAction, Animate1) \
  /* View > Objects */ \
  X(QAction, Objects1) \
  X(ObjectsPanel, ObjectsDock) \
  /* Right of the tabs: the whole level and the camera on it. */ \
  X(OverviewStrip, Overview)

// clang-format on
