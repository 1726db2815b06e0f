/*
 * Takes the player's options through a capture and a restore, then feeds the restore records built
 * by hand with Nrbf::ToValue: volumes out of range, and a record of another type.
 */
#include "game/presentation/player_options.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/flow/play_record.h"
#include "toolkit/save/nrbf/error.h"
#include "toolkit/save/nrbf/record.h"

namespace Game {
namespace {

namespace Nrbf = Veltro::SaveSystem::Nrbf;

TEST(PlayerOptionsTest, ItsRecordComesBackWhole) {
    PlayerOptions saved;
    saved.effectsVolume = 0.3f;
    saved.reducedMotion = true;
    PlayerOptions restored;
    restored.RestoreState(saved.CaptureState());
    EXPECT_FLOAT_EQ(restored.effectsVolume, 0.3f);
    EXPECT_TRUE(restored.reducedMotion);
}

// A damaged or edited file may hold any number: what comes back is a volume the mixer can use.
TEST(PlayerOptionsTest, AVolumeOutsideZeroToOneIsBroughtBackInside) {
    struct Case {
        float saved, restored;
    };
    // NaN fails each comparison, so a plain clamp would hand it back unchanged; it has to come out
    // as full volume, like infinity and 7, while -2 becomes 0.
    for (const Case& c : {Case{-2.0f, 0.0f}, Case{7.0f, 1.0f}, Case{0.5f, 0.5f},
                          Case{std::numeric_limits<float>::quiet_NaN(), 1.0f},
                          Case{std::numeric_limits<float>::infinity(), 1.0f}}) {
        PlayerOptions options;
        options.RestoreState(Nrbf::ToValue(PlayerOptions::SaveData{c.saved, false}));
        EXPECT_FLOAT_EQ(options.effectsVolume, c.restored) << c.saved;
    }
}

TEST(PlayerOptionsTest, ARecordOfAnotherKindIsRefusedAndChangesNothing) {
    PlayerOptions options;
    // A value set beforehand makes a half-done restore visible: the refusal must come before the
    // volume is written.
    options.effectsVolume = 0.4f;
    EXPECT_THROW(options.RestoreState(Nrbf::ToValue(PlayRecord::SaveData{})), Nrbf::FormatError);
    EXPECT_FLOAT_EQ(options.effectsVolume, 0.4f);
    EXPECT_FALSE(PlayerOptions::ReducedMotion()) << "no options made: full motion";
}

}  // namespace
}  // namespace Game
