// The editing session's rules for the frame, without a window: what the pick pass
// may pick, what the preview shows and which template follows the cursor, in every
// mode with and without a carried object; and that abandoning a carry puts the
// object back as it was picked up.
#include <gtest/gtest.h>

#include "editor/edit_session.h"

namespace {

struct ModeCase {
  const char* name;
  int32_t mode;
  bool carrying;
  PickTarget target;
  char follows;  // 's'prite, 'g'enerator, 'u' gun template, or 0
  bool underCounts;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class SessionRules : public testing::TestWithParam<ModeCase> {};

TEST_P(SessionRules, PickTargetPreviewAndCursorFollow) {
  const ModeCase& c = GetParam();
  EditSession session;
  session.EditorMode = c.mode;
  if (c.carrying) StartCarry(session, TGun{});
  EXPECT_EQ(PickTargetOf(session), c.target);

  const TPoint3f cursor{0.3f, 0.9f, 0.0f};
  FollowCursor(session, cursor);
  EXPECT_EQ(session.SpriteTemplate.X == 0.3f, c.follows == 's');
  EXPECT_EQ(session.GeneratorTemplate.Y == 0.9f, c.follows == 'g');
  EXPECT_EQ(session.GunTemplate.X == 0.3f, c.follows == 'u');

  const Preview preview = PreviewOf(session);
  const char shown = std::holds_alternative<TXObject>(preview.object)     ? 's'
                     : std::holds_alternative<TGenerator>(preview.object) ? 'g'
                     : std::holds_alternative<TGun>(preview.object)       ? 'u'
                                                                          : 0;
  EXPECT_EQ(shown, c.follows);
  EXPECT_EQ(preview.underCounts, c.underCounts);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SessionRules,
    testing::Values(
        ModeCase{"None", kModeNone, false, PickTarget::Nothing, 0, false},
        ModeCase{"NoneCarrying", kModeNone, true, PickTarget::Nothing, 0, false},
        ModeCase{"SpritePlace", kModeSpritePlace, false, PickTarget::Surface, 's', true},
        ModeCase{"SpriteSelect", kModeSpriteSelect, false, PickTarget::Sprites, 0, false},
        ModeCase{"SpriteCarried", kModeSpriteSelect, true, PickTarget::Surface, 's', false},
        ModeCase{"GeneratorPlace", kModeGeneratorPlace, false, PickTarget::Surface, 'g', false},
        ModeCase{"GeneratorSelect", kModeGeneratorSelect, false, PickTarget::Generators, 0, false},
        ModeCase{"GeneratorCarried", kModeGeneratorSelect, true, PickTarget::Surface, 'g', false},
        ModeCase{"GunPlace", kModeGunPlace, false, PickTarget::Surface, 'u', false},
        ModeCase{"GunSelect", kModeGunSelect, false, PickTarget::Guns, 0, false},
        ModeCase{"GunCarried", kModeGunSelect, true, PickTarget::Surface, 'u', false}),
    [](const auto& info) { return std::string(info.param.name); });

// The carried object goes back as it was picked up, not as the template that
// followed the cursor; a second put-back does nothing.
TEST(Session, PutBackRestoresThePickedUpObjectOnce) {
  Level level;
  EditSession session;
  session.EditorMode = kModeGeneratorSelect;
  TGenerator picked;
  picked.Y = 2;
  picked.Frequency = 7;
  StartCarry(session, picked);
  session.GeneratorTemplate = picked;
  FollowCursor(session, TPoint3f{5, 6, 0});
  PutBackCarried(session, level);
  EXPECT_FALSE(session.Grabbing());
  ASSERT_EQ(level.GeneratorSystem.Count, 1);
  EXPECT_EQ(level.GeneratorSystem.Items[0].Y, 2);
  EXPECT_EQ(level.GeneratorSystem.Items[0].Frequency, 7);
  PutBackCarried(session, level);
  EXPECT_EQ(level.GeneratorSystem.Count, 1);
}

// A session is a value: a copy carries on independently of the original.
TEST(Session, CopiesAreIndependent) {
  EditSession session;
  session.EditorMode = kModeSpriteSelect;
  StartCarry(session, TXObject{});
  EditSession copy = session;
  EndCarry(copy);
  EXPECT_TRUE(session.Grabbing());
  EXPECT_FALSE(copy.Grabbing());
}

}  // namespace
