/*
 * Builds the German display text of a NetError: text() visits the variant, and the Describe
 * overload for the alternative it holds makes the string. std::visit needs an overload for every
 * alternative, so a new one added to the variant without its text here does not compile.
 */
#include "orvo_net/src/net_error.hpp"

#include "orvo_core/src/atomic_file.hpp"
#include "orvo_deploy/src/process.hpp"

namespace orvo_net {

namespace {

struct Describe {
    std::string operator()(const NetError::NmcliUnavailable& e) const {
        return "nmcli ist nicht verfügbar: " + orvo_core::os_error_text(e.io);
    }
    // With an empty message the text still ends in the line break after the colon.
    std::string operator()(const NetError::NmcliFailed& e) const {
        return "nmcli fehlgeschlagen (Code " + e.code + "):\n" + e.message;
    }
    std::string operator()(const NetError::InvalidNetworkName&) const { return "Ungültiger Netzwerkname"; }
    std::string operator()(const NetError::NoNetworkSelected&) const { return "Kein Netzwerk ausgewählt"; }
    std::string operator()(const NetError::NmcliOutputTooLarge&) const {
        return orvo_deploy::process::output_too_large_text("nmcli");
    }
    std::string operator()(const NetError::NmcliTimedOut& e) const {
        return orvo_deploy::process::timed_out_text("nmcli", e.limit);
    }
};

}  // namespace

std::string NetError::text() const { return std::visit(Describe{}, v_); }

}  // namespace orvo_net
