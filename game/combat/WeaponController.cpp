#include "game/combat/WeaponController.h"
