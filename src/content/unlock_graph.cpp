/*
 * Turns the dependency names of each unlockable into links between records, once every name is
 * known and the graph is free of cycles. CheckReferences builds edge lists parallel to
 * loading.unlockables, CycleFinder walks them, and LinkUnlockables writes the records last. That
 * order matters: the walk indexes by edge unchecked, and a fault leaves the records untouched.
 */
#include <vector>

#include "content/content_files.h"

namespace Tidewell::Content {

namespace {

constexpr const char* kDependencies = "Dependencies";
constexpr const char* kCompletionDependencies = "CompletionDependencies";

// `to` is an index into loading.unlockables; `field` remembers which list the edge came from, so a
// cycle is reported against that list.
struct Edge {
  std::size_t to;
  const char* field;
};

// Expects one slot in edges per unlockable. Fault does not return, and the code relies on it: the
// line after a failed lookup dereferences the iterator.
void CheckReferences(const Loading& loading, std::vector<std::vector<Edge>>& edges) {
  for (std::size_t i = 0; i < loading.unlockables.size(); ++i) {
    const UnlockableNode& node = loading.unlockables[i];
    const std::string& name = node.record->Name();
    for (const std::string& dep : node.dependencies) {
      auto it = loading.unlockableIndex.find(dep);
      if (it == loading.unlockableIndex.end())
        Fault(node.file, name, kDependencies, "\"" + dep + "\" is not a level or an unlock item");
      edges[i].push_back({it->second, kDependencies});
    }
    for (const std::string& dep : node.completionDependencies) {
      auto it = loading.unlockableIndex.find(dep);
      if (it == loading.unlockableIndex.end())
        Fault(node.file, name, kCompletionDependencies, "\"" + dep + "\" is not a level");
      // Only a level can be completed.
      if (!loading.unlockables[it->second].level)
        Fault(node.file, name, kCompletionDependencies, "\"" + dep + "\" is an unlock item, not a level");
      edges[i].push_back({it->second, kCompletionDependencies});
    }
  }
}

// Depth first; a dependency that is still on the walk's path closes a cycle. The unlock rules recurse
// through these lists, so a cycle would never end.
class CycleFinder {
 public:
  CycleFinder(const Loading& loading, const std::vector<std::vector<Edge>>& edges)
      : loading_(loading), edges_(edges), state_(edges.size(), State::Unseen) {}

  void Run() {
    for (std::size_t i = 0; i < edges_.size(); ++i) {
      if (state_[i] == State::Unseen) Visit(i);
    }
  }

 private:
  enum class State { Unseen, OnPath, Done };

  void Visit(std::size_t i) {
    state_[i] = State::OnPath;
    path_.push_back(i);
    for (const Edge& e : edges_[i]) {
      // A target that is Done is skipped, since all it leads to has been walked; a dependency
      // shared by many is visited once.
      if (state_[e.to] == State::OnPath) Report(i, e);
      if (state_[e.to] == State::Unseen) Visit(e.to);
    }
    path_.pop_back();
    state_[i] = State::Done;
  }

  // With the path A, B, C and an edge from C to B, A is left out as it only leads into the cycle,
  // and the text reads "B -> C -> B".
  [[noreturn]] void Report(std::size_t from, const Edge& e) const {
    std::string cycle;
    bool inCycle = false;
    for (std::size_t n : path_) {
      inCycle = inCycle || n == e.to;
      if (inCycle) cycle += Name(n) + " -> ";
    }
    cycle += Name(e.to);
    const UnlockableNode& node = loading_.unlockables[from];
    Fault(node.file, Name(from), e.field, "\"" + Name(e.to) + "\" closes a dependency cycle: " + cycle);
  }

  const std::string& Name(std::size_t i) const { return loading_.unlockables[i].record->Name(); }

  const Loading& loading_;
  const std::vector<std::vector<Edge>>& edges_;
  std::vector<State> state_;
  std::vector<std::size_t> path_;
};

}  // namespace

// Appends to the records' lists, so a second run over the same records would double their entries.
void LinkUnlockables(Loading& loading) {
  std::vector<std::vector<Edge>> edges(loading.unlockables.size());
  CheckReferences(loading, edges);
  CycleFinder(loading, edges).Run();
  for (UnlockableNode& node : loading.unlockables) {
    for (const std::string& dep : node.dependencies)
      node.record->Dependencies.push_back(loading.unlockables[loading.unlockableIndex.at(dep)].record);
    // CheckReferences has refused names without a level, so the pointer added here is not null.
    for (const std::string& dep : node.completionDependencies)
      node.record->CompletionDependencies.push_back(
          loading.unlockables[loading.unlockableIndex.at(dep)].level);
  }
}

}  // namespace Tidewell::Content
