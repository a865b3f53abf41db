#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The origin of an http or https address: lower-case scheme and host, and the port
// when it is not the scheme's default ("https://cdn.example.com", "http://127.0.0.1:8000").
// Nullopt for any other address (about:blank, file paths, other schemes, no host).
std::optional<std::string> OriginOf(std::string_view url);

// The origins whose documents may reach the client's script object.
class TrustedOrigins {
 public:
  // Trusts the origin of `url`; an address without an origin adds nothing.
  void AddOriginOf(std::string_view url);
  // Trusts every origin of a comma-separated list of addresses or origins; blanks around
  // the items are ignored.
  void AddList(std::string_view list);
  bool Trusts(std::string_view documentUrl) const;
  // The trusted origins in the form OriginOf gives, each once, in the order added.
  const std::vector<std::string>& List() const { return origins_; }

 private:
  std::vector<std::string> origins_;
};
