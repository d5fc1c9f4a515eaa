#pragma once

// View models and connectors are one navigation piece kept in two folders, so they include each other:
// a view model builds its connector, so none exists unwired, and the connector checks whom it serves.

#include <QObject>
#include <QString>
#include <QVariant>

namespace vlywallet::ViewModel {

/// Base of every view model that QML binds to.
class BaseViewModel : public QObject
{
    Q_OBJECT

public:
    explicit BaseViewModel(QObject *parent = nullptr);

    /// A coin amount as the screens show it: a number as plain decimals with every significant
    /// place ("0.00000001", "12.5", never an exponent), a text (the assets a transaction moved)
    /// as it is, nothing as an empty text.
    Q_INVOKABLE QString amountText(const QVariant &amount) const;
};

} // namespace vlywallet::ViewModel
