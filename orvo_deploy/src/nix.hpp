#pragma once
// Activation of a revision of the configured repository through the package manager: the system by switching
// the whole system configuration, the application by building its package, pointing its profile at the result
// and restarting its service. All tools run with the program's own rights.

#include <string_view>

#include "orvo_core/src/result.hpp"
#include "orvo_deploy/src/activation.hpp"
#include "orvo_deploy/src/command.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_deploy/src/deploy_error.hpp"

namespace orvo_deploy::nix {

class NixActivator {
public:
    explicit NixActivator(const DeployConfig& config) : config_(config) {}

    // System: "nixos-rebuild switch --flake {reference}". Application: "nix build --no-link --print-out-paths
    // {reference}", "nix-env --profile {profile} --set {last store path}", "systemctl restart -- {service}".
    // Both package-manager calls end in "--max-jobs 0" when only downloads are allowed. `before_activation` runs
    // right before the system switch or the service restart, after everything that leaves this process running;
    // its error ends the switch there. Fails with NotConfigured when nothing is configured, with the first
    // failing tool's error, or with UnexpectedOutput "nix build" when the build names no usable store path.
    orvo_core::Result<void, DeployError> switch_to(VersionTarget target, std::string_view revision,
                                                   const Progress& progress,
                                                   const BeforeActivation& before_activation = {}) const;

private:
    const DeployConfig& config_;
};

}  // namespace orvo_deploy::nix
