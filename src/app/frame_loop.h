// The frame loop: frames at the display's refresh rate (or back to back, unpaced),
// while the window is active and start-up has completed. Window messages are
// processed between frames, so the editor stays responsive at any frame rate.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>

#include "app/app_state.h"
#include "app/frame_clock.h"

class TForm1;

// One frame: timing and caption, Edit4, the level's step, the pick pass and the
// cursor readout, the visible pass, Label5, the swap, then input. Does nothing
// unless AppActive and EngineReady.
void RunFrame(TForm1& form, AppState& app);
// The pick pass and read-back for the pixel (x, y) of a click on the view, before
// the click is handled: the click acts on the point under itself, not on the
// point the last frame saw. The template of the mode moves there too.
void PickAtClick(TForm1& form, AppState& app, int x, int y);
// Reads the cursor pixel of the current buffer into the session and Label1..Label4.
void ReadCursor(TForm1& form, AppState& app);

enum class FramePacing {
  Display,  // one frame per display refresh: an idle editor leaves the CPU alone
  Unpaced,  // a frame whenever no other event is pending (for measurements)
};

class FrameLoop : public QObject {
  Q_OBJECT
 public:
  FrameLoop(TForm1& form, AppState& app, FramePacing pacing = FramePacing::Display);
  // Starts or stops the idle frames to match AppActive && EngineReady; call
  // after either changes.
  void Update();
  bool Running() const { return idle_.isActive(); }
  // For modes that run their own frames (benchmark, soak): idle frames never start,
  // so the mode's frames are all the frames there are.
  void RunFramesManually();
  // Frames this loop has run (not those run by hand).
  int64_t FramesRun() const { return framesRun_; }
  // The wait between paced frames.
  FramePacer::Clock::duration FramePeriod() const { return pacer_.Period(); }

 protected:
  // Makes the window active when it is shown (see the .cpp).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Idle();
  bool ShouldRun() const;
  // After a frame: the next one at its due time, or none.
  void ScheduleNext();
  TForm1& form_;
  AppState& app_;
  // Paced: a precise single shot to the next due time; unpaced: zero interval,
  // firing whenever no other event is pending.
  QTimer idle_;
  FramePacing pacing_;
  FramePacer pacer_;
  int64_t framesRun_ = 0;
  bool inFrame_ = false;
  bool manual_ = false;
};
