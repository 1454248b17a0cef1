// How the agenda tool reads web addresses: which sources are addresses, what
// of an address a message may show, the parts a request is made from, where
// a redirect leads, and which statuses are success.
// Not covered: requests, redirects followed, limits and certificates
// (tests/tool/check_web.py, against a server of its own).
#include "tools/web/web.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/web/request.h"

namespace {

TEST(WebAddress, WhichSourcesAreAddresses) {
  const struct {
    const char* source;
    bool web;
  } cases[] = {
      {"https://example.com/a.ics", true}, {"HTTP://example.com", true},
      {"WebCal://example.com/a", true},    {"http:/example.com", false},
      {"ftp://example.com/a.ics", false},  {"calendar.ics", false},
      {"C:\\calendars\\a.ics", false},     {"https:", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.web, IsWebAddress(c.source)) << c.source;
}

TEST(WebAddress, MaskedShowsSchemeHostAndPortOnly) {
  const struct {
    const char* address;
    const char* shown;
  } cases[] = {
      {"https://calendar.example/private-k3y/basic.ics", "https://calendar.example/..."},
      {"WEBCAL://Example.COM:8443/x?key=k3y", "webcal://example.com:8443/..."},
      {"https://example.com", "https://example.com"},
      {"https://example.com:", "https://example.com"},
      {"https://example.com?key=k3y", "https://example.com/..."},
      {"https://example.com#k3y", "https://example.com/..."},
      {"https://example.com\\k3y", "https://example.com/..."},
      {"https://user:k3y@example.com/x", "https://example.com/..."},
      {"https://user@example.com", "https://example.com"},
      // A password with a slash cuts the host part short: nothing of it shows.
      {"https://user:k3/y@example.com/x", "https://..."},
      {"https://k3y:k3y@", "https://..."},
      {"http://[::1]:8080/k3y", "http://[::1]:8080/..."},
      {"https://exa mple.com/k3y", "https://..."},
      {"https://example.com:8k3y/", "https://..."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.shown, MaskedAddress(c.address)) << c.address;
}

TEST(WebAddress, Parts) {
  const struct {
    const char* address;
    bool read;
    bool secure;
    const char* host;
    int port;
    const char* target;
  } cases[] = {
      {"webcal://Example.com/cal.ics", true, true, "example.com", 443, "/cal.ics"},
      {"http://example.com", true, false, "example.com", 80, "/"},
      {"HTTPS://example.com?x=1#part", true, true, "example.com", 443, "/?x=1"},
      {"https://example.com:8443/a/b?c=%2F", true, true, "example.com", 8443, "/a/b?c=%2F"},
      {"http://127.0.0.1:65535/", true, false, "127.0.0.1", 65535, "/"},
      {"https://[::1]:8443/a", true, true, "[::1]", 8443, "/a"},
      {"https://example.com:/a", true, true, "example.com", 443, "/a"},
      {"https://example.com/\xC3\xA4 ", false, true, "", 0, ""},
      {"https://example.com/\xC3\xA4", true, true, "example.com", 443, "/%C3%A4"},
      {"https://example.com:0/", false, true, "", 0, ""},
      {"https://example.com:65536/", false, true, "", 0, ""},
      {"https://example.com:123456/", false, true, "", 0, ""},
      {"https://:443/", false, true, "", 0, ""},
      {"https://user@example.com/", false, true, "", 0, ""},
      {"https://example.com/a\tb", false, true, "", 0, ""},
      {"https://example.com/a\x7f", false, true, "", 0, ""},
      {"https://[::1/", false, true, "", 0, ""},
      {"ftp://example.com/", false, true, "", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    WebAddress parts;
    ASSERT_EQ(c.read, ReadWebAddress(c.address, &parts));
    if (!c.read) continue;
    EXPECT_EQ(c.secure, parts.secure);
    EXPECT_EQ(c.host, parts.host);
    EXPECT_EQ(c.port, parts.port);
    EXPECT_EQ(c.target, parts.target);
  }
}

TEST(WebAddress, WhereARedirectLeads) {
  WebAddress base;
  ASSERT_TRUE(ReadWebAddress("https://h:8443/a/b/c.ics?q=1", &base));
  const struct {
    const char* location;
    const char* target;
  } cases[] = {
      {"http://other.example/x", "http://other.example/x"},
      {"mailto:someone", "mailto:someone"},
      {"//other.example/x", "https://other.example/x"},
      {"/x/y", "https://h:8443/x/y"},
      {"d.ics", "https://h:8443/a/b/d.ics"},
      {"  d.ics\t", "https://h:8443/a/b/d.ics"},
      {"../d.ics?k=2", "https://h:8443/a/d.ics?k=2"},
      {"./", "https://h:8443/a/b/"},
      {"..", "https://h:8443/a/"},
      {"/../../x", "https://h:8443/x"},
      {"e/./f/../g", "https://h:8443/a/b/e/g"},
      {"?z=2", "https://h:8443/a/b/c.ics?z=2"},
      {"#part", "https://h:8443/a/b/c.ics?q=1"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.target, RedirectTarget(base, c.location)) << c.location;
}

TEST(HttpStatus, SuccessIsTwoHundredsOnly) {
  const struct {
    int status;
    bool success;
  } cases[] = {
      {0, false},   {199, false}, {200, true},  {204, true},  {299, true},
      {300, false}, {301, false}, {304, false}, {404, false}, {500, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.success, IsHttpSuccess(c.status)) << c.status;
}

}  // namespace
