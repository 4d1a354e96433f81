// The frame loop: frames at the display's refresh rate (or back to back, unpaced),
// while the window is shown and start-up has completed, and only while the
// picture would change (app/frame_schedule.h); otherwise it rests, drawing
// nothing, until an event asks for a frame. Window messages are processed between
// frames, so the editor stays responsive at any frame rate.
#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <cstdint>
#include <tuple>

#include "app/app_state.h"
#include "app/frame_clock.h"
#include "app/frame_schedule.h"

class TForm1;

// What a frame saw that asks for the next one.
struct FrameOutcome {
  bool moving = false;      // a drawn sprite spins or drifts (and Animate is on)
  bool escapeHeld = false;  // Escape is down: the next frames poll it again
};

// One frame: timing and caption, Edit4, the level's step, the pick pass and the
// cursor readout, the visible pass, Label5, the swap, then input. Does nothing
// unless AppActive and EngineReady.
FrameOutcome RunFrame(TForm1& form, AppState& app);
// The pick pass and read-back for the pixel (x, y) of a click on the view, before
// the click is handled: the click acts on the point under itself, not on the
// point the last frame saw. The template of the mode moves there too.
void PickAtClick(TForm1& form, AppState& app, int x, int y);
// The same with the pick pass drawing `target` (a right click reads the objects
// its menu acts on).
void PickAtPixel(TForm1& form, AppState& app, int x, int y, PickTarget target);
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
  // Something may have changed the picture: a frame runs soon (within one display
  // period when the window is active), unless the loop is stopped.
  void RequestFrame();
  // Frames are due (not stopped, not resting).
  bool Running() const { return idle_.isActive() || inFrame_; }
  bool Resting() const { return resting_; }
  // For modes that run their own frames (benchmark, soak): idle frames never start,
  // so the mode's frames are all the frames there are.
  void RunFramesManually();
  // Frames this loop has run (not those run by hand).
  int64_t FramesRun() const { return framesRun_; }
  // The wait between paced frames.
  FramePacer::Clock::duration FramePeriod() const { return pacer_.Period(); }

 signals:
  // A frame of this loop has run (for the measuring modes).
  void frameRan();

 protected:
  // Makes the window active when it is shown (see the .cpp).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Idle();
  bool ShouldRun() const;
  WindowShown Shown() const;
  // After a frame: the next one at its due time, or a rest.
  void ScheduleNext(const FrameOutcome& outcome);
  // Out of a rest: the first frame at once (behind other windows, once the
  // background period since the last frame is over).
  void Wake();
  void Rest();
  // While resting: Escape pressed in another window, or a change no event
  // announced (the picture's key differs from the last frame's), wakes the loop.
  void PollAtRest();
  // While resting: the caption's count falls to the frames really drawn.
  void ShowCountAtRest();
  // What the picture depends on besides the level and the events that announce
  // their changes: compared at rest as a safety net.
  using PictureKey = std::tuple<float, float, float, int32_t, int32_t, int32_t, int32_t, int32_t,
                                bool, bool, float, std::array<int32_t, kRecordKindCount>>;
  PictureKey KeyOfPicture() const;
  TForm1& form_;
  AppState& app_;
  // Paced: a precise single shot to the next due time; unpaced: zero interval,
  // firing whenever no other event is pending.
  QTimer idle_;
  QTimer restPoll_;  // the slow poll while resting
  QTimer caption_;   // single shot: the caption's second ends while resting
  FramePacing pacing_;
  FramePacer pacer_;
  int64_t framesRun_ = 0;
  bool inFrame_ = false;
  bool manual_ = false;
  bool asked_ = true;  // an event asked for a frame since the last one began
  bool resting_ = false;
  FramePacer::Clock::time_point lastFrameStart_{};
  PictureKey lastKey_{};
};

// How often a resting loop polls the keyboard and the picture's key: a press of
// Escape in another window acts within this; presses in the editor wake it at once.
inline constexpr int kRestPollMs = 100;
