#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game::devtools {

// Logs when a parent and a copy it makes wake, start and are set up, to see the order of the steps.
class TestInitOrder : public engine::Behaviour
{
public:
    std::shared_ptr<engine::Template> go;  // carries a Clone

protected:
    void Awake() override;
    void Start() override;
};

struct NameToID
{
    std::string name;
    int ID = -1;
};

class Clone : public engine::Behaviour
{
public:
    std::vector<NameToID> nameToIDList;
    std::map<std::string, int> nameToID;

    void Init();

protected:
    void Awake() override;
    void Start() override;
};

// "<game time>Word", the time in the default number format.
void LogInitStep(const char* word);

}  // namespace game::devtools
