#include "content/vehicles/VehicleParts.h"

namespace content {

void RegisterBoatTemplates() {}
void RegisterBoatScene() {}

}  // namespace content
