#pragma once

#include <string>

namespace vlywallet::log {

/// A destination of finished log lines. Implementations serialise their own writes, so lines
/// from several threads never interleave.
class LogSink
{
public:
    virtual ~LogSink() = default;
    virtual void write(const std::string &line) = 0;
};

} // namespace vlywallet::log
