#pragma once

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/network_v4.hpp>
#include <boost/asio/ip/network_v6.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace jw::server {

// The proxies (such as a TLS front end) whose X-Forwarded-For header names the real client. From any other
// peer the header is ignored, since anyone can send one; behind a proxy without this every player would
// share the proxy's address and so its login and flood limits.
class TrustedProxies {
  public:
    TrustedProxies() = default;
    // Networks as "10.0.0.0/8", "::1/128" or a single address; throws std::invalid_argument otherwise.
    static TrustedProxies FromList(const std::vector<std::string>& networks);

    bool empty() const { return v4_.empty() && v6_.empty(); }
    bool trusts(const boost::asio::ip::address& peer) const;
    // The peer's address, or when the peer is trusted, the nearest address in X-Forwarded-For that is not
    // (the header is read from its end, where each proxy appends the address it saw).
    std::string clientAddress(const boost::asio::ip::address& peer, std::string_view forwardedFor) const;

  private:
    std::vector<boost::asio::ip::network_v4> v4_;
    std::vector<boost::asio::ip::network_v6> v6_;
};

// A v4 address that arrived as a v6-mapped one is the v4 address, so that a limit counts it once.
boost::asio::ip::address Unmapped(const boost::asio::ip::address& address);

// What the per-address limits count: a v4 address as it is, a v6 address by its /64 network, which one
// household or server gets whole and can fill with as many addresses as it likes.
std::string LimitedAddress(const boost::asio::ip::address& address);
std::string LimitedAddress(const std::string& address);

}  // namespace jw::server
