#pragma once

namespace engine {

// What runs in place of a world's frames for a while (a kill-cam replaying the match's end in
// a second world): the world stands still, as if no time passed for it, until it is done.
class FrameStandIn {
public:
    virtual ~FrameStandIn() = default;
    // One frame of the window's loop, `frameTime` long. False when done: the world runs its
    // own frames again from the next one.
    virtual bool StandInFrame(float frameTime) = 0;
};

}  // namespace engine
