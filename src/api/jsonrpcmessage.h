#pragma once

#include "buildjsonrpcrequest.h"
#include "error.h"
#include "inetworkmessage.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <future>
#include <nlohmann/json.hpp>
#include <utility>

namespace vlywallet::api {

/// Codes and texts of the client's own request failures.
inline constexpr int kErrorDeferred = 1;
inline constexpr int kErrorMalformed = 2;
inline constexpr int kErrorNoAnswer = 3;
inline constexpr const char *kMalformedAnswerText = "Malformed JsonRpc answer;";
inline constexpr const char *kTimeoutText = "Timeout";
inline constexpr const char *kDestroyedText = "Destroyed";
inline constexpr const char *kDeferredText = "Future is deferred";

/// The `code` of an error answer as a 32-bit number: integers keep their low 32 bits, a
/// floating-point number is cut toward zero first, false and true give 0 and 1.
int ErrorCodeFromJson(const nlohmann::json &code);

/// A request whose answer becomes a T. Settled exactly once: the first of its answer, its
/// error, the end of its wait and its destruction wins; `answered` decides which one that is.
template <typename T> class JsonRpcMessage : public INetworkMessage
{
public:
    JsonRpcMessage() = default;
    JsonRpcMessage(const JsonRpcMessage &) = delete;
    JsonRpcMessage &operator=(const JsonRpcMessage &) = delete;

    ~JsonRpcMessage() override { SetError(Error(kErrorNoAnswer, kDestroyedText)); }

    /// Waits at most `timeout` for the result; throws the request's `Error`. Call it once.
    T GetResult(const std::chrono::milliseconds &timeout)
    {
        auto future = promise.get_future();
        switch (future.wait_until(std::chrono::steady_clock::now() + timeout)) {
        case std::future_status::ready:
            break;
        case std::future_status::timeout:
            // An answer that settled the request just now wins over the deadline.
            SetError(Error(kErrorNoAnswer, kTimeoutText));
            break;
        case std::future_status::deferred:
            SetError(Error(kErrorDeferred, kDeferredText));
            break;
        }
        return future.get();
    }

    void SetError(const Error &error)
    {
        if (answered.exchange(true))
            return;
        promise.set_exception(std::make_exception_ptr(error));
    }

    /// True when `answer` is an error answer or unreadable and the request now holds its
    /// `Error`; false when the caller goes on to "result".
    bool CheckError(const nlohmann::json &answer)
    {
        if (answer.is_object()) {
            const auto error = answer.find("error");
            if (error != answer.end()) {
                SetError(ErrorFromMember(*error));
                return true;
            }
        }
        if (answer.is_null() || answer.is_discarded()) {
            SetError(Error(kErrorMalformed, kMalformedAnswerText));
            return true;
        }
        return false;
    }

    void OnFailure(const Error &error) override { SetError(error); }

    std::promise<T> promise;
    QString method;

protected:
    /// Sets the method and builds the request line once, for the lifetime of the request.
    void Init(const QString &methodName, const QStringList &params)
    {
        method = methodName;
        data = BuildJsonRpcRequest(method, params, id);
    }

    void SetValue(T value)
    {
        if (answered.exchange(true))
            return;
        promise.set_value(std::move(value));
    }

    /// The answer steps every request shares: an error answer settles with its `Error`; a
    /// "result" that is missing, that `fits` rejects, or that `read` cannot turn into a T settles
    /// with the malformed-answer error. No answer leaves its request waiting.
    template <typename Fits, typename Read>
    void Answer(const nlohmann::json &response, Fits fits, Read read) noexcept
    {
        try {
            if (CheckError(response))
                return;
            const auto result = response.is_object() ? response.find("result") : response.end();
            if (result == response.end() || !fits(*result)) {
                SetError(Error(kErrorMalformed, kMalformedAnswerText));
                return;
            }
            SetValue(read(*result));
        } catch (...) {
            // A record reader's rejection, or anything else the value could not survive.
            SetError(Error(kErrorMalformed, kMalformedAnswerText));
        }
    }

private:
    static Error ErrorFromMember(const nlohmann::json &error)
    {
        if (error.is_object()) {
            const auto message = error.find("message");
            const auto code = error.find("code");
            if (message != error.end() && message->is_string() && code != error.end()
                && (code->is_number() || code->is_boolean()))
                return Error(ErrorCodeFromJson(*code), message->get<std::string>());
        }
        return Error(kErrorMalformed, kMalformedAnswerText);
    }
};

} // namespace vlywallet::api
