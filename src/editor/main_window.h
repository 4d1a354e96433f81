// The editor's one window: the level view placeholder with its two scroll
// buttons, the readout panel, a tab per kind of object and the File menu, and
// every handler behind them. The control and handler names are the window's own.
//
// Geometry: the central widget is the client area, at least 861 x 635 plus the
// overview strip at its right edge, and every control sits at its place in it
// (editor/window_layout.h): the view panel takes whatever the window grows by,
// the controls right of it move along. The menu bar lies above it and the status
// bar below; dock widgets may take their room beside it.
//
// Every public handler guards itself: an exception is shown in the error box of
// the window's prompts (editor/user_prompts.h) and the event loop goes on.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/document.h"
#include "editor/edit_actions.h"
#include "editor/edit_session.h"
#include "editor/error_report.h"
#include "editor/kinds/kinds.h"
#include "editor/panels/tab_panel.h"
#include "editor/place_tool.h"
#include "editor/property_table.h"
#include "editor/select_tool.h"
#include "editor/tool_manager.h"
#include "editor/window_controls.h"
#include "level/level.h"
#include "render/frame_types.h"

class Autosave;
class KindVisibilityMenu;
class LevelCheckWindow;
class LevelFileWatch;
class ObjectsPanel;
class OverviewStrip;
class RecoveryStore;
class QAction;
class QPoint;
class QImage;
class QLabel;
class OpenLevelNote;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTabWidget;
class QWidget;
class TXiButton;

class ArrangeMenu;
class TForm1 : public QMainWindow, private EditActionHost, private PanelHost {
  Q_OBJECT
 public:
  // Everything the window asks of the designer goes to prompts, which outlives it.
  explicit TForm1(UserPrompts &prompts, QWidget *parent = nullptr);
  ~TForm1() override;

  // --- What the application tells the window ---
  // The panel the level view is embedded in.
  QWidget *ViewPanel() const { return Panel3; }
  // The level point in the view's middle (where a paste goes when the pointer is
  // off the view), and the strip the overview frames: its middle and its height.
  void ShowCameraOnOverview(TPoint2f viewCentre, float visibleHeight);
  // Chooses catalogue image `row` as a click on its list line does.
  void ChooseCatalogueImage(int row);
  // Keeps the scroll buttons above the native GL surface; call after embedding it.
  void RaiseOverlays();
  // The sprite catalogue's file names (raw bytes, local 8-bit) into the list, each
  // beside its thumbnail (by entry; an entry without one shows none).
  void SetCatalogue(const std::vector<std::string> &names,
                    const std::vector<QImage> &thumbnails = {});
  // The generator kinds and variant captions into the two combo boxes.
  void FillGeneratorLists(const QStringList &kinds, const QStringList &variants);
  // The world point and the object number under the cursor into Label1..Label4.
  void ShowCursorReadout(const CursorReadout &readout);
  // The camera's base row into Label5.
  void ShowCameraRow(int32_t row);
  // The selected sprite's number into Edit4, as every frame does.
  void ShowSelectedSpriteNumber();
  // The kind of object of the tab on show.
  ObjectKind ShownKind() const;
  // After a new cursor readout: the template being placed, or the carried object,
  // goes to the cursor.
  void FollowCursor();
  // Ends what a gesture or a click began: puts carried objects back where they
  // were picked up, or drops a rubber band; false when nothing was going on.
  bool CancelAction() override;
  // Empties the choice of every kind (Escape's step after CancelAction); false
  // when nothing was chosen.
  bool ClearChoice();
  // What the pick pass draws for the next click, and what the view outlines.
  PickTarget ViewPickTarget() const;
  // What the pick pass draws for a right click: the objects of the kind the menu
  // acts on, in every mode (a placing mode's clicks see only the surface).
  PickTarget MenuPickTarget() const;
  SelectionOutline ViewOutline() const;
  // The selection modes' tool: what it carries, the band it draws.
  const SelectTool &Selecting() const { return select_; }
  // The left button went down on the view, and up (dragged: it moved beyond a
  // click's slop; inside: over the view). The app reads the view at the pointer
  // first, as for a click.
  void PressOnView(bool shift = false, bool alt = false);
  void ReleaseOnView(bool dragged, bool inside);
  // The view's right-click menu at a screen point.
  void ShowViewMenu(const QPoint &global);
  // The objects of `kind` under the pointer, each an entry that chooses it
  // (editor/crowd_menu.cpp).
  void AddCrowdEntries(QMenu *menu, ObjectKind kind, const ViewPointer &pointer);
  // An arrow key: moves the selected object of a selection mode by (dx, dy) world
  // units; the repeats of a held key are one step.
  void Nudge(float dx, float dy, bool repeated);

