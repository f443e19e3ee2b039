#include "prefix_code.h"

#include <algorithm>
#include <queue>
#include <utility>

#include "image/image_format.h"

namespace {

struct Node {
  uint64_t weight;
  int symbol;  // -1 for an inner node
  int one = -1;
  int zero = -1;
};

// A leaf word carries the marker in its high byte.
constexpr uint16_t kLeafWord = static_cast<uint16_t>(kImageLeafMin) << 8;

// Lays out the subtree in preorder: an inner node, its 1-branch, then its 0-branch, the node's
// word being the size of the 1-branch in bytes. Codes come out as the bits of the path.
void LayOut(const std::vector<Node>& nodes, int n, uint32_t bits, int length, PrefixCode* code) {
  const Node& node = nodes[n];
  if (node.symbol >= 0) {
    code->tree.push_back(static_cast<uint16_t>(kLeafWord | node.symbol));
    code->codes[node.symbol] = {bits, length};
    return;
  }
  size_t at = code->tree.size();
  code->tree.push_back(0);
  LayOut(nodes, node.one, bits << 1 | 1, length + 1, code);
  code->tree[at] = static_cast<uint16_t>(2 * (code->tree.size() - at - 1));
  LayOut(nodes, node.zero, bits << 1, length + 1, code);
}

}  // namespace

PrefixCode MakePrefixCode(const std::array<uint32_t, 256>& counts) {
  std::vector<Node> nodes;
  for (int s = 0; s < 256; ++s) {
    if (counts[s]) nodes.push_back({counts[s], s});
  }
  for (int s = 0; nodes.size() < 2; ++s) {
    if (!counts[s]) nodes.push_back({0, s});
  }
  // Lightest first; among equals the older node, so the code does not depend on the heap.
  using Item = std::pair<uint64_t, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i) queue.push({nodes[i].weight, i});
  while (queue.size() > 1) {
    auto [w1, a] = queue.top();
    queue.pop();
    auto [w2, b] = queue.top();
    queue.pop();
    nodes.push_back({w1 + w2, -1, a, b});
    queue.push({w1 + w2, static_cast<int>(nodes.size()) - 1});
  }
  // Codes fit 32 bits: a code of length d needs a total count of at least the (d + 1)-th
  // Fibonacci number, and an image has at most 112,000 symbols, so no code passes 26 bits.
  PrefixCode code;
  LayOut(nodes, queue.top().second, 0, 0, &code);
  return code;
}
