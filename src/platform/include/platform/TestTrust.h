// Tests: the HTTPS requests of this process trust the authorities of a PEM file
// (a test's own TLS stand-in) in place of the system's; an empty path restores the
// system's. Only test code calls it: no setting, file or environment variable
// reaches it, so the shipped program trusts the system's certificates only.
#pragma once

#include <string>

namespace platform::net {

void TrustTestAuthoritiesForTests(const std::string& pemFile);

} // namespace platform::net
