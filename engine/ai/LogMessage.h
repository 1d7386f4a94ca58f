#pragma once
#include "engine/ai/Task.h"

namespace engine::ai {

/// Writes `text` to the log (at error level with `logError`), then Success. Registered as "Log".
class LogMessage : public Action
{
public:
    SharedString text;
    SharedBool logError = false;

    void DeclareFields(FieldList& fields) override;

protected:
    TaskStatus OnUpdate() override;
};

}  // namespace engine::ai