  // Where the window's questions and messages go.
  UserPrompts &Prompts() const { return prompts_; }

  // True when the level differs from what was last saved or loaded.
  bool HasUnsavedChanges() const { return document_.IsModified(); }
  // The level's own file: where it was loaded from or last saved to, "" for none.
  const std::string &LevelPath() const { return document_.FileName(); }
  Autosave &LevelAutosave() { return *autosave_; }

  // Offers the levels an editor that crashed or was killed left unsaved; call
  // once the window is up.
  void OfferRecovery();

  // The level the window edits. Everything else borrows it.
  Level &Document() { return level_; }
  const Level &Document() const { return level_; }
  // The document around it: its file name and the history of its edits.
  LevelDocument &LevelDoc() { return document_; }
  // Its current objects and the designer's choice, per kind.
  ObjectSelection &Selection() { return selection_; }
  const ObjectSelection &Selection() const { return selection_; }
  // The editing session over it: mode, templates, what the cursor is over.
  EditSession &Session() { return session_; }
  const EditSession &Session() const { return session_; }

  // False while the editor writes into the property controls, so their change
  // handlers leave the level alone.
  bool ControlEventsOn = true;

 public slots:
  // Mode buttons.
  void XiButton2Click();  // "Выбор спрайта": sprite selection
  void XiButton9Click();  // "Режим создания генератора": generator placement
  void XiButton7Click();  // "Выбор генератора": generator selection
  void XiButton13Click();  // "режим создания пушки": gun placement
  void XiButton14Click();  // "Выбор пушки": gun selection
  // Placement, pick-up and drop.
  void Panel3Click();    // a click on the level view: the mode's tool acts
  void ListBox1Click();  // a catalogue image chosen: sprite placement with it
  // Stepping, focus and delete: sprites, generators, guns.
  void XiButton16Click();  // sprites "предыдущий"
  void XiButton17Click();  // sprites "следующий"
  void XiButton18Click();  // sprites "Фокус"
  void XiButton19Click();  // sprites "Удалить"
  void XiButton4Click();   // generators "предыдущий"
  void XiButton5Click();   // generators "следующий"
  void XiButton6Click();   // generators "Фокус"
  void XiButton8Click();   // generators "Удалить"
  void XiButton11Click();  // guns "предыдущий"
  void XiButton10Click();  // guns "следующий"
  void XiButton12Click();  // guns "Фокус"
  void XiButton15Click();  // guns "удалить"
  // Scroll buttons.
  void XiButton1MouseDown();  // "вперед" held
  void XiButton1MouseUp();    // "вперед" let go
  void XiButton3MouseDown();  // "назад" held
  void XiButton3MouseUp();    // "назад" let go
  // Live property editing.
  void TrackBar1Change();  // the size bar
  void TrackBar2Change();  // the angle bar
  void TrackBar3Change();  // the spin bar
  void CheckBox1Click();   // "Рендом по X"
  void ComboBox1Change();  // the generator kind or variant list
  void Edit2Change();      // generator frequency or quantity committed
  void Edit6Change();      // gun version committed
  // File menu.
  void Save1Click();
  void SaveAs1Click();
  void Load1Click();
  void New1Click();
  // File > Check Level: the rules a build checks, on the level as it is.
  void CheckLevel1Click();
  void OpenRecent(const std::string &path);
  // File > Backups: a kept version of the level as a new unsaved level.
  void OpenBackup(const std::string &backupPath);
  // Edit menu. A carried object goes back first, as a mode switch puts it back.
  void Undo1Click();
  void Redo1Click();
  // The clipboard (editor/edit_actions.h): the choice of the kind in hand as
  // text, pasted objects under the cursor (else mid-view) and chosen, a
  // duplicate one grid step off.
  void Cut1Click();
  void Copy1Click();
  void Paste1Click();
  void Duplicate1Click();
  // View menu: asks for a Y and moves the camera there; the grid new positions
  // snap to, on or off, and its step (asked for).
  void GoToY1Click();
  void SnapToGrid1Click(bool on);
  void GridStep1Click();
  // View > Animate: drift and spin shown moving, or still; kept in the settings.
  void Animate1Click(bool on);
  // View > Sprites / Generators / Guns changed what is shown or locked.
  void TakeKindVisibility(const KindVisibility &kinds);
  // Writes the selected objects into the tabs' readouts.
  void ShowSelection() override;

