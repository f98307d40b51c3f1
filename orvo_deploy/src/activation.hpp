#pragma once
// The hook through which a switch records the new version before the step that may end this very process.

#include <functional>

#include "orvo_core/src/result.hpp"
#include "orvo_deploy/src/deploy_error.hpp"

namespace orvo_deploy {

// Called right before the step of a switch that may end this very process (a service restart, a system switch,
// an install script that replaces the running program), so that the new version is recorded while that is
// still possible. An error stops the switch before that step and is its result.
using BeforeActivation = std::function<orvo_core::Result<void, DeployError>()>;

}  // namespace orvo_deploy
