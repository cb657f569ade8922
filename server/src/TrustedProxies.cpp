/*
 * Decides which address a request counts under when it may have passed through proxies. FromList
 * turns the configured texts into canonical networks once, trusts compares a peer with them, and
 * clientAddress uses trusts to walk the forwarded header back to the first hop that is not listed.
 * Addresses go through Unmapped before they are compared, so a v4 network also matches a v4 peer
 * seen on a v6 socket.
 */
#include "server/src/TrustedProxies.h"

#include <stdexcept>

namespace jw::server {
namespace {

namespace ip = boost::asio::ip;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

ip::address Unmapped(const ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return ip::make_address_v4(ip::v4_mapped, address.to_v6());
    return address;
}

std::string LimitedAddress(const ip::address& address) {
    ip::address unmapped = Unmapped(address);
    if (unmapped.is_v4()) return unmapped.to_string();
    return ip::network_v6(unmapped.to_v6(), 64).canonical().to_string();
}

std::string LimitedAddress(const std::string& address) {
    boost::system::error_code error;
    ip::address parsed = ip::make_address(address, error);
    // Text that does not parse as an address is returned unchanged and counts under itself.
    return error ? address : LimitedAddress(parsed);
}

TrustedProxies TrustedProxies::FromList(const std::vector<std::string>& networks) {
    TrustedProxies proxies;
    for (const std::string& text : networks) {
        boost::system::error_code error;
        // A bare address becomes a network of one, so "::1" is parsed as "::1/128"; a colon tells
        // v6 from v4.
        std::string network = text.find('/') == std::string::npos
                                  ? text + (text.find(':') == std::string::npos ? "/32" : "/128")
                                  : text;
        if (network.find(':') == std::string::npos) {
            auto parsed = ip::make_network_v4(network, error);
            if (!error) proxies.v4_.push_back(parsed.canonical());
        } else {
            auto parsed = ip::make_network_v6(network, error);
            if (!error) proxies.v6_.push_back(parsed.canonical());
        }
        if (error) throw std::invalid_argument("--trust-proxy: not an address or network: " + text);
    }
    return proxies;
}

bool TrustedProxies::trusts(const ip::address& peer) const {
    ip::address address = Unmapped(peer);
    if (address.is_v4()) {
        // The address is cut to each network's prefix length and must then equal that network; an
        // empty list trusts nobody.
        for (const auto& network : v4_)
            if (ip::network_v4(address.to_v4(), network.prefix_length()).canonical() == network) return true;
        return false;
    }
    for (const auto& network : v6_)
        if (ip::network_v6(address.to_v6(), network.prefix_length()).canonical() == network) return true;
    return false;
}

std::string TrustedProxies::clientAddress(const ip::address& peer, std::string_view forwardedFor) const {
    ip::address client = Unmapped(peer);
    if (!trusts(client)) return client.to_string();
    // Each hop appends the address it took the request from; the first one from the end that is not one
    // of ours is the client. Anything left of it was written by the client and proves nothing.
    while (!forwardedFor.empty()) {
        size_t comma = forwardedFor.rfind(',');
        std::string_view item =
            Trimmed(comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1));
        // The entry is cut off before it is parsed, so each pass shortens the header and the loop
        // ends.
        forwardedFor = comma == std::string_view::npos ? std::string_view() : forwardedFor.substr(0, comma);
        boost::system::error_code error;
        ip::address hop = ip::make_address(std::string(item), error);
        // An unreadable entry stops the walk at the last hop that could be read.
        if (error) break;
        client = Unmapped(hop);
        // With P trusted and C not, "X, C, P" skips P and gives C without reading X. If every
        // entry is trusted, the leftmost is returned.
        if (!trusts(client)) break;
    }
    return client.to_string();
}

}  // namespace jw::server
