#pragma once
#include "game/framework/data/DataModel.h"
#include "game/framework/data/FieldName.h"

#include <string>

namespace game {

// One team-match battle scene, in the order matches cycle through them.
class MatchSceneData : public DataModel
{
public:
    int Id = 0;       // 1 to 11
    int SceneID = 0;  // build index of the scene

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void MatchSceneData::VisitFields(Visitor&& visit)
{
    visit(FieldName("Id"), &MatchSceneData::Id);
    visit(FieldName("SceneID"), &MatchSceneData::SceneID);
}

}  // namespace game
