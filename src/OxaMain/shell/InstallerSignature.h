// The detached Ed25519 signature of a downloaded installer: "<file>.sig" beside
// it, 64 bytes (or their 128 hexadecimal digits), checked against the public key
// of [OnlineServices] UpdatePublicKey (64 hexadecimal digits).
#pragma once

#include <platform/CString.h>

namespace shell {

// TRUE only when the key, the signature and the file can be read and the
// signature is the key's over the file's bytes.
BOOL VerifyInstallerSignature(const CString& strFile, const CString& strPublicKeyHex);

} // namespace shell
