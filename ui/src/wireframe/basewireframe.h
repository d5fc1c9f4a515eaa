#pragma once

#include <QObject>

namespace vlywallet::Wireframe {

/// Base of the process-wide relays that carry navigation requests between view models.
class BaseWireframe : public QObject
{
    Q_OBJECT

public:
    explicit BaseWireframe(QObject *parent = nullptr);
};

} // namespace vlywallet::Wireframe
