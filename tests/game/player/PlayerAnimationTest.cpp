// The animator mirrors the swordsman: facing-relative speeds, flags, and the hurt trigger.
#include "PlayerFixture.hpp"

namespace player_test {
namespace {

// FvelocityX is the horizontal velocity times faceDir and BvelocityX its negative: -30 at faceDir
// 1 reads -30 and 30, at faceDir -1 it reads 30 and -30.
TEST(PlayerAnimationTest, SpeedsAreReadAlongTheFacing) {
    PlayerRig r;
    auto& pa = *r.c->playerAnimation;
    r.rb->SetVelocity({-30, 5});
    r.c->faceDir = 1;
    pa.Update();
    EXPECT_EQ(r.anim->GetFloat("FvelocityX"), -30);
    EXPECT_EQ(r.anim->GetFloat("BvelocityX"), 30);
    EXPECT_EQ(r.anim->GetFloat("velocityY"), 5);
    r.c->faceDir = -1;
    pa.Update();
    EXPECT_EQ(r.anim->GetFloat("FvelocityX"), 30);
    r.c->faceDir = 0;  // neither way: the last values stay
    // The speed changes before the update, so a reading of 30 can only be a kept value;
    // multiplying by a faceDir of 0 would give 0.
    r.rb->SetVelocity({80, 0});
    pa.Update();
    EXPECT_EQ(r.anim->GetFloat("FvelocityX"), 30);
    EXPECT_EQ(r.anim->GetFloat("BvelocityX"), -30);
}

TEST(PlayerAnimationTest, FlagsFollowTheControllerAndTheProbe) {
    PlayerRig r;
    EXPECT_TRUE(r.anim->GetBool("isGround"));
    r.c->isEvade = r.c->isSpell = r.c->isDead = true;
    r.c->playerAnimation->SetAnimation();
    EXPECT_TRUE(r.anim->GetBool("isEvade"));
    EXPECT_TRUE(r.anim->GetBool("isSpell"));
    EXPECT_TRUE(r.anim->GetBool("isDead"));
    // In the air the probe touches nothing.
    r.player->transform.SetPosition({0, 80});
    // At height 80 the probe's lowest point is 80 - 16 - 2 = 62, far above the floor's top at 0.
    r.Tick(2);
    EXPECT_FALSE(r.probe->isGround);
    EXPECT_FALSE(r.anim->GetBool("isGround"));
}

// The heavy case comes first because a trigger stays set until a transition takes it, and no frame
// runs here.
TEST(PlayerAnimationTest, AHeavyAttackTakesNoHurtTrigger) {
    PlayerRig r;
    r.c->isHeavyAttack = true;
    r.c->playerAnimation->PlayerHurt();
    EXPECT_FALSE(r.anim->GetBool("hurt"));
    r.c->isHeavyAttack = false;
    r.c->playerAnimation->PlayerHurt();
    EXPECT_TRUE(r.anim->GetBool("hurt"));
}

}  // namespace
}  // namespace player_test
