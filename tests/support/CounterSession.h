#pragma once

namespace testing {

// A counter clerk logged in (user 7 "JULIANA", employee 5, branch 1) with no order open
// in the editor: the state the order windows start from.
void startCounterSession();

} // namespace testing
