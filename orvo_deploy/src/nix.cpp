#include "orvo_deploy/src/nix.hpp"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "orvo_deploy/src/text.hpp"

namespace orvo_deploy::nix {

namespace {

// The store path a build printed last; its output lists one path per line.
std::string_view last_line(std::string_view output) {
    const size_t newline = output.rfind('\n');
    return trim(newline == std::string_view::npos ? output : output.substr(newline + 1));
}

// A build activates nothing, so ending it changes nothing: it gets a limit, generous enough for building the
// application on the appliance itself when nothing of it is in the cache.
constexpr std::chrono::hours build_time_limit{3};

// A step that changes the system: never ended half-way, however long it takes.
orvo_core::Result<void, DeployError> run_step(std::string_view program, const std::vector<std::string_view>& args,
                                              const Progress& progress) {
    auto ran = command::run(program, args, progress, process::until_done);
    if (!ran) return orvo_core::err(std::move(ran).error());
    return {};
}

}  // namespace

orvo_core::Result<void, DeployError> NixActivator::switch_to(VersionTarget target, std::string_view revision,
                                                             const Progress& progress,
                                                             const BeforeActivation& before_activation) const {
    if (!config_.is_configured()) return orvo_core::err(DeployError::NotConfigured{});
    const auto say = [&](std::string_view line) {
        if (progress) progress(line);
    };
    const auto ready = [&]() -> orvo_core::Result<void, DeployError> {
        if (before_activation) return before_activation();
        return {};
    };

    if (target == VersionTarget::System) {
        say("Systemkonfiguration wird aktiviert \u2026");
        const std::string reference = config_.system_installable(revision);
        std::vector<std::string_view> args = {"switch", "--flake", reference};
        if (config_.download_only) args.insert(args.end(), {"--max-jobs", "0"});
        // The system switch restarts the services whose configuration changed, this program's among them.
        if (auto recorded = ready(); !recorded) return recorded;
        return run_step("nixos-rebuild", args, progress);
    }

    say("Paket wird aus dem Cache geladen \u2026");
    const std::string reference = config_.app_installable(revision);
    std::vector<std::string_view> build = {"build", "--no-link", "--print-out-paths", reference};
    if (config_.download_only) build.insert(build.end(), {"--max-jobs", "0"});
    auto built = command::run("nix", build, progress, build_time_limit);
    if (!built) return orvo_core::err(std::move(built).error());

    const std::string package(last_line(built.value()));
    // A store path is absolute; a line starting with "-" would reach nix-env as an option.
    if (package.empty() || package.starts_with('-')) {
        return orvo_core::err(DeployError::UnexpectedOutput{"nix build"});
    }

    say("Profil wird gesetzt \u2026");
    if (auto set = run_step("nix-env", {"--profile", config_.app_profile_path, "--set", package}, progress); !set) {
        return set;
    }

    // The restart ends this very process when it is the service being restarted.
    if (auto recorded = ready(); !recorded) return recorded;
    say("Dienst wird neu gestartet \u2026");
    // "--" keeps a configured service name that starts with "-" from being read as an option.
    return run_step("systemctl", {"restart", "--", config_.service_name}, progress);
}

}  // namespace orvo_deploy::nix
