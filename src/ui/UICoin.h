#pragma once
#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Script.h"

namespace engine {
class Animator;
}

namespace game {

class SpreadCollectable;

// One flying coin of a SpreadCollectable burst. It spreads to a random spot near the burst
// for 0.8 to 1 s, then flies into the burst's target, turning upright and shrinking by one
// unit of scale a second; a further 0.8 to 1 s on the target pulses ("CollectableScale") and
// a light vibration plays. It is gone 2.5 s after its first frame.
class UICoin : public engine::Script {
public:
    static constexpr float kLifetime = 2.5f;

    void OnStart() override;
    void OnLateFrame() override;

    engine::Routine WaitForSend();

    bool spreading() const { return isSpread; }

    void Fields(engine::FieldVisitor& v) override {
        v("spreadCollectable", spreadCollectable);
        v("isSpread", isSpread);
        v("euler", euler);
        v("spreadPositon", spreadPositon);
        v("randomDelay", randomDelay);
        v("time", time);
        v("repeatTime", repeatTime);
        v("animator", animator);
    }

private:
    engine::Ref<SpreadCollectable> spreadCollectable;
    bool isSpread = true;
    engine::Vector3 euler{0};
    engine::Vector3 spreadPositon{0};
    float randomDelay = 0;
    float time = 0;
    float repeatTime = 0;
    engine::Ref<engine::Animator> animator;
};

}  // namespace game
