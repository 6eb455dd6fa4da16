/*
 * Turns each topic's topic-kind prerequisites into links, resolving every ID to the first element
 * that carries it. The constructor then groups the elements into strongly connected parts in one
 * pass. Find answers one start at a time: a breadth-first pass over the reversed links records in
 * dist_ how far each topic is from the target. A forward walk then follows only links whose
 * distance still fits the remaining depth. Because dist_ and measured_ are shared between calls
 * and reset at the end of each one, Find is not const and calls must not overlap.
 */
#include "research/research_loops.h"

#include <algorithm>
#include <deque>

#include "data/kind_records.h"
#include "research/research_topic_data.h"

namespace tb {

PrerequisiteLoops::PrerequisiteLoops(const std::vector<ResearchTopicData>& topics)
    : topics_(topics),
      links_(topics.size()),
      namedBy_(topics.size()),
      part_(topics.size(), -1),
      selfLink_(topics.size(), false),
      dist_(topics.size(), -1) {
  for (std::size_t i = 1; i < topics.size(); ++i) {
    // try_emplace keeps the first element for each ID, so later duplicates resolve to that first
    // one.
    if (IsFindableId(topics[i].ID)) firstOf_.try_emplace(topics[i].ID, i);
  }
  for (std::size_t i = 1; i < topics.size(); ++i) {
    for (const PrerequisiteEntry& entry : topics[i].Prerequisites) {
      if (entry.Kind != kPrerequisiteTopic) continue;
      const auto found = firstOf_.find(entry.ID);
      // An unresolved ID still gets a 0 link. This keeps links_[i] one-to-one with the topic-kind
      // entries, which Find relies on when it pairs the two.
      const std::size_t to = found == firstOf_.end() ? 0 : found->second;
      links_[i].push_back(to);
      if (to == 0) continue;
      namedBy_[to].push_back(i);
      // A part with only one element is a loop only when the element links to itself, so that case
      // is recorded here.
      if (to == i) selfLink_[i] = true;
    }
  }
  // Runs after links_ is complete, since the search reads it.
  FindComponents();
}

// Tarjan's strongly connected components, without recursion.
void PrerequisiteLoops::FindComponents() {
  const std::size_t n = topics_.size();
  std::vector<int> index(n, -1);
  std::vector<int> low(n, 0);
  std::vector<bool> onStack(n, false);
  std::vector<std::size_t> stack;
  struct Frame {
    std::size_t Node;
    std::size_t Next;  // the next link to follow
  };
  std::vector<Frame> calls;
  int counter = 0;
  // Roots start at 1, so element 0 is never visited; 0 links are skipped below.
  for (std::size_t root = 1; root < n; ++root) {
    if (index[root] >= 0) continue;
    calls.push_back({root, 0});
    index[root] = low[root] = counter++;
    stack.push_back(root);
    onStack[root] = true;
    while (!calls.empty()) {
      // The reference is used only before this pass's push_back, since pushing may reallocate
      // `calls`.
      Frame& frame = calls.back();
      const std::size_t v = frame.Node;
      if (frame.Next < links_[v].size()) {
        // The frame remembers its next link, so the loop resumes where a recursive call would
        // return.
        const std::size_t w = links_[v][frame.Next++];
        if (w == 0) continue;
        if (index[w] < 0) {
          index[w] = low[w] = counter++;
          stack.push_back(w);
          onStack[w] = true;
          calls.push_back({w, 0});
        } else if (onStack[w]) {
          // The link points to a node still on the stack, so it leads back into the current part
          // and lowers v's low-link.
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      // All of v's links are done. If v is the root of its part, everything above it on the stack
      // is popped into a new part number.
      if (low[v] == index[v]) {
        const int part = static_cast<int>(partSize_.size());
        int size = 0;
        std::size_t w = 0;
        do {
          w = stack.back();
          stack.pop_back();
          onStack[w] = false;
          part_[w] = part;
          ++size;
        } while (w != v);
        partSize_.push_back(size);
      }
      calls.pop_back();
      if (!calls.empty()) {
        const std::size_t parent = calls.back().Node;
        // The child's low-link passes up to its parent, as a recursive return would.
        low[parent] = std::min(low[parent], low[v]);
      }
    }
  }
}

bool PrerequisiteLoops::OnLoop(std::size_t topic) const {
  // For example, if A needs B and B needs A, both share a part of size 2 and both are on a loop.
  return selfLink_[topic] || partSize_[static_cast<std::size_t>(part_[topic])] > 1;
}

void PrerequisiteLoops::MeasureTo(std::size_t target, int most, int part) {
  std::deque<std::size_t> queue;
  auto reach = [&](std::size_t node, int steps) {
    // Skips a node that is already measured or, when a part is given, one outside it; each node is
    // therefore queued at most once.
    if (dist_[node] >= 0 || (part >= 0 && part_[node] != part)) return;
    dist_[node] = steps;
    measured_.push_back(node);
    queue.push_back(node);
  };
  // The topics that name the target directly start at distance 1.
  for (std::size_t node : namedBy_[target]) reach(node, 1);
  while (!queue.empty()) {
    const std::size_t node = queue.front();
    queue.pop_front();
    // Nodes at distance `most` are not expanded, which bounds every recorded distance by `most`.
    if (dist_[node] >= most) continue;
    for (std::size_t before : namedBy_[node]) reach(before, dist_[node] + 1);
  }
}

std::optional<PrerequisiteLoop> PrerequisiteLoops::Find(std::size_t start, int depth) {
  // Element 0 and elements out of range have no loop.
  if (start == 0 || start >= topics_.size()) return std::nullopt;
  // No loop takes more steps than there are topics.
  if (depth < 0) depth = static_cast<int>(topics_.size());
  const ResearchTopicData& first = topics_[start];
  const auto target = firstOf_.find(first.ID);
  if (target == firstOf_.end()) {
    // An ID no search finds can only name itself.
    for (const PrerequisiteEntry& entry : first.Prerequisites) {
      if (entry.Kind == kPrerequisiteTopic && entry.ID == first.ID) {
        return PrerequisiteLoop{0, start, {}};
      }
    }
    return std::nullopt;
  }
  // The start's own element; a second topic of the same ID searches for the first one's
  // element through the whole tree.
  const bool own = target->second == start;
  // The start's own element lies on no loop, so Find answers without measuring.
  if (own && !OnLoop(start)) return std::nullopt;
  // The limit depth + 1 covers the closing step. A duplicate start's element is not the target, so
  // it measures the whole tree.
  MeasureTo(target->second, depth + 1, own ? part_[start] : -1);

  std::optional<PrerequisiteLoop> loop;
  std::vector<std::size_t> path{start};
  // An own start must itself come back to the target within depth + 1 steps. A duplicate start
  // walks regardless.
  const bool reachable = !own || (dist_[start] >= 1 && dist_[start] <= depth + 1);
  // Each step scans the current topic's entries in list order. The first entry naming the start's
  // ID closes the loop; failing that, the first link whose distance fits is followed.
  for (int steps = 0; reachable && steps <= depth && !loop; ++steps) {
    const std::size_t at = path.back();
    const auto& entries = topics_[at].Prerequisites;
    std::size_t link = 0;
    bool moved = false;
    for (const PrerequisiteEntry& entry : entries) {
      if (entry.Kind != kPrerequisiteTopic) continue;
      // `link` advances only on topic-kind entries, keeping step with links_[at].
      const std::size_t to = links_[at][link++];
      // The match is on the ID text, so any element carrying the start's ID closes the loop.
      if (entry.ID == first.ID) {
        loop = PrerequisiteLoop{steps, at, {}};
        // The path runs from the start to `at`; reversing it without `at` gives the chain. For
        // example, with S to A to B and B naming S: Depth 2, Closing B, Chain {A, S}.
        loop->Chain.assign(path.rbegin() + 1, path.rend());
        break;
      }
      // A distance at most depth - steps guarantees the target is still reachable within the
      // remaining budget. For example, dist 1 needs steps + 1 <= depth.
      if (to != 0 && dist_[to] >= 1 && dist_[to] <= depth - steps) {
        path.push_back(to);
        moved = true;
        break;
      }
    }
    // There is no backtracking: a step that neither closes nor moves ends the walk with no loop.
    if (!loop && !moved) break;
  }
  // Only the touched entries are reset, so the next Find starts with all -1 at a cost proportional
  // to the nodes measured.
  for (std::size_t node : measured_) dist_[node] = -1;
  measured_.clear();
  return loop;
}

}  // namespace tb
