#pragma once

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
