#pragma once

#include <exception>
#include <string>

/// The failure of one Electrum request: the server's error code and message, or one of the
/// client's own codes (1 deferred wait, 2 unreadable answer, 3 no answer).
class Error : public std::exception
{
public:
    Error(int code, std::string message);

    const char *what() const noexcept override;

    int code {0};
    std::string message;
};
