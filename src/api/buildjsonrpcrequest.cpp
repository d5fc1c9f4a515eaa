/*
 * Turns a method name, its parameters and an id into one request line, rendering each parameter
 * bare or quoted and joining them with commas.
 */
#include "buildjsonrpcrequest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace vlywallet::api {

namespace {

bool IsBare(const QString &param)
{
    if (param.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || param.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return true;
    return std::all_of(param.begin(), param.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QByteArray Render(const QString &param)
{
    if (IsBare(param))
        return param.toUtf8();
    const nlohmann::json text = param.toStdString();
    // Line breaks inside a parameter come out escaped, so they cannot split the request line.
    // Non-ASCII text stays UTF-8, and invalid bytes are replaced instead of throwing.
    return QByteArray::fromStdString(text.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace

QByteArray BuildJsonRpcRequest(const QString &method, const QStringList &params, const QUuid &id)
{
    QByteArray joined;
    for (int i = 0; i < params.size(); ++i) {
        if (i > 0)
            joined += ',';
        joined += Render(params.at(i));
    }
    // The id is written in Qt's form with braces.
    return "{\"jsonrpc\": \"2.0\", \"method\": \"" + method.toUtf8() + "\", \"params\": [" + joined
        + "], \"id\": \"" + id.toByteArray() + "\"}\n";
}

} // namespace vlywallet::api
