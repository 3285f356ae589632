/*
 * Runs AfxParseURL over a table of URLs, where a row holds the text and the expected result,
 * service, server, object and port. For rejected URLs just the return value and the service are
 * compared, because the other outputs are checked only when parsing is expected to succeed. A
 * separate test passes a null pointer.
 */
#include <platform/InternetSession.h>

#include <gtest/gtest.h>

namespace {

struct UrlCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    const char16_t* url;
    BOOL ok;
    DWORD service;
    const char16_t* server;
    const char16_t* object;
    INTERNET_PORT port;
};

const UrlCase kUrlCases[] = {
    {"http_default_port", u"http://shop.example/api/do?x=1&y=2", TRUE, AFX_INET_SERVICE_HTTP, u"shop.example",
     u"/api/do?x=1&y=2", 80},
    {"https_default_port", u"https://shop.example/", TRUE, AFX_INET_SERVICE_HTTPS, u"shop.example", u"/", 443},
    {"explicit_port", u"http://127.0.0.1:5168/tlxd", TRUE, AFX_INET_SERVICE_HTTP, u"127.0.0.1", u"/tlxd", 5168},
    {"no_path", u"http://shop.example", TRUE, AFX_INET_SERVICE_HTTP, u"shop.example", u"/", 80},
    {"query_without_path", u"http://shop.example?a=b", TRUE, AFX_INET_SERVICE_HTTP, u"shop.example", u"/?a=b", 80},
    {"user_info_dropped", u"http://user:pw@shop.example:81/x", TRUE, AFX_INET_SERVICE_HTTP, u"shop.example", u"/x",
     81},
    {"ipv6_literal", u"http://[::1]:8080/a", TRUE, AFX_INET_SERVICE_HTTP, u"::1", u"/a", 8080},
    {"scheme_case_folded", u"HTTPS://Shop.Example/A", TRUE, AFX_INET_SERVICE_HTTPS, u"Shop.Example", u"/A", 443},
    {"ftp", u"ftp://files.example/f.zip", TRUE, AFX_INET_SERVICE_FTP, u"files.example", u"/f.zip", 21},
    {"no_scheme", u"www.shop.example/a", FALSE, AFX_INET_SERVICE_UNK, u"", u"", 0},
    {"empty_host", u"http:///a", FALSE, AFX_INET_SERVICE_UNK, u"", u"", 0},
    {"port_out_of_range", u"http://shop.example:65536/", FALSE, AFX_INET_SERVICE_UNK, u"", u"", 0},
    {"port_not_a_number", u"http://shop.example:8o/", FALSE, AFX_INET_SERVICE_UNK, u"", u"", 0},
    {"unknown_scheme", u"mailto://someone", FALSE, AFX_INET_SERVICE_UNK, u"", u"", 0},
    {"empty_text", u"", FALSE, AFX_INET_SERVICE_UNK, u"", u"", 0},
};

class ParseUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(ParseUrl, SplitsServiceServerObjectAndPort)
{
    const UrlCase& c = GetParam();
    // No row expects this value, so a parser that leaves the service unwritten on failure is
    // caught.
    DWORD service = 12345;
    CString server;
    CString object;
    INTERNET_PORT port = 0;
    EXPECT_EQ(AfxParseURL(c.url, service, server, object, port), c.ok);
    EXPECT_EQ(service, c.service);
    if (c.ok) {
        EXPECT_EQ(server, c.server);
        EXPECT_EQ(object, c.object);
        EXPECT_EQ(port, c.port);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseUrl, ::testing::ValuesIn(kUrlCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseUrlNull, NullTextFails)
{
    DWORD service = 0;
    CString server;
    CString object;
    INTERNET_PORT port = 0;
    EXPECT_FALSE(AfxParseURL(nullptr, service, server, object, port));
    EXPECT_EQ(service, AFX_INET_SERVICE_UNK);
}

} // namespace
