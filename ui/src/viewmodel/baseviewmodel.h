#pragma once

// View models and connectors are one navigation piece kept in two folders, so they include each other:
// a view model builds its connector, so none exists unwired, and the connector checks whom it serves.

#include <QObject>

namespace vlywallet::ViewModel {

/// Base of every view model that QML binds to.
class BaseViewModel : public QObject
{
    Q_OBJECT

public:
    explicit BaseViewModel(QObject *parent = nullptr);
};

} // namespace vlywallet::ViewModel
