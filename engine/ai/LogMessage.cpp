/*
 * Writes its text at error or info level and succeeds in the same update, so one run gives one
 * message.
 */
#include "engine/ai/LogMessage.h"

#include "engine/core/Log.h"

namespace engine::ai {

void LogMessage::DeclareFields(FieldList& fields)
{
    fields.Add("text", text);
    fields.Add("logError", logError);
}

TaskStatus LogMessage::OnUpdate()
{
    if (logError.Value())
        engine::Log::Error(text.Value());
    else
        engine::Log::Info(text.Value());
    return TaskStatus::Success;
}

}  // namespace engine::ai
