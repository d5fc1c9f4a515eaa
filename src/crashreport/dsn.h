#pragma once

#include <optional>
#include <string>

namespace vlywallet::crashreport {

/// Where reports go: "{scheme}://{public_key}@{host}[:port]/[{path}/]{project_id}", scheme
/// http or https. A legacy ":secret" after the key is accepted and not used.
class Dsn
{
public:
    /// Nothing for any text that is not such a DSN; blanks around it are ignored.
    [[nodiscard]] static std::optional<Dsn> parse(const std::string &text);

    [[nodiscard]] const std::string &text() const { return m_text; }
    [[nodiscard]] const std::string &scheme() const { return m_scheme; }
    [[nodiscard]] const std::string &publicKey() const { return m_publicKey; }
    /// Host name or address; an IPv6 address keeps its brackets.
    [[nodiscard]] const std::string &host() const { return m_host; }
    /// Empty when the DSN names no port.
    [[nodiscard]] const std::string &port() const { return m_port; }
    /// Path segments before the project id, each followed by "/"; usually empty.
    [[nodiscard]] const std::string &pathPrefix() const { return m_pathPrefix; }
    [[nodiscard]] const std::string &projectId() const { return m_projectId; }

    /// "{scheme}://{host}[:port]/{path}api/{project_id}/envelope/"
    [[nodiscard]] std::string envelopeUrl() const;
    /// The value of the X-Sentry-Auth header.
    [[nodiscard]] std::string authHeader() const;
    /// "{scheme}://{host}[:port]", for log lines that should not carry the key.
    [[nodiscard]] std::string origin() const;

private:
    Dsn() = default;

    std::string m_text;
    std::string m_scheme;
    std::string m_publicKey;
    std::string m_host;
    std::string m_port;
    std::string m_pathPrefix;
    std::string m_projectId;
};

} // namespace vlywallet::crashreport
