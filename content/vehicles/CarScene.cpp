#include "content/vehicles/VehicleParts.h"

#include "engine/core/SceneManager.h"

namespace content {

void RegisterCarScene() {}

}  // namespace content
