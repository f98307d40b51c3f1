#include "orvo_deploy/src/deploy_error.hpp"

#include "orvo_core/src/atomic_file.hpp"
#include "orvo_deploy/src/process.hpp"
#include "orvo_deploy/src/text.hpp"

namespace orvo_deploy {

namespace {

struct Describe {
    std::string operator()(const DeployError::NotConfigured&) const {
        return "Keine CDN- oder Repository-URL konfiguriert (deploy.json)";
    }
    std::string operator()(const DeployError::InvalidBranch& e) const { return "Ungültiger Branch-Name: " + e.name; }
    std::string operator()(const DeployError::SpawnFailed& e) const {
        return e.program + " konnte nicht gestartet werden: " + orvo_core::os_error_text(e.io);
    }
    std::string operator()(const DeployError::CommandFailed& e) const {
        return e.program + " fehlgeschlagen (Code " + e.code + "):\n" + e.output;
    }
    std::string operator()(const DeployError::UnexpectedOutput& e) const {
        return "Unerwartete Ausgabe von " + e.what;
    }
    std::string operator()(const DeployError::Io& e) const { return "IO-Fehler: " + orvo_core::os_error_text(e.io); }
    std::string operator()(const DeployError::Json& e) const { return "JSON-Fehler: " + e.message; }
    std::string operator()(const DeployError::SwitchRunning&) const { return "Versionswechsel läuft bereits"; }
    std::string operator()(const DeployError::OutputTooLarge& e) const {
        return process::output_too_large_text(e.program);
    }
    std::string operator()(const DeployError::TimedOut& e) const { return process::timed_out_text(e.program, e.limit); }
};

}  // namespace

std::string DeployError::text() const { return mask_url_credentials(std::visit(Describe{}, v_)); }

}  // namespace orvo_deploy
