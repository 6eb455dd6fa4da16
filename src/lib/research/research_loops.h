#pragma once

// Prerequisite loops of a research tree: a topic that needs itself, directly or through other
// topics. The compile check asks, for each topic, for the first loop back to it that a search
// through its topic prerequisites (in list order, depth first, at most `depth` steps deep)
// meets. Topics on no loop are told apart first, in one pass over the whole tree (its strongly
// connected parts), and a search only ever walks the part of its own topic, remembering how far
// each topic there is from the start; so the check stays linear in the topics and links of a
// tree whose loops are small, whatever the depth.

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tb {

struct ResearchTopicData;

struct PrerequisiteLoop {
  int Depth = 0;            // steps from the start topic to the topic that names it (0: itself)
  std::size_t Closing = 0;  // element of the topic that names the start topic as prerequisite
  // The elements from the topic before `Closing` back to the start topic (empty for depth 0).
  std::vector<std::size_t> Chain;
};

class PrerequisiteLoops {
 public:
  // `topics` is a topic array (element 0 empty); it must outlive this object and stay as it is.
  explicit PrerequisiteLoops(const std::vector<ResearchTopicData>& topics);

  // The first loop from topic `start` back to it within `depth` steps (0: only a topic that
  // names itself; a negative depth: a loop of any length), or nothing.
  std::optional<PrerequisiteLoop> Find(std::size_t start, int depth);

 private:
  void FindComponents();
  bool OnLoop(std::size_t topic) const;
  // dist_ of the topics that can reach `target` within `most` steps (restricted to `part` when
  // it is not -1), one BFS over the reversed links.
  void MeasureTo(std::size_t target, int most, int part);

  const std::vector<ResearchTopicData>& topics_;
  std::unordered_map<std::string, std::size_t> firstOf_;  // ID -> first element with it
  // Per element, the elements its topic prerequisites resolve to, in list order (0 for an
  // ID no topic has); and the elements that name it.
  std::vector<std::vector<std::size_t>> links_;
  std::vector<std::vector<std::size_t>> namedBy_;
  std::vector<int> part_;      // strongly connected part of each element
  std::vector<int> partSize_;  // elements in each part
  std::vector<bool> selfLink_;
  std::vector<int> dist_;  // steps to the target, -1 when unknown
  std::vector<std::size_t> measured_;
};

}  // namespace tb