 signals:
  void formActivated();
  void formMinimized();
  void formRestored();
  void formResized();
  // Once, when the window really closes (after the unsaved-changes question).
  void formDestroying();
  // The overview strip or "Go to Y…" asks the camera to move to this Y.
  void cameraFocus(float cameraY);
  // A focus button, a typed number or the objects panel asks the camera onto an
  // object at this level point (editor/camera_moves.h: CameraFocusedOn).
  void objectFocus(float x, float y);
  // A scroll button went down (kScrollForward, kScrollBack) or up (kScrollNone).
  void scrollDirectionChanged(int32_t direction);
  // View > Zoom In / Zoom Out (steps > 0 zooms in) and Actual Size, about the
  // view's centre.
  void zoomAsked(double steps);
  void actualSizeAsked();
  // View > Fit Level: the whole level in view.
  void fitLevelAsked();
  // View > Animate turned on or off.
  void animateToggled(bool on);

 protected:
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  // The handlers' guard, reporting to the window's own prompts.
  template <class F>
  void Guarded(F &&body) const {
    ::Guarded(prompts_, std::forward<F>(body));
  }
  UserPrompts &prompts_;

#define TFORM1_DECLARE_CONTROL(Type, Name) Type *Name = nullptr;
  TFORM1_WINDOW_CONTROLS(TFORM1_DECLARE_CONTROL)
#undef TFORM1_DECLARE_CONTROL
  // The tabs, one per kind in the kinds' order; each holds its page and controls.
  std::array<TabPanel *, ObjectSelection::kKinds> panels_{};
  TabPanel *PanelOf(ObjectKind kind) const { return panels_[static_cast<size_t>(kind)]; }
  // The panel of a kind as its own class, for the handlers the kind's controls name.
  template <class Record>
  typename KindOf<Record>::Panel &PanelFor() const {
    return static_cast<typename KindOf<Record>::Panel &>(*PanelOf(KindOf<Record>::kKind));
  }
  void BuildTabs();

  void BuildOutsideTabs(QWidget *client);
  // The controls that follow the client area's size, at their places for it.
  void PlaceGrowingControls();
  // The window's place, tab and size as last left (editor/editor_settings.h), or
  // the default size where there is none or it lies off every screen.
  void RestoreWindowPlace();
  void StoreWindowPlace();
  void BuildMenu();
  void BuildPreferences();  // Edit > Preferences (editor/preferences.cpp)
  void BuildStatusBar();
  void FillRecentMenu();
  void FillBackupsMenu();
  // Keeps the level just saved at path among its backups; "" or why not.
  std::string KeepBackup(const std::string &path);
  void ShowStatus();
  void ShowHistoryActions();
  // Shows the tab of a kind.
  void ShowTabOf(ObjectKind kind);
  // After an undo or redo: makes the object it affected current and shows it.
  void ShowAffected(ObjectKind kind, int32_t number);
  // How many objects an operation may touch, for its busy note (busy_operation.h):
  // those carried (a drop) and the chosen sprites (a drawing-order change).
  int64_t CarriedObjects() const;
  int64_t ChosenSprites() const;
  // Reads the level at path in place of the current one; false if it could not.
  bool OpenLevel(const std::string &path);
  void ConnectHandlers();
  // The tabs' controls to their handlers (editor/tab_handlers.cpp), and what
  // every tab's line edits do.
  void ConnectTabs();
  void ConnectFields(TabPanel *panel);

