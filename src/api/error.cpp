/*
 * Carries a request's error code and text; the pointer from `what()` lasts no longer than the
 * object.
 */
#include "error.h"

#include <utility>

Error::Error(int code, std::string message)
    : code(code)
    , message(std::move(message))
{
}

const char *Error::what() const noexcept
{
    return message.c_str();
}
