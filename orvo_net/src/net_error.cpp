#include "orvo_net/src/net_error.hpp"

#include "orvo_core/src/atomic_file.hpp"

namespace orvo_net {

namespace {

struct Describe {
    std::string operator()(const NetError::NmcliUnavailable& e) const {
        return "nmcli ist nicht verfügbar: " + orvo_core::os_error_text(e.io);
    }
    std::string operator()(const NetError::NmcliFailed& e) const {
        return "nmcli fehlgeschlagen (Code " + e.code + "):\n" + e.message;
    }
    std::string operator()(const NetError::InvalidNetworkName&) const { return "Ungültiger Netzwerkname"; }
    std::string operator()(const NetError::NoNetworkSelected&) const { return "Kein Netzwerk ausgewählt"; }
};

}  // namespace

std::string NetError::text() const { return std::visit(Describe{}, v_); }

}  // namespace orvo_net
