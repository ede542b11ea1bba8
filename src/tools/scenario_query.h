#pragma once
// What `print` and `expect` may ask about the running game, and the keys `key` may press.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace tessera {

/// "" when `what` is something a scenario may ask (state, score, cell C R, window NAME, ...),
/// else why not.
std::string CheckQuery(const std::vector<std::string>& what);

/// The key of a scenario key name (escape, space, w, l, f2, f3, u, q).
std::optional<Key> ScenarioKeyFromName(std::string_view name);

}  // namespace tessera
