#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Script.h"

namespace game {

class ParentCalculater;

// On a car's detail container: names the car whose details these are.
class DetailParent : public engine::Script {
public:
    engine::Ref<ParentCalculater> _parentCalculater;

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
