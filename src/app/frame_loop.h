// The frame loop: one frame whenever the event queue is empty, while the window
// is active and start-up has completed. Window messages are processed between
// frames, so the editor stays responsive at any frame rate.
#pragma once

#include <QObject>
#include <QTimer>

#include "app/app_state.h"

class TForm1;

// One frame: timing and caption, Edit4, the level's step, the pick pass and the
// cursor readout, the visible pass, Label5, the swap, then input. Does nothing
// unless AppActive and EngineReady.
void RunFrame(TForm1& form, AppState& app);
// Reads the cursor pixel of the current buffer into the session and Label1..Label4.
void ReadCursor(TForm1& form, AppState& app);

class FrameLoop : public QObject {
  Q_OBJECT
 public:
  FrameLoop(TForm1& form, AppState& app);
  // Starts or stops the idle frames to match AppActive && EngineReady; call
  // after either changes.
  void Update();
  bool Running() const { return idle_.isActive(); }
  // For modes that run their own frames (benchmark, soak): idle frames never start,
  // so the mode's frames are all the frames there are.
  void RunFramesManually();

 protected:
  // Makes the window active when it is shown (see the .cpp).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Idle();
  TForm1& form_;
  AppState& app_;
  QTimer idle_;  // zero interval: fires whenever no other event is pending
  bool inFrame_ = false;
  bool manual_ = false;
};
