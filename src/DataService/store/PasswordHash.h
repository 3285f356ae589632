#pragma once
// Operator passwords at rest: PBKDF2-HMAC-SHA256 with a random salt, stored as
// "pbkdf2$<iterations>$<salt hex>$<hash hex>". An empty password stays empty (no password).
#include <string>
#include <string_view>

namespace msbd {

std::string HashPassword(std::string_view clear, int iterations);
bool IsHashedPassword(std::string_view stored);
// Constant-time comparison of clear against stored; a clear stored value (from a
// converted store not yet hashed) compares as it stands.
bool VerifyPassword(std::string_view clear, std::string_view stored);

}  // namespace msbd
