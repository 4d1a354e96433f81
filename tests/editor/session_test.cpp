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

// The selected object of the tab on show is outlined, and the carried object at
// the cursor; while a kind is carried its selection names another object (or
// none), so that kind's selection is not outlined.
TEST(Session, OutlineNamesTheShownSelectionAndTheCarriedObject) {
  struct Case {
    const char* name;
    int32_t mode;
    char carrying;  // 's'prite, 'u' gun, or 0
    ObjectKind shown;
    int32_t number;
    bool carried;
  };
  const Case cases[] = {
      {"sprite tab", kModeNone, 0, ObjectKind::Sprite, 3, false},
      {"generator tab while placing", kModeGeneratorPlace, 0, ObjectKind::Generator, 2, false},
      {"gun carried, gun tab", kModeGunSelect, 'u', ObjectKind::Gun, 0, true},
      {"gun carried, sprite tab", kModeGunSelect, 'u', ObjectKind::Sprite, 3, true},
      {"sprite carried, then gun placement", kModeGunPlace, 's', ObjectKind::Sprite, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditSession session;
    session.EditorMode = c.mode;
    session.SelectedSprite = 3, session.SelectedGenerator = 2, session.SelectedGun = 1;
    if (c.carrying == 's') StartCarry(session, TXObject{});
    if (c.carrying == 'u') StartCarry(session, TGun{});
    const SelectionOutline outline = OutlineOf(session, c.shown);
    EXPECT_EQ(outline.number, c.number);
    if (c.number != 0) {
      EXPECT_EQ(outline.kind, c.shown);
    }
    EXPECT_EQ(outline.carried, c.carried);
  }
}

}  // namespace
