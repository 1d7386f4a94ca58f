#pragma once
#include "engine/core/DateTime.h"
#include "engine/core/SceneObject.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>

namespace state_test {

// A facade woken but not started (no frame has run), so each test fills only the rows it needs, over the
// default save of a first start and a wall clock that stands still.
class StateFixture : public testing_support::EngineFixture
{
protected:
    StateFixture()
    {
        engine::DateTime::SetClock(&clock);
        manager = engine::SceneObject::Create("MediumManager")->AddComponent<game::MediumManager>();
    }
    ~StateFixture() override { engine::DateTime::SetClock(nullptr); }

    static game::SaveData& Save() { return game::SaveData::Instance(); }

    std::shared_ptr<game::GunData> AddGunRow(int id, float firepower, int ammunition, float critical, float accuracy)
    {
        auto row = std::make_shared<game::GunData>();
        row->ID = id;
        row->GunName = "Gun" + std::to_string(id);
        row->Firepower = firepower;
        row->Ammunition = ammunition;
        row->CriticalStrike = critical;
        row->Accuracy = accuracy;
        manager->m_gunDatas.push_back(row);
        return row;
    }

    std::shared_ptr<game::SaveGunData> OwnGun(int id, int level = 0, int wastage = 0)
    {
        if (!Save().SaveGunDataDic) Save().SaveGunDataDic.emplace();
        auto gun = std::make_shared<game::SaveGunData>(level, 1);
        gun->Wastage = wastage;
        (*Save().SaveGunDataDic)[id] = gun;
        return gun;
    }

    engine::FixedWallClock clock{engine::DateTime(2026, 6, 15, 12, 0, 0)};
    game::MediumManager* manager = nullptr;
};

}  // namespace state_test
