// A self-signed certificate for TLS stand-ins on the loopback address (127.0.0.1 and
// localhost), made with OpenSSL when a test needs one; the test trusts it through the
// service's or the program's test-only hook. Link OpenSSL::SSL and OpenSSL::Crypto.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace testtls {

struct CertificateFiles {
    std::string certificate; // PEM; also the file a client trusts
    std::string key;         // PEM, unencrypted
};

namespace detail {

inline bool AddExtension(X509* cert, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

inline bool WritePem(const std::string& path, const std::function<int(FILE*)>& write)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = write(file) == 1;
    return std::fclose(file) == 0 && ok;
}

} // namespace detail

// Writes "<stem>.crt" and "<stem>.key" (a P-256 key, valid for a day on either side of
// now); false when OpenSSL fails. commonName tells two certificates apart.
inline bool MakeLoopbackCertificate(const std::string& stem, CertificateFiles* files,
                                    const char* commonName = "loopback stand-in")
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert)
        return false;
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), static_cast<long>(std::hash<std::string>{}(stem)&0x7fffffff));
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -86400);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    if (!detail::AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !detail::AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
        !detail::AddExtension(cert.get(), NID_subject_key_identifier, "hash") ||
        X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
        return false;
    files->certificate = stem + ".crt";
    files->key = stem + ".key";
    return detail::WritePem(files->certificate, [&](FILE* f) { return PEM_write_X509(f, cert.get()); }) &&
           detail::WritePem(files->key, [&](FILE* f) {
               return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
           });
}

} // namespace testtls
