#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace game {

// One line of the offer dialog: an icon and what it grants, with the bonus multiplier beside it.
class PurchaseItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Image> image_Icon;
    engine::Ref<engine::Text> text_Money;

    void Init(const std::string& path, const std::string& content, int bei);
};

}  // namespace game
