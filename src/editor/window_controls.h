// The window's controls as one list, by type and by the window's own names
// (TFORM1_CONTROLS): the window declares, names and keeps them from it
// (editor/main_window.h), and tests reach each by its object name.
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
  X(QWidget, TabSheet1) \
  X(QWidget, TabSheet2) \
  X(QWidget, TabSheet3) \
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

// Each tab's own, held by its panel (editor/panels/).
#define SPRITE_PANEL_CONTROLS(X) \
  /* "Спрайты". SizeSpin, AngleSpin, SpinSpin: typed values beside the bars. */ \
  X(QLabel, Label33) \
  X(QLabel, Label34) \
  X(QLabel, Label35) \
  X(TXiButton, XiButton16) \
  X(TXiButton, XiButton17) \
  X(TXiButton, XiButton18) \
  X(TXiButton, XiButton2) \
  X(QLabel, SpriteTarget) \
  X(TXiButton, XiButton19) \
  X(QLineEdit, Edit4) \
  X(QListWidget, ListBox1) \
  X(QLineEdit, CatalogueFilter) \
  X(QLabel, Label6) \
  X(QLabel, Label7) \
  X(QLabel, Label8) \
  X(QLabel, LLW) \
  X(QLabel, LLH) \
  X(QSlider, TrackBar1) \
  X(QSlider, TrackBar2) \
  X(QSlider, TrackBar3) \
  X(QDoubleSpinBox, SizeSpin) \
  X(QSpinBox, AngleSpin) \
  X(QSpinBox, SpinSpin)

#define GENERATOR_PANEL_CONTROLS(X) \
  /* "Генераторы" */ \
  X(QLabel, GeneratorTarget) \
  X(QLabel, Label9) \
  X(QLabel, Label10) \
  X(QLabel, Label13) \
  X(QLabel, Label14) \
  X(TXiButton, XiButton4) \
  X(TXiButton, XiButton5) \
  X(TXiButton, XiButton6) \
  X(TXiButton, XiButton9) \
  X(TXiButton, XiButton7) \
  X(TXiButton, XiButton8) \
  X(QLineEdit, Edit1) \
  X(QLineEdit, Edit2) \
  X(QLineEdit, Edit3) \
  X(QCheckBox, CheckBox1) \
  X(QComboBox, ComboBox1) \
  X(QComboBox, ComboBox2)

#define GUN_PANEL_CONTROLS(X) \
  /* "Пушки" */ \
  X(QLabel, GunTarget) \
  X(QLabel, Label15) \
  X(QLabel, Label12) \
  X(QLabel, Label11) \
  X(TXiButton, XiButton11) \
  X(TXiButton, XiButton10) \
  X(TXiButton, XiButton12) \
  X(TXiButton, XiButton13) \
  X(TXiButton, XiButton14) \
  X(TXiButton, XiButton15) \
  X(QLineEdit, Edit5) \
  X(QLineEdit, Edit6)

// All of them: the window's and its tabs'.
#define TFORM1_CONTROLS(X) \
  TFORM1_WINDOW_CONTROLS(X) SPRITE_PANEL_CONTROLS(X) GENERATOR_PANEL_CONTROLS(X) GUN_PANEL_CONTROLS(X)
// clang-format on
