#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUuid>

namespace vlywallet::api {

/// The JSON-RPC 2.0 request line for `method`, ending in a line feed. A parameter made only of
/// decimal digits, or "true"/"false" in any letter case, goes bare; any other goes as a JSON
/// string.
QByteArray BuildJsonRpcRequest(const QString &method, const QStringList &params, const QUuid &id);

} // namespace vlywallet::api
