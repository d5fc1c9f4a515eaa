#pragma once

#include <QString>

namespace vlywallet::config {

/// A host setting of the settings file: a host name or address with an optional port and nothing
/// else ("cards.example.com", "127.0.0.1:8443"). The file is read on every call, never written.
class HostSetting
{
public:
    HostSetting() = delete;

    /// The value of `key`, or `fallback` when the file, the key or its value is unusable; a
    /// value that is more than a host and port is refused with a warning in the log.
    static QString Read(const char *key, const char *fallback);

    /// True for a host with an optional port: no scheme, user, path, query or fragment.
    static bool IsHostAndPort(const QString &text);
};

} // namespace vlywallet::config
