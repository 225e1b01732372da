#pragma once
// How a write that depends on a row's state ended: Taken, with nothing
// written, when another user changed or removed the row first.
namespace app {

enum class WriteOutcome { Written, Taken };

}  // namespace app
