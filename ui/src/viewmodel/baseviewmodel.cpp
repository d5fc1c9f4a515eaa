#include "viewmodel/baseviewmodel.h"

#include "bitcoin/amount.h"
#include "wireframe/connectors/baseconnector.h"

#include <optional>
#include <string>

namespace vlywallet::ViewModel {

BaseViewModel::BaseViewModel(QObject *parent)
    : QObject(parent)
{
    Connector::BaseConnector connector(this);
}

QString BaseViewModel::amountText(const QVariant &amount) const
{
    if (!amount.isValid() || amount.isNull())
        return QString();
    if (amount.userType() == QMetaType::QString)
        return amount.toString();
    bool number = false;
    const double coins = amount.toDouble(&number);
    const std::optional<std::string> text = number ? bitcoin::encode_coins(coins) : std::nullopt;
    // NaN, an infinity or a figure beyond any balance comes only from a broken server.
    return text ? QString::fromStdString(*text) : tr("invalid amount");
}

} // namespace vlywallet::ViewModel
