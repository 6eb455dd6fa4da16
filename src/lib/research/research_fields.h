#pragma once

// The fields of research topics, their prerequisites and results, research messages and their
// slots, and functions, by name, with what the project records can hold; for the text forms
// of a project (kvtb dump and pack). The lists inside the records (prerequisites, results,
// slots, parameters) are not fields of their owners: each entry has its own table.

#include <span>

#include "data/record_fields.h"
#include "research/function_data.h"
#include "research/research_message_data.h"
#include "research/research_topic_data.h"

namespace tb {

std::span<const RecordField<ResearchTopicData>> TopicFields();
std::span<const RecordField<PrerequisiteEntry>> PrerequisiteFields();
std::span<const RecordField<ResultEntry>> ResultFields();

std::span<const RecordField<ResearchMessageData>> MessageFields();
std::span<const RecordField<MessageSlot>> MessageSlotFields();

std::span<const RecordField<FunctionData>> FunctionFields();
// What one function parameter can hold (a name text of the record).
inline constexpr std::size_t kMostFunctionParamLength = 63;

}  // namespace tb
