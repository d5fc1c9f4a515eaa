#include "crashreport/dsn.h"

#include <algorithm>
#include <cctype>

namespace vlywallet::crashreport {

namespace {

std::string trimmed(const std::string &text)
{
    const char *blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    // A non-blank character exists here, so the second search succeeds too. For two blanks, "ab"
    // and a blank, the length is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string lowered(std::string text)
{
    for (char &c : text) {
        // The cast matters because std::tolower is undefined for negative char values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Accepts an empty text, so the callers test for emptiness themselves.
bool allOf(const std::string &text, bool (*accept)(char))
{
    return std::all_of(text.begin(), text.end(), accept);
}

bool keyCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
}

bool hostCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '_';
}

bool ipv6Character(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '.';
}

bool pathCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.' || c == '~';
}

bool validPort(const std::string &port)
{
    if (port.empty() || port.size() > 5 || !allOf(port, [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    // At most five digits reach this point, so the conversion can neither throw nor overflow; 0
    // and 70000 fail the range below.
    const long value = std::stol(port);
    return value >= 1 && value <= 65535;
}

// Splits "host[:port]" or "[v6][:port]"; false when either part is malformed.
bool splitHostPort(const std::string &authority, std::string &host, std::string &port)
{
    std::size_t hostEnd = 0;
    if (!authority.empty() && authority[0] == '[') {
        const std::size_t close = authority.find(']');
        // At least two characters must stand between the brackets, as in "[::]", where close is 3.
        if (close == std::string::npos || close < 3
            || !allOf(authority.substr(1, close - 1), ipv6Character)) {
            return false;
        }
        // The brackets stay part of the host, so origin() can append a port without confusing it
        // with the address's own colons.
        hostEnd = close + 1;
    } else {
        // The first colon ends the host. A second one falls into the port, where the digit check
        // refuses it.
        hostEnd = authority.find(':');
        if (hostEnd == std::string::npos) {
            hostEnd = authority.size();
        }
        if (hostEnd == 0 || !allOf(authority.substr(0, hostEnd), hostCharacter)) {
            return false;
        }
    }
    host = authority.substr(0, hostEnd);
    if (hostEnd == authority.size()) {
        port.clear();
        return true;
    }
    // Only a bracketed host can fail here, as in "[::1]x".
    if (authority[hostEnd] != ':') {
        return false;
    }
    port = authority.substr(hostEnd + 1);
    return validPort(port);
}

// Splits "seg/seg/project" into "seg/seg/" and "project"; every segment must be non-empty.
bool splitPath(const std::string &path, std::string &prefix, std::string &projectId)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const std::string segment
            = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // A leading, doubled or trailing slash yields an empty segment and is refused, and so is a
        // query, because "?" is no path character.
        if (segment.empty() || !allOf(segment, pathCharacter)) {
            return false;
        }
        if (slash == std::string::npos) {
            // For "a/b/7" start is 4 by now, giving the prefix "a/b/" and the project "7"; for "7"
            // alone the prefix is empty.
            prefix = path.substr(0, start);
            projectId = segment;
            return true;
        }
        start = slash + 1;
    }
}

} // namespace

std::optional<Dsn> Dsn::parse(const std::string &text)
{
    Dsn dsn;
    dsn.m_text = trimmed(text);
    const std::string &whole = dsn.m_text;

    const std::size_t schemeEnd = whole.find("://");
    if (schemeEnd == std::string::npos) {
        return std::nullopt;
    }
    dsn.m_scheme = lowered(whole.substr(0, schemeEnd));
    if (dsn.m_scheme != "http" && dsn.m_scheme != "https") {
        return std::nullopt;
    }
    const std::size_t authorityStart = schemeEnd + 3;
    const std::size_t pathStart = whole.find('/', authorityStart);
    if (pathStart == std::string::npos) {
        return std::nullopt;
    }
    const std::string userAndAuthority = whole.substr(authorityStart, pathStart - authorityStart);
    const std::size_t at = userAndAuthority.find('@');
    // Exactly one "@" is required, so the border between key and host is never ambiguous.
    if (at == std::string::npos || userAndAuthority.find('@', at + 1) != std::string::npos) {
        return std::nullopt;
    }
    const std::string user = userAndAuthority.substr(0, at);
    // Text after a colon in the user part is dropped: "k1:x" gives "k1". Without a colon, find
    // returns npos and the whole part is kept.
    dsn.m_publicKey = user.substr(0, user.find(':'));
    if (dsn.m_publicKey.empty() || !allOf(dsn.m_publicKey, keyCharacter)) {
        return std::nullopt;
    }
    if (!splitHostPort(userAndAuthority.substr(at + 1), dsn.m_host, dsn.m_port)) {
        return std::nullopt;
    }
    if (!splitPath(whole.substr(pathStart + 1), dsn.m_pathPrefix, dsn.m_projectId)) {
        return std::nullopt;
    }
    return dsn;
}

std::string Dsn::origin() const
{
    return m_scheme + "://" + m_host + (m_port.empty() ? std::string() : ":" + m_port);
}

std::string Dsn::envelopeUrl() const
{
    // The prefix is empty or ends in a slash, so none is added after it: "a/b/" and "7" give the
    // path "/a/b/api/7/envelope/".
    return origin() + "/" + m_pathPrefix + "api/" + m_projectId + "/envelope/";
}

std::string Dsn::authHeader() const
{
    // The key check in parse keeps commas, blanks and line breaks out of this header value.
    return "Sentry sentry_version=7, sentry_key=" + m_publicKey + ", sentry_client=vlywallet-crash/1.0";
}

} // namespace vlywallet::crashreport
