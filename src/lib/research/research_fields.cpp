/*
 * Builds the static field tables for topics, prerequisites, results, messages, message slots and
 * functions, and returns each one as a span. Each entry pairs a field name with a member pointer
 * and, where given, limits such as 0 to 7, 0 to 255 or a text length. The IndexHint entries pass
 * false in the fifth position, on the member that research_message_data.h marks as never stored.
 * The spans view namespace-scope arrays, so they stay valid for the whole program.
 */
#include "research/research_fields.h"

#include <array>

namespace tb {

namespace {

// Texts the records keep as ShortText hold up to 255 characters, as NameText up to 63.
constexpr std::int64_t kShort = 255;
// This is the same 63 as kMostFunctionParamLength in the header.
constexpr std::int64_t kName = 63;

using T = ResearchTopicData;
// The declared size must equal the number of entries. More entries fail to compile, while fewer
// leave default-constructed entries at the end of the span.
const std::array<RecordField<T>, 18> kTopicFields{{
    {"ID", &T::ID, 0, kShort},
    {"Name", &T::Name, 0, kName, true, GameTextForm::Quoted},
    {"IndexHint", &T::IndexHint, 0, 0, false},
    {"TechLevel", &T::TechLevel, 0, 7},
    {"Ignore", &T::Ignore},
    {"AutoEnable", &T::AutoEnable},
    {"AutoResearch", &T::AutoResearch, 0, 7},
    {"Major", &T::Major},
    {"CompletionMessage", &T::CompletionMessage, 0, kName},
    {"ResearchPoints", &T::ResearchPoints},
    {"LeftIcon", &T::LeftIcon, 0, kName},
    {"RightIcon", &T::RightIcon, 0, kName},
    {"MenuModel1", &T::MenuModel1, 0, kName},
    {"MenuModel2", &T::MenuModel2, 0, kName},
    {"MenuIconKind", &T::MenuIconKind},
    {"MenuIconItem", &T::MenuIconItem, 0, kName},
    {"NoShare", &T::NoShare},
    {"Function", &T::Function, 0, kName},
}};

// Prerequisite and result entries have their own tables, separate from kTopicFields, and their
// Kind runs 0 to 255.
const std::array<RecordField<PrerequisiteEntry>, 2> kPrerequisiteFields{{
    {"Kind", &PrerequisiteEntry::Kind, 0, 255},
    {"ID", &PrerequisiteEntry::ID, 0, kName},
}};

const std::array<RecordField<ResultEntry>, 3> kResultFields{{
    {"Kind", &ResultEntry::Kind, 0, 255},
    {"NewItem", &ResultEntry::NewItem, 0, kName},
    {"OldItem", &ResultEntry::OldItem, 0, kName},
}};

using M = ResearchMessageData;
const std::array<RecordField<M>, 4> kMessageFields{{
    {"ID", &M::ID, 0, kShort},
    {"IndexHint", &M::IndexHint, 0, 0, false},
    {"Ignore", &M::Ignore},
    {"Movie", &M::Movie, 0, kName},
}};

// The Key entry is marked Unwritten, and the Text entry takes up to kShort characters in the
// QuotedApostrophes form.
const std::array<RecordField<MessageSlot>, 2> kSlotFields{{
    {"Key", &MessageSlot::Key, 0, kName, true, GameTextForm::Unwritten},
    {"Text", &MessageSlot::Text, 0, kShort, true, GameTextForm::QuotedApostrophes},
}};

using F = FunctionData;
// The signature holds up to 8 characters, one per parameter, which FunctionParamShown and
// TypedParam read.
const std::array<RecordField<F>, 5> kFunctionFields{{
    {"ID", &F::ID, 0, kShort},
    {"IndexHint", &F::IndexHint, 0, 0, false},
    {"Ignore", &F::Ignore},
    {"Type", &F::Type},
    {"Signature", &F::Signature, 0, 8, true, GameTextForm::Unwritten},
}};

}  // namespace

// Each accessor returns a view over a static array, with no copy.
std::span<const RecordField<ResearchTopicData>> TopicFields() {
  return kTopicFields;
}
std::span<const RecordField<PrerequisiteEntry>> PrerequisiteFields() {
  return kPrerequisiteFields;
}
std::span<const RecordField<ResultEntry>> ResultFields() {
  return kResultFields;
}
std::span<const RecordField<ResearchMessageData>> MessageFields() {
  return kMessageFields;
}
std::span<const RecordField<MessageSlot>> MessageSlotFields() {
  return kSlotFields;
}
std::span<const RecordField<FunctionData>> FunctionFields() {
  return kFunctionFields;
}

}  // namespace tb
