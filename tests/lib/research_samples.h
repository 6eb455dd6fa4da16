/*
 * Builds one research topic, one message and one function with fixed values so a test can write
 * them and compare what comes back. Each builder takes an ID so that distinct records can share
 * the same values. The topic's defaults point at the other two: its completion message is
 * SampleMessage's default ID and its function is SampleFunction's default ID.
 */
#pragma once

// Research records with every field set, for the round trips of the research tests.

#include <string>

#include "research/function_data.h"
#include "research/function_types.h"
#include "research/research_message_data.h"
#include "research/research_topic_data.h"

namespace tb::test {

inline ResearchTopicData SampleTopic(const std::string& id = "R-Wpn-Sample") {
  ResearchTopicData t;
  t.ID = id;
  t.Name = "Sample, Topic";
  t.TechLevel = 5;
  t.NoShare = true;
  t.Major = true;
  t.AutoResearch = 4;
  t.ResearchPoints = 123456;
  t.RightIcon = "IMAGE_RES_GRPDAM";
  t.LeftIcon = "IMAGE_RES_WEAPONTECH";
  t.MenuModel1 = "MIBODY.KVM";
  t.MenuModel2 = "Turret.kvm";
  t.MenuIconKind = 6;
  t.MenuIconItem = "MG-Heavy";
  t.CompletionMessage = "MSG_SAMPLE";
  t.Prerequisites = {{0, "R-Wpn-Before"}, {1, "A0Factory"}};
  t.Function = "Upg-Sample";
  t.Results = {{6, "MG-Heavy", "MG-Light"}, {7, "A0Bunker", "0"}, {1, "0", "Sensor-Old"}};
  return t;
}

inline ResearchMessageData SampleMessage(const std::string& id = "MSG_SAMPLE") {
  ResearchMessageData m;
  m.ID = id;
  m.Movie = "res_weapons.rpl";
  m.Slots[0] = {"KEY_ONE", "The first line, with a comma"};
  m.Slots[1] = {"", "A second line that runs on well past the sixty-three characters a name keeps"};
  // The name follows the ID, so the default ID gives MSG_SAMPLE_MSG3.
  m.Slots[2] = {id + "_MSG3", "Third"};
  m.Slots[3] = {"", ""};
  return m;
}

inline FunctionData SampleFunction(const std::string& id = "Upg-Sample", int type = 20) {
  FunctionData f;
  f.ID = id;
  f.Type = static_cast<std::int16_t>(type);
  InitFunctionParams(f);
  // Fills as many parameters as InitFunctionParams left for the type, each set to its index plus
  // four: "4", "5" and on.
  for (std::size_t i = 0; i < f.Params.size(); ++i) f.Params[i] = std::to_string(i + 4);
  return f;
}

}  // namespace tb::test