  // Switches the mode, ending what the old mode's tool was doing; controls that
  // showed the next object's values and now edit the selected object show that
  // object's values.
  void EnterMode(int32_t mode) override;
  // The tool of the current mode, and where the pointer is for it.
  ViewTool &Tool();
  ViewPointer Pointer(bool shift = false, bool alt = false) const;
  // After a tool acted: the tabs and the Edit menu show the result.
  void ShowToolResult() override;
  // A tab's step, focus and delete buttons (editor/panels/tab_panel.h), guarded.
  void OnTab(TabPanel *panel, void (TabPanel::*act)());
  void StepOnTab(TabPanel *panel, int32_t step);
  void DeleteOnTab(TabPanel *panel);
  void FocusOn(float x, float y) override { emit objectFocus(x, y); }
  // The kind Delete and the view's menu act on: the carried one, the selection
  // mode's, else the tab on show's.
  ObjectKind KindInHand() const override;
  // The rest of what the Edit actions need of the window (editor/edit_actions.h).
  void Note(const QString &text) override;
  void TakeInHand(ObjectKind kind) override;
  void ShowResult() override { ShowToolResult(); }
  void Delete1Click();
  void SelectAll1Click();
  // Chooses objects of a kind (the first current) and moves the camera to the
  // first, as a typed number does; objects chosen in the objects panel.
  void SelectObjects(ObjectKind kind, const std::vector<int32_t> &numbers) override;

  // Gives the keyboard back to the view (after Return in a field), so the
  // level's keys, Ctrl+Z among them, work again.
  void ReturnKeysToView();
  // The level is its file's (saved, loaded, reloaded, restored, new: path ""):
  // the file watch and autosave follow it.
  void FollowFile(const std::string &path);
  // After every change to the level or its saved state: autosave follows.
  void LevelContentChanged();
  void StartLevelSafety();
  void EndLevelSafety();
  void LevelFileChanged();
  void ReloadLevel();
  // False when path is the level's file, another program changed it since, and
  // the designer would not write over it.
  bool MayWriteOver(const std::string &path);
  // Writes the level to its file, asking for a name (extension rule) when it has
  // none yet or when asked to. False when cancelled or failed.
  bool SaveLevel(bool askForName = false);
  // Asks about unsaved changes; true when the caller may go on.
  bool ConfirmDiscardOrSave();

  // How long a note in the status bar (why nothing happened) stays.
  static constexpr int kStatusNoteMs = 8000;

  // The captions objects are named by in the window's lists (the generators' lists).
  GeneratorLists namingLists_;
  LevelDocument document_;
  Level &level_ = document_.Content();
  ObjectSelection &selection_ = document_.Selection();
  EditSession session_;
  EditActions actions_{document_, session_, *this};
  // What the carried objects take from their tab when dropped.
  SelectTool select_{document_, session_, [this](ObjectKind kind, int32_t grabbed) {
                       return PanelOf(kind)->AtDrop(grabbed);
                     }};
  PlaceTool place_{document_, session_,
                   [this](ObjectKind kind) { return PanelOf(kind)->NextObject(); }};
  ToolManager tools_;
  bool destroyingSent_ = false;
  std::unique_ptr<RecoveryStore> recovery_;
  std::unique_ptr<Autosave> autosave_;
  std::unique_ptr<LevelFileWatch> fileWatch_;
  std::unique_ptr<OpenLevelNote> openNote_;  // tells other editors this level is open here
  ArrangeMenu *arrange_ = nullptr;           // align, distribute, typed positions (a child)
  KindVisibilityMenu *kindsMenu_ = nullptr;  // View > Sprites / Generators / Guns
  QLabel *autosaveNote_ = nullptr;           // in the status bar while autosave fails
  bool askingAboutFile_ = false;
};
